// uidrive [--program NAME] [--program-folder DIR] [--lenient] [--qt]
//         [--today YYYY-MM-DD] [--fail-removal FILE]... [ARGS...] SCRIPT
//
// Runs a program's start-up on the headless windows (with --qt: on the Qt
// renderer) with the current directory as data directory and carries out
// SCRIPT. See README.md.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "tools/uidrive/programs.h"
#include "tools/uidrive/recorders.h"
#include "tools/uidrive/script.h"
#include "ui/controls/dates.h"
#include "ui/form.h"
#include "ui/headless_backend.h"
#include "ui/qt/qt_front_end.h"
#include "ui/qt/qt_scripted_backend.h"

namespace {

struct Options {
  std::string program = "Vodrix2020";
  std::filesystem::path program_folder;  // empty: the driver's own folder
  bool lenient = false;
  bool qt = false;
  std::optional<ui::Date> today;
  std::set<std::string> failing_removals;  // files of the data directory
  std::vector<std::string> args;
  std::string script;
};

bool ParseOptions(int argc, char** argv, Options* o) {
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--program" && i + 1 < argc) {
      o->program = argv[++i];
    } else if (a == "--program-folder" && i + 1 < argc) {
      o->program_folder = std::filesystem::absolute(argv[++i]);
    } else if (a == "--lenient") {
      o->lenient = true;
    } else if (a == "--qt") {
      o->qt = true;
    } else if (a == "--today" && i + 1 < argc) {
      ui::Date d;
      if (!ui::ParseDate(argv[++i], &d)) return false;
      o->today = d;
    } else if (a == "--fail-removal" && i + 1 < argc) {
      o->failing_removals.insert(argv[++i]);
    } else {
      rest.push_back(a);
    }
  }
  if (rest.empty()) return false;
  o->script = rest.back();
  rest.pop_back();
  o->args = rest;
  return true;
}

// Tells which windows the program shows.
template <typename Base>
class Tracing : public Base {
 public:
  void FormShown(ui::Form& form, bool modal) override {
    Base::FormShown(form, modal);
    std::cout << "Fenster: " << form.name() << (modal ? " (modal)" : "") << "\n";
  }
};

// The data directory on a disk that refuses to remove the files named,
// every time, with a read or write error, as a failing disk does.
class RemovalFailingFileSystem : public platform::LocalFileSystem {
 public:
  RemovalFailingFileSystem(std::filesystem::path root, std::set<std::string> failing)
      : LocalFileSystem(std::move(root)), failing_(std::move(failing)) {}

 protected:
  int RemoveStep(int folder, const std::string& name) override {
    if (failing_.count(name) > 0) {
      errno = EIO;
      return -1;
    }
    return LocalFileSystem::RemoveStep(folder, name);
  }

 private:
  std::set<std::string> failing_;
};

int Usage() {
  std::cerr << "Aufruf: uidrive [--program NAME] [--program-folder ORDNER] [--lenient] [--qt] "
               "[--today JJJJ-MM-TT] [--fail-removal DATEI]... [ARGUMENTE...] SKRIPT\n"
               "Programme: "
            << uidrive::ProgramNames() << "\n";
  return 2;
}

// Runs the program on `backend` with the script's steps as the user's input.
template <typename B>
int Drive(const Options& o, uidrive::ProgramEntry entry, B& backend,
          std::vector<uidrive::Step> steps) {
  RemovalFailingFileSystem fs(std::filesystem::current_path(), o.failing_removals);
  ui::ScriptedDialogs dialogs(o.lenient);
  platform::SystemClock system_clock;
  std::optional<platform::FixedClock> fixed_clock;
  if (o.today)
    fixed_clock.emplace(platform::DateTime{o.today->year, o.today->month, o.today->day, 9});
  const platform::Clock& clock = fixed_clock ? static_cast<const platform::Clock&>(*fixed_clock)
                                             : static_cast<const platform::Clock&>(system_clock);
  uidrive::PrintingShellLauncher launcher(std::cout);
  uidrive::PrintingPrinter printer(std::cout);
  uidrive::Driver driver(std::move(steps), dialogs, std::cout);
  if constexpr (std::is_base_of_v<ui::qt::QtBackend, B>) {
    driver.SetSnapper([&backend](ui::Form& form, const std::string& file) {
      if (!ui::qt::SaveWindowPicture(backend, form, file)) {
        throw uidrive::StepFailed("Bild nicht gespeichert: " + file);
      }
    });
  }

  dialogs.SetObserver([&](const ui::ScriptedDialogs::Shown& shown) {
    std::cout << "Dialog: " << shown.text << "\n";
  });
  dialogs.SetAnswerSource([&] { driver.RunDialogSteps(); });
  backend.SetInput([&] { return driver.RunNextStep(*backend.application()); });
  backend.SetInputEnd([&](ui::Application& app) { driver.CloseTopWindow(app); });

  int code = 0;
  try {
    shell::Services services{fs, dialogs, clock, launcher, backend, printer};
    services.program_folder = o.program_folder;
    code = entry(services, o.args);
    driver.FinishAfterProgramEnd();
  } catch (const std::exception& e) {
    std::cout << "FEHLER: " << e.what() << "\n";
    return 1;
  }
  for (const auto& shown : dialogs.shown()) {
    if (!shown.answered) std::cout << "Ohne Antwort (Standardknopf): " << shown.text << "\n";
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // Every line out at once, so a run that crashes still shows how far it got.
  std::cout << std::unitbuf;
  Options o;
  if (!ParseOptions(argc, argv, &o)) return Usage();
  const uidrive::ProgramEntry entry = uidrive::FindProgram(o.program);
  if (entry == nullptr) return Usage();
  std::ifstream file(o.script, std::ios::binary);
  if (!file) {
    std::cerr << "Skript nicht lesbar: " << o.script << "\n";
    return 2;
  }
  std::stringstream text;
  text << file.rdbuf();

  std::vector<uidrive::Step> steps;
  try {
    steps = uidrive::ParseScript(text.str());
  } catch (const uidrive::StepFailed& e) {
    std::cout << "FEHLER: " << e.what() << "\n";
    return 1;
  }
  if (!o.qt) {
    Tracing<ui::HeadlessBackend> backend;
    return Drive(o, entry, backend, std::move(steps));
  }
  // The real renderer, offscreen unless a platform was chosen, on a screen
  // of the main window's designed size: maximised, it keeps the size the
  // scripts were written for.
  ui::qt::OffscreenScreen screen(1024, 700);
  ui::qt::QtApplicationScope qt(argc, argv);
  Tracing<ui::qt::QtScriptedBackend> backend;
  return Drive(o, entry, backend, std::move(steps));
}
