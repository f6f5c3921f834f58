// The deletion of an employee with his pay periods in the employee window
// on a disk that fails at one of its steps on the employee file, the
// payroll file, the children file or the children's marker, once or from
// then on: every message is one, the failure's names the file and the
// cause, and both files end with the employee and all his periods, or
// with neither, as the messages say; his children and files beside them
// go with him or are named, the children file never holds a part of the
// change, and nothing of another employee or employer is touched.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "payroll/window/pers_form.h"
#include "platform/files/file_errors.h"
#include "store/records/employee_record.h"
#include "store/records/employee_store.h"
#include "store/records/payroll_record.h"
#include "store/records/payroll_store.h"
#include "store/sharing/session_files.h"
#include "testing/failing_file_system.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"
#include "tests/employee/deletion_fixture.h"

namespace {

using testing_support::FileFailingFileSystem;
using testing_support::LookFailingFileSystem;
using testing_support::SampleEmployee;
using testing_support::SamplePayroll;
using testing_support::TempDataDir;

constexpr char kBase[] = "DEMO";

// Employee 1 with three periods, to be deleted; employees 2 and 10 with
// one each; the children file and the files beside the records.
void Prepare(TempDataDir& dir) {
  testing_support::WriteEmployeeFile(
      dir.fs(), kBase, std::vector{SampleEmployee(1), SampleEmployee(2), SampleEmployee(10)});
  testing_support::WritePayrollFile(
      dir.fs(), kBase,
      std::vector{SamplePayroll(1, 1, 2020), SamplePayroll(2, 1, 2020), SamplePayroll(1, 2, 2020),
                  SamplePayroll(1, 3, 2020), SamplePayroll(10, 1, 2020)});
  deletion_fixture::PrepareBesideTheRecords(dir);
}

// What the clerk was told, whether the failing step came, and how many
// steps on the file were counted.
struct Told {
  std::vector<std::string> texts;
  bool failed = false;
  int steps = 0;
};

// The employee window on a data directory whose file system fails as
// armed; each deletion starts from the prepared files.
class DeletingWindow {
 public:
  // `looks_as_on_disk`: a look that asks only whether a file is there fails
  // as it does on a disk (LookFailingFileSystem).
  explicit DeletingWindow(bool looks_as_on_disk = false)
      : failing_fs_(looks_as_on_disk ? std::make_unique<LookFailingFileSystem>(dir_.path())
                                     : std::make_unique<FileFailingFileSystem>(dir_.path())) {
    Prepare(dir_);
    program_.UseFileSystem(&fs_);
    window_ = &*program_.context().windows().PersForm;
    program_.dialogs().SetAnswerSource([this] { program_.dialogs().Queue("yes"); });
  }

  TempDataDir& dir() { return dir_; }

  // Deletes employee 1 from the prepared files, the file `file` failing
  // at its `fail_at`-th step with `err` (lasting or once), every question
  // answered with Yes.
  Told Delete(const std::string& file, int err, int fail_at, bool lasting) {
    fs_.Disarm();
    // The record files, their journals and the markers a failure left.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      for (const char* stem : {"DEMO.PER", "DEMO.ABR", "DEMO.KIN", "DEMO.S"}) {
        if (name.starts_with(stem)) std::filesystem::remove(entry.path());
      }
    }
    Prepare(dir_);
    store::ForgetSessionFiles();
    window_->SelectEmployee(1);
    program_.dialogs().ClearShown();
    fs_.Arm(file, err, fail_at, lasting);
    window_->Button5Click();
    fs_.Disarm();
    return {program_.dialogs().Texts(), fs_.failed(), fs_.steps()};
  }

 private:
  TempDataDir dir_;
  std::unique_ptr<FileFailingFileSystem> failing_fs_;
  FileFailingFileSystem& fs_ = *failing_fs_;
  testing_support::ProgramFixture program_;
  payroll::TPersForm* window_ = nullptr;
};

bool Says(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& text : texts) {
    if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

// Whether the files hold employee 1 and his periods ("whole"), or neither
// ("gone"), after the next program's read of each; beside them, the
// children file and the others' files as BrokenBesideTheRecords wants
// them, with all of employee 1's where he is whole.
std::string AfterTheNextAccess(TempDataDir& dir, const std::string& per_before,
                               const std::string& abr_before) {
  store::ForgetSessionFiles();
  (void)store::RecordFileHasId(dir.fs(), kBase, store::kEmployeeExtension, 2);
  (void)store::PayrollRecordExists(dir.fs(), kBase, store::kPayrollExtension, {2, 2020, 1, 0});
  const std::string per = dir.Read("DEMO.PER");
  const std::string abr = dir.Read("DEMO.ABR");
  const std::string per_after =
      testing_support::EmployeeFileBytes(std::vector{SampleEmployee(2), SampleEmployee(10)});
  const std::string abr_after = testing_support::PayrollFileBytes(
      std::vector{SamplePayroll(2, 1, 2020), SamplePayroll(10, 1, 2020)});
  const bool whole = per == per_before && abr == abr_before;
  if (!whole && (per != per_after || abr != abr_after)) return "broken";
  if (const std::string broken = deletion_fixture::BrokenBesideTheRecords(dir, whole);
      !broken.empty()) {
    return broken;
  }
  return whole ? "whole" : "gone";
}

// Whether what stands of employee 1 beside his records after his deletion
// is named, with the cause `err`, in `texts`; what of it does not.
std::string Unnamed(const TempDataDir& dir, const std::vector<std::string>& texts, int err) {
  for (const std::string& standing : deletion_fixture::OwnStanding(dir)) {
    const std::string named = standing == "Kinder" ? "Kinder: " : "\"" + standing + "\"";
    if (!Says(texts, named) || !Says(texts, platform::OsErrorReason(err))) return standing;
  }
  return "";
}

TEST(DeletionFailureTest, EveryFailureIsNamedAndTheFilesEndAsTheMessagesSay) {
  const std::string deleted = store::kEmployeeDeletedText;
  const std::string decided = "Der Dienstnehmer mit Personal Nr. 1 ist mit seinen";
  const std::vector<std::string> done = {store::kEmployeePayrollDeletedText, deleted};
  DeletingWindow window;
  TempDataDir& dir = window.dir();
  const std::string per_before = dir.Read("DEMO.PER");
  const std::string abr_before = dir.Read("DEMO.ABR");
  for (const char* file : {"DEMO.PER", "DEMO.ABR", "DEMO.KIN", "DEMO.SKI"}) {
    // A run without a failure counts the steps.
    const Told clean = window.Delete(file, EIO, std::numeric_limits<int>::max(), false);
    ASSERT_EQ(std::vector(clean.texts.begin() + 2, clean.texts.end()), done);
    const int steps = clean.steps;
    EXPECT_GT(steps, std::string(file) == "DEMO.SKI" ? 2 : 4)
        << "too few steps on " << file << " to be the deletion's";
    for (const int err : {EIO, EACCES, ENOSPC}) {
      for (const bool lasting : {false, true}) {
        for (int fail_at = 1; fail_at <= steps; ++fail_at) {
          SCOPED_TRACE(std::string(file) + ", " + platform::OsErrorReason(err) +
                       (lasting ? " from" : " at") + " step " + std::to_string(fail_at));
          const Told told = window.Delete(file, err, fail_at, lasting);
          for (const std::string& text : told.texts) EXPECT_FALSE(text.empty()) << "an empty box";
          EXPECT_FALSE(Says(told.texts, store::kNoEmployeeText));
          // A failure the deletion got past needs no word.
          const bool got_past = told.texts.size() == 4 &&
                                std::vector(told.texts.begin() + 2, told.texts.end()) == done;
          if (told.failed && !got_past) {
            EXPECT_TRUE(Says(told.texts, "\"" + std::string(file)) &&
                        Says(told.texts, platform::OsErrorReason(err)))
                << ::testing::PrintToString(told.texts);
          }
          const bool says_gone = Says(told.texts, deleted) || Says(told.texts, decided);
          EXPECT_EQ(AfterTheNextAccess(dir, per_before, abr_before), says_gone ? "gone" : "whole")
              << ::testing::PrintToString(told.texts);
          if (says_gone) {
            EXPECT_EQ(Unnamed(dir, told.texts, err), "");
          }
        }
      }
    }
  }
}

constexpr char kFilesLeftHead[] =
    "Der Dienstnehmer mit Personal Nr. 1 ist gelöscht, diese Daten von ihm aber nicht:";

// Every look at a file of the employee beside his records (his children's
// file, each spelling of his files and of his empty folder), every read,
// write and removal, failing once or from then on: the employee stays
// deleted, and each of his things is gone or named in the dialog after
// the deletion's, with its cause; the children file holds all of his
// children or none, and nothing of another is touched.
TEST(DeletionFailureTest, EachFileOfTheEmployeeIsGoneOrNamedWithItsCause) {
  const std::vector<std::string> done = {store::kEmployeePayrollDeletedText,
                                         store::kEmployeeDeletedText};
  DeletingWindow window(/*looks_as_on_disk=*/true);
  TempDataDir& dir = window.dir();
  const std::string per_before = dir.Read("DEMO.PER");
  const std::string abr_before = dir.Read("DEMO.ABR");
  std::vector<std::string> own = {"DEMO.KIN"};
  own.insert(own.end(), std::begin(deletion_fixture::kOwnFiles),
             std::end(deletion_fixture::kOwnFiles));
  own.insert(own.end(), std::begin(deletion_fixture::kOwnFolders),
             std::end(deletion_fixture::kOwnFolders));
  for (const std::string& file : own) {
    const Told clean = window.Delete(file, EIO, std::numeric_limits<int>::max(), false);
    ASSERT_EQ(std::vector(clean.texts.begin() + 2, clean.texts.end()), done)
        << "a sound deletion says no more";
    EXPECT_EQ(deletion_fixture::OwnStanding(dir), std::vector<std::string>());
    EXPECT_GT(clean.steps, 0) << "nothing looks at " << file;
    for (const int err : {EIO, EACCES}) {
      for (const bool lasting : {false, true}) {
        for (int fail_at = 1; fail_at <= clean.steps; ++fail_at) {
          SCOPED_TRACE(file + ", " + platform::OsErrorReason(err) + (lasting ? " from" : " at") +
                       " step " + std::to_string(fail_at));
          const Told told = window.Delete(file, err, fail_at, lasting);
          const std::string texts = ::testing::PrintToString(told.texts);
          EXPECT_TRUE(told.failed);
          EXPECT_EQ(AfterTheNextAccess(dir, per_before, abr_before), "gone") << texts;
          ASSERT_GE(told.texts.size(), 4u) << texts;
          EXPECT_EQ(std::vector(told.texts.begin() + 2, told.texts.begin() + 4), done);
          EXPECT_EQ(Unnamed(dir, told.texts, err), "") << texts;
          // A failure got past needs no word: another spelling's removal,
          // found by the folder's listing, after a failed look; the
          // children file's journal, whose removal its next access tries
          // again. The look of the next number at the children file,
          // which follows, names its own failure.
          const std::vector<std::string> after(told.texts.begin() + 4, told.texts.end());
          const bool named = !after.empty() && after[0].starts_with(kFilesLeftHead);
          if (!deletion_fixture::OwnStanding(dir).empty()) {
            EXPECT_TRUE(named) << texts;
          }
          EXPECT_LE(after.size(), (named ? 1u : 0u) + (file == "DEMO.KIN" ? 1u : 0u)) << texts;
        }
      }
    }
  }
}

}  // namespace