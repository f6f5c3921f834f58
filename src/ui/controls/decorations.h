// Controls that only show something: labels, bevels, shapes and images.
// Labels still take clicks and mouse moves (the main window's click labels).
#ifndef VODRIX_UI_CONTROLS_DECORATIONS_H_
#define VODRIX_UI_CONTROLS_DECORATIONS_H_

#include <functional>
#include <memory>
#include <string>

#include "ui/controls/control.h"

namespace platform {
struct Bitmap;
}  // namespace platform

namespace ui {

class ImageCanvas;

enum class Alignment { kLeft, kCenter, kRight };

class Label : public Control {
 public:
  Label(Control* parent, std::string name, std::string caption = "");
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment alignment);
  bool word_wrap() const { return word_wrap_; }
  void SetWordWrap(bool on);
  // Transparent labels show their parent's colour.
  bool transparent() const { return transparent_; }
  void SetTransparent(bool on);

 private:
  Alignment alignment_ = Alignment::kLeft;
  bool word_wrap_ = false;
  bool transparent_ = true;
};

class Bevel : public Control {
 public:
  Bevel(Control* parent, std::string name);
};

// A filled rectangle or ellipse; color() is the brush, pen_color() the line.
class Shape : public Control {
 public:
  enum class Type { kRectangle, kEllipse, kRoundRect };
  Shape(Control* parent, std::string name);
  Type shape() const { return shape_; }
  void SetShape(Type shape);
  Color pen_color() const { return pen_color_; }
  void SetPenColor(Color color);

 private:
  Type shape_ = Type::kRectangle;
  Color pen_color_ = kClBlack;
};

// A picture loaded from a file of the program's folder, or an empty frame,
// or a canvas the program writes onto (shown in place of the file).
class Image : public Control {
 public:
  // A press of a mouse button at a pixel of the control.
  using MouseHandler = std::function<void(int x, int y)>;

  Image(Control* parent, std::string name);
  ~Image() override;
  const std::string& picture() const { return picture_; }
  void SetPicture(std::string file);
  bool stretch() const { return stretch_; }
  void SetStretch(bool on);

  // Replaces the canvas by a new one of the front end over `picture`.
  ImageCanvas& NewCanvas(platform::Bitmap picture);
  // The canvas, or null when none was made.
  ImageCanvas* canvas() const { return canvas_.get(); }

  void OnMouseDown(MouseHandler h) { on_mouse_down_ = std::move(h); }
  // The user presses a mouse button at (x, y); throws ui::Unreachable as
  // the other user steps do.
  void UserMouseDown(int x, int y);

  void Describe(Properties& out) const override;

 private:
  std::string picture_;
  bool stretch_ = false;
  std::unique_ptr<ImageCanvas> canvas_;
  MouseHandler on_mouse_down_;
};

}  // namespace ui

#endif  // VODRIX_UI_CONTROLS_DECORATIONS_H_
