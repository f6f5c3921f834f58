/*
 * Drives the data-protection panel through the main window as a user would. Each test uses a
 * program fixture with a fixed clock in 2020, a DEMO payroll file that mixes records to delete
 * with records to keep, and dialog answers queued in advance. One test checks the proposed date,
 * the panel's place and its cancel button. Another checks that a confirmed deletion leaves only
 * the kept records, protocols the cutoff month and removes the DEMO.SAB marker. The rest check
 * that refusing, finding nothing, an existing marker, a saving journal, a held file or a failing
 * protocol entry leave file and protocol unchanged.
 */
#include "shell/main_window/data_protection_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/protocol_entry.h"
#include "shell/main_window/hauptmenue.h"
#include "shell/start/program.h"
#include "store/data_folder/protocol.h"
#include "store/record_files/record_file.h"
#include "store/sharing/lock_marker.h"
#include "store/sharing/record_journal.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"

namespace shell {
namespace {

using testing_support::ProgramFixture;
using testing_support::SamplePayroll;
using Texts = std::vector<std::string>;

// Three records that a cutoff of March 2015 deletes, which is why the questions read
// DataDeletionQuestion(3). The "nothing" case picks November 2012 and finds none, so none of the
// five records lies at or before that month.
const std::vector<store::PayrollRecord> kOld = {
    SamplePayroll(1, 12, 2012), SamplePayroll(1, 3, 2015), SamplePayroll(2, 3, 2015, 1)};
// Records after March 2015. After a confirmed deletion the file must hold exactly these, in this
// order.
const std::vector<store::PayrollRecord> kKept = {SamplePayroll(1, 4, 2015),
                                                 SamplePayroll(2, 1, 2020)};

// DEMO's payroll file with the old records between the kept ones.
void WritePayroll(ProgramFixture& f) {
  // Old records sit both between and after the kept ones, so a deletion that only cut a leading or
  // trailing run would fail the byte comparison. The kept ones appear in kKept's order.
  std::vector<store::PayrollRecord> all = {kKept[0], kOld[0], kOld[1], kKept[1], kOld[2]};
  testing_support::WritePayrollFile(f.dir().fs(), "DEMO", all);
}

// The expected content of a payroll file holding exactly these records, compared byte for byte
// with what is on disk.
std::string Bytes(const std::vector<store::PayrollRecord>& records) {
  return testing_support::PayrollFileBytes(records);
}

// Opens the panel, picks the day and clicks "LÖSCHEN" as the user.
void DeleteUpTo(ProgramFixture& f, const ui::Date& day) {
  THauptmenue& main = *f.program().windows().Hauptmenue;
  main.Show();
  // Drops whatever showing the main window put up, so Texts() afterwards holds only the deletion's
  // dialogs.
  f.dialogs().ClearShown();
  // The menu click proposes its own date; the next line overwrites it with the test's day.
  main.DSGVODatenlschen1.UserClick();
  main.DataProtection().DateTimePicker1.UserSelect(day);
  main.DataProtection().Button7.UserClick();
  // The panel must be hidden after LÖSCHEN whatever the outcome, so every caller checks it here.
  EXPECT_FALSE(main.DSGVO_Panel.visible());
}

TEST(DataProtectionPanelTest, MenuItemProposesSevenYearsAgoAndPlacesThePanel) {
  // With the clock in 2020, the proposal is 2020 - 7 = 2013, on 31 December.
  ProgramFixture f(calc::TaxYear2020(), {2020, 6, 15, 10, 0, 0, 0, 0});
  THauptmenue& main = f.ShowMainWindow();
  main.DSGVODatenlschen1.UserClick();
  EXPECT_EQ(main.DataProtection().DateTimePicker1.date(), (ui::Date{2013, 12, 31}));
  EXPECT_TRUE(main.DSGVO_Panel.visible());
  EXPECT_EQ(main.DSGVO_Panel.left(), 440);
  EXPECT_EQ(main.DSGVO_Panel.top(), 168);
  EXPECT_EQ(main.DSGVO_Panel.width(), 409);
  EXPECT_EQ(main.DSGVO_Panel.height(), 209);
  EXPECT_EQ(main.DataProtection().Label44.caption(), "Abrechnungsdaten löschen bis zum");
  // Abbrechen only hides the panel.
  main.DataProtection().Button8.UserClick();
  EXPECT_FALSE(main.DSGVO_Panel.visible());
}

TEST(DataProtectionPanelTest, YesDeletesTheRecordsUpToTheMonthAndProtocols) {
  ProgramFixture f(calc::TaxYear2020(), {2020, 6, 15, 10, 0, 0, 0, 0});
  f.dir().Write("keinStartAssistent2020.opt", "x");
  WritePayroll(f);
  // Answers are consumed in order: "yes" to the question, then "ok" to the message that three
  // records were deleted.
  f.dialogs().Queue("yes");
  f.dialogs().Queue("ok");
  // The first of March still deletes both March 2015 records, because the cutoff is the month, as
  // "bis 201503" in the protocol shows.
  DeleteUpTo(f, {2015, 3, 1});
  EXPECT_EQ(f.dialogs().Texts(),
            (Texts{DataDeletionQuestion(3), "3 Abrechnungsdaten wurden gelöscht!"}));
  EXPECT_EQ(f.dir().Read("DEMO.ABR"), Bytes(kKept));
  EXPECT_EQ(testing_support::ProtocolActions(f.dir().fs(), "DEMO").back(),
            "DSGVO Daten löschen bis 201503");
  EXPECT_FALSE(f.dir().Exists("DEMO.SAB")) << "the marker is removed again";
}

TEST(DataProtectionPanelTest, NoNothingFoundAHeldMarkerOrFileDeleteNothing) {
  struct Case {
    const char* what;
    ui::Date day;
    bool marker;
    bool saving;  // another program saving into the payroll file
    bool held;    // another application holding the payroll file
    Texts answers;
    Texts texts;
  };
  // Each case queues just the answers its dialogs take. "no" ends at the question. "nothing" and
  // "held" never ask, since no count exists. "marker" and "saving" pass the question and are
  // refused after "yes".
  const Case cases[] = {
      {"no", {2015, 3, 31}, false, false, false, {"no"}, {DataDeletionQuestion(3)}},
      {"nothing", {2012, 11, 30}, false, false, false, {"ok"}, {kNothingToDeleteText}},
      {"marker",
       {2015, 3, 31},
       true,
       false,
       false,
       {"yes", "ok"},
       {DataDeletionQuestion(3), store::kMarkerRefusalText}},
      {"saving",
       {2015, 3, 31},
       false,
       true,
       false,
       {"yes", "ok"},
       {DataDeletionQuestion(3), store::FileBeingSavedText("DEMO.ABR")}},
      // Not counted is not "nothing found".
      {"held", {2015, 3, 31}, false, false, true, {"ok"}, {store::kFileInUseText}},
  };
  for (const Case& c : cases) {
    // A fresh fixture per case, so a marker, journal or held file from one case cannot reach the
    // next.
    ProgramFixture f(calc::TaxYear2020(), {2020, 6, 15, 10, 0, 0, 0, 0});
    f.dir().Write("keinStartAssistent2020.opt", "x");
    WritePayroll(f);
    const std::string before = f.dir().Read("DEMO.ABR");
    if (c.marker) f.dir().Write("DEMO.SAB", "x");
    // The locked journal stays held while it lives in this optional, that is until the end of the
    // loop body, so it covers the click.
    std::optional<std::unique_ptr<platform::LockedFile>> saving;
    if (c.saving) {
      auto journal = f.dir().fs().CreateLocked(store::JournalName("DEMO.ABR"));
      // An ASSERT here ends the whole test, not only this case.
      ASSERT_TRUE(journal.ok()) << journal.message();
      saving = std::move(*journal);
    }
    // Counted after setup and before the click, so an equal count afterwards shows that no entry
    // was added, even in the cases answered "yes".
    const std::size_t entries = testing_support::ProtocolActions(f.dir().fs(), "DEMO").size();
    std::optional<testing_support::HeldFile> held;
    if (c.held) held.emplace(f.dir().fs(), "DEMO.ABR");
    for (const std::string& answer : c.answers) f.dialogs().Queue(answer);
    DeleteUpTo(f, c.day);
    // The hold is released before DEMO.ABR is read back for the comparison.
    held.reset();
    EXPECT_EQ(f.dialogs().Texts(), c.texts) << c.what;
    EXPECT_EQ(f.dir().Read("DEMO.ABR"), before) << c.what;
    EXPECT_EQ(testing_support::ProtocolActions(f.dir().fs(), "DEMO").size(), entries) << c.what;
  }
}

// The deletion is protocolled before it is made: where the entry fails,
// nothing is deleted, and the clerk is told so after the failure.
TEST(DataProtectionPanelTest, ADeletionWhoseEntryFailsDeletesNothingAndSaysSo) {
  ProgramFixture f(calc::TaxYear2020(), {2020, 6, 15, 10, 0, 0, 0, 0});
  f.dir().Write("keinStartAssistent2020.opt", "x");
  WritePayroll(f);
  const std::string before = f.dir().Read("DEMO.ABR");
  // A directory where DEMO.SDP would go makes the protocol entry fail before any record is
  // deleted.
  ASSERT_TRUE(f.dir().fs().MakeDirectories("DEMO.SDP"));  // no marker can be made
  f.dialogs().Queue("yes");
  f.dialogs().Queue("ok");
  DeleteUpTo(f, {2015, 3, 31});
  const Texts texts = f.dialogs().Texts();
  // An ASSERT, so texts[1] is never read from a shorter list.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], DataDeletionQuestion(3));
  // The message must name the file in quotes and end with the not-written text and the not-deleted
  // text, joined by one space.
  EXPECT_NE(texts[1].find("\"DEMO.SDP\""), std::string::npos) << texts[1];
  EXPECT_TRUE(texts[1].ends_with(std::string(store::kProtocolEntryNotWrittenText) + " " +
                                 app::kDataNotDeletedText))
      << texts[1];
  // Unchanged bytes show that the entry comes before the deletion and that its failure stops it.
  EXPECT_EQ(f.dir().Read("DEMO.ABR"), before);
}

}  // namespace
}  // namespace shell
