// The dialogs for users: German message boxes with the buttons the windows
// name, input boxes (masked for passwords), and Qt's print, page set-up and
// save dialogs.
#ifndef VODRIX_UI_QT_QT_DIALOGS_H_
#define VODRIX_UI_QT_QT_DIALOGS_H_

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/dialogs.h"
#include "ui/qt/qt_printer.h"

namespace ui::qt {

class QtDialogs : public Dialogs {
 public:
  // The print dialogs configure `printer` for the next job. Every dialog
  // first calls `before_dialog` (when given): the backend's warm-up ends
  // before a dialog looks up its icon.
  explicit QtDialogs(QtPrinter& printer, std::function<void()> before_dialog = {})
      : printer_(printer), before_dialog_(std::move(before_dialog)) {}

  void Info(const std::string& text) override;
  void Error(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  bool ConfirmDefaultNo(const std::string& text) override;
  std::optional<std::string> Input(const std::string& caption, const std::string& prompt,
                                   const std::string& initial, bool masked) override;
  std::optional<int> Print() override;
  bool PrinterSetup() override;
  std::optional<std::string> SaveAs(const std::string& title, const std::string& initial_name,
                                    const std::string& filter) override;

 private:
  void BeforeDialog() const;

  // A question with "Ja" and "Nein"; `yes_default` picks the button Enter presses.
  bool Question(const std::string& text, bool yes_default);

  QtPrinter& printer_;
  std::function<void()> before_dialog_;
};

// The theme icons Qt's styles look up for the pictures of the message
// boxes (question, information, warning, error).
std::vector<std::string> MessageBoxIconNames();

// A filter "PDF-Dateien|*.pdf|Alle|*.*" as Qt writes it:
// "PDF-Dateien (*.pdf);;Alle (*.*)". A filter without "|" stays as it is.
std::string QtFileFilter(const std::string& filter);

}  // namespace ui::qt

#endif  // VODRIX_UI_QT_QT_DIALOGS_H_
