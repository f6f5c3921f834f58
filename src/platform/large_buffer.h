// Buffers of megabytes that are filled right after they are made (a file
// read whole, the records of a file kept for the session). Fresh memory
// costs a fault on its first touch of each page, and in a virtual machine
// an exit each: for 4 KB pages that took longer than filling them, so
// from half a huge page on a buffer starts on a huge page and asks to be
// backed by them (where the system grants them on request); up to a few
// of them it takes its last one whole.
#ifndef VODRIX_PLATFORM_LARGE_BUFFER_H_
#define VODRIX_PLATFORM_LARGE_BUFFER_H_

#include <cstddef>
#include <memory>

namespace platform {

inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// `size` rounded up to whole huge pages.
inline constexpr std::size_t WholeHugePages(std::size_t size) {
  return (size + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

struct FreeLargeBuffer {
  void operator()(char* data) const noexcept;
};
using LargeBuffer = std::unique_ptr<char[], FreeLargeBuffer>;

// Room for `size` bytes, not cleared; throws std::bad_alloc when there is
// none.
LargeBuffer MakeLargeBuffer(std::size_t size);

// The bytes a buffer of `size` takes: whole huge pages from half of one to
// eight of them.
std::size_t LargeBufferCapacity(std::size_t size);

}  // namespace platform

#endif  // VODRIX_PLATFORM_LARGE_BUFFER_H_
