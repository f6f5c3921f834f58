// The windows created at start, in the order the start-up creates them.
#ifndef VODRIX_SHELL_MAIN_WINDOW_WINDOW_CREATION_H_
#define VODRIX_SHELL_MAIN_WINDOW_WINDOW_CREATION_H_

namespace shell {

class Program;

// The main window first, then the windows up to the start wizard; the
// splash is shown after these.
void CreateWindowsBeforeSplash(Program& program);
// The report viewer, report options, employer and editor windows. The
// employee window is built when first reached, since building it reads the
// whole employee file.
void CreateWindowsAfterSplash(Program& program);

}  // namespace shell

#endif  // VODRIX_SHELL_MAIN_WINDOW_WINDOW_CREATION_H_
