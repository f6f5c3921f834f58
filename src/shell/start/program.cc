/*
 * Implements Program, the single object through which every window reaches the services and the
 * shared state. The clipboard and the program folder come from the services, falling back to an
 * own recording clipboard and the executable's directory when the services leave them unset.
 * Windows opened here are adopted into owned_, with their pointers kept in windows_, and they live
 * until the program ends. Program launches are passed on to the helpers of program_starts.
 */
#include "shell/start/program.h"

#include "app/web_addresses.h"
#include "platform/files/executable_path.h"
#include "reports/windows/druck_show_form.h"
#include "reports/windows/kalender_form.h"
#include "shell/employer/buchg_beleg_form.h"
#include "shell/employer/daten_form.h"
#include "shell/main_window/hauptmenue_links.h"
#include "shell/start/program_starts.h"

namespace shell {

Program::Program(const calc::TaxYear& tax_year, const Services& services)
    : tax_year_(tax_year), services_(services), app_(services.backend) {}

// Pops newest first, as Adopt promises, which the vector's own destructor does not guarantee.
Program::~Program() {
  while (!owned_.empty()) owned_.pop_back();
}

ui::Clipboard& Program::clipboard() const {
  if (services_.clipboard != nullptr) return *services_.clipboard;
  return own_clipboard_;
}

std::filesystem::path Program::ProgramFolder() const {
  if (services_.program_folder.empty()) return platform::ExecutableDirectory();
  return services_.program_folder;
}

std::string Program::DataDirectoryPath() const {
  // While the data-folder window exists, the directory chosen in its list wins over the file
  // system's root.
  if (windows_.DatenForm != nullptr) return windows_.DatenForm->DirectoryListBox1.Directory();
  return fs().Root().string();
}

void Program::OpenManual() { shell::OpenManual(*this); }

void Program::OpenCalendar() {
  // Each call builds a new calendar. windows_ points to the newest one, and older ones stay owned
  // until the end.
  auto& calendar = Adopt(std::make_unique<reports::TKalenderForm>(app_, clock()));
  windows_.KalenderForm = &calendar;
  calendar.Show();
}

void Program::StartCalculator() { shell::StartProgram(*this, CalculatorProgram(), {}); }

void Program::OpenDocuments() { OpenDocumentsWindow(*this); }

void Program::StartProgram(const std::string& name, const std::vector<std::string>& args) {
  shell::StartProgram(*this, name, args);
}

void Program::OpenWebPage(const app::WebHost& host, const std::string& path) {
  shell::OpenWebPage(*this, app::HttpsAddress(host, path));
}

reports::TDruckShowForm& Program::KeepReportViewer(
    std::unique_ptr<reports::TDruckShowForm> viewer) {
  // The viewer is owned until the program ends, and windows_.DruckShowForm names the most recent
  // one.
  reports::TDruckShowForm& kept = Adopt(std::move(viewer));
  windows_.DruckShowForm = &kept;
  return kept;
}

}  // namespace shell
