/*
 * Loads the start settings from the current directory, printing any messages to the terminal, then
 * prints the tax year's title and the employer and exits without opening any window.
 */
#include "shell/payroll_main.h"

#include <filesystem>
#include <iostream>

#include "platform/file_system.h"
#include "shell/start_settings.h"

namespace shell {
namespace {

// Shows messages on the terminal until the windows exist.
class ConsoleDialogs : public ui::ScriptedDialogs {
 public:
  ConsoleDialogs() : ScriptedDialogs(/*lenient=*/true) {}
  // Info goes to standard output and errors to standard error.
  void Info(const std::string& text) override { std::cout << text << "\n"; }
  void Error(const std::string& text) override { std::cerr << text << "\n"; }
};

}  // namespace

int PayrollMain(const calc::TaxYear& year, int /*argc*/, char** /*argv*/) {
  platform::LocalFileSystem fs(std::filesystem::current_path());
  ConsoleDialogs dialogs;
  auto settings = LoadSettingsAtStart(fs, dialogs);
  // A failed load prints its message and gives exit code 1; a successful run returns 0.
  if (!settings) {
    std::cerr << settings.message() << "\n";
    return 1;
  }
  std::cout << year.ProgramTitle() << ": Dienstgeber " << settings->employer
            << ". Die Fenster des Programms sind noch nicht verfügbar.\n";
  return 0;
}

}  // namespace shell
