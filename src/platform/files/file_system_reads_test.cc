#include "platform/files/file_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "testing/temp_data_dir.h"

namespace platform {
namespace {

using testing_support::TempDataDir;

// A large file is read in parts at once; each byte must land where it
// belongs, whatever the parts' borders: from where parts begin, in a
// buffer that ends on a whole huge page, and beyond.
TEST(FileSystemTest, ReadStampedReadsALargeFileWhole) {
  for (const std::size_t size :
       {std::size_t{8} << 20, (std::size_t{9} << 20) + 12345, (std::size_t{17} << 20) + 12345}) {
    SCOPED_TRACE(size);
    TempDataDir dir;
    std::string bytes(size, '\0');
    std::uint32_t state = 1;
    for (char& c : bytes) {
      state = state * 1664525u + 1013904223u;
      c = static_cast<char>(state >> 24);
    }
    dir.Write("ACME.ABR", bytes);
    auto read = dir.fs().ReadStamped("acme.abr");
    ASSERT_TRUE(read.ok()) << read.message();
    ASSERT_EQ(read->size, bytes.size());
    EXPECT_TRUE(std::string_view(read->data.get(), read->size) == bytes);
    EXPECT_EQ(read->stamp, *dir.fs().Stamp("ACME.ABR"));
  }
}

}  // namespace
}  // namespace platform
