#include "platform/large_buffer.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace platform {

namespace {
constexpr std::size_t kOnHugePagesFrom = kHugePageBytes / 2;
// Beyond this a last huge page taken whole would be wasted memory worth
// more than the faults of its 4 KB pages.
constexpr std::size_t kWholeLastPageBelow = 8 * kHugePageBytes;
}  // namespace

void FreeLargeBuffer::operator()(char* data) const noexcept { std::free(data); }

std::size_t LargeBufferCapacity(std::size_t size) {
  if (size < kOnHugePagesFrom || size >= kWholeLastPageBelow) return size;
  return WholeHugePages(size);
}

LargeBuffer MakeLargeBuffer(std::size_t size) {
  const std::size_t capacity = LargeBufferCapacity(size);
  if (capacity < kOnHugePagesFrom) {
    void* data = std::malloc(capacity == 0 ? 1 : capacity);
    if (data == nullptr) throw std::bad_alloc();
    return LargeBuffer(static_cast<char*>(data));
  }
  // aligned_alloc wants a multiple of the alignment.
  void* data = std::aligned_alloc(kHugePageBytes, WholeHugePages(capacity));
  if (data == nullptr) throw std::bad_alloc();
  // Only the huge pages within the capacity: the rest stays untouched.
  (void)::madvise(data, capacity / kHugePageBytes * kHugePageBytes, MADV_HUGEPAGE);
  return LargeBuffer(static_cast<char*>(data));
}

}  // namespace platform
