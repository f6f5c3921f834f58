/*
 * Checks each main-window control that opens a target, with a fresh fixture per case so launcher
 * calls and protocol entries start empty. Every click must make exactly one launcher call with the
 * expected path or address, marked as an open. It must show no dialog and leave exactly the
 * expected protocol entries for employer "DEMO". A second test shows the portal entry follows the
 * host setting.
 */
#include "shell/main_window/open_targets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/main_window/hauptmenue.h"
#include "shell/start/program.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"

namespace shell {
namespace {

using testing_support::ProgramFixture;

TEST(OpenTargetsTest, EachControlOpensItsFolderDocumentOrPage) {
  // The single entry both portal controls write.
  constexpr char kPortalEntry[] = "https://www.elda.at/ gestartet ";
  struct Case {
    const char* control;
    std::string target;  // relative: below the data directory
    std::vector<std::string> protocol;
  };
  // Several controls share a target, e.g. "Label35" and "SupportundHilfe1" both open the support
  // page.
  const Case cases[] = {
      {"ELDAOnline1", "https://www.elda.at/", {kPortalEntry}},
      {"WEBEKU1", "https://www.sozialversicherung.at/webeku", {kPortalEntry}},
      {"FormularevonBehrden1",
       "https://www.usp.gv.at/Portal.Node/usp/public/formularsuche/start",
       {}},
      {"SozDok1", "https://www.sozdok.at/", {}},
      {"OnlineSupportmBGM1", "https://www.tarvello.at/OnlineSupport_mBGM.htm", {}},
      {"SupportundHilfe1", "https://www.tarvello.at/Support.htm", {}},
      {"Label35", "https://www.tarvello.at/Support.htm", {}},
      {"Bestellung1", "https://www.tarvello.at/Kontakt.htm", {}},
      {"Label36", "https://www.tarvello.at/Kontakt.htm", {}},
      {"UpdatesOnline1", "https://www.tarvello.at/Updates.htm", {}},
      {"Homepage", "https://www.tarvello.at/", {}},
      {"ELDAOrdnerffnen1", "ELDA", {}},
      {"Formulare1", "Formulare", {}},
      {"HilfezuAnAbmeldung1", "HTML/VersichertenMeldungElda.pdf", {}},
      {"Versichertenmeldungen1", "HTML/VersichertenMeldungElda.pdf", {}},
      {"ELDAFehlercodes1", "EldaFehlerCodes.xls", {}},
      {"DSGVOHandbuch1", "HTML/DSGVO_Handbuch.pdf", {}},
      {"HandbuchmBGM1", "HTML/mBGM.pdf", {}},
      {"BeispieleMapping1", "HTML/BEISPIELE_Mapping.pdf", {}},
      {"BeispieleClearingsystem1", "HTML/BEISPIELE_Fehlermeldungen.pdf", {}},
      {"MappingtabelleExcel1", "MappingTabelleExcel.xls", {}},
      {"MappingtabellePDF1", "HTML/MappingTabelle.pdf", {}},
      {"Handbuch1", "Vodrix_Handbuch.pdf", {}},
      {"SpeedButton34", "Vodrix_Handbuch.pdf", {}},
      {"Label3", "Vodrix_Handbuch.pdf", {}},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    // Controls are found by name, so the table fails loudly if a name disappears.
    f.ShowMainWindow().Find(c.control)->UserClick();
    ASSERT_EQ(f.launcher().calls().size(), 1u) << c.control;
    const auto& call = f.launcher().calls().front();
    // rfind with position 0 is a starts-with test: web addresses are compared as given, everything
    // else is joined to the data directory.
    const std::string expected =
        c.target.rfind("https://", 0) == 0 ? c.target : (f.dir().path() / c.target).string();
    EXPECT_EQ(call.program, expected) << c.control;
    EXPECT_TRUE(call.open) << c.control;
    EXPECT_TRUE(f.dialogs().Texts().empty()) << c.control;
    EXPECT_EQ(testing_support::ProtocolActions(f.dir().fs(), "DEMO"), c.protocol) << c.control;
  }
}

TEST(OpenTargetsTest, PortalEntryFollowsTheHostSetting) {
  ::setenv("VODRIX_ELDA_HOST", "test.elda.example", 1);
  ProgramFixture f;
  f.ShowMainWindow().WEBEKU1.UserClick();
  ::unsetenv("VODRIX_ELDA_HOST");
  EXPECT_EQ(testing_support::ProtocolActions(f.dir().fs(), "DEMO"),
            std::vector<std::string>{"https://test.elda.example/ gestartet "});
}

}  // namespace
}  // namespace shell
