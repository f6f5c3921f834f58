#include "apps/qt_program.h"

#include <filesystem>
#include <iostream>
#include <utility>

#include "apps/start_heap.h"
#include "ui/qt/qt_clipboard.h"
#include "ui/qt/qt_front_end.h"

int RunQtProgram(int argc, char** argv, const QtProgramEntry& entry,
                 std::vector<std::string> start_icons) {
  // Without the advice the start is slower, not different.
  (void)PrepareStartHeap();
  if (!ui::qt::DisplayAvailable()) {
    std::cerr << ui::qt::kNoDisplayMessage << "\n";
    return 1;
  }
  // Qt takes its own options out of argc and argv.
  ui::qt::QtFrontEnd front_end(argc, argv, std::move(start_icons));
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  platform::LocalFileSystem fs(std::filesystem::current_path());
  platform::SystemClock clock;
  platform::DesktopShellLauncher launcher;
  ui::qt::QtClipboard clipboard;
  return entry({fs, front_end.dialogs(), clock, launcher, front_end.backend(), front_end.printer(),
                clipboard},
               args);
}
