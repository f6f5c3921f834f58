// The folders, shipped documents and web pages the main window's commands
// open with the desktop's default program, and the protocol entries of the
// portals.
#ifndef VODRIX_SHELL_MAIN_WINDOW_OPEN_TARGETS_H_
#define VODRIX_SHELL_MAIN_WINDOW_OPEN_TARGETS_H_

#include <optional>
#include <string>

#include "shell/main_window/hauptmenue_commands.h"

namespace shell {

class Program;

struct OpenTarget {
  enum class Kind {
    kFolder,    // a folder of the data directory ("ELDA")
    kDocument,  // a document of the data directory ("HTML\mBGM.pdf")
    kWebPage,   // a full web address
  };
  Kind kind = Kind::kDocument;
  std::string target;
  std::string protocol_entry;  // appended once the target opened, when not empty

  bool operator==(const OpenTarget&) const = default;
};

// What a command opens; nothing for a command that opens no such target.
std::optional<OpenTarget> OpenTargetFor(MainCommand command);

// Opens the command's target (the launcher shows a failure) and, once it
// opened, appends its protocol entry. False when the command opens no such
// target.
bool RunOpenTarget(Program& program, MainCommand command);

}  // namespace shell

#endif  // VODRIX_SHELL_MAIN_WINDOW_OPEN_TARGETS_H_
