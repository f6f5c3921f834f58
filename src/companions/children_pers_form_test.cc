/*
 * Tests the children editor through its window. The pure rules (list line, month field) are tested
 * directly. Each fixture test writes the module file DEMO.KIN into a temporary data directory,
 * opens the editor for one parent as the program would, and drives it by typing, picking and
 * clicking. It then checks the bytes on disk, the messages shown and the marker file DEMO.SKI.
 * Several tests change the file between steps, as another program would, to check that a save
 * never overwrites or restores the wrong record. The last test fails the marker's file steps one
 * by one to check the message that names a marker left behind.
 */
#include "companions/children_pers_form.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "companions/data_module_program.h"
#include "companions/module_dru_opt_form.h"
#include "companions/pelvana_main.h"
#include "platform/files/file_errors.h"
#include "store/record_files/module_record_file.h"
#include "store/record_files/record_bytes.h"
#include "store/records/child_record.h"
#include "testing/failing_file_system.h"
#include "testing/temp_data_dir.h"
#include "ui/headless_backend.h"

namespace companions::children {
namespace {

using testing_support::TempDataDir;

// Only the id, parent and names are set; every other field keeps the ChildRecord defaults.
store::ChildRecord Child(std::int32_t id, std::int32_t parent, const char* fam,
                         const char* vorname) {
  store::ChildRecord child;
  child.id = id;
  child.parent_pers_nr = parent;
  child.fam_name = fam;
  child.vorname = vorname;
  return child;
}

// The file is the records' encodings back to back, with no header.
std::string FileOf(const std::vector<store::ChildRecord>& children) {
  std::string bytes;
  for (const auto& child : children) bytes += store::EncodeChildRecord(child);
  return bytes;
}

std::vector<std::int32_t> IdsIn(const std::string& file) {
  std::vector<std::int32_t> ids;
  // Reads the file as consecutive 2420-byte records whose first four bytes are the id. A trailing
  // partial record is ignored.
  for (std::size_t at = 0; at + 2420 <= file.size(); at += 2420) {
    ids.push_back(store::GetInt32(file, at));
  }
  return ids;
}

// The children editor of DEMO on a data directory of its own, shown as
// the program shows it.
class ChildrenEditorTest : public ::testing::Test {
 protected:
  // `fs`: another view of the data directory (one that fails on purpose).
  void Open(std::int32_t parent, platform::FileSystem* fs = nullptr) {
    // The form is destroyed before the program, because TPersForm holds a reference to the program
    // it was built with.
    form_.reset();
    program_.reset();
    app::Services services{
        fs != nullptr ? *fs : data_.fs(), dialogs_, clock_, launcher_, backend_, printer_};
    program_ =
        std::make_unique<DataModuleProgram>(kPelvana, services, DataModuleStart{"DEMO", parent});
    form_ = std::make_unique<TPersForm>(*program_);
    form_->Show();
  }
  void Type(ui::Edit& edit, const std::string& text) {
    edit.UserSetText(text);
    // Moving focus to Button2 leaves the field, so its exit handler runs, as it would after real
    // typing.
    form_->FocusControl(&form_->Button2);  // leaves the field
  }
  // Button2 is the save button. Save clicks it the way the clerk would, so every check before the
  // save runs.
  void Save() { form_->Button2.UserClick(); }
  std::string Marker() const { return "DEMO.SKI"; }

  TempDataDir data_;
  // Dialogs are lenient, so questions without a queued answer do not stop a test.
  ui::ScriptedDialogs dialogs_{/*lenient=*/true};
  // The clock is fixed, so the editor sees the same date on every run.
  platform::FixedClock clock_{{2020, 6, 15, 9}};
  platform::RecordingShellLauncher launcher_;
  ui::RecordingPrinter printer_;
  ui::HeadlessBackend backend_;
  std::unique_ptr<DataModuleProgram> program_;
  std::unique_ptr<TPersForm> form_;
};

TEST(ChildrenEditorRulesTest, PickListLineHasTheIdTwiceAroundTheNames) {
  EXPECT_EQ(ChildListLine(Child(7, 12, "  Muster ", "Anna")),
            "0007 - Muster Anna" + std::string(121, ' ') + "| Nr. 7");
  EXPECT_EQ(ChildListLine(Child(12345, 12, "Ö", "Jörg")),
            "12345 - Ö Jörg" + std::string(121, ' ') + "| Nr. 12345");
}

TEST(ChildrenEditorRulesTest, MonthFieldKeepsDigitsUpToTwelve) {
  const struct {
    const char* typed;
    const char* left;
  } cases[] = {{"13", "12"}, {"1a", "1"},  {"", ""},     {"a", ""},
               {"0", "0"},   {"12", "12"}, {"07", "07"}, {"99999999999999", "12"}};
  for (const auto& c : cases) EXPECT_EQ(MonthFieldText(c.typed), c.left) << c.typed;
}

TEST_F(ChildrenEditorTest, OpensOnANewChildWithTheNextIdAcrossAllParents) {
  data_.Write("DEMO.KIN", FileOf({Child(3, 12, "Muster", "Eva"), Child(9, 5, "Other", "Max")}));
  Open(12);
  // The new id is one above the highest in the whole file (9, which belongs to parent 5), not the
  // parent's own highest.
  EXPECT_EQ(form_->PersNrEdit.Text(), "10");
  EXPECT_EQ(form_->PersonalNummerEdit.Text(), "12");
  EXPECT_EQ(form_->StaatEdit.Text(), "A");
  EXPECT_TRUE(form_->AngestellterCheckBox.checked());
  // Child 9 belongs to employee 5, so only child 3 is listed.
  EXPECT_EQ(form_->PersonalNrComboBox.Items().size(), 1u) << "only the parent's children";
  // With a parent the editor opens on itself, not on the print options.
  EXPECT_FALSE(program_->options().visible());
}

TEST_F(ChildrenEditorTest, EachPickListLineSelectsTheRecordItWasMadeFrom) {
  // A first name that imitates another line's number must not select it.
  data_.Write("DEMO.KIN", FileOf({Child(3, 12, "Muster", "Eva | Nr. 5"),
                                  Child(5, 12, "Muster", "Max"), Child(4, 9, "X", "Y")}));
  Open(12);
  // Child 4 of employee 9 stays off the list.
  ASSERT_EQ(form_->list_ids(), (std::vector<std::int32_t>{3, 5}));
  form_->PersonalNrComboBox.UserSelect(0);
  EXPECT_EQ(form_->PersNrEdit.Text(), "3");
  EXPECT_EQ(form_->VornameEdit.Text(), "Eva | Nr. 5");
  form_->PersonalNrComboBox.UserSelect(1);
  EXPECT_EQ(form_->PersNrEdit.Text(), "5");
  EXPECT_EQ(form_->VornameEdit.Text(), "Max");
}

TEST_F(ChildrenEditorTest, SavingTwiceKeepsOneRecordAndTheBytesTheWindowDoesNotShow) {
  store::RecordBytes stored = store::EncodeChildRecord(Child(2, 12, "Muster", "Eva"));
  // Sets bytes 798 to 801 of the record, which no field of the window covers, to see whether they
  // survive two saves.
  stored[798] = 3;  // a remark the window does not show
  stored.replace(799, 3, "abc");
  data_.Write("DEMO.KIN", stored);
  Open(12);
  form_->PersonalNrComboBox.UserSelect(0);
  Type(form_->VornameEdit, "Evi");
  Save();
  Save();
  const std::string file = data_.Read("DEMO.KIN");
  // The second save replaces the record; it does not append a copy.
  ASSERT_EQ(IdsIn(file), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(store::DecodeChildRecord(file).vorname, "Evi");
  // The unshown bytes come back exactly as written.
  EXPECT_EQ(file.substr(798, 4),
            "\x03"
            "abc");
  // After a successful save the marker is gone again, and no message was shown.
  EXPECT_FALSE(data_.Exists(Marker()));
  EXPECT_TRUE(dialogs_.shown().empty()) << dialogs_.Texts().front();
}

// The editor shows Eva, child of employee 12, when the payroll program
// deletes employee 12 and his children with him: saved now, she is not
// added back under his number, which a new employee would take over; a
// child of another employee chosen then is saved as ever.
TEST_F(ChildrenEditorTest, AChildDeletedMeanwhileIsNotSavedBack) {
  data_.Write("DEMO.KIN", FileOf({Child(1, 12, "Muster", "Eva"), Child(2, 5, "Other", "Max")}));
  Open(12);
  form_->PersonalNrComboBox.UserSelect(0);
  Type(form_->VornameEdit, "Evi");
  const std::string after_deletion = FileOf({Child(2, 5, "Other", "Max")});
  // The file now lacks Eva, as if the payroll program had deleted employee 12 and his children
  // while the editor still showed her.
  data_.Write("DEMO.KIN", after_deletion);
  dialogs_.ClearShown();
  Save();
  // The save is refused with its own message. The file stays byte for byte as the deletion left
  // it, and no marker remains.
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{kRecordDeletedMeanwhileText});
  EXPECT_EQ(data_.Read("DEMO.KIN"), after_deletion);
  EXPECT_FALSE(data_.Exists(Marker()));

  // Reopened for employee 5, whose child still exists, the save goes through normally.
  Open(5);
  form_->PersonalNrComboBox.UserSelect(0);
  Type(form_->VornameEdit, "Moritz");
  dialogs_.ClearShown();
  Save();
  EXPECT_TRUE(dialogs_.shown().empty()) << dialogs_.Texts().front();
  EXPECT_EQ(store::DecodeChildRecord(data_.Read("DEMO.KIN")).vorname, "Moritz");
}

// Eva shown, then Lena picked from the list after another program deleted
// her: the window holds no record of Lena's, and its number must not stay
// Eva's, whose record a save would then overwrite with what the clerk
// typed for Lena.
TEST_F(ChildrenEditorTest, ALinePickedWhoseRecordIsGoneLeavesTheRecordShownBeforeAlone) {
  data_.Write("DEMO.KIN", FileOf({Child(1, 12, "Muster", "Eva"), Child(2, 12, "Muster", "Lena")}));
  Open(12);
  form_->PersonalNrComboBox.UserSelect(0);
  ASSERT_EQ(form_->PersNrEdit.Text(), "1");
  const std::string eva_only = FileOf({Child(1, 12, "Muster", "Eva")});
  // Lena is removed from the file while her line is still on the pick list.
  data_.Write("DEMO.KIN", eva_only);
  form_->PersonalNrComboBox.UserSelect(1);
  // The window shows Lena's id and empty fields, not Eva's record under Lena's line.
  EXPECT_EQ(form_->PersNrEdit.Text(), "2");
  EXPECT_EQ(form_->VornameEdit.Text(), "");
  Type(form_->FamNameEdit, "Muster");
  Type(form_->VornameEdit, "Lea");
  Save();
  const std::string file = data_.Read("DEMO.KIN");
  ASSERT_EQ(IdsIn(file), (std::vector<std::int32_t>{1, 2}));
  // Eva's record is unchanged byte for byte, and Lea is added as a new record with id 2.
  EXPECT_EQ(file.substr(0, 2420), eva_only);
  EXPECT_EQ(store::DecodeChildRecord(file.substr(2420)).vorname, "Lea");
}

TEST_F(ChildrenEditorTest, AnIdTakenMeanwhileIsReplacedByTheNextFreeOneAndShown) {
  data_.Write("DEMO.KIN", FileOf({Child(1, 12, "Muster", "Eva")}));
  Open(12);
  // The editor opens on a new child with id 2.
  ASSERT_EQ(form_->PersNrEdit.Text(), "2");
  // Another editor stores child 2 of another employee in the meantime.
  data_.Write("DEMO.KIN", FileOf({Child(1, 12, "Muster", "Eva"), Child(2, 5, "Other", "Max")}));
  Type(form_->FamNameEdit, "Muster");
  Type(form_->VornameEdit, "Anna");
  Save();
  const std::string file = data_.Read("DEMO.KIN");
  ASSERT_EQ(IdsIn(file), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(store::DecodeChildRecord(file.substr(2420, 2420)).vorname, "Max");
  EXPECT_EQ(store::DecodeChildRecord(file.substr(4840)).vorname, "Anna");
  // The save takes the next free id, 3, and shows it, so the window matches the record written.
  EXPECT_EQ(form_->PersNrEdit.Text(), "3");
  // Saved again, the child is replaced, not added once more.
  Save();
  // The second save finds id 3 as its own record and replaces it.
  EXPECT_EQ(IdsIn(data_.Read("DEMO.KIN")), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(ChildrenEditorTest, RefusedSavesAndDeletesLeaveTheFileAndTheMarkerAsTheyWere) {
  const std::string before = FileOf({Child(1, 12, "Muster", "Eva")});
  const struct {
    const char* name;
    bool held;            // another user's marker
    const char* vorname;  // typed
    bool erase;           // "Löschen" instead of "&Speichern"
    const char* said;
  } cases[] = {
      {"no first name", false, "", false, kNameMissingText},
      {"held, save", true, "Anna", false, store::kModuleMarkerRefusalText},
      {"held, delete", true, "Anna", true, store::kModuleMarkerRefusalText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    data_.Write("DEMO.KIN", before);
    // The marker's content stands for another user's hold; the test checks that it is still there
    // afterwards.
    if (c.held) data_.Write(Marker(), "Daten speichern");
    Open(12);
    form_->PersonalNrComboBox.UserSelect(0);
    Type(form_->VornameEdit, c.vorname);
    dialogs_.ClearShown();
    if (c.erase) {
      // Button5 is the delete button.
      form_->Button5.UserClick();
    } else {
      Save();
    }
    EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{c.said});
    EXPECT_EQ(data_.Read("DEMO.KIN"), before);
    // The marker exists afterwards exactly when it existed before.
    EXPECT_EQ(data_.Exists(Marker()), c.held);
    if (c.held) {
      EXPECT_EQ(data_.Read(Marker()), "Daten speichern");
    }
    (void)data_.fs().Remove(Marker());
  }
}

TEST_F(ChildrenEditorTest, BonusEndBeforeBeginIsANoticeAndTheChildIsSaved) {
  data_.Write("DEMO.KIN", "");
  Open(12);
  Type(form_->FamNameEdit, "Muster");
  Type(form_->VornameEdit, "Anna");
  // The full bonus is given only a begin month.
  Type(form_->SVtraegerEdit, "3");  // full bonus from March, no end
  Type(form_->StrasseEdit, "5");
  Type(form_->BerufEdit, "5");  // half bonus: equal months say nothing
  Save();
  // The half bonus has equal begin and end months, so only the full bonus gives a notice.
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{kFullBonusOrderText});
  const store::ChildRecord saved = store::DecodeChildRecord(data_.Read("DEMO.KIN"));
  EXPECT_EQ(saved.full_bonus_begin, "3");
  // The empty end month is stored as empty, not as 0 or 12.
  EXPECT_EQ(saved.full_bonus_end, "") << "an empty month stays empty";
  EXPECT_EQ(saved.half_bonus_end, "5");
}

TEST_F(ChildrenEditorTest, WithoutAnEmployeeTheListOpensFirstAndNothingIsSaved) {
  data_.Write("DEMO.KIN", "");
  Open(0);
  // Opened without an employee, the module shows its print options with the data-list caption.
  EXPECT_TRUE(program_->options().visible());
  EXPECT_EQ(program_->options().DruckErgebnis.caption(), kDataListTitle);
  Type(form_->FamNameEdit, "Muster");
  Type(form_->VornameEdit, "Anna");
  Save();
  // The save is refused with the no-employee text, and neither the file nor the marker is touched.
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{kNoParentText});
  EXPECT_EQ(data_.Read("DEMO.KIN"), "");
  EXPECT_FALSE(data_.Exists(Marker()));
}

TEST_F(ChildrenEditorTest, DeleteAsksAndOnYesRemovesTheChildButKeepsItsId) {
  data_.Write("DEMO.KIN", FileOf({Child(1, 12, "Muster", "Eva"), Child(2, 12, "Muster", "Max")}));
  Open(12);
  form_->PersonalNrComboBox.UserSelect(1);
  // Deleting asks a yes/no question first. The queued "no" leaves both records in the file and no
  // marker.
  dialogs_.Queue("no");
  form_->Button5.UserClick();
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{"ID 2 wirklich löschen?"});
  EXPECT_EQ(IdsIn(data_.Read("DEMO.KIN")), (std::vector<std::int32_t>{1, 2}));
  EXPECT_FALSE(data_.Exists(Marker()));

  dialogs_.Queue("yes");
  form_->Button5.UserClick();
  EXPECT_EQ(IdsIn(data_.Read("DEMO.KIN")), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(form_->PersonalNrComboBox.Items().size(), 1u);
  // After the deletion the window shows an empty record that keeps id 2, and that child is gone
  // from the pick list.
  EXPECT_EQ(form_->PersNrEdit.Text(), "2");
  EXPECT_EQ(form_->VornameEdit.Text(), "");
  EXPECT_FALSE(data_.Exists(Marker()));

  dialogs_.ClearShown();
  form_->Button5.UserClick();
  // A second deletion finds no record with that id and says so.
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{store::kNoRecordWithIdText});
}

// Returns true when any text shown contains the given part.
bool Says(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& text : texts) {
    if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

// A marker that stays after a save or a deletion, its removal failing at
// every step on it from any one on, is named at once with its cause and
// the way to its release; released, the next save goes.
TEST_F(ChildrenEditorTest, AMarkerThatStaysIsNamedWithTheWayToItsRelease) {
  const std::string before = FileOf({Child(1, 12, "Muster", "Eva"), Child(2, 12, "Muster", "Max")});
  // Changes child 2 and then saves it, or deletes it with a queued "yes", so the marker is set and
  // removed along the way.
  const auto change = [this](bool erase) {
    form_->PersonalNrComboBox.UserSelect(1);
    Type(form_->VornameEdit, "Maxi");
    dialogs_.ClearShown();
    dialogs_.Queue("yes");
    if (erase) {
      form_->Button5.UserClick();
    } else {
      Save();
    }
  };
  // Both the save path and the delete path are checked.
  for (const bool erase : {false, true}) {
    testing_support::FileFailingFileSystem fs(data_.path());
    data_.Write("DEMO.KIN", before);
    Open(12, &fs);
    // A first run, armed at step INT_MAX and not lasting, is used only to count the marker's file
    // steps through steps(). The loop below then walks that count.
    fs.Arm(Marker(), EIO, std::numeric_limits<int>::max(), false);
    change(erase);
    const int steps = fs.steps();
    ASSERT_GT(steps, 1);
    int stayed = 0;
    // Each step is failed with EIO, then with EACCES, from that step on, so every point where the
    // marker could stay is reached.
    for (const int err : {EIO, EACCES}) {
      for (int fail_at = 1; fail_at <= steps; ++fail_at) {
        SCOPED_TRACE(std::string(erase ? "delete" : "save") + ", step " + std::to_string(fail_at) +
                     " on: " + platform::OsErrorReason(err));
        data_.Write("DEMO.KIN", before);
        Open(12, &fs);
        fs.Arm(Marker(), err, fail_at, /*lasting=*/true);
        change(erase);
        // Disarming before the checks lets the test read and release the marker through the real
        // file system.
        fs.Disarm();
        const std::vector<std::string> told = dialogs_.Texts();
        // A marker that stays must be named by its file name, the operating system's reason for
        // the error, and the hint to the release button.
        const bool named = Says(told, "\"DEMO.SKI\"") && Says(told, platform::OsErrorReason(err)) &&
                           Says(told,
                                "Um sie zu entfernen, klicken Sie bitte auf den Button "
                                "\"Daten freigeben\".");
        if (!data_.Exists(Marker())) {
          // When the marker did go, the release hint must not appear.
          EXPECT_FALSE(Says(told, "Um sie zu entfernen")) << ::testing::PrintToString(told);
          continue;
        }
        ++stayed;
        EXPECT_TRUE(named) << ::testing::PrintToString(told);
        dialogs_.ClearShown();
        // SpeedButton20 releases the marker, showing a notice first and then a released message.
        form_->SpeedButton20.UserClick();
        EXPECT_EQ(dialogs_.Texts(), (std::vector<std::string>{store::kModuleReleaseNoticeText,
                                                              store::kModuleReleasedText}));
        data_.Write("DEMO.KIN", before);
        Open(12, &fs);
        dialogs_.ClearShown();
        form_->PersonalNrComboBox.UserSelect(1);
        Type(form_->VornameEdit, "Maximilian");
        Save();
        // After the release, a save on a freshly opened editor goes through without any message,
        // writes the change and leaves no marker.
        EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>());
        EXPECT_EQ(store::DecodeChildRecord(data_.Read("DEMO.KIN").substr(2420)).vorname,
                  "Maximilian");
        EXPECT_FALSE(data_.Exists(Marker()));
      }
    }
    // At least one failing step must have left the marker behind; otherwise the release path above
    // was never tested.
    EXPECT_GT(stayed, 0) << "no step left the marker";
  }
}

}  // namespace
}  // namespace companions::children
