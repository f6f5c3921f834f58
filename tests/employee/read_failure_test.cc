// The everyday actions of the employee window on a disk whose read, or
// look, of the payroll file or the employee file fails once: the failure
// is named with its file and its cause, and never taken for a file that
// lacks the period or the employee, so no month is stored twice, no other
// program is blamed, and the files end as the messages say.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "payroll/fields/calculation_run_rules.h"
#include "payroll/window/pers_form.h"
#include "platform/files/file_errors.h"
#include "platform/text/decimal.h"
#include "store/record_files/record_sizes.h"
#include "store/records/employee_store.h"
#include "store/records/payroll_record.h"
#include "store/records/payroll_store.h"
#include "store/records/run_basis.h"
#include "store/sharing/session_files.h"
#include "testing/employee_window.h"
#include "testing/failing_file_system.h"
#include "testing/record_fixtures.h"

namespace {

using payroll::TPersForm;
using testing_support::ChooseEmployee;
using testing_support::ChoosePeriod;
using testing_support::ProgramFixture;

struct Files {
  std::string per;
  std::string abr;
  bool operator==(const Files&) const = default;
};

// Employees 1 and 2; January to March 2020 of employee 1 and January of
// employee 2 calculated in the window, as a clerk stores them, February
// as a program stores it that keeps no basis of a run.
const Files& Prepared() {
  static const Files files = [] {
    ProgramFixture f;
    testing_support::WriteEmployeeFile(
        f.dir().fs(), "DEMO",
        std::vector{testing_support::Clerk(1, 3000), testing_support::Clerk(2, 2800)});
    f.AnswerEveryQuestionYes();
    testing_support::RunEmployeeWindow(f, [](TPersForm& w) {
      for (const auto& [pers_nr, months] : {std::pair{1, 3}, std::pair{2, 1}}) {
        ChooseEmployee(w, pers_nr);
        for (int month = 1; month <= months; ++month) {
          ChoosePeriod(w, month, 2020);
          w.Ctl("BerechnenButon").UserClick();
        }
      }
    });
    store::ForgetSessionFiles();
    std::string abr = f.dir().Read("DEMO.ABR");
    for (std::size_t at = 0; at < abr.size(); at += store::kPayrollRecordSize) {
      const std::string_view record = std::string_view(abr).substr(at, store::kPayrollRecordSize);
      if (store::PayrollKeyOf(record) == store::PayrollKey{1, 2020, 2, 0}) {
        abr.replace(at + store::kRunBasisOffset, store::kRunBasisSize, store::kRunBasisSize, '\0');
      }
    }
    return Files{f.dir().Read("DEMO.PER"), abr};
  }();
  return files;
}

// A new salary typed into a month of employee 1 and calculated.
void Calculate(TPersForm& w, int month) {
  testing_support::CalculateWithSalary(w, 1, month, "3100");
}

struct Action {
  const char* name;
  std::function<void(TPersForm&)> steps;
  // The files it reads.
  std::vector<const char*> files;
  // Whether it is a run, which stores the employee before the period.
  bool run;
  // The texts that say a deletion was made; none for a run or a save,
  // which say nothing when they stored.
  std::vector<std::string> done;
  // The file a run or a save stores its change in.
  const char* changes = "DEMO.ABR";
};

const Action kActions[] = {
    {"redo of March", [](TPersForm& w) { Calculate(w, 3); }, {"DEMO.ABR", "DEMO.PER"}, true, {}},
    {"redo of February, older and without its basis",
     [](TPersForm& w) { Calculate(w, 2); },
     {"DEMO.ABR", "DEMO.PER"},
     true,
     {}},
    {"new month April", [](TPersForm& w) { Calculate(w, 4); }, {"DEMO.ABR", "DEMO.PER"}, true, {}},
    {"save of the employee",
     [](TPersForm& w) {
       ChooseEmployee(w, 1);
       w.Ed("StrasseEdit").SetText("Neugasse 1");
       w.Ctl("Button2").UserClick();
     },
     {"DEMO.PER"},
     false,
     {},
     "DEMO.PER"},
    {"deletion of the employee",
     [](TPersForm& w) {
       ChooseEmployee(w, 1);
       w.Ctl("Button5").UserClick();
     },
     {"DEMO.ABR", "DEMO.PER"},
     false,
     {store::kEmployeeDeletedText, "Der Dienstnehmer mit Personal Nr. 1 ist mit seinen"}},
    {"deletion of March",
     [](TPersForm& w) {
       ChooseEmployee(w, 1);
       ChoosePeriod(w, 3, 2020);
       w.Ctl("Button6").UserClick();
     },
     {"DEMO.ABR", "DEMO.PER"},
     false,
     {store::kPayrollDeletedText}},
};

// What the clerk was told, the files after the next program's access,
// the months stored more than once, whether the failing read came and how
// many reads of the file were counted.
struct Outcome {
  std::vector<std::string> texts;
  Files files;
  std::vector<std::string> months_twice;
  bool failed = false;
  int reads = 0;
};

std::vector<std::string> MonthsStoredTwice(platform::FileSystem& fs) {
  std::map<std::tuple<int, int, int>, int> periods;
  for (const store::PayrollRecord& r : testing_support::ReadPayrollFile(fs, "DEMO")) {
    ++periods[{r.pers_nr, r.jahr, r.monat}];
  }
  std::vector<std::string> twice;
  for (const auto& [month, count] : periods) {
    if (count < 2) continue;
    const auto& [pers_nr, year, number] = month;
    twice.push_back(std::to_string(pers_nr) + ": " + std::to_string(number) + "/" +
                    std::to_string(year));
  }
  return twice;
}

// What fails: a read (the looks whether a file is there not counted), or
// a look (whether a file is there, or is still the one held open).
enum class Failing { kRead, kLook };

// A program on the prepared files, through a file system that fails
// the steps it is armed for; every question is answered "Ja".
struct FailingProgram {
  explicit FailingProgram(Failing failing = Failing::kRead)
      : failing_fs(failing == Failing::kLook
                       ? std::make_unique<testing_support::LookFailingFileSystem>(f.dir().path())
                       : std::make_unique<testing_support::FileFailingFileSystem>(f.dir().path())) {
    store::ForgetSessionFiles();
    f.dir().Write("DEMO.PER", Prepared().per);
    f.dir().Write("DEMO.ABR", Prepared().abr);
    f.UseFileSystem(&fs);
    f.AnswerEveryQuestionYes();
  }
  ProgramFixture f;
  std::unique_ptr<testing_support::FileFailingFileSystem> failing_fs;
  testing_support::FileFailingFileSystem& fs = *failing_fs;
};

// `action` in a window opened on the prepared files, the `fail_at`-th
// read or look of `file` (its journal included) failing with `err`.
Outcome RunWithFailure(const Action& action, const std::string& file, int err, int fail_at,
                       Failing failing) {
  FailingProgram program(failing);
  ProgramFixture& f = program.f;
  testing_support::FileFailingFileSystem& fs = program.fs;
  testing_support::RunEmployeeWindow(f, [&](TPersForm& w) {
    f.dialogs().ClearShown();
    if (failing == Failing::kLook) {
      fs.ArmLooks(file, err, fail_at);
    } else {
      fs.ArmReads(file, err, fail_at);
    }
    action.steps(w);
    fs.Disarm();
  });
  Outcome outcome{f.dialogs().Texts(), {}, {}, fs.failed(), fs.steps()};
  // The next program's access settles what a change left beside a file.
  store::ForgetSessionFiles();
  platform::FileSystem& next = f.dir().fs();
  (void)store::RecordFileHasId(next, "DEMO", store::kEmployeeExtension, 2);
  (void)store::PayrollRecordExists(next, "DEMO", store::kPayrollExtension, {2, 2020, 1, 0});
  outcome.files = {f.dir().Read("DEMO.PER"), f.dir().Read("DEMO.ABR")};
  outcome.months_twice = MonthsStoredTwice(next);
  return outcome;
}

bool Says(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& text : texts) {
    if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

bool SaysAny(const std::vector<std::string>& texts, const std::vector<std::string>& parts) {
  for (const std::string& part : parts) {
    if (Says(texts, part)) return true;
  }
  return false;
}

// Every action with each of its reads, or looks, of each file it reads
// failing once.
void CheckEveryFailure(Failing failing) {
  // No other program runs, and every entry looked for is stored.
  const std::vector<std::string> never = {"anderen Programm", "anderen Anwendung",
                                          store::kNoEmployeeText, store::kNoPayrollForKeyText};
  const char* step = failing == Failing::kLook ? ", look " : ", read ";
  for (const Action& action : kActions) {
    for (const char* file : action.files) {
      const Outcome clean =
          RunWithFailure(action, file, EIO, std::numeric_limits<int>::max(), failing);
      EXPECT_FALSE(SaysAny(clean.texts, never)) << action.name;
      EXPECT_NE(clean.files, Prepared()) << action.name << " changes no file";
      EXPECT_GT(clean.reads, failing == Failing::kLook ? 0 : 2)
          << action.name << " reads " << file << " too seldom";
      for (const int err : {EIO, EACCES}) {
        for (int fail_at = 1; fail_at <= clean.reads; ++fail_at) {
          SCOPED_TRACE(std::string(action.name) + step + std::to_string(fail_at) + " of " + file +
                       ": " + platform::OsErrorReason(err));
          const Outcome run = RunWithFailure(action, file, err, fail_at, failing);
          const std::string told = ::testing::PrintToString(run.texts);
          EXPECT_TRUE(run.failed);
          EXPECT_EQ(run.months_twice, std::vector<std::string>()) << told;
          EXPECT_FALSE(SaysAny(run.texts, never)) << told;
          // A failure the action got past needs no word.
          if (run.texts != clean.texts || run.files != clean.files) {
            EXPECT_TRUE(Says(run.texts, "\"" + std::string(file)) &&
                        Says(run.texts, platform::OsErrorReason(err)))
                << told;
          }
          for (const auto& [now, before, after] :
               {std::tuple(run.files.per, Prepared().per, clean.files.per),
                std::tuple(run.files.abr, Prepared().abr, clean.files.abr)}) {
            EXPECT_TRUE(now == before || now == after) << "a file changed otherwise; " << told;
          }
          if (!action.done.empty()) {
            EXPECT_EQ(run.files, SaysAny(run.texts, action.done) ? clean.files : Prepared())
                << told;
          } else {
            if (action.run && run.files.abr == clean.files.abr) {
              // A period is stored only with its employee.
              EXPECT_EQ(run.files.per, clean.files.per) << told;
            }
            const bool per = std::string(action.changes) == "DEMO.PER";
            const std::string& changed = per ? run.files.per : run.files.abr;
            if (Says(run.texts, "Die Änderung wurde nicht gespeichert.")) {
              EXPECT_EQ(changed, per ? Prepared().per : Prepared().abr)
                  << "stored, though told not stored; " << told;
            } else if (Says(run.texts, "Die Änderung wurde gespeichert.")) {
              EXPECT_EQ(changed, per ? clean.files.per : clean.files.abr)
                  << "not stored, though told stored; " << told;
            }
          }
        }
      }
    }
  }
}

TEST(ReadFailureTest, AFailedReadIsNamedAndNeverTakenForAFileWithoutTheEntry) {
  CheckEveryFailure(Failing::kRead);
}

TEST(ReadFailureTest, AFailedLookIsNamedAndNeverTakenForAMissingFileOrAnotherProgram) {
  CheckEveryFailure(Failing::kLook);
}

}  // namespace

// A new month starts as the employee's latest month was calculated; where
// that month cannot be read when the new one is chosen, the window shows
// its opening state, so the run stores nothing until the month is chosen
// again and shows his. A box the clerk set is his either way.
TEST(ReadFailureTest, ANewMonthWhoseLatestMonthWasNotReadIsChosenAgainBeforeItIsStored) {
  FailingProgram program;
  ProgramFixture& f = program.f;
  testing_support::FileFailingFileSystem& fs = program.fs;
  testing_support::RunEmployeeWindow(f, [&](TPersForm& w) {
    ChooseEmployee(w, 1);
    ChoosePeriod(w, 4, 2020);
    w.Ctl("AMPFGautoCheckBox").UserClick();
    w.Ctl("BerechnenButon").UserClick();
    w.Box("CheckBox32").SetChecked(true);
    f.dialogs().ClearShown();
    // The month's own period is read first (after the look for the file's
    // journal), then the latest month.
    fs.ArmReads("DEMO.ABR", EIO, 3);
    w.Combo("MonatComboBox").UserChooseText("5");
    fs.Disarm();
    EXPECT_TRUE(w.Checked("AMPFGautoCheckBox"));
    EXPECT_TRUE(w.Checked("CheckBox32"));
    w.Ctl("BerechnenButon").UserClick();
    const std::vector<std::string> texts = f.dialogs().Texts();
    ASSERT_EQ(texts.size(), 2u) << ::testing::PrintToString(texts);
    EXPECT_NE(texts[0].find("\"DEMO.ABR\""), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find(platform::OsErrorReason(EIO)), std::string::npos) << texts[0];
    EXPECT_EQ(texts[1], payroll::kNewMonthUnreadText);
    EXPECT_FALSE(testing_support::StoredPeriod(f, {1, 2020, 5, 0}).has_value());
    w.Combo("MonatComboBox").UserChooseText("5");
    EXPECT_FALSE(w.Checked("AMPFGautoCheckBox"));
    EXPECT_TRUE(w.Checked("CheckBox32"));
    w.Ctl("BerechnenButon").UserClick();
  });
  const auto may = testing_support::StoredPeriod(f, {1, 2020, 5, 0});
  ASSERT_TRUE(may.has_value());
  EXPECT_EQ(store::ReadRunBasis(may->raw)->ampfg_auto, false);
  EXPECT_TRUE(store::ReadRunBasis(may->raw)->commuter_euro_monthly);
}

// The month whose stored period could not be read when it was chosen is
// not stored beside it, and the employee who could not be read is not
// deleted in place of the one the window shows; chosen again, both are
// what they are.
TEST(ReadFailureTest, AMonthOrAnEmployeeNotReadIsChosenAgainBeforeItIsStoredOrDeleted) {
  const std::string unread_month = "Die Datei \"DEMO.ABR\" k";
  const std::string unread = platform::FileErrorText(platform::FileStep::kRead, "DEMO.PER", EIO);
  FailingProgram program;
  ProgramFixture& f = program.f;
  testing_support::FileFailingFileSystem& fs = program.fs;
  testing_support::RunEmployeeWindow(f, [&](TPersForm& w) {
    ChooseEmployee(w, 1);
    w.Combo("JahrComboBox").UserChooseText("2020");
    f.dialogs().ClearShown();
    fs.ArmReads("DEMO.ABR", EIO, 3);
    w.Combo("MonatComboBox").UserChooseText("3");
    fs.Disarm();
    w.Ed("GehaltEdit").SetText("3100");
    w.Ctl("BerechnenButon").UserClick();
    // Whichever step of the month's reading failed, it is named.
    const std::vector<std::string> texts = f.dialogs().Texts();
    ASSERT_EQ(texts.size(), 2u) << ::testing::PrintToString(texts);
    EXPECT_TRUE(texts[0].starts_with(unread_month) &&
                texts[0].ends_with(platform::OsErrorReason(EIO)))
        << texts[0];
    EXPECT_EQ(texts[1], payroll::kStoredPeriodUnreadText);
    EXPECT_EQ(f.dir().Read("DEMO.ABR"), Prepared().abr);
    f.dialogs().ClearShown();
    w.Combo("MonatComboBox").UserChooseText("3");
    w.Ctl("BerechnenButon").UserClick();
    // The salary typed before stays typed, and is told.
    ASSERT_EQ(f.dialogs().Texts().size(), 1u);
    EXPECT_TRUE(f.dialogs().Texts()[0].ends_with(
        "Gehalt: eingegeben 3.100,00, 3/2020 berechnet mit 3.000,00\r\n\r\n" +
        std::string(payroll::kOverwriteQuestionText)));

    f.dialogs().ClearShown();
    fs.ArmReads("DEMO.PER", EIO, 3);
    ChooseEmployee(w, 2);
    fs.Disarm();
    w.Ctl("Button5").UserClick();
    EXPECT_EQ(f.dialogs().Texts(),
              (std::vector<std::string>{
                  unread,
                  "Der Dienstnehmer mit Personal Nr. 2 wurde beim Auswählen nicht gelesen; wählen "
                  "Sie ihn bitte erneut aus. Es wurde nichts gelöscht.\n" +
                      unread}));
    f.dialogs().ClearShown();
    ChooseEmployee(w, 2);
    w.Ctl("Button5").UserClick();
  });
  EXPECT_EQ(
      f.dialogs().Texts(),
      (std::vector<std::string>{
          "Personal Nr. 2 wirklich löschen?",
          "Für den Dienstnehmer mit Personal Nr. 2 existieren 1 Abrechnungsdatensätze! Wenn Sie "
          "den Dienstnehmer löschen, werden auch die Abrechnungsdaten aller Jahre gelöscht und "
          "sind nicht mehr verfügbar! Wollen Sie den Dienstnehmer wirklich löschen?",
          store::kEmployeePayrollDeletedText, store::kEmployeeDeletedText}));
  const auto periods = testing_support::StoredPeriods(f);
  ASSERT_EQ(periods.size(), 3u);
  EXPECT_EQ(periods[2].monat, 3);
  EXPECT_EQ(platform::FormatFixed(periods[2].gehalt, 2), "3100,00");
}
