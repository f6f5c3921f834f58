#include "platform/large_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// A buffer that huge pages can back must start on one, and a small one
// end on one: a page partly outside it is never granted, and each of its
// 4 KB pages costs a fault of its own. A large one keeps its size, which
// a last page taken whole would add to the memory of a large file.
TEST(LargeBufferTest, StartsOnAHugePageAndSmallOnesTakeWholeOnes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  const struct {
    std::size_t size;
    std::size_t capacity;
  } cases[] = {
      {0, 0},
      {1, 1},
      {kMiB - 1, kMiB - 1},
      {kMiB, 2 * kMiB},
      {2 * kMiB, 2 * kMiB},
      {2 * kMiB + 1, 4 * kMiB},
      {7 * kMiB + 3, 8 * kMiB},
      {16 * kMiB - 1, 16 * kMiB},
      {16 * kMiB, 16 * kMiB},
      {21 * kMiB + 5, 21 * kMiB + 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(LargeBufferCapacity(c.size), c.capacity);
    const LargeBuffer buffer = MakeLargeBuffer(c.size);
    ASSERT_NE(buffer, nullptr);
    if (c.capacity >= kMiB) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.get()) % kHugePageBytes, 0u);
    }
    // Every byte of the capacity is the caller's (a sanitizer run sees it).
    std::memset(buffer.get(), 'x', c.capacity);
  }
}

}  // namespace
}  // namespace platform
