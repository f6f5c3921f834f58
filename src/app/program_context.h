// What a window needs of the running program: its services (files,
// dialogs, clock, shell launcher, printer, clipboard, program folder), the
// values the windows share, the tax year, the current instance of every
// window, and the program's own actions a window may start. The payroll
// shell implements it; windows take it instead of the shell's program
// object, so they build and link without the shell.
#ifndef VODRIX_APP_PROGRAM_CONTEXT_H_
#define VODRIX_APP_PROGRAM_CONTEXT_H_

#include <filesystem>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "app/web_addresses.h"
#include "app/windows.h"
#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "platform/shell_launcher.h"
#include "ui/application.h"
#include "ui/clipboard.h"
#include "ui/dialogs.h"
#include "ui/printer.h"

namespace calc {
struct TaxYear;
}  // namespace calc

namespace app {

// Shown before a program is started with the employer's base name when
// the name has leading or trailing blanks.
inline constexpr char kBlankNameWarningText[] =
    "Hinweis: die Daten können wegen eines Leerzeichens im Dateinamen der Datenbank nicht "
    "korrekt bearbeitet werden!";

class ProgramContext {
 public:
  virtual ~ProgramContext() = default;

  // The constants of the program's tax year ("calc/tax_year.h").
  virtual const calc::TaxYear& tax_year() const = 0;
  virtual platform::FileSystem& fs() const = 0;  // the data directory
  virtual ui::Dialogs& dialogs() const = 0;
  virtual const platform::Clock& clock() const = 0;
  // Shows what it cannot open or start, so the user learns why nothing
  // happened.
  virtual platform::ShellLauncher& launcher() const = 0;
  virtual ui::Printer& printer() const = 0;
  virtual ui::Application& app() = 0;
  // The desktop's clipboard, or the program's own when there is none.
  virtual ui::Clipboard& clipboard() const = 0;
  // The folder of the program's executable, where the companion and
  // sibling programs and the training videos lie.
  virtual std::filesystem::path ProgramFolder() const = 0;

  virtual ProgramState& state() = 0;
  virtual const ProgramState& state() const = 0;
  virtual Windows& windows() = 0;

  // Opens the manual of the data directory with its default program; the
  // launcher shows a failure.
  virtual void OpenManual() = 0;
  // A new calendar window, shown without blocking.
  virtual void OpenCalendar() = 0;
  // A new documents window, shown modally.
  virtual void OpenDocuments() = 0;
  // Starts the desktop calculator the settings name; the launcher shows a
  // failure.
  virtual void StartCalculator() = 0;
  // Starts a program of the program's own folder with these arguments; the
  // launcher shows a failure.
  virtual void StartProgram(const std::string& name, const std::vector<std::string>& args) = 0;
  // Opens "https://" + the host's setting + path in the browser.
  virtual void OpenWebPage(const WebHost& host, const std::string& path) = 0;
};

}  // namespace app

#endif  // VODRIX_APP_PROGRAM_CONTEXT_H_
