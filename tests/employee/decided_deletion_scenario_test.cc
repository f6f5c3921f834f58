// A deletion of an employee that was killed once decided, after the
// payroll file was rewritten, left in the data folder; the payroll
// program starts on a disk where one look at the employee file fails: it
// says which file failed and why, removes nothing, and the next start
// finishes the deletion.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/files/file_errors.h"
#include "store/data_folder/settings.h"
#include "store/record_files/record_sizes.h"
#include "store/records/payroll_store.h"
#include "store/sharing/removal_intent.h"
#include "testing/record_fixtures.h"
#include "testing/uidrive_run.h"

namespace {

using testing_support::SampleEmployee;
using testing_support::SamplePayroll;
using testing_support::TempDataDir;
using testing_support::UidriveSession;

// A day without update notices of the main window.
constexpr char kToday[] = "2020-06-15";

// The deletion of employee 1, killed between its renames: his periods are
// gone from the payroll file, his record stands in the employee file, and
// both journals hold the intent, so the change is decided.
struct KilledDeletion {
  std::string per_before;
  std::string per_after;
  std::string abr_after;
};

KilledDeletion LeaveKilledDeletion(TempDataDir& dir, const std::string& tax_year) {
  EXPECT_TRUE(store::CreateEmployer(dir.fs(), "DEMO").ok());
  auto start = store::LoadProgramSettings(dir.fs(), store::FactoryPassword());
  EXPECT_TRUE(start.ok());
  EXPECT_TRUE(store::SaveLastEmployerSettings(dir.fs(), start->settings, "DEMO").ok());
  dir.Write("keinStartAssistent" + tax_year + ".opt", "x");
  testing_support::WriteEmployeeFile(dir.fs(), "DEMO",
                                     std::vector{SampleEmployee(1), SampleEmployee(2)});
  testing_support::WritePayrollFile(
      dir.fs(), "DEMO",
      std::vector{SamplePayroll(1, 1, 2020), SamplePayroll(2, 1, 2020), SamplePayroll(1, 2, 2020)});
  KilledDeletion killed;
  killed.per_before = dir.Read("DEMO.PER");
  const std::string abr_before = dir.Read("DEMO.ABR");
  store::RemovalIntent intent{1, {}};
  const auto keyed = [&](const std::string& name, const std::string& bytes, std::size_t size,
                         std::size_t offset) {
    const store::KeyedRecords found =
        store::FindKeyedRecords(bytes.data(), bytes.size(), size, offset, 1);
    return store::KeyedRemoval{name, size, offset, found.count, found.checksum};
  };
  intent.files[0] =
      keyed("DEMO.ABR", abr_before, store::kPayrollRecordSize, store::kPayrollPersNrOffset);
  intent.files[1] = keyed("DEMO.PER", killed.per_before, store::kEmployeeRecordSize, 0);
  testing_support::WriteEmployeeFile(dir.fs(), "DEMO", std::vector{SampleEmployee(2)});
  killed.per_after = dir.Read("DEMO.PER");
  testing_support::WritePayrollFile(dir.fs(), "DEMO", std::vector{SamplePayroll(2, 1, 2020)});
  killed.abr_after = dir.Read("DEMO.ABR");
  dir.Write("DEMO.PER", killed.per_before);
  for (const char* journal : {"DEMO.ABR.JNL", "DEMO.PER.JNL"}) {
    dir.Write(journal, store::EncodeRemovalIntent(intent));
  }
  return killed;
}

TEST(DecidedDeletionScenarioTest, AStartWhoseLookFailsNamesItAndTheNextStartFinishesTheDeletion) {
  const struct {
    const char* program;
    const char* tax_year;
  } programs[] = {{"Vodrix2020", "2020"}, {"Vodrix2019", "2019"}};
  for (const auto& program : programs) {
    for (const int err : {EIO, EACCES}) {
      SCOPED_TRACE(std::string(program.program) + ": " + platform::OsErrorReason(err));
      UidriveSession s;
      const KilledDeletion killed = LeaveKilledDeletion(s.data(), program.tax_year);
      // The start looks at the employee file first for the employer, then
      // while it finishes the deletion.
      const std::string told = platform::FileErrorText(platform::FileStep::kRead, "DEMO.PER", err);
      const auto failing = s.Run({"--program", program.program, "--today", kToday, "--fail-look",
                                  "DEMO.PER:2", "--look-error", err == EIO ? "EIO" : "EACCES"},
                                 "expect-dialog " + told + "\nanswer ok\nclose Hauptmenue\n");
      ASSERT_EQ(failing.exit_code, 0) << failing.output;
      EXPECT_TRUE(s.data().Read("DEMO.PER") == killed.per_before) << failing.output;
      EXPECT_TRUE(s.data().Read("DEMO.ABR") == killed.abr_after);
      EXPECT_TRUE(s.data().Exists("DEMO.PER.JNL") && s.data().Exists("DEMO.ABR.JNL"))
          << "the deletion is no longer decided";

      const auto next =
          s.Run({"--program", program.program, "--today", kToday}, "close Hauptmenue\n");
      ASSERT_EQ(next.exit_code, 0) << next.output;
      EXPECT_TRUE(s.data().Read("DEMO.PER") == killed.per_after) << next.output;
      EXPECT_TRUE(s.data().Read("DEMO.ABR") == killed.abr_after);
      EXPECT_FALSE(s.data().Exists("DEMO.PER.JNL") || s.data().Exists("DEMO.ABR.JNL"));
    }
  }
}

}  // namespace
