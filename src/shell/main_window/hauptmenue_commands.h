// The commands the main window's menu items, tool buttons and labels start
// besides the reports and the employer windows: companion and sibling
// programs, folders, documents, pages, switches, the data release, the
// data-protection deletion and export, and the small windows.
#ifndef VODRIX_SHELL_MAIN_WINDOW_HAUPTMENUE_COMMANDS_H_
#define VODRIX_SHELL_MAIN_WINDOW_HAUPTMENUE_COMMANDS_H_

#include "app/commands.h"

namespace shell {

class Program;

using app::MainCommand;

// Runs one command for the current employer.
void RunMainCommand(Program& program, MainCommand command);

}  // namespace shell

#endif  // VODRIX_SHELL_MAIN_WINDOW_HAUPTMENUE_COMMANDS_H_
