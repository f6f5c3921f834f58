// "Berechnen" of a month with a salary changed since, in both payroll
// programs, on a disk that fails one of its steps: it stores the employee
// first and then the period, so whatever it tells must match both files
// as the next program finds them. A period that failed after its employee
// was stored is never called a change not stored.
#include <gtest/gtest.h>

#include <cerrno>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "calc/tax_year.h"
#include "payroll/fields/calculation_run_rules.h"
#include "payroll/window/pers_form.h"
#include "platform/files/file_errors.h"
#include "store/records/employee_store.h"
#include "store/records/payroll_store.h"
#include "store/sharing/session_files.h"
#include "testing/employee_window.h"
#include "testing/failing_file_system.h"
#include "testing/record_fixtures.h"

namespace {

using payroll::TPersForm;
using testing_support::ProgramFixture;

struct Files {
  std::string per;
  std::string abr;
  bool operator==(const Files&) const = default;
};

// Employees 1 and 2 at 3000,00 and 2800,00; employee 1's January to
// March of the program's own year calculated in the window.
const Files& Prepared(const calc::TaxYear& program) {
  static std::map<int, Files> prepared;
  auto [at, made] = prepared.try_emplace(program.year);
  if (!made) return at->second;
  ProgramFixture f(program);
  testing_support::WriteEmployeeFile(
      f.dir().fs(), "DEMO",
      std::vector{testing_support::Clerk(1, 3000), testing_support::Clerk(2, 2800)});
  f.AnswerEveryQuestionYes();
  testing_support::RunEmployeeWindow(f, [&](TPersForm& w) {
    testing_support::ChooseEmployee(w, 1);
    for (int month = 1; month <= 3; ++month) {
      testing_support::ChoosePeriod(w, month, program.year);
      w.Ctl("BerechnenButon").UserClick();
    }
  });
  store::ForgetSessionFiles();
  at->second = {f.dir().Read("DEMO.PER"), f.dir().Read("DEMO.ABR")};
  return at->second;
}

struct Outcome {
  std::vector<std::string> texts;
  Files files;  // after the next program's access
  bool failed = false;
  int steps = 0;
};

// The redo on the prepared files of `program`: employee 1's March with a
// salary of 3100,00, the `fail_at`-th step on `file` failing with `err`
// (once or from then on) from "Berechnen" on.
Outcome RunRedo(const calc::TaxYear& program, const std::string& file, int err, int fail_at,
                bool lasting) {
  store::ForgetSessionFiles();
  ProgramFixture f(program);
  f.dir().Write("DEMO.PER", Prepared(program).per);
  f.dir().Write("DEMO.ABR", Prepared(program).abr);
  testing_support::LookFailingFileSystem fs(f.dir().path());
  f.UseFileSystem(&fs);
  f.AnswerEveryQuestionYes();
  testing_support::RunEmployeeWindow(f, [&](TPersForm& w) {
    testing_support::ChooseEmployee(w, 1);
    testing_support::ChoosePeriod(w, 3, program.year);
    w.Ed("GehaltEdit").SetText("3100");
    f.dialogs().ClearShown();
    fs.Arm(file, err, fail_at, lasting);
    w.Ctl("BerechnenButon").UserClick();
    fs.Disarm();
  });
  Outcome outcome{f.dialogs().Texts(), {}, fs.failed(), fs.steps()};
  store::ForgetSessionFiles();
  platform::FileSystem& next = f.dir().fs();
  (void)store::RecordFileHasId(next, "DEMO", store::kEmployeeExtension, 2);
  (void)store::PayrollRecordExists(next, "DEMO", store::kPayrollExtension, {2, 2020, 1, 0});
  outcome.files = {f.dir().Read("DEMO.PER"), f.dir().Read("DEMO.ABR")};
  return outcome;
}

bool Says(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& text : texts) {
    if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

// The texts against the files: each file as before or as the clean redo
// left it, a period never stored without its employee, and what is told
// stored or not stored as it is; a failure that kept the period out is
// named by one of `reasons`, and one of the employee's step (a step on
// the employee file that `employee_step` says failed) says that nothing
// was stored.
void CheckTold(const Outcome& run, const Files& before, const Files& after,
               const std::vector<std::string>& reasons, bool employee_step = false) {
  const std::string told = ::testing::PrintToString(run.texts);
  const bool employee = run.files.per == after.per;
  const bool period = run.files.abr == after.abr;
  EXPECT_TRUE(employee || run.files.per == before.per) << "DEMO.PER changed otherwise; " << told;
  EXPECT_TRUE(period || run.files.abr == before.abr) << "DEMO.ABR changed otherwise; " << told;
  EXPECT_TRUE(employee || !period) << "a period stored without its employee; " << told;
  const bool told_both = Says(run.texts, payroll::kPeriodNotStoredEmployeeStoredText);
  if (period) {
    EXPECT_FALSE(Says(run.texts, "wurde nicht gespeichert")) << "stored, though told not; " << told;
    return;
  }
  bool named = false;
  for (const std::string& reason : reasons) named = named || Says(run.texts, reason);
  EXPECT_TRUE(named) << "the failure unnamed; " << told;
  if (employee) {
    EXPECT_TRUE(told_both) << told;
    for (const std::string& text : run.texts) {
      EXPECT_FALSE(text.ends_with(" Die Änderung wurde nicht gespeichert.")) << told;
    }
  } else {
    EXPECT_FALSE(told_both) << "the employee told stored; " << told;
    if (employee_step) {
      EXPECT_TRUE(run.texts.back().ends_with(payroll::kNothingStoredText))
          << "not told that nothing was stored; " << told;
    }
  }
}

const calc::TaxYear* const kPrograms[] = {&calc::TaxYear2020(), &calc::TaxYear2019()};

// Every step of "Berechnen" on either file (the availability test, its
// reads, looks, journals, writes, flushes, renames and removals) and on
// the markers that guard them, once and from then on.
TEST(RedoFailureTest, EveryFailingStepIsToldAsBothFilesAre) {
  for (const calc::TaxYear* program : kPrograms) {
    const Files& before = Prepared(*program);
    for (const char* file : {"DEMO.PER", "DEMO.ABR", "DEMO.SPE", "DEMO.SAB"}) {
      const Outcome clean = RunRedo(*program, file, EIO, std::numeric_limits<int>::max(), false);
      CheckTold(clean, before, clean.files, {});
      ASSERT_NE(clean.files.per, before.per);
      ASSERT_NE(clean.files.abr, before.abr);
      for (const int err : {EIO, EACCES}) {
        for (const bool lasting : {false, true}) {
          for (int fail_at = 1; fail_at <= clean.steps; ++fail_at) {
            SCOPED_TRACE(std::to_string(program->year) + ", " + file + ", step " +
                         std::to_string(fail_at) + (lasting ? " on: " : ": ") +
                         platform::OsErrorReason(err));
            const Outcome run = RunRedo(*program, file, err, fail_at, lasting);
            EXPECT_TRUE(run.failed);
            CheckTold(run, before, clean.files, {platform::OsErrorReason(err)},
                      std::string(file) == "DEMO.PER");
          }
        }
      }
    }
  }
}

}  // namespace
