/*
 * Decodes uncompressed bitmap bytes into top-down 0x00RRGGBB pixels, and encodes pixels back as a
 * 24-bit file. DecodeBmp works in a fixed order: it checks the length limit, then ReadHeader
 * checks the header fields and CheckGeometry the dimensions and offsets. Only after that does it
 * allocate pixels and read rows, so the later palette and row offsets fall in ranges already
 * compared with the input length. LoadBmp checks the file size before reading the file.
 */
#include "platform/bmp_image.h"

#include <cstring>

namespace platform {
namespace {

constexpr std::uint64_t kFileHeaderSize = 14;

// Fields are little-endian. U32 joins two U16 halves, and S32 reads the same bits as signed, so
// 0xFFFFFFFE reads as -2.
std::uint32_t U16(std::string_view b, std::size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

std::uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

std::int32_t S32(std::string_view b, std::size_t at) {
  return static_cast<std::int32_t>(U32(b, at));
}

Status Bad(const std::string& why) {
  return Status::Error("Die Bilddatei ist keine gültige Bitmap-Datei (" + why + ").");
}

// The header values after checking, widened to 64 bits for the offset sums in CheckGeometry.
// palette_entry_size is 3 for the 12-byte core header and 4 otherwise.
struct Header {
  std::uint64_t data_offset = 0;
  std::uint64_t info_size = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: rows top-down
  std::uint32_t bits = 0;
  std::uint64_t palette_entries = 0;
  std::uint64_t palette_entry_size = 4;
};

// Checks the file header and the info header; every field that the
// decoder relies on, and every field that must hold a fixed value.
Result<Header> ReadHeader(std::string_view b) {
  // The input needs at least 26 bytes: the 14-byte file header plus the 12-byte core header, the
  // smallest info header accepted. Longer info headers are checked for their full length further
  // down.
  if (b.size() < kFileHeaderSize + 12) return Bad("zu kurz");
  if (b[0] != 'B' || b[1] != 'M') return Bad("Kennung fehlt");
  const std::uint64_t file_size = U32(b, 2);
  if (file_size != 0 && file_size > b.size()) return Bad("Dateigröße");
  if (U16(b, 6) != 0 || U16(b, 8) != 0) return Bad("reservierte Felder");
  Header h;
  h.data_offset = U32(b, 10);
  h.info_size = U32(b, 14);
  std::uint32_t planes;
  std::uint64_t colours_used = 0;
  // The core header has unsigned 16-bit sizes, so its rows are bottom-up. It has no colour count,
  // so colours_used stays 0, which means a full palette.
  if (h.info_size == 12) {
    h.width = U16(b, 18);
    h.height = U16(b, 20);
    planes = U16(b, 22);
    h.bits = U16(b, 24);
    h.palette_entry_size = 3;
  } else if (h.info_size == 40 || h.info_size == 52 || h.info_size == 56 || h.info_size == 108 ||
             h.info_size == 124) {
    if (b.size() < kFileHeaderSize + h.info_size) return Bad("Kopf abgeschnitten");
    h.width = S32(b, 18);
    h.height = S32(b, 22);
    planes = U16(b, 26);
    h.bits = U16(b, 28);
    if (U32(b, 30) != 0) return Bad("komprimiert");
    colours_used = U32(b, 46);
    if (U32(b, 50) > colours_used && colours_used != 0) return Bad("Farbanzahl");
  } else {
    return Bad("Kopfgröße");
  }
  if (planes != 1) return Bad("Ebenen");
  if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 24 && h.bits != 32) {
    return Bad("Farbtiefe");
  }
  if (h.bits <= 8) {
    // Without a colour count a palette image has 2, 16 or 256 entries. For example, 8 bits with
    // colours_used 20 gives 20 entries.
    const std::uint64_t max = 1u << h.bits;
    if (colours_used > max) return Bad("Farbanzahl");
    h.palette_entries = colours_used == 0 ? max : colours_used;
  } else if (colours_used > 256) {
    return Bad("Farbanzahl");
  }
  return h;
}

Status CheckGeometry(const Header& h, std::uint64_t file_bytes, const BmpLimits& limits,
                     std::uint64_t* stride) {
  // The sign of the height only gives the row order. Width and rows are compared with max_side
  // before their product is taken.
  const std::int64_t rows = h.height < 0 ? -h.height : h.height;
  if (h.width <= 0 || rows == 0) return Bad("Bildgröße");
  if (h.width > limits.max_side || rows > limits.max_side ||
      static_cast<std::uint64_t>(h.width * rows) > limits.max_pixels) {
    return Status::Error("Die Bilddatei ist zu groß.");
  }
  const std::uint64_t palette_end =
      kFileHeaderSize + h.info_size + h.palette_entries * h.palette_entry_size;
  if (h.data_offset < palette_end) return Bad("Datenbeginn");
  *stride = (static_cast<std::uint64_t>(h.width) * h.bits + 31) / 32 * 4;
  // Rows are padded to 32-bit words. Three 24-bit pixels take (72 + 31) / 32 = 3 words, which is
  // 12 bytes, and four 1-bit pixels take 4 bytes. Every row must lie inside the input.
  if (h.data_offset + *stride * rows > file_bytes) return Bad("Bilddaten abgeschnitten");
  return Status::Ok();
}

// Entries are stored blue, green, red; the fourth byte of a 4-byte entry is not read.
std::uint32_t PaletteColour(std::string_view b, const Header& h, std::uint64_t index) {
  const std::size_t at = kFileHeaderSize + h.info_size + index * h.palette_entry_size;
  const std::uint32_t blue = static_cast<unsigned char>(b[at]);
  const std::uint32_t green = static_cast<unsigned char>(b[at + 1]);
  const std::uint32_t red = static_cast<unsigned char>(b[at + 2]);
  return red << 16 | green << 8 | blue;
}

}  // namespace

Result<Bitmap> DecodeBmp(std::string_view b, const BmpLimits& limits) {
  if (b.size() > limits.max_file_bytes) return Status::Error("Die Bilddatei ist zu groß.");
  auto header = ReadHeader(b);
  if (!header) return header.status();
  const Header& h = *header;
  std::uint64_t stride = 0;
  if (Status geometry = CheckGeometry(h, b.size(), limits, &stride); !geometry) {
    return geometry;
  }
  Bitmap image;
  image.width = static_cast<int>(h.width);
  image.height = static_cast<int>(h.height < 0 ? -h.height : h.height);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int row = 0; row < image.height; ++row) {
    // File row 0 is the bottom line unless the height is negative. With 2 rows stored bottom-up,
    // file row 0 goes to y = 1.
    const int y = h.height < 0 ? row : image.height - 1 - row;
    const std::size_t start = h.data_offset + row * stride;
    for (int x = 0; x < image.width; ++x) {
      std::uint32_t colour;
      if (h.bits <= 8) {
        const std::uint64_t bit = static_cast<std::uint64_t>(x) * h.bits;
        const unsigned byte = static_cast<unsigned char>(b[start + bit / 8]);
        // Pixels are packed from the high bit. For 1 bit and x = 2, byte 0 is shifted right by 8 -
        // 1 - 2 = 5 and masked.
        const unsigned index = (byte >> (8 - h.bits - bit % 8)) & ((1u << h.bits) - 1);
        // colours_used can name fewer entries than the bit depth allows, so each index is checked.
        if (index >= h.palette_entries) return Bad("Farbindex");
        colour = PaletteColour(b, h, index);
      } else {
        // A pixel's bytes run blue, green, red; a 32-bit pixel's fourth byte is skipped.
        const std::size_t at = start + static_cast<std::size_t>(x) * (h.bits / 8);
        colour = static_cast<unsigned char>(b[at + 2]) << 16 |
                 static_cast<unsigned char>(b[at + 1]) << 8 | static_cast<unsigned char>(b[at]);
      }
      image.pixels[static_cast<std::size_t>(y) * image.width + x] = colour;
    }
  }
  return image;
}

Result<Bitmap> LoadBmp(const FileSystem& fs, const std::string& name, const BmpLimits& limits) {
  auto size = fs.Size(name);
  if (!size) return size.status();
  // An oversized file is refused before its bytes are read.
  if (*size > limits.max_file_bytes) return Status::Error("Die Bilddatei ist zu groß.");
  auto bytes = fs.Read(name);
  if (!bytes) return bytes.status();
  return DecodeBmp(*bytes, limits);
}

std::string EncodeBmp24(const Bitmap& image) {
  // Width 3 gives 9 bytes, padded to 12. The 54-byte header is the 14-byte file header plus a
  // 40-byte info header. Zeroed fields mean no compression and no palette, and the positive height
  // stores rows bottom-up.
  const std::uint32_t stride = (static_cast<std::uint32_t>(image.width) * 3 + 3) / 4 * 4;
  const std::uint32_t data = stride * image.height;
  std::string out(54 + data, '\0');
  auto put32 = [&out](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, 54 + data);
  put32(10, 54);
  put32(14, 40);
  put32(18, image.width);
  put32(22, image.height);
  out[26] = 1;
  out[28] = 24;
  put32(34, data);
  for (int y = 0; y < image.height; ++y) {
    // The top line y = 0 goes into the last row of the file.
    const std::size_t row = 54 + static_cast<std::size_t>(image.height - 1 - y) * stride;
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t c = image.At(x, y);
      out[row + 3 * x] = static_cast<char>(c);
      out[row + 3 * x + 1] = static_cast<char>(c >> 8);
      out[row + 3 * x + 2] = static_cast<char>(c >> 16);
    }
  }
  return out;
}

}  // namespace platform
