#include "shell/start/payroll_main.h"

#include <clocale>
#include <future>
#include <optional>

#include "platform/files/single_instance.h"
#include "platform/password_hash.h"
#include "shell/employer/data_release.h"
#include "shell/main_window/hauptmenue.h"
#include "shell/main_window/warten_form.h"
#include "shell/main_window/window_creation.h"
#include "shell/start/login.h"
#include "shell/start/start_settings.h"
#include "store/data_folder/settings.h"
#include "store/data_folder/switch_file.h"

namespace shell {
namespace {

// Numbers and dates are written by our own formats (platform/formats.h);
// the C library must not turn a decimal point into the user's separator.
void FixProcessFormats() {
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_MONETARY, "C");
  std::setlocale(LC_TIME, "C");
}

void ShowSplash(Program& program) {
  TWartenForm& splash = *program.windows().WartenForm;
  splash.Show();
  splash.Image1.Repaint();
  splash.Image2.Repaint();
  splash.Timer1.SetEnabled(true);
}

}  // namespace

std::string AlreadyRunningMessage(const calc::TaxYear& year) {
  return "Die Lohnverrechnung " + std::to_string(year.year) +
         " läuft bereits und kann nicht gleichzeitig zwei mal gestartet werden!";
}

int PayrollProgramMain(const calc::TaxYear& year, const Services& services,
                       const std::filesystem::path& lock_directory) {
  FixProcessFormats();
  // The login compares the stored password with a slow derivation of the
  // factory password by the system's crypto library, whose loading is a
  // good part of it; and no thread starts while a library loads. So the
  // check's thread starts first, loads the library and waits for the
  // settings.
  std::future<platform::Result<bool>> factory_check;
  // Made after the check, it goes first on an early return, which ends the
  // check's wait for it.
  std::promise<store::ProgramSettings> check_settings;
  factory_check =
      std::async(std::launch::async | std::launch::deferred,
                 [settings = check_settings.get_future(),
                  factory = store::FactoryPassword()]() mutable -> platform::Result<bool> {
                   if (auto ready = platform::PasswordHashingReady(); !ready) return ready;
                   return store::PasswordIsFactoryDefault(settings.get(), factory);
                 });
  std::optional<platform::SingleInstanceLock> lock;
  if (!store::SwitchOn(services.fs, store::kSwitchMultiStart)) {
    lock.emplace(year.ProgramTitle(), lock_directory);
    const auto held = lock->Acquire();
    if (!held) {
      services.dialogs.Error(held.message());
      return 1;
    }
    if (!*held) {
      services.dialogs.Info(AlreadyRunningMessage(year));
      return 255;
    }
  }
  // Temporaries of rewrites that a killed program left behind.
  RemoveTemporariesOfEndedPrograms(services.fs);
  Program program(year, services);
  auto start = LoadSettingsAtStart(services.fs, services.dialogs);
  if (!start) {
    services.dialogs.Error(start.message());
    return 1;
  }
  ProgramState& state = program.state();
  state.settings = std::move(start->settings);
  state.global_settings = std::move(start->global);
  state.employer_base_name = start->employer;
  // As the temporaries: a deletion decided before its program ended would
  // stand half on disk until the next writer or release. What stays is
  // told, so that a failing disk does not go unnoticed.
  std::vector<std::string> left;
  if (auto unsettled = SettleChangesOfEndedPrograms(services.fs, state.employer_base_name, &left)) {
    services.dialogs.Error(*unsettled);
  }
  for (const std::string& text : left) services.dialogs.Info(text);
  // The derivation runs while the windows are built.
  check_settings.set_value(state.settings);

  program.app().SetTitle(year.ProgramTitle());
  CreateWindowsBeforeSplash(program);
  state.program_version_text = year.version_text;
  state.elda_format_variant = 8;
  ShowSplash(program);
  CreateWindowsAfterSplash(program);

  // The main window's controls are built while the derivation runs.
  program.app().backend().PrepareForm(*program.windows().Hauptmenue);
  const platform::Result<bool> factory_default = factory_check.get();
  if (!factory_default) {
    services.dialogs.Error(factory_default.message());
    return 1;
  }
  if (CheckPassword(program, *factory_default)) {
    THauptmenue& main = *program.windows().Hauptmenue;
    main.EldaModulLabel.SetCaption("Version " + state.program_version_text);
    state.last_payroll_month = 0;
    program.app().Run(main);
  }
  return 0;
}

}  // namespace shell
