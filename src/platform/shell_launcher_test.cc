#include "platform/shell_launcher.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "testing/temp_data_dir.h"

namespace platform {
namespace {

TEST(ShellLauncherTest, ArgumentsReachTheProgramUnchangedAndUninterpreted) {
  testing_support::TempDataDir dir;
  const std::string out = (dir.path() / "args.txt").string();
  const std::string tricky = "a b; rm -rf / $(id) \"q\"";
  DesktopShellLauncher launcher;
  ASSERT_TRUE(launcher.Start("/bin/sh", {"-c", "printf '%s|' \"$@\" > \"$0\"", out, tricky, "ä"}));
  for (int i = 0; i < 200 && dir.Size("args.txt") <= 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(dir.Read("args.txt"), tricky + "|ä|");
}

TEST(ShellLauncherTest, MissingProgramIsReported) {
  DesktopShellLauncher launcher;
  EXPECT_FALSE(launcher.Start("/nonexistent/program", {}));
}

TEST(ShellLauncherTest, RecordingLauncherKeepsCalls) {
  RecordingShellLauncher launcher;
  ASSERT_TRUE(launcher.Start("Pelvana", {"ACME", "0"}));
  ASSERT_TRUE(launcher.Open("TARV.HTM"));
  ASSERT_EQ(launcher.calls().size(), 2u);
  EXPECT_EQ(launcher.calls()[0].args, (std::vector<std::string>{"ACME", "0"}));
  EXPECT_TRUE(launcher.calls()[1].open);
}

}  // namespace
}  // namespace platform
