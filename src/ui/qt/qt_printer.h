// The printer for users: ui::Printer on Qt's print support. The print
// dialog of the Qt front end configures qprinter() before a job begins.
#ifndef VODRIX_UI_QT_QT_PRINTER_H_
#define VODRIX_UI_QT_QT_PRINTER_H_

#include <memory>
#include <string>
#include <vector>

#include "ui/printer.h"

class QPainter;
class QPrinter;

namespace ui::qt {

class QtPrinter : public Printer {
 public:
  // Needs the Qt application.
  QtPrinter();
  ~QtPrinter() override;

  // The printer the next job goes to.
  QPrinter& qprinter();

  platform::Status BeginDoc(const std::string& title, int copies) override;
  platform::Status NewPage() override;
  platform::Status EndDoc() override;
  void SetFont(const PrinterFont& font) override;
  void TextOut(int x, int y, const std::string& text) override;
  void Draw(int x, int y, const platform::Bitmap& image) override;
  void StretchDraw(int x, int y, int width, int height, const platform::Bitmap& image) override;
  int PageWidth() const override;
  int PageHeight() const override;
  std::vector<std::string> FontNames() const override;
  std::vector<std::string> FixedPitchFontNames() const override;

 private:
  QPainter& Painter();
  QPrinter& Made() const;

  mutable std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
};

}  // namespace ui::qt

#endif  // VODRIX_UI_QT_QT_PRINTER_H_
