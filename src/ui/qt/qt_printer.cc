/*
 * Implements the printer interface on a Qt printer and painter. The QPrinter is made on first use,
 * whether by qprinter, a page size query or a job. BeginDoc makes a painter, starts it on that
 * printer and scales it so every coordinate is in tenths of a millimetre. The drawing calls,
 * NewPage and EndDoc all go through Painter, which throws unless a job is active, so calls must
 * come as BeginDoc, then drawing and NewPage, then EndDoc.
 */
#include "ui/qt/qt_printer.h"

#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <stdexcept>

#include "ui/qt/qt_image_canvas.h"

namespace ui::qt {
namespace {

// For example, a 1200 dpi printer gives a scale of 1200 / 254, about 4.72 device dots per unit, so
// x = 254 lands one inch in.
constexpr double kUnitsPerInch = 254.0;  // tenths of a millimetre

platform::Status PrinterError() {
  return platform::Status::Error("Der Drucker kann nicht verwendet werden.");
}

}  // namespace

QtPrinter::QtPrinter() = default;
QtPrinter::~QtPrinter() {
  // Ends a job still running, so the painter finishes its output before it and the printer are
  // destroyed.
  if (painter_ && painter_->isActive()) painter_->end();
}

QPrinter& QtPrinter::qprinter() { return Made(); }

QPrinter& QtPrinter::Made() const {
  // Qt's printer asks the print system about its printers when it is made,
  // a noticeable part of a program's start: it is made when first needed.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

QPainter& QtPrinter::Painter() {
  // Drawing outside a job is a fault of the caller, not a printer state.
  if (!painter_ || !painter_->isActive()) {
    throw std::logic_error("Druckausgabe außerhalb eines Druckauftrags");
  }
  return *painter_;
}

platform::Status QtPrinter::BeginDoc(const std::string& title, int copies) {
  QPrinter& printer = qprinter();
  printer.setDocName(QString::fromStdString(title));
  // A count of zero or less is taken as one copy.
  printer.setCopyCount(copies < 1 ? 1 : copies);
  // Each job gets a new painter, which replaces the one of the job before.
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&printer)) return PrinterError();
  const double scale = printer.resolution() / kUnitsPerInch;
  painter_->scale(scale, scale);
  painter_->setBackground(Qt::white);
  return platform::Status::Ok();
}

platform::Status QtPrinter::NewPage() {
  // Called only for its check, so a page break outside a job throws instead of reaching the
  // printer.
  Painter();
  return Made().newPage() ? platform::Status::Ok() : PrinterError();
}

platform::Status QtPrinter::EndDoc() {
  return Painter().end() ? platform::Status::Ok() : PrinterError();
}

void QtPrinter::SetFont(const PrinterFont& font) {
  QFont qfont(QString::fromStdString(font.face));
  qfont.setStyleHint(QFont::TypeWriter);
  // The height is in the painter's units, tenths of a millimetre after BeginDoc's scaling; a
  // height of zero or less becomes 1.
  qfont.setPixelSize(font.height > 0 ? font.height : 1);
  qfont.setBold(font.bold);
  Painter().setFont(qfont);
}

void QtPrinter::TextOut(int x, int y, const std::string& text) {
  QPainter& painter = Painter();
  // The rectangle only anchors the text's top-left corner at (x, y), where drawing at a point
  // would take y as the baseline; its size and TextDontClip keep any text from being cut.
  painter.drawText(QRectF(x, y, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                   QString::fromStdString(text));
}

void QtPrinter::Draw(int x, int y, const platform::Bitmap& image) {
  // Draws at one unit per bitmap pixel, so a 2 by 2 bitmap covers 0.2 mm square.
  StretchDraw(x, y, image.width, image.height, image);
}

void QtPrinter::StretchDraw(int x, int y, int width, int height, const platform::Bitmap& image) {
  Painter().drawImage(QRectF(x, y, width, height), ToQImage(image));
}

int QtPrinter::PageWidth() const {
  // Millimetres times ten give the drawing units, and the cast truncates: a printable width of
  // 190.5 mm gives 1905.
  return static_cast<int>(Made().pageLayout().paintRect(QPageLayout::Millimeter).width() * 10);
}

int QtPrinter::PageHeight() const {
  return static_cast<int>(Made().pageLayout().paintRect(QPageLayout::Millimeter).height() * 10);
}

namespace {

std::vector<std::string> Families(bool fixed_pitch_only) {
  std::vector<std::string> names;
  for (const QString& family : QFontDatabase::families()) {
    if (!fixed_pitch_only || QFontDatabase::isFixedPitch(family)) {
      names.push_back(family.toStdString());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> QtPrinter::FontNames() const { return Families(false); }

std::vector<std::string> QtPrinter::FixedPitchFontNames() const { return Families(true); }

}  // namespace ui::qt
