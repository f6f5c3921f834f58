// The settings step of the start-up: reads or creates the settings files,
// falls back to "DEMO" and shows the messages of that step.
#ifndef VODRIX_SHELL_START_START_SETTINGS_H_
#define VODRIX_SHELL_START_START_SETTINGS_H_

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "store/data_folder/settings.h"
#include "ui/dialogs.h"

namespace shell {

platform::Result<store::StartSettings> LoadSettingsAtStart(platform::FileSystem& fs,
                                                           ui::Dialogs& dialogs);

}  // namespace shell

#endif  // VODRIX_SHELL_START_START_SETTINGS_H_
