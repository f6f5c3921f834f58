/*
 * Runs OstriloMain on the shared Qt entry with all the desktop services and the single-instance
 * lock's runtime directory.
 */
#include "apps/qt_program.h"
#include "companions/ostrilo_main.h"
#include "platform/files/single_instance.h"

int main(int argc, char** argv) {
  return RunQtProgram(argc, argv,
                      [](const DesktopServices& s, const std::vector<std::string>& args) {
                        // Unlike the other services, the clipboard is passed by its address.
                        app::Services services{s.fs,      s.dialogs, s.clock,     s.launcher,
                                               s.backend, s.printer, &s.clipboard};
                        return companions::OstriloMain(
                            services, platform::SingleInstanceLock::RuntimeDirectory(), args);
                      });
}
