// The companion and sibling programs the main window starts: which program
// with which arguments, what the user is told before and what the
// protocol records after. Programs are started from the program's own
// folder with an argument vector, so neither a file of the data directory
// nor a blank or quote in the employer's name can change what runs.
#ifndef VODRIX_SHELL_START_PROGRAM_STARTS_H_
#define VODRIX_SHELL_START_PROGRAM_STARTS_H_

#include <optional>
#include <string>
#include <vector>

#include "platform/shell_launcher.h"
#include "shell/main_window/hauptmenue_commands.h"

namespace shell {

class Program;

struct ProgramStart {
  // A file name in the program's own folder, or an absolute system path.
  std::string program;
  std::vector<std::string> args;
  // Warns first when the base name has leading or trailing blanks.
  bool blank_name_warning = false;
  std::string notice;          // shown before the start when not empty
  std::string protocol_entry;  // appended after a successful start when not empty

  bool operator==(const ProgramStart&) const = default;
};

struct StartContext {
  std::string base;  // EmployerBaseName
  int tax_year = 0;
  int window_width = 0;  // the main window's
  int window_height = 0;
};

// The start a command makes; nothing for a command that starts no program.
std::optional<ProgramStart> ProgramStartFor(MainCommand command, const StartContext& context);

using platform::CalculatorProgram;

// Starts a program (a file name of the program's own folder, or an
// absolute path) with the arguments; the program's launcher shows a
// failure. True when the program was started.
bool StartProgram(Program& program, const std::string& name, const std::vector<std::string>& args);

// Runs the command's start for the current employer: the warning and the
// notice, the start (whose failure the launcher shows), and the protocol
// entry only when the program was started. False when the command starts
// no program.
bool RunProgramStart(Program& program, MainCommand command);

}  // namespace shell

#endif  // VODRIX_SHELL_START_PROGRAM_STARTS_H_
