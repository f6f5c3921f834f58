#include "shell/employer/dat_open_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/start/program.h"
#include "store/data_folder/auto_backup.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"

namespace shell {
namespace {

using testing_support::ProgramFixture;
using testing_support::ProtocolActions;

constexpr platform::DateTime kToday = {2020, 6, 15, 9, 30, 0, 0, 1};

// The list can lose its selection while the select button stays enabled
// (the folder re-read); the backup still comes first and the current
// employer gets its entry.
TEST(DatOpenFormTest, SelectingWithoutASelectionKeepsTheEmployerButBacksUpAndProtocols) {
  ProgramFixture f(calc::TaxYear2020(), kToday);
  f.program();
  f.dialogs().Queue("ok");
  f.backend().Then([&] {
    auto& w = f.Window<TDatOpenForm>("DatOpenForm");
    EXPECT_FALSE(w.Button3.enabled());
    w.Button3.SetEnabled(true);
    w.Button3.UserClick();
    EXPECT_TRUE(w.visible());
    w.Button2.UserClick();
  });
  OpenEmployerWindow(f.program(), false);
  EXPECT_EQ(f.dialogs().Texts(),
            std::vector<std::string>{"Bitte selektieren Sie vorher einen Dienstgeber"});
  EXPECT_EQ(f.program().state().employer_base_name, "DEMO");
  EXPECT_TRUE(f.dir().Exists(store::BackupFolderName("", "DEMO", kToday) + "/DEMO.PER"));
  EXPECT_EQ(ProtocolActions(f.dir().fs(), "DEMO"), std::vector<std::string>{"Dienstgeber öffnen "});
  EXPECT_TRUE(f.dir().fs().DirectoryExists("Vodrix-DOKUMENTE_DEMO"));
}

}  // namespace
}  // namespace shell
