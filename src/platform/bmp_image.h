// Windows bitmap files ("LOGO.bmp", the form images) decoded into plain
// pixels. The files come from outside the program, so every header field is
// checked and the size is limited before any pixel memory is taken.
#ifndef VODRIX_PLATFORM_BMP_IMAGE_H_
#define VODRIX_PLATFORM_BMP_IMAGE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"

namespace platform {

// Pixels as 0x00RRGGBB, row by row from the top.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct BmpLimits {
  std::uint64_t max_file_bytes = 128u << 20;
  int max_side = 12000;
  std::uint64_t max_pixels = 36'000'000;
};

// Decodes an uncompressed bitmap: "BM" file header, an info header of 40,
// 52, 56, 108 or 124 bytes (or the old 12-byte core header), 1, 4, 8, 24 or
// 32 bits per pixel, rows bottom-up or top-down. Fails with a German text
// for anything else: a wrong signature, inconsistent sizes or offsets,
// palette indices outside the palette, compression, sizes above `limits`.
Result<Bitmap> DecodeBmp(std::string_view bytes, const BmpLimits& limits = {});

// Reads and decodes the named file; its size is checked before it is read.
Result<Bitmap> LoadBmp(const FileSystem& fs, const std::string& name, const BmpLimits& limits = {});

// A bitmap file of the image (24 bits, bottom-up), for tests and fixtures.
std::string EncodeBmp24(const Bitmap& image);

}  // namespace platform

#endif  // VODRIX_PLATFORM_BMP_IMAGE_H_
