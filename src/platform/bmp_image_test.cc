/*
 * Tests the decoder on files built in memory: a round trip through EncodeBmp24, a hand-built
 * top-down 1-bit palette file, single-field damages to a valid file, an index past a shortened
 * palette, and the size limits.
 */
#include "platform/bmp_image.h"

#include <functional>

#include <gtest/gtest.h>

#include "testing/temp_data_dir.h"

namespace platform {
namespace {

Bitmap Sample() {
  Bitmap image;
  image.width = 3;  // rows of 9 bytes, padded to 12
  image.height = 2;
  image.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
  return image;
}

void Put32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

// A 4 x 2 bitmap of one bit per pixel with a two-colour palette, rows
// top-down: 1010 / 0110.
std::string OneBitTopDown() {
  // The file header and info header are followed by two 4-byte palette entries and two 4-byte
  // rows; pixel data starts at 62.
  std::string b(14 + 40 + 8 + 8, '\0');
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, b.size());
  Put32(b, 10, 14 + 40 + 8);
  Put32(b, 14, 40);
  Put32(b, 18, 4);
  Put32(b, 22, static_cast<std::uint32_t>(-2));
  b[26] = 1;
  b[28] = 1;
  Put32(b, 54, 0x000000);  // index 0 black
  // The bytes are stored as EF CD AB, which PaletteColour reads as blue, green, red, giving
  // 0xABCDEF.
  Put32(b, 58, 0xABCDEF);  // index 1, stored blue green red
  // Row 0 is at 62 and row 1 at 66; the high bits give 1010 and 0110.
  b[62] = static_cast<char>(0xA0);
  b[66] = static_cast<char>(0x60);
  return b;
}

TEST(BmpImageTest, DecodesWhatWasEncoded) {
  const Bitmap image = Sample();
  auto decoded = DecodeBmp(EncodeBmp24(image));
  ASSERT_TRUE(decoded) << decoded.message();
  EXPECT_EQ(decoded->width, 3);
  EXPECT_EQ(decoded->height, 2);
  EXPECT_EQ(decoded->pixels, image.pixels);
}

TEST(BmpImageTest, DecodesPaletteImagesStoredTopDown) {
  auto decoded = DecodeBmp(OneBitTopDown());
  ASSERT_TRUE(decoded) << decoded.message();
  const std::uint32_t k = 0, c = 0xABCDEF;
  EXPECT_EQ(decoded->pixels, (std::vector<std::uint32_t>{c, k, c, k, k, c, c, k}));
}

TEST(BmpImageTest, RefusesDamagedHeaders) {
  const std::string good = EncodeBmp24(Sample());
  // Each case damages one field of a 78-byte 3 x 2 file. A data offset of 60 would need 84 bytes,
  // a height of 3 needs 90, and an offset of 20 lies inside the 54 header bytes.
  const std::vector<std::pair<std::string, std::function<void(std::string&)>>> cases = {
      {"signature", [](std::string& b) { b[0] = 'X'; }},
      {"file size beyond the bytes", [](std::string& b) { Put32(b, 2, 5000); }},
      {"reserved field", [](std::string& b) { b[6] = 1; }},
      {"header size", [](std::string& b) { Put32(b, 14, 41); }},
      {"zero width", [](std::string& b) { Put32(b, 18, 0); }},
      {"negative width", [](std::string& b) { Put32(b, 18, static_cast<std::uint32_t>(-3)); }},
      {"zero height", [](std::string& b) { Put32(b, 22, 0); }},
      {"planes", [](std::string& b) { b[26] = 2; }},
      {"bit count", [](std::string& b) { b[28] = 16; }},
      {"compression", [](std::string& b) { Put32(b, 30, 1); }},
      {"data offset inside the header", [](std::string& b) { Put32(b, 10, 20); }},
      {"data offset beyond the file", [](std::string& b) { Put32(b, 10, 60); }},
      {"rows beyond the file", [](std::string& b) { Put32(b, 22, 3); }},
      {"truncated", [](std::string& b) { b.resize(60); }},
      {"too short for a header", [](std::string& b) { b.resize(20); }},
  };
  for (const auto& [name, damage] : cases) {
    std::string bytes = good;
    damage(bytes);
    EXPECT_FALSE(DecodeBmp(bytes)) << name;
  }
}

TEST(BmpImageTest, RefusesPaletteIndexOutsideThePalette) {
  std::string b = OneBitTopDown();
  // The colour count at byte 46 shrinks the palette to one entry, so index 1 fails in the pixel
  // loop.
  Put32(b, 46, 1);  // one palette entry only, but the pixels use index 1
  const auto decoded = DecodeBmp(b);
  ASSERT_FALSE(decoded);
  EXPECT_NE(decoded.message().find("Farbindex"), std::string::npos);
}

TEST(BmpImageTest, LimitsSizeBeforeTakingMemory) {
  std::string huge = EncodeBmp24(Sample());
  // 100000 exceeds max_side, so the decoder refuses before allocating anything.
  Put32(huge, 18, 100000);
  Put32(huge, 22, 100000);
  EXPECT_EQ(DecodeBmp(huge).message(), "Die Bilddatei ist zu groß.");

  testing_support::TempDataDir dir;
  dir.Write("LOGO.bmp", EncodeBmp24(Sample()));
  // The name is given in a different case than it was written in, and the test expects it to load.
  EXPECT_TRUE(LoadBmp(dir.fs(), "logo.BMP"));
  BmpLimits small;
  small.max_file_bytes = 50;
  // The 50-byte limit is below the 78-byte file, so the size alone refuses it.
  EXPECT_EQ(LoadBmp(dir.fs(), "LOGO.bmp", small).message(), "Die Bilddatei ist zu groß.");
  EXPECT_FALSE(LoadBmp(dir.fs(), "missing.bmp"));
}

}  // namespace
}  // namespace platform
