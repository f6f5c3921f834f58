#include "apps/start_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uintptr_t kHugePageBytes = std::uintptr_t{2} << 20;
constexpr std::uintptr_t kPageBytes = 4096;

std::uintptr_t HeapEnd() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }

}  // namespace

bool PrepareStartHeap() {
  // The trim threshold above the pad keeps the grown heap after frees.
  if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(kStartHeapBytes)) != 1 ||
      mallopt(M_TOP_PAD, static_cast<int>(kStartHeapBytes)) != 1 ||
      mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kStartHeapBytes)) != 1) {
    return false;
  }
  const std::uintptr_t before = HeapEnd();
  if (before == static_cast<std::uintptr_t>(-1)) return false;
  // A huge page covers an aligned 2 MiB whose memory nobody touched before
  // the advice. The heap therefore goes on a page before such a boundary,
  // where the allocator keeps its book-keeping of the new part; it takes
  // the part skipped for another user's (as sbrk allows), and that part,
  // never touched, is never backed by memory.
  std::uintptr_t begin = (before + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  if (begin - before < kPageBytes) begin += kHugePageBytes;
  if (sbrk(static_cast<intptr_t>(begin - kPageBytes - before)) == reinterpret_cast<void*>(-1)) {
    return false;
  }
  // One allocation larger than the heap's free end grows the heap by it and
  // the pad at once. Its memory stays untouched; the allocator marks only
  // the free end behind it, on a single page.
  void* growth = std::malloc(kStartHeapBytes - 2 * kHugePageBytes);
  const std::uintptr_t end = HeapEnd() & ~(kHugePageBytes - 1);
  const bool advised = growth != nullptr && end > begin &&
                       madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE) == 0;
  std::free(growth);
  return advised;
}
