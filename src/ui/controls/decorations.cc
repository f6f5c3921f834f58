/*
 * Implements labels, bevels, shapes and images: each constructor sets a default size, and each
 * setter reports the change to the backend. An image may also hold a canvas made by the backend.
 * It passes mouse presses to a handler after the reachability check.
 */
#include "ui/controls/decorations.h"

#include "platform/bmp_image.h"
#include "ui/application.h"
#include "ui/controls/image_canvas.h"
#include "ui/form.h"

namespace ui {

Label::Label(Control* parent, std::string name, std::string caption)
    : Control(parent, Kind::kLabel, std::move(name)) {
  SetCaption(std::move(caption));
  SetBounds(0, 0, 32, 13);
}

void Label::SetAlignment(Alignment alignment) {
  // The style setters report a change without comparing it with the old value.
  alignment_ = alignment;
  Changed();
}

void Label::SetWordWrap(bool on) {
  word_wrap_ = on;
  Changed();
}

void Label::SetTransparent(bool on) {
  transparent_ = on;
  Changed();
}

Bevel::Bevel(Control* parent, std::string name) : Control(parent, Kind::kBevel, std::move(name)) {
  SetBounds(0, 0, 50, 50);
}

Shape::Shape(Control* parent, std::string name) : Control(parent, Kind::kShape, std::move(name)) {
  SetBounds(0, 0, 65, 65);
  // A shape's brush starts white, while other controls start with the default colour.
  SetColor(kClWhite);
}

void Shape::SetShape(Type shape) {
  shape_ = shape;
  Changed();
}

void Shape::SetPenColor(Color color) {
  pen_color_ = color;
  Changed();
}

Image::Image(Control* parent, std::string name) : Control(parent, Kind::kImage, std::move(name)) {
  SetBounds(0, 0, 105, 105);
}

// Defined here, where ImageCanvas is a complete type, so the unique_ptr can delete it.
Image::~Image() = default;

void Image::SetPicture(std::string file) {
  picture_ = std::move(file);
  Changed();
}

void Image::SetStretch(bool on) {
  stretch_ = on;
  Changed();
}

ImageCanvas& Image::NewCanvas(platform::Bitmap picture) {
  // Assigning the new canvas destroys any previous one, so a reference returned by an earlier call
  // is no longer valid.
  canvas_ = form().app().backend().CreateCanvas(std::move(picture));
  Changed();
  return *canvas_;
}

void Image::UserMouseDown(int x, int y) {
  RequireReachable();
  if (on_mouse_down_) on_mouse_down_(x, y);
}

void Image::Describe(Properties& out) const {
  Control::Describe(out);
  // The picture file is listed only when one was set.
  if (!picture_.empty()) out.emplace_back("picture", picture_);
}

}  // namespace ui
