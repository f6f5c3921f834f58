// What a companion program uses of the machine: the data directory, the
// dialogs and the window system. The entries pass the real ones, tests and
// the driver recording or scripted ones. The companions share nothing with
// the payroll program's own state.
#ifndef VODRIX_COMPANIONS_COMPANION_SERVICES_H_
#define VODRIX_COMPANIONS_COMPANION_SERVICES_H_

#include "platform/files/file_system.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace companions {

struct Services {
  platform::FileSystem& fs;  // the data directory
  ui::Dialogs& dialogs;
  ui::Backend& backend;
};

}  // namespace companions

#endif  // VODRIX_COMPANIONS_COMPANION_SERVICES_H_
