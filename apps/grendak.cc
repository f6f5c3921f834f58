/*
 * Runs GrendakMain on the shared Qt entry, handing it only the files, dialogs and backend with its
 * arguments.
 */
#include "apps/qt_program.h"
#include "companions/grendak_main.h"

int main(int argc, char** argv) {
  return RunQtProgram(argc, argv,
                      [](const DesktopServices& s, const std::vector<std::string>& args) {
                        return companions::GrendakMain({s.fs, s.dialogs, s.backend}, args);
                      });
}
