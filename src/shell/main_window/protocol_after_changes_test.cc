// The protocol's entry that the main window writes when the employee
// window closes, on a disk that fails one of its steps: the clerk's save,
// month or deletion has landed by then, so the failure is told as the
// entry's, with its file and cause, and never as a change not stored.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "payroll/window/pers_form.h"
#include "platform/files/file_errors.h"
#include "shell/employer/data_release.h"
#include "shell/main_window/main_commands.h"
#include "shell/start/program.h"
#include "store/data_folder/protocol.h"
#include "store/data_folder/protocol_actions.h"
#include "store/sharing/session_files.h"
#include "testing/employee_window.h"
#include "testing/failing_file_system.h"
#include "testing/record_fixtures.h"

namespace shell {
namespace {

using payroll::TPersForm;
using testing_support::ChooseEmployee;
using testing_support::ChoosePeriod;
using testing_support::ProgramFixture;
using Texts = std::vector<std::string>;

struct Files {
  std::string per;
  std::string abr;
  std::string dsp;
  bool operator==(const Files&) const = default;
};

Files Read(ProgramFixture& f) {
  return {f.dir().Read("DEMO.PER"), f.dir().Read("DEMO.ABR"),
          f.dir().Exists("DEMO.DSP") ? f.dir().Read("DEMO.DSP") : "(fehlt)"};
}

// Employees 1 and 2, January to March 2020 of employee 1 calculated, and
// a protocol with one entry.
const Files& Prepared() {
  static const Files files = [] {
    ProgramFixture f;
    testing_support::WriteEmployeeFile(
        f.dir().fs(), "DEMO",
        std::vector{testing_support::Clerk(1, 3000), testing_support::Clerk(2, 2800)});
    f.AnswerEveryQuestionYes();
    testing_support::RunEmployeeWindow(f, [](TPersForm& w) {
      ChooseEmployee(w, 1);
      for (int month = 1; month <= 3; ++month) {
        ChoosePeriod(w, month, 2020);
        w.Ctl("BerechnenButon").UserClick();
      }
    });
    const platform::FixedClock clock({2020, 3, 14, 9, 0, 0, 0, 0});
    EXPECT_TRUE(store::AppendProtocolEntry(f.dir().fs(), clock, "DEMO", store::kActionOpenEmployer,
                                           1, 0, 0));
    store::ForgetSessionFiles();
    return Read(f);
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
};

const Action kActions[] = {
    {"save of the employee",
     [](TPersForm& w) {
       ChooseEmployee(w, 1);
       w.Ed("StrasseEdit").SetText("Neugasse 1");
       w.Ctl("Button2").UserClick();
     }},
    {"redo of March", [](TPersForm& w) { Calculate(w, 3); }},
    {"new month April", [](TPersForm& w) { Calculate(w, 4); }},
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
  Texts texts;  // from the window's closing on
  Files files;
  bool failed = false;
  int steps = 0;
  bool marker_stayed = false;
  // After a marker stayed: an entry was skipped for it, the release
  // removed it, and the next entry was written.
  bool released_and_written = false;
};

// `action` in the employee window opened from the main window, with a
// protocol `with_protocol` or none; from the window's closing on, the
// `fail_at`-th step on `file` fails with `err`, once or from then on.
Outcome RunClosing(const Action& action, bool with_protocol, const std::string& file, int err,
                   int fail_at, bool lasting = false) {
  store::ForgetSessionFiles();
  ProgramFixture f;
  testing_support::FileFailingFileSystem fs(f.dir().path());
  f.dir().Write("DEMO.PER", Prepared().per);
  f.dir().Write("DEMO.ABR", Prepared().abr);
  if (with_protocol) f.dir().Write("DEMO.DSP", Prepared().dsp);
  f.UseFileSystem(&fs);
  f.AnswerEveryQuestionYes();
  TPersForm& w = *f.program().windows().PersForm;
  f.backend().Then([&] {
    action.steps(w);
    f.dialogs().ClearShown();
    fs.Arm(file, err, fail_at, lasting);
    w.Ctl("Button3").UserClick();
  });
  OpenEmployeeWindow(f.program());
  fs.Disarm();
  store::ForgetSessionFiles();
  Outcome outcome{f.dialogs().Texts(), Read(f), fs.failed(), fs.steps()};
  outcome.marker_stayed = f.dir().Exists("DEMO.SDP");
  if (outcome.marker_stayed) {
    platform::FileSystem& next = f.dir().fs();
    const auto skipped = store::AppendProtocolEntryWithMarker(next, f.clock(), "DEMO", "x");
    const bool released = DeleteEmployerMarkers(next, "DEMO").all_gone();
    const auto written = store::AppendProtocolEntryWithMarker(next, f.clock(), "DEMO", "x");
    // The marker this program left is told as its own.
    outcome.released_and_written = skipped.ok() &&
                                   *skipped == store::ProtocolEntry::kSkippedLeftHere && released &&
                                   written.ok() && *written == store::ProtocolEntry::kWritten;
  }
  return outcome;
}

bool Says(const Texts& texts, const std::string& part) {
  for (const std::string& text : texts) {
    if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(ProtocolAfterChangesTest, AFailedEntryIsToldAsTheEntrysNeverAsAChangeNotStored) {
  const std::string kNotStored = "Die Änderung wurde nicht gespeichert.";
  for (const Action& action : kActions) {
    for (const bool with_protocol : {true, false}) {
      const Outcome clean =
          RunClosing(action, with_protocol, "DEMO.DSP", EIO, std::numeric_limits<int>::max());
      ASSERT_EQ(clean.texts, Texts()) << action.name;
      ASSERT_NE(clean.files.per + clean.files.abr, Prepared().per + Prepared().abr)
          << action.name << " changes no file";
      for (const char* file : {"DEMO.SDP", "DEMO.DSP"}) {
        const int steps =
            RunClosing(action, with_protocol, file, EIO, std::numeric_limits<int>::max()).steps;
        EXPECT_GT(steps, 0) << action.name << ": no step on " << file;
        for (const int err : {EIO, ENOSPC, EACCES}) {
          for (int fail_at = 1; fail_at <= steps; ++fail_at) {
            SCOPED_TRACE(std::string(action.name) + (with_protocol ? "" : ", no protocol yet") +
                         ", step " + std::to_string(fail_at) + " on " + file + ": " +
                         platform::OsErrorReason(err));
            const Outcome run = RunClosing(action, with_protocol, file, err, fail_at);
            const std::string told = ::testing::PrintToString(run.texts);
            EXPECT_TRUE(run.failed);
            // The change landed before the entry was begun.
            EXPECT_EQ(run.files.per, clean.files.per);
            EXPECT_EQ(run.files.abr, clean.files.abr);
            EXPECT_FALSE(Says(run.texts, kNotStored)) << told;
            if (run.texts.empty()) {
              EXPECT_EQ(run.files.dsp, clean.files.dsp) << "an entry lost without a word";
              continue;
            }
            ASSERT_EQ(run.texts.size(), 1u) << told;
            EXPECT_TRUE(Says(run.texts, "\"" + std::string(file)) &&
                        Says(run.texts, platform::OsErrorReason(err)))
                << told;
            EXPECT_TRUE(run.texts[0].ends_with(store::kProtocolEntryNotWrittenText)) << told;
            EXPECT_EQ(run.files.dsp, with_protocol ? Prepared().dsp : "(fehlt)")
                << "an entry written although told as not written; " << told;
          }
        }
      }
    }
  }
}

// A marker whose removal keeps failing after the entry, from any step on
// it on, is named at once with its cause and the way to the release; the
// release removes it, and the next entry is written.
TEST(ProtocolAfterChangesTest, AMarkerThatStaysAfterTheEntryIsNamedWithTheWayToTheRelease) {
  const std::string way =
      " Solange diese Sperrdatei dort steht, werden keine Zugriffe protokolliert. Um sie zu "
      "entfernen, wählen Sie bitte im Hauptmenü: \"Extras / Lohndaten freigeben\".";
  for (const Action& action : kActions) {
    const int steps =
        RunClosing(action, true, "DEMO.SDP", EIO, std::numeric_limits<int>::max()).steps;
    int stayed = 0;
    for (const int err : {EIO, EACCES}) {
      for (int fail_at = 1; fail_at <= steps; ++fail_at) {
        SCOPED_TRACE(std::string(action.name) + ", step " + std::to_string(fail_at) +
                     " on DEMO.SDP from then on: " + platform::OsErrorReason(err));
        const Outcome run = RunClosing(action, true, "DEMO.SDP", err, fail_at, /*lasting=*/true);
        const std::string told = ::testing::PrintToString(run.texts);
        if (!run.marker_stayed) {
          EXPECT_FALSE(Says(run.texts, way)) << told;
          continue;
        }
        ++stayed;
        EXPECT_TRUE(Says(
            run.texts, platform::FileErrorText(platform::FileStep::kRemove, "DEMO.SDP", err) + way))
            << told;
        EXPECT_TRUE(run.released_and_written);
      }
    }
    EXPECT_GT(stayed, 0) << action.name << ": no step left the marker";
  }
}

}  // namespace
}  // namespace shell
