#include "ui/qt/qt_image_canvas.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace ui::qt {
namespace {

// Pixels of `picture` inside the rectangle that are exactly `color`.
int CountColor(const platform::Bitmap& picture, std::uint32_t color, int left, int top, int right,
               int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) count += picture.At(x, y) == color ? 1 : 0;
  }
  return count;
}

TEST(QtImageCanvasTest, PaintsTextInItsColourNearThePositionOnly) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name};
  QApplication app(argc, argv);

  platform::Bitmap page = BlankPicture(300, 120);
  page.pixels[0] = 0x123456;  // a mark of the scan that must survive
  QtImageCanvas canvas(page);
  canvas.SetFont({"Lucida console", 12, true, true, 0xFF0000});  // $FF0000 is blue
  canvas.TextOut(40, 30, "Müller J");
  canvas.TextOut(290, 110, "cut off at the edge");

  const platform::Bitmap filled = canvas.Picture();
  ASSERT_EQ(filled.width, 300);
  ASSERT_EQ(filled.height, 120);
  EXPECT_EQ(filled.At(0, 0), 0x123456u);
  const std::uint32_t blue = 0x0000FF;  // 0x00RRGGBB
  EXPECT_GT(CountColor(filled, blue, 40, 30, 200, 52), 20);
  EXPECT_EQ(CountColor(filled, blue, 0, 0, 300, 28), 0);
  EXPECT_EQ(CountColor(filled, blue, 0, 56, 280, 108), 0);
}

}  // namespace
}  // namespace ui::qt
