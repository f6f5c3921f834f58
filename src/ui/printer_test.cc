/*
 * Checks that the canvas's default StretchDraw scales a bitmap by repeating or dropping source
 * pixels, using a recording printer that also keeps the last bitmap drawn.
 */
#include "ui/printer.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// Keeps the last drawn bitmap.
class KeepingPrinter : public RecordingPrinter {
 public:
  void Draw(int x, int y, const platform::Bitmap& image) override {
    RecordingPrinter::Draw(x, y, image);
    drawn = image;
  }
  platform::Bitmap drawn;
};

TEST(PrinterTest, StretchDrawGivesEachSourcePixelItsShareOfTheArea) {
  platform::Bitmap image;
  image.width = 2;
  image.height = 3;
  image.pixels = {1, 2, 3, 4, 5, 6};
  KeepingPrinter printer;
  ASSERT_TRUE(printer.BeginDoc("Seite", 1));
  printer.StretchDraw(10, 20, 4, 6, image);
  EXPECT_EQ(printer.jobs()[0].pages[0][0].text, "<image 4 x 6>");
  EXPECT_EQ(printer.jobs()[0].pages[0][0].x, 10);
  // Doubling both sides turns each source pixel into a 2×2 block: row 0 reads 1,1,2,2, and each
  // source row appears twice.
  EXPECT_EQ(printer.drawn.pixels, (std::vector<std::uint32_t>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4,
                                                              3, 3, 4, 4, 5, 5, 6, 6, 5, 5, 6, 6}));
  printer.StretchDraw(0, 0, 1, 1, image);  // shrinking takes the top left
  EXPECT_EQ(printer.drawn.pixels, (std::vector<std::uint32_t>{1}));
}

}  // namespace
}  // namespace ui
