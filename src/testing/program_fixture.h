// A payroll program for window tests: a temporary data directory, scripted
// dialogs, a fixed clock, a recording shell launcher and printer, and the
// headless front end whose user steps the test queues.
#ifndef VODRIX_TESTING_PROGRAM_FIXTURE_H_
#define VODRIX_TESTING_PROGRAM_FIXTURE_H_

#include <filesystem>
#include <memory>

#include "app/program_context.h"
#include "app/services.h"
#include "calc/tax_year.h"
#include "platform/clock.h"
#include "platform/shell_launcher.h"
#include "reports/windows/report_viewer_host.h"
#include "testing/temp_data_dir.h"
#include "ui/clipboard.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/headless_backend.h"
#include "ui/printer.h"

namespace shell {
class Program;
class THauptmenue;
}  // namespace shell

namespace testing_support {

class ProgramFixture {
 public:
  // Today is 15 March 2020, 10:00, unless given.
  explicit ProgramFixture(const calc::TaxYear& year = calc::TaxYear2020(),
                          platform::DateTime today = {2020, 3, 15, 10, 0, 0, 0, 0});
  ~ProgramFixture();

  TempDataDir& dir() { return dir_; }
  ui::ScriptedDialogs& dialogs() { return dialogs_; }
  // Answers every question that no answer is queued for with "Ja": a run
  // that overwrites a month or deletes goes through whatever it asks.
  void AnswerEveryQuestionYes() {
    dialogs_.SetAnswerSource([this] { dialogs_.Queue("yes"); });
  }
  ui::HeadlessBackend& backend() { return backend_; }
  platform::FixedClock& clock() { return clock_; }
  platform::RecordingShellLauncher& launcher() { return launcher_; }
  ui::RecordingPrinter& printer() { return printer_; }
  ui::RecordingClipboard& clipboard() { return clipboard_; }
  // The folder of the companion programs and videos; the test executable's
  // folder unless set before the program is made.
  void SetProgramFolder(std::filesystem::path folder) { program_folder_ = std::move(folder); }
  app::Services services();
  // Renders the windows through another front end (a renderer's test);
  // call before program().
  void UseBackend(ui::Backend* backend) { other_backend_ = backend; }
  // Gives the program another view of the data directory (one that is
  // slow or fails on purpose); call before program().
  void UseFileSystem(platform::FileSystem* fs) { other_fs_ = fs; }
  // Where the start-up keeps its single-instance lock.
  const std::filesystem::path& lock_dir() const { return lock_dir_.path(); }

  // A program on these services with the settings loaded (creating the
  // settings files and "DEMO" without showing their messages) and every
  // window of the start created, the employee window too (which a real
  // start builds only when it is first opened); made on the first call.
  // Tests of the shell include "shell/program.h" to use it.
  shell::Program& program();
  // The same program as the windows below the shell see it, and as the
  // report viewers see it.
  app::ProgramContext& context();
  reports::ReportViewerHost& viewers();

  // Shows the main window as the user meets it after a start that had
  // nothing to tell: the day's notices are answered ("Nein" to the update
  // question, "OK" to the reminder) and forgotten, so that the dialogs
  // seen afterwards are the test's own; its menu items and buttons can
  // then be reached by the user steps. Call it before the test's own
  // dialogs and before putting anything in the employer's protocol (the
  // first showing purges it); throws std::logic_error when the showing
  // said or opened anything else.
  shell::THauptmenue& ShowMainWindow();

  // Runs the whole start-up on these services; returns the exit code.
  int RunStartUp();

  // The newest visible form of that name, as the user would find it;
  // fails the test when there is none.
  template <typename F>
  F& Window(const char* name) {
    return dynamic_cast<F&>(FindShown(name));
  }

 private:
  ui::Form& FindShown(const char* name);

  const calc::TaxYear& year_;
  TempDataDir dir_;
  TempDataDir lock_dir_;
  ui::ScriptedDialogs dialogs_;
  ui::Backend* other_backend_ = nullptr;
  platform::FileSystem* other_fs_ = nullptr;
  ui::HeadlessBackend backend_;
  platform::FixedClock clock_;
  platform::RecordingShellLauncher launcher_;
  ui::RecordingPrinter printer_;
  ui::RecordingClipboard clipboard_;
  std::filesystem::path program_folder_;
  std::unique_ptr<shell::Program> program_;
};

}  // namespace testing_support

#endif  // VODRIX_TESTING_PROGRAM_FIXTURE_H_
