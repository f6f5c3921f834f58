// The programs the driver can start, by name, each on the given services.
#ifndef VODRIX_TOOLS_UIDRIVE_PROGRAMS_H_
#define VODRIX_TOOLS_UIDRIVE_PROGRAMS_H_

#include <string>
#include <vector>

#include "shell/start/program.h"

namespace uidrive {

// Runs the program's start-up to its end; returns its exit code.
using ProgramEntry = int (*)(const shell::Services& services, const std::vector<std::string>& args);

// The entry of the program of that name, or null.
ProgramEntry FindProgram(const std::string& name);
// The names, for the usage text.
std::string ProgramNames();

}  // namespace uidrive

#endif  // VODRIX_TOOLS_UIDRIVE_PROGRAMS_H_
