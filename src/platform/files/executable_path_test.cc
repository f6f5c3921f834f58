/*
 * Checks that ExecutableDirectory returns an absolute folder holding the test binary, which must
 * be named platform_test.
 */
#include "platform/files/executable_path.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ExecutablePathTest, IsTheFolderHoldingThisTestProgram) {
  const std::filesystem::path dir = ExecutableDirectory();
  EXPECT_TRUE(dir.is_absolute());
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "platform_test"));
}

}  // namespace
}  // namespace platform
