// The interfaces a program run uses to reach the world outside it; tests
// pass recording or scripted ones.
#ifndef VODRIX_APP_SERVICES_H_
#define VODRIX_APP_SERVICES_H_

#include <filesystem>

#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "platform/shell_launcher.h"
#include "ui/application.h"
#include "ui/clipboard.h"
#include "ui/dialogs.h"
#include "ui/printer.h"

namespace app {

struct Services {
  platform::FileSystem& fs;  // the data directory
  ui::Dialogs& dialogs;
  const platform::Clock& clock;
  platform::ShellLauncher& launcher;
  ui::Backend& backend;
  ui::Printer& printer;
  // The desktop's clipboard; null keeps copied texts in the program.
  ui::Clipboard* clipboard = nullptr;
  // The folder where the companion and sibling programs and the training
  // videos lie; empty means the folder of the running executable.
  std::filesystem::path program_folder;
};

}  // namespace app

#endif  // VODRIX_APP_SERVICES_H_
