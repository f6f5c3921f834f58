/*
 * Builds the payroll program lazily on the fixture's test services and offers helpers to show its
 * main window, run the whole start-up and find visible windows. services() picks the file system
 * and front end each time it is called. UseFileSystem and UseBackend therefore affect the program
 * only if they come before the first program() call. ShowMainWindow expects the test's dialogs to
 * be untouched and answers only the notices that the fixed date calls for.
 */
#include "testing/program_fixture.h"

#include <stdexcept>
#include <string>

#include "shell/main_window/hauptmenue.h"
#include "shell/main_window/hauptmenue_notices.h"
#include "shell/main_window/window_creation.h"
#include "shell/start/payroll_main.h"
#include "shell/start/program.h"
#include "store/data_folder/settings.h"

namespace testing_support {
ProgramFixture::ProgramFixture(const calc::TaxYear& year, platform::DateTime today)
    : year_(year), clock_(today) {}

ProgramFixture::~ProgramFixture() = default;

app::Services ProgramFixture::services() {
  ui::Backend& backend = other_backend_ != nullptr ? *other_backend_ : backend_;
  platform::FileSystem& fs = other_fs_ != nullptr ? *other_fs_ : dir_.fs();
  app::Services services{fs, dialogs_, clock_, launcher_, backend, printer_};
  services.clipboard = &clipboard_;
  services.program_folder = program_folder_;
  return services;
}

shell::Program& ProgramFixture::program() {
  if (program_) return *program_;
  program_ = std::make_unique<shell::Program>(year_, services());
  // The settings are loaded from the fixture's own data directory even when another file system
  // was given. A load failure ends the test with an exception that carries the load's message.
  auto start = store::LoadProgramSettings(dir_.fs(), store::FactoryPassword());
  if (!start) throw std::runtime_error(start.message());
  shell::ProgramState& state = program_->state();
  state.settings = start->settings;
  state.global_settings = start->global;
  state.employer_base_name = start->employer;
  state.program_version_text = year_.version_text;
  state.elda_format_variant = 8;
  shell::CreateWindowsBeforeSplash(*program_);
  shell::CreateWindowsAfterSplash(*program_);
  (void)program_->windows().PersForm.get();
  return *program_;
}

app::ProgramContext& ProgramFixture::context() { return program(); }

reports::ReportViewerHost& ProgramFixture::viewers() { return program(); }

shell::THauptmenue& ProgramFixture::ShowMainWindow() {
  shell::THauptmenue& main = *program().windows().Hauptmenue;
  // A leftover queued answer or a dialog already shown would mix with the notices' answers and
  // spoil the count checked after the showing.
  if (!dialogs_.AllAnswersUsed() || !dialogs_.shown().empty()) {
    throw std::logic_error("ShowMainWindow vor den Dialogen des Tests aufrufen");
  }
  // Remembered so the check after showing can tell whether the showing opened anything through the
  // launcher.
  const std::size_t opened = launcher_.calls().size();
  const shell::MonthNotices notices = shell::MonthNoticesFor(clock_.Now(), year_.year);
  std::size_t told = 0;
  // Queues one answer per notice due on this date and counts it; the showing must use up exactly
  // these answers and show no other dialog.
  if (notices.ask_update) {
    dialogs_.Queue("no");
    ++told;
  }
  if (notices.check_corrections) {
    dialogs_.Queue("ok");
    ++told;
  }
  main.Show();
  if (!dialogs_.AllAnswersUsed() || dialogs_.shown().size() != told ||
      launcher_.calls().size() != opened) {
    std::string said;
    for (const std::string& text : dialogs_.Texts()) said += " \"" + text + "\"";
    throw std::logic_error("Das Hauptfenster meldete beim Zeigen mehr als die Hinweise:" + said);
  }
  // The notices are forgotten so that the shown dialogs list then holds only what the test itself
  // causes.
  dialogs_.ClearShown();
  return main;
}

int ProgramFixture::RunStartUp() {
  return shell::PayrollProgramMain(year_, services(), lock_dir_.path());
}

ui::Form& ProgramFixture::FindShown(const char* name) {
  ui::Application* app = backend_.application();
  if (app == nullptr) throw std::logic_error("Kein Programm läuft");
  ui::Form* form = app->FindForm(name);
  // A form that exists but is hidden counts as not found.
  if (form == nullptr || !form->visible()) {
    throw std::logic_error(std::string("Fenster nicht sichtbar: ") + name);
  }
  return *form;
}

}  // namespace testing_support
