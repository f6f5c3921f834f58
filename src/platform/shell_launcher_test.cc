/*
 * Runs DesktopShellLauncher against real processes and checks RecordingShellLauncher's log. The
 * first test reads the arguments a started shell writes, the second checks each German failure
 * text, and the third checks the recorded calls.
 */
#include "platform/shell_launcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "testing/temp_data_dir.h"

namespace platform {
namespace {

// The started program writes its arguments into a named pipe; reading it
// waits for the program, however long it takes to start.
TEST(ShellLauncherTest, ArgumentsReachTheProgramUnchangedAndUninterpreted) {
  testing_support::TempDataDir dir;
  const std::string out = (dir.path() / "args.pipe").string();
  // Opening a FIFO for reading blocks until the shell opens it for writing, and read returns 0
  // only after the shell closes it, so the test waits for the detached program without polling.
  ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0);
  const std::string tricky = "a b; rm -rf / $(id) \"q\"";
  DesktopShellLauncher launcher;
  // After -c and the script, `out` becomes $0 and the rest become $@. The quotes, semicolon and
  // $(...) in `tricky` therefore reach printf as one literal argument, giving "tricky|ä|".
  ASSERT_TRUE(launcher.Start("/bin/sh", {"-c", "printf '%s|' \"$@\" > \"$0\"", out, tricky, "ä"}));
  const int fd = ::open(out.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  std::string received;
  char buffer[256];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) received.append(buffer, n);
  ::close(fd);
  EXPECT_EQ(received, tricky + "|ä|");
}

// What cannot be opened says so in German, naming what was not found.
TEST(ShellLauncherTest, WhatCannotBeOpenedIsNamed) {
  testing_support::TempDataDir dir;
  const std::string missing = (dir.path() / "Vodrix_Handbuch.pdf").string();
  DesktopShellLauncher launcher;
  EXPECT_EQ(launcher.Start("/nicht/da/Pelvana", {}).message(),
            "Das Programm \"/nicht/da/Pelvana\" wurde nicht gefunden.");
  // A bare name is searched in PATH, while the absolute path above is tested directly.
  EXPECT_EQ(launcher.Start("vodrix-kein-programm", {}).message(),
            "Das Programm \"vodrix-kein-programm\" wurde nicht gefunden.");
  EXPECT_EQ(launcher.Open(missing).message(),
            "Das Dokument oder der Ordner \"" + missing + "\" wurde nicht gefunden.");
  DesktopShellLauncher without_opener("vodrix-kein-oeffner");
  EXPECT_EQ(without_opener.Open("https://www.tarvello.at/").message(),
            "\"https://www.tarvello.at/\" kann nicht geöffnet werden: Das Programm "
            "\"vodrix-kein-oeffner\", das Dokumente und Webseiten öffnet, ist nicht installiert.");
  // "true" exits 0 at once, so Open succeeds without a window appearing.
  DesktopShellLauncher opener_true("true");
  EXPECT_TRUE(opener_true.Open(dir.path().string())) << "an existing folder opens";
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
