/*
 * Implements the recording canvas, the blank white picture and the backend's canvas factory.
 */
#include "ui/controls/image_canvas.h"

#include "ui/application.h"

namespace ui {

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
  // Each text is stored with the font in force at the time of the call.
  items_.push_back({x, y, text, font_});
}

platform::Bitmap BlankPicture(int width, int height) {
  platform::Bitmap blank;
  blank.width = width;
  blank.height = height;
  blank.pixels.assign(static_cast<std::size_t>(width) * height, 0xFFFFFFu);
  return blank;
}

std::unique_ptr<ImageCanvas> Backend::CreateCanvas(platform::Bitmap picture) {
  // Returns a canvas that records texts instead of painting them.
  return std::make_unique<RecordingCanvas>(std::move(picture));
}

}  // namespace ui
