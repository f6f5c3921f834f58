/*
 * Tests the start of the children module (kPelvana, run through PelvanaMain): a table of command
 * lines for the argument parsing, and whole runs in temporary data and lock directories with
 * scripted dialogs, a fixed clock and a headless backend. Each run records the names of the
 * visible windows once the editor runs and then closes the main window, so that the exit code, the
 * dialog texts and the files left behind can be checked.
 */
#include "companions/data_module.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "companions/pelvana_main.h"
#include "platform/files/file_errors.h"
#include "platform/files/single_instance.h"
#include "testing/failing_file_system.h"
#include "testing/temp_data_dir.h"
#include "ui/headless_backend.h"

namespace companions {
namespace {

using testing_support::TempDataDir;

// A run of the children module in a data directory of its own, with the
// lock in a directory of its own; `steps` act on the running program.
struct ModuleRun {
  TempDataDir data;
  TempDataDir locks;
  ui::ScriptedDialogs dialogs{/*lenient=*/true};
  platform::FixedClock clock{{2020, 6, 15, 9}};
  platform::RecordingShellLauncher launcher;
  ui::RecordingPrinter printer;
  ui::HeadlessBackend backend;
  std::vector<std::string> shown;
  // The data directory's file system, when not the plain one.
  platform::FileSystem* fs = nullptr;

  // Queues a step on the backend that records each visible form's name and then closes the main
  // form, which ends the run so Start returns the exit code; when fs is set, the services get that
  // file system instead of the plain one.
  int Start(const std::vector<std::string>& args) {
    backend.Then([this] {
      for (const ui::Form* form : backend.application()->VisibleForms()) {
        shown.push_back(form->name());
      }
      backend.application()->main_form()->Close();
    });
    app::Services services{fs ? *fs : data.fs(), dialogs, clock, launcher, backend, printer};
    return PelvanaMain(services, locks.path(), args);
  }
};

TEST(DataModuleTest, ArgumentsGiveTheBaseCutToThirteenAndTheParent) {
  struct Case {
    std::vector<std::string> args;
    std::optional<DataModuleStart> start;  // nothing: refused
    const char* refusal;
  };
  // The fourth case traces the cut: "Gärtnerei Huber GmbH" keeps its first 13 characters,
  // "Gärtnerei Hub", with ä counted as one; an empty second argument gives parent 0, just like a
  // missing one.
  const Case cases[] = {
      {{"DEMO", "12"}, DataModuleStart{"DEMO", 12}, ""},
      {{"DEMO"}, DataModuleStart{"DEMO", 0}, ""},
      {{"DEMO", ""}, DataModuleStart{"DEMO", 0}, ""},
      {{"Gärtnerei Huber GmbH", "7"}, DataModuleStart{"Gärtnerei Hub", 7}, ""},
      {{}, std::nullopt, kStartFromProgramText},
      {{"", "12"}, std::nullopt, kStartFromProgramText},
      {{"../DEMO", "12"}, std::nullopt, kStartFromProgramText},
      {{"A\\B"}, std::nullopt, kStartFromProgramText},
      {{"DEMO", "zwölf"}, std::nullopt, "'zwölf' ist kein gültiger Integerwert"},
  };
  for (const Case& c : cases) {
    const auto start = ReadDataModuleArguments(kPelvana, c.args);
    const std::string shown = c.args.empty() ? "()" : c.args[0];
    if (c.start) {
      ASSERT_TRUE(start) << shown << ": " << start.message();
      EXPECT_EQ(start->base, c.start->base) << shown;
      EXPECT_EQ(start->parent, c.start->parent) << shown;
    } else {
      ASSERT_FALSE(start) << shown;
      EXPECT_EQ(start.message(), c.refusal) << shown;
    }
  }
}

TEST(DataModuleTest, WithoutArgumentsSaysWhereToStartAndEndsWith255) {
  ModuleRun run;
  EXPECT_EQ(run.Start({}), 255);
  EXPECT_EQ(run.dialogs.Texts(), std::vector<std::string>{kStartFromProgramText});
  EXPECT_TRUE(run.data.fs().List("").empty()) << "no file before the arguments are good";
  EXPECT_TRUE(run.locks.fs().List("").empty()) << "no lock either";
}

TEST(DataModuleTest, FirstStartCreatesTheEmptyFileOnceAndTheNextIsSilent) {
  ModuleRun first;
  EXPECT_EQ(first.Start({"DEMO", "12"}), 0);
  EXPECT_EQ(first.data.Size("DEMO.KIN"), 0);
  EXPECT_EQ(first.dialogs.Texts(),
            std::vector<std::string>{
                "tarvello DEMO-Daten wurden angelegt und zur Bearbeitung geöffnet!"});
  EXPECT_EQ(first.shown, std::vector<std::string>{"PersForm"});

  // A new backend is needed because Start queues its step on the backend again; the lock is free
  // because the first DataModuleMain released it on return.
  first.dialogs.ClearShown();
  first.backend = ui::HeadlessBackend();
  first.shown.clear();
  EXPECT_EQ(first.Start({"DEMO", "12"}), 0) << "the lock is free again";
  EXPECT_TRUE(first.dialogs.Texts().empty());
}

TEST(DataModuleTest, LongBaseNameIsCutOnceForTheDataFile) {
  ModuleRun run;
  EXPECT_EQ(run.Start({"ABCDEFGHIJKLMNOP", "1"}), 0);
  EXPECT_EQ(run.data.fs().List(""), std::vector<std::string>{"ABCDEFGHIJKLM.KIN"});
}

TEST(DataModuleTest, SecondInstanceEndsWith255WhileTheLocationsModuleMayRun) {
  ModuleRun run;
  // Both lock files live in the same directory and are told apart only by their names.
  platform::SingleInstanceLock other_module("Standort-Daten", run.locks.path());
  ASSERT_TRUE(*other_module.Acquire());
  EXPECT_EQ(run.Start({"DEMO", "12"}), 0) << "the locations module has a lock of its own";

  // Holding the children module's lock from the test turns the next start into a second instance.
  platform::SingleInstanceLock running("Kinder-Daten", run.locks.path());
  ASSERT_TRUE(*running.Acquire());
  run.dialogs.ClearShown();
  run.backend = ui::HeadlessBackend();
  EXPECT_EQ(run.Start({"DEMO", "12"}), 255);
  EXPECT_EQ(run.dialogs.Texts(), std::vector<std::string>{kModuleRunningText});
}

TEST(DataModuleTest, ParentThatIsNoNumberStopsTheStartWithoutAWindow) {
  ModuleRun run;
  EXPECT_EQ(run.Start({"DEMO", "12a"}), 1);
  EXPECT_EQ(run.dialogs.Texts(), std::vector<std::string>{"'12a' ist kein gültiger Integerwert"});
  EXPECT_TRUE(run.shown.empty());
  EXPECT_FALSE(run.data.Exists("DEMO.KIN"));
}

TEST(DataModuleTest, StartedWithoutEmployeeOpensTheListOptionsOverTheEditor) {
  ModuleRun run;
  run.data.Write("DEMO.KIN", "");
  // Personnel number 0 means no employee, so the list options window opens over the editor.
  EXPECT_EQ(run.Start({"DEMO", "0"}), 0);
  EXPECT_EQ(run.shown, (std::vector<std::string>{"PersForm", "DruOptForm"}));
}

// The start makes the children file only where a look found it missing:
// a look that fails is told with the file and the cause, and the module
// ends without touching the file.
TEST(DataModuleTest, AFailedLookForTheFileAtTheStartIsNamed) {
  // Both an I/O error and a refused access are tried: the file already exists, the look at it is
  // armed to fail once, and the message must name the read step, the file and the cause while the
  // file remains.
  for (const int err : {EIO, EACCES}) {
    ModuleRun run;
    run.data.Write("DEMO.KIN", "");
    testing_support::LookFailingFileSystem failing(run.data.path());
    failing.ArmLooks("DEMO.KIN", err, 1);
    run.fs = &failing;
    EXPECT_EQ(run.Start({"DEMO", "12"}), 1);
    EXPECT_EQ(run.dialogs.Texts(), std::vector<std::string>{platform::FileErrorText(
                                       platform::FileStep::kRead, "DEMO.KIN", err)});
    EXPECT_TRUE(run.data.Exists("DEMO.KIN"));
  }
}

}  // namespace
}  // namespace companions
