#include "shell/dat_open_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/program.h"
#include "store/auto_backup.h"
#include "store/protocol.h"
#include "testing/program_fixture.h"

namespace shell {
namespace {

using testing_support::ProgramFixture;

constexpr platform::DateTime kToday = {2020, 6, 15, 9, 30, 0, 0, 1};

// The action texts of an employer's protocol, in file order.
std::vector<std::string> ProtocolActions(ProgramFixture& f, const std::string& base) {
  std::vector<std::string> actions;
  const std::string bytes = f.dir().Exists(base + ".DSP") ? f.dir().Read(base + ".DSP") : "";
  for (std::size_t at = 0; at + 252 <= bytes.size(); at += 252) {
    actions.push_back(store::DecodeProtocolRecord(bytes.substr(at, 252)).action);
  }
  return actions;
}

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
  EXPECT_EQ(ProtocolActions(f, "DEMO"), std::vector<std::string>{"Dienstgeber öffnen "});
  EXPECT_TRUE(f.dir().fs().DirectoryExists("Vodrix-DOKUMENTE_DEMO"));
}

}  // namespace
}  // namespace shell
