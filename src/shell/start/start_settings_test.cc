/*
 * On a first start in an empty data folder, loading the settings must show one information dialog
 * announcing the DEMO employer and create the two settings files at fixed sizes.
 */
#include "shell/start/start_settings.h"

#include <gtest/gtest.h>

#include "testing/temp_data_dir.h"

namespace shell {
namespace {

TEST(StartSettingsTest, FirstStartAnnouncesDemoOnly) {
  testing_support::TempDataDir dir;
  ui::ScriptedDialogs dialogs;
  // The single answer for that one announcement.
  dialogs.Queue("ok");
  auto start = LoadSettingsAtStart(dir.fs(), dialogs);
  ASSERT_TRUE(start.ok());
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].kind, ui::ScriptedDialogs::Kind::kInfo);
  EXPECT_EQ(dialogs.Texts()[0],
            "Der Dienstgeber DEMO wurde angelegt und zur Bearbeitung ausgewählt");
  EXPECT_EQ(dir.Size("Dezuvir.LOA"), 416);
  EXPECT_EQ(dir.Size("GLOB.DAT"), 3252);
}

}  // namespace
}  // namespace shell
