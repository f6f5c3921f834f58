// The entry every program shares: the Qt front end, the files of the
// current directory, the machine's clock and the desktop's shell. Each
// program's own entry gets them with its command-line arguments.
#ifndef VODRIX_APPS_QT_PROGRAM_H_
#define VODRIX_APPS_QT_PROGRAM_H_

#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "platform/shell_launcher.h"
#include "ui/application.h"
#include "ui/clipboard.h"
#include "ui/dialogs.h"
#include "ui/printer.h"

struct DesktopServices {
  platform::FileSystem& fs;  // the current directory: the data directory
  ui::Dialogs& dialogs;
  const platform::Clock& clock;
  platform::ShellLauncher& launcher;
  ui::Backend& backend;
  ui::Printer& printer;
  ui::Clipboard& clipboard;
};

// Runs a program; returns its exit code.
using QtProgramEntry =
    std::function<int(const DesktopServices& services, const std::vector<std::string>& args)>;

// Starts the front end and runs `entry` with the arguments that are not
// Qt's own. Without a display it says so and returns 1. The theme icons
// `start_icons` of the first windows are looked up beside the start.
int RunQtProgram(int argc, char** argv, const QtProgramEntry& entry,
                 std::vector<std::string> start_icons = {});

#endif  // VODRIX_APPS_QT_PROGRAM_H_
