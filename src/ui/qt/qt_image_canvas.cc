/*
 * Converts pixels between platform::Bitmap and 32-bit RGB QImage, and paints canvas text into the
 * QImage. Bitmap values are 0x00RRGGBB: ToQImage adds an opaque alpha and FromQImage masks the
 * alpha off, so a round trip keeps each colour. TextOut builds a new QFont from the current
 * CanvasFont on every call.
 */
#include "ui/qt/qt_image_canvas.h"

#include <QColor>
#include <QFont>
#include <QPainter>

namespace ui::qt {
namespace {

// Point sizes are meant for a screen of 96 pixels per inch, as the form
// scans were made for; rounded as the platform rounds them.
int PixelSize(int points) { return points > 0 ? (points * 96 + 36) / 72 : 1; }

}  // namespace

QImage ToQImage(const platform::Bitmap& bitmap) {
  QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
  for (int row = 0; row < bitmap.height; ++row) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    // Setting the top byte makes each pixel fully opaque.
    for (int col = 0; col < bitmap.width; ++col) line[col] = 0xFF000000u | bitmap.At(col, row);
  }
  return image;
}

platform::Bitmap FromQImage(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  platform::Bitmap bitmap;
  bitmap.width = rgb.width();
  bitmap.height = rgb.height();
  bitmap.pixels.reserve(static_cast<std::size_t>(bitmap.width) * bitmap.height);
  for (int row = 0; row < bitmap.height; ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(row));
    // Masking drops the alpha byte so the bitmap keeps plain 0x00RRGGBB values.
    for (int col = 0; col < bitmap.width; ++col) bitmap.pixels.push_back(line[col] & 0xFFFFFFu);
  }
  return bitmap;
}

void QtImageCanvas::TextOut(int x, int y, const std::string& text) {
  QFont qfont(QString::fromStdString(font_.name));
  if (font_.fixed_pitch) {
    qfont.setFixedPitch(true);
    qfont.setStyleHint(QFont::TypeWriter);
  }
  // For example, 12 points gives (1152 + 36) / 72 = 16 pixels. A size of zero or below gives 1
  // pixel.
  qfont.setPixelSize(PixelSize(font_.size));
  qfont.setBold(font_.bold);
  QPainter painter(&image_);
  painter.setFont(qfont);
  painter.setPen(QColor(RedOf(font_.color), GreenOf(font_.color), BlueOf(font_.color)));
  // The rectangle starts at (x, y) with the image's full size. TextDontClip lets text run past it,
  // but painting still stops at the image's border.
  painter.drawText(QRect(x, y, image_.width(), image_.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString::fromStdString(text));
}

}  // namespace ui::qt
