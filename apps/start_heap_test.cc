#include "apps/start_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Whether the kernel gives huge pages to memory advised for them.
bool HugePagesOnRequest() {
  std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(in, modes);
  return modes.find("[always]") != std::string::npos ||
         modes.find("[madvise]") != std::string::npos;
}

// The "THPeligible" line of the mapping of this process that holds `p`:
// "1" where faults there may bring a huge page; empty when not found.
std::string HugePageEligibility(const void* p) {
  const auto address = reinterpret_cast<std::uintptr_t>(p);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> from >> dash >> to && dash == '-') {
      inside = from <= address && address < to;
    } else if (inside && line.rfind("THPeligible:", 0) == 0) {
      std::istringstream value(line.substr(12));
      std::string eligible;
      value >> eligible;
      return eligible;
    }
  }
  return "";
}

TEST(StartHeapTest, ObjectsAndWindowImagesComeFromMemoryBackedByHugePages) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizer's own heap replaces the C library's heap this shapes";
#endif
  if (!HugePagesOnRequest()) GTEST_SKIP() << "the kernel gives no huge pages on request";
  ASSERT_TRUE(PrepareStartHeap());
  // A maximised window's image, which the allocator would otherwise map on
  // its own, and the start's many small objects (the first ones may fill
  // what the heap had left before).
  std::vector<char> window_image(std::size_t{4} << 20, 'x');
  std::vector<std::unique_ptr<std::string>> objects;
  for (int i = 0; i < 20000; ++i) objects.push_back(std::make_unique<std::string>(200, 'y'));
  EXPECT_EQ(HugePageEligibility(window_image.data() + window_image.size() / 2), "1");
  EXPECT_EQ(HugePageEligibility(objects.back()->data()), "1");
  EXPECT_EQ(window_image.back(), 'x');
  EXPECT_EQ(objects.back()->back(), 'y');
}

}  // namespace
