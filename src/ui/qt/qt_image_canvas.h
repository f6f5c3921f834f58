// The image canvas for users: the picture as a QImage into which Qt paints
// each text, so the window shows and the printer prints the filled page.
#ifndef VODRIX_UI_QT_QT_IMAGE_CANVAS_H_
#define VODRIX_UI_QT_QT_IMAGE_CANVAS_H_

#include <QImage>
#include <string>

#include "ui/controls/image_canvas.h"

namespace ui::qt {

// Pixels between the program's bitmaps and Qt's images (opaque RGB).
QImage ToQImage(const platform::Bitmap& bitmap);
platform::Bitmap FromQImage(const QImage& image);

class QtImageCanvas : public ImageCanvas {
 public:
  // Needs the Qt application (for its fonts).
  explicit QtImageCanvas(const platform::Bitmap& picture) : image_(ToQImage(picture)) {}

  int width() const override { return image_.width(); }
  int height() const override { return image_.height(); }
  void SetFont(const CanvasFont& font) override { font_ = font; }
  const CanvasFont& font() const override { return font_; }
  void TextOut(int x, int y, const std::string& text) override;
  platform::Bitmap Picture() const override { return FromQImage(image_); }

  // The picture as the Qt front end shows it.
  const QImage& image() const { return image_; }

 private:
  QImage image_;
  CanvasFont font_;
};

}  // namespace ui::qt

#endif  // VODRIX_UI_QT_QT_IMAGE_CANVAS_H_
