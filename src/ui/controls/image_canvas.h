// A picture the program writes text onto, as onto a scanned form page. The
// front end makes it (Backend::CreateCanvas): Qt paints the text into the
// pixels for users, the headless front end records each text for tests.
// Coordinates are pixels of the picture, from its top left, y downwards.
#ifndef VODRIX_UI_CONTROLS_IMAGE_CANVAS_H_
#define VODRIX_UI_CONTROLS_IMAGE_CANVAS_H_

#include <string>
#include <vector>

#include "platform/bmp_image.h"
#include "ui/controls/control.h"

namespace ui {

struct CanvasFont {
  std::string name = "MS Sans Serif";
  int size = 8;  // points, at 96 pixels per inch
  bool bold = false;
  bool fixed_pitch = false;  // a fixed-pitch face stands in when `name` is missing
  Color color = kClBlack;

  bool operator==(const CanvasFont&) const = default;
};

class ImageCanvas {
 public:
  virtual ~ImageCanvas() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;
  // Font of the following texts.
  virtual void SetFont(const CanvasFont& font) = 0;
  virtual const CanvasFont& font() const = 0;
  // Writes UTF-8 text, without background, with the top left of its first
  // cell at (x, y). Text beyond the edges is cut off.
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  // The pixels with everything written so far, to show or print.
  virtual platform::Bitmap Picture() const = 0;
};

// Keeps the picture as it was given and records every text with its font.
class RecordingCanvas : public ImageCanvas {
 public:
  struct Item {
    int x = 0;
    int y = 0;
    std::string text;
    CanvasFont font;

    bool operator==(const Item&) const = default;
  };

  explicit RecordingCanvas(platform::Bitmap picture) : picture_(std::move(picture)) {}

  int width() const override { return picture_.width; }
  int height() const override { return picture_.height; }
  void SetFont(const CanvasFont& font) override { font_ = font; }
  const CanvasFont& font() const override { return font_; }
  void TextOut(int x, int y, const std::string& text) override;
  platform::Bitmap Picture() const override { return picture_; }

  const std::vector<Item>& items() const { return items_; }

 private:
  platform::Bitmap picture_;
  CanvasFont font_;
  std::vector<Item> items_;
};

// A white picture of the size, for pages whose scan is missing.
platform::Bitmap BlankPicture(int width, int height);

}  // namespace ui

#endif  // VODRIX_UI_CONTROLS_IMAGE_CANVAS_H_
