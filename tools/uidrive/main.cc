// uidrive [--program NAME] [--program-folder DIR] [--lenient] [--qt]
//         [--today YYYY-MM-DD] [--fail-removal FILE]... [--fail-look FILE[:N]]
//         [--fail-read FILE[:N]] [--look-error EIO|EACCES] [ARGS...] SCRIPT
//
// Runs a program's start-up on the headless windows (with --qt: on the Qt
// renderer) with the current directory as data directory and carries out
// SCRIPT. See README.md.
#include <sys/stat.h>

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
#include "testing/failing_file_system.h"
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
  std::string failing_look;                // a file of the data directory
  int failing_look_at = 1;                 // which look at it fails
  std::string failing_read;                // a file of the data directory
  int failing_read_at = 1;                 // which read of it fails
  int look_error = EIO;                    // the failing look's and read's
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
    } else if (a == "--fail-look" && i + 1 < argc) {
      if (!uidrive::ParseFileStep(argv[++i], &o->failing_look, &o->failing_look_at)) return false;
    } else if (a == "--fail-read" && i + 1 < argc) {
      if (!uidrive::ParseFileStep(argv[++i], &o->failing_read, &o->failing_read_at)) return false;
    } else if (a == "--look-error" && i + 1 < argc) {
      const std::string err = argv[++i];
      if (err != "EIO" && err != "EACCES") return false;
      o->look_error = err == "EIO" ? EIO : EACCES;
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

// The data directory on a failing disk: it refuses to remove the files
// named, every time, with a read or write error, and fails one look at a
// file (whether it is there, or is still the file held open) and one read
// of a file's bytes once, as a disk or a share does that stumbles. A
// script's "fail" step arms one more failure of any look, opening or read
// of a file or its journal (testing_support::FileFailingFileSystem).
class FailingDiskFileSystem : public testing_support::LookFailingFileSystem {
 public:
  FailingDiskFileSystem(std::filesystem::path root, const Options& o)
      : LookFailingFileSystem(std::move(root)),
        failing_removals_(o.failing_removals),
        failing_look_(o.failing_look),
        failing_look_at_(o.failing_look_at),
        failing_read_(o.failing_read),
        failing_read_at_(o.failing_read_at),
        look_error_(o.look_error) {}

  // A failed look is no missing file on a real disk either (Exists of
  // LookFailingFileSystem).
  platform::Result<bool> LookForFile(const std::string& name) const override {
    if (LookFails(name)) {
      return platform::Status::Error(
          platform::FileErrorText(platform::FileStep::kRead, name, look_error_));
    }
    return LookFailingFileSystem::LookForFile(name);
  }
  platform::Result<std::string> Read(const std::string& name) const override {
    if (!failing_read_.empty() && name == failing_read_ && ++reads_ == failing_read_at_) {
      return platform::Status::Error(
          platform::FileErrorText(platform::FileStep::kRead, name, look_error_));
    }
    return LookFailingFileSystem::Read(name);
  }

 protected:
  int RemoveStep(int folder, const std::string& name) override {
    if (failing_removals_.count(name) > 0) {
      errno = EIO;
      return -1;
    }
    return LookFailingFileSystem::RemoveStep(folder, name);
  }
  int LookStep(int folder, const std::string& name, struct ::stat& st) const override {
    if (LookFails(name)) {
      errno = look_error_;
      return -1;
    }
    return LookFailingFileSystem::LookStep(folder, name, st);
  }

 private:
  // Counts a look at `name`; true for the one to fail.
  bool LookFails(const std::string& name) const {
    return !failing_look_.empty() && name == failing_look_ && ++looks_ == failing_look_at_;
  }

  std::set<std::string> failing_removals_;
  std::string failing_look_;
  int failing_look_at_;
  std::string failing_read_;
  int failing_read_at_;
  int look_error_;
  mutable int looks_ = 0;
  mutable int reads_ = 0;
};

int Usage() {
  std::cerr << "Aufruf: uidrive [--program NAME] [--program-folder ORDNER] [--lenient] [--qt] "
               "[--today JJJJ-MM-TT] [--fail-removal DATEI]... [--fail-look DATEI[:N]] "
               "[--fail-read DATEI[:N]] [--look-error EIO|EACCES] [ARGUMENTE...] SKRIPT\n"
               "Programme: "
            << uidrive::ProgramNames() << "\n";
  return 2;
}

// Runs the program on `backend` with the script's steps as the user's input.
template <typename B>
int Drive(const Options& o, uidrive::ProgramEntry entry, B& backend,
          std::vector<uidrive::Step> steps) {
  FailingDiskFileSystem fs(std::filesystem::current_path(), o);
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
  driver.SetFailer([&fs](const std::string& file, int at, int err) { fs.ArmReads(file, err, at); });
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
