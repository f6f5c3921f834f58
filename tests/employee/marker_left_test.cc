// The markers of the employee window's save, redo and deletions (the
// deletion of an employee takes the children module's too) on a disk
// whose removal of one keeps failing: a marker that stays would refuse
// every later save as another program's work, so it is named at once,
// with its cause and the way to the release, which then removes it.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "payroll/window/pers_form.h"
#include "platform/files/file_errors.h"
#include "shell/employer/data_release.h"
#include "store/sharing/lock_marker.h"
#include "store/sharing/session_files.h"
#include "testing/employee_window.h"
#include "testing/failing_file_system.h"
#include "testing/record_fixtures.h"

namespace {

using payroll::TPersForm;
using testing_support::ChooseEmployee;
using testing_support::ChoosePeriod;
using testing_support::ProgramFixture;

struct Action {
  const char* name;
  std::function<void(TPersForm&)> steps;
};

const Action kActions[] = {
    {"save of the employee",
     [](TPersForm& w) {
       ChooseEmployee(w, 1);
       w.Ed("StrasseEdit").SetText("Neugasse 1");
       w.Ctl("Button2").UserClick();
     }},
    {"redo of March", [](TPersForm& w) { testing_support::CalculateWithSalary(w, 1, 3, "3100"); }},
    {"deletion of the employee",
     [](TPersForm& w) {
       ChooseEmployee(w, 1);
       w.Ctl("Button5").UserClick();
     }},
    {"deletion of March",
     [](TPersForm& w) {
       ChooseEmployee(w, 1);
       ChoosePeriod(w, 3, 2020);
       w.Ctl("Button6").UserClick();
     }},
};

struct Outcome {
  std::vector<std::string> texts;
  int steps = 0;
  bool marker_stayed = false;
  // After a marker stayed: the release removed it, and employee 2 was
  // saved without a word.
  bool released_and_saved = false;
};

bool Says(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& text : texts) {
    if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

// `action` on employees 1 and 2 with January to March 2020 of employee 1,
// every question answered "Ja", the `fail_at`-th step on `marker` failing
// with `err` from then on.
Outcome RunWithMarkerFailing(const Action& action, const std::string& marker, int err,
                             int fail_at) {
  store::ForgetSessionFiles();
  ProgramFixture f;
  testing_support::WriteEmployeeFile(
      f.dir().fs(), "DEMO",
      std::vector{testing_support::Clerk(1, 3000), testing_support::Clerk(2, 2800)});
  testing_support::FileFailingFileSystem fs(f.dir().path());
  f.UseFileSystem(&fs);
  f.AnswerEveryQuestionYes();
  Outcome outcome;
  testing_support::RunEmployeeWindow(f, [&](TPersForm& w) {
    ChooseEmployee(w, 1);
    for (int month = 1; month <= 3; ++month) {
      ChoosePeriod(w, month, 2020);
      w.Ctl("BerechnenButon").UserClick();
    }
    f.dialogs().ClearShown();
    fs.Arm(marker, err, fail_at, /*lasting=*/true);
    action.steps(w);
    fs.Disarm();
    outcome = {f.dialogs().Texts(), fs.steps(), f.dir().Exists(marker)};
    if (!outcome.marker_stayed) return;
    const bool released = shell::DeleteEmployerMarkers(f.dir().fs(), "DEMO").all_gone();
    f.dialogs().ClearShown();
    ChooseEmployee(w, 2);
    w.Ed("StrasseEdit").SetText("Neugasse 2");
    w.Ctl("Button2").UserClick();
    outcome.released_and_saved = released && f.dialogs().Texts().empty() &&
                                 testing_support::StoredEmployee(f, 2).strasse == "Neugasse 2";
  });
  return outcome;
}

TEST(MarkerLeftTest, AMarkerThatStaysIsNamedWithItsCauseAndTheWayToTheRelease) {
  const std::string way =
      " Solange diese Sperrdatei dort steht, kann nichts gespeichert werden, was sie schützt. Um "
      "sie zu entfernen, wählen Sie bitte im Hauptmenü: \"Extras / Lohndaten freigeben\".";
  for (const Action& action : kActions) {
    for (const char* marker : {"DEMO.SPE", "DEMO.SAB", "DEMO.SKI"}) {
      const int steps =
          RunWithMarkerFailing(action, marker, EIO, std::numeric_limits<int>::max()).steps;
      if (steps == 0) continue;  // a marker the action does not take
      int stayed = 0;
      for (const int err : {EIO, EACCES}) {
        for (int fail_at = 1; fail_at <= steps; ++fail_at) {
          SCOPED_TRACE(std::string(action.name) + ", step " + std::to_string(fail_at) + " on " +
                       marker + " from then on: " + platform::OsErrorReason(err));
          const Outcome run = RunWithMarkerFailing(action, marker, err, fail_at);
          const std::string told = ::testing::PrintToString(run.texts);
          if (!run.marker_stayed) {
            EXPECT_FALSE(Says(run.texts, way)) << told;
            continue;
          }
          ++stayed;
          EXPECT_TRUE(Says(run.texts,
                           platform::FileErrorText(platform::FileStep::kRemove, marker, err) + way))
              << told;
          EXPECT_TRUE(run.released_and_saved) << told;
        }
      }
      EXPECT_GT(stayed, 0) << action.name << ": no step left " << marker;
    }
  }
}

}  // namespace
