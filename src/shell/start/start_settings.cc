/*
 * Loads the program settings with the factory password and shows each returned message as an
 * information dialog. A failed load returns its error without any dialog.
 */
#include "shell/start/start_settings.h"

namespace shell {

platform::Result<store::StartSettings> LoadSettingsAtStart(platform::FileSystem& fs,
                                                           ui::Dialogs& dialogs) {
  auto loaded = store::LoadProgramSettings(fs, store::FactoryPassword());
  if (!loaded) return loaded;
  for (const auto& message : loaded->messages) dialogs.Info(message);
  return loaded;
}

}  // namespace shell
