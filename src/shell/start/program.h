// The program-wide state of a payroll program run: the services that tests
// replace (files, dialogs, clock, shell, window system), the values every
// window shares, and every window instance. It is created once in the
// entry and passed by reference to every window: as itself to the shell's
// windows, as the program context and the hosts to the others.
#ifndef VODRIX_SHELL_START_PROGRAM_H_
#define VODRIX_SHELL_START_PROGRAM_H_

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/program_context.h"
#include "app/services.h"
#include "calc/tax_year.h"
#include "payroll/window/employee_window_host.h"
#include "reports/windows/report_viewer_host.h"
#include "ui/form.h"
#include "ui/reporting_launcher.h"

namespace shell {

// The shell's names of the program's parts.
using Services = app::Services;
using ProgramState = app::ProgramState;
using Windows = app::Windows;

class Program : public app::ProgramContext,
                public reports::ReportViewerHost,
                public payroll::EmployeeWindowHost {
 public:
  Program(const calc::TaxYear& tax_year, const Services& services);
  ~Program() override;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The program context.
  const calc::TaxYear& tax_year() const override { return tax_year_; }
  platform::FileSystem& fs() const override { return services_.fs; }
  ui::Dialogs& dialogs() const override { return services_.dialogs; }
  const platform::Clock& clock() const override { return services_.clock; }
  // The services' launcher; what cannot be opened is also shown.
  platform::ShellLauncher& launcher() const override { return launcher_; }
  ui::Printer& printer() const override { return services_.printer; }
  ui::Application& app() override { return app_; }
  ui::Clipboard& clipboard() const override;
  std::filesystem::path ProgramFolder() const override;
  ProgramState& state() override { return state_; }
  const ProgramState& state() const override { return state_; }
  Windows& windows() override { return windows_; }
  void OpenManual() override;
  void OpenCalendar() override;
  void OpenDocuments() override;
  void StartCalculator() override;
  void StartProgram(const std::string& name, const std::vector<std::string>& args) override;
  void OpenWebPage(const app::WebHost& host, const std::string& path) override;

  // What the report viewers need of the program besides the context.
  bool excel_export() const override { return state_.excel_export_flag; }
  bool print_logo() const override { return state_.settings.print_logo; }
  void set_print_logo(bool on) override { state_.settings.print_logo = on; }
  std::string& pdf_name() override { return state_.pdf_name; }
  reports::TDruckShowForm& KeepReportViewer(
      std::unique_ptr<reports::TDruckShowForm> viewer) override;

  // What the employee window reaches of the shell
  // (employee_window_links.cc).
  void OpenReportEntry(app::ReportEntry entry) override;
  void RunMainCommand(app::MainCommand command) override;
  void EditEmployerData() override;
  void ShowHelpList(const std::string& file, const std::string& caption) override;
  void ShowHelpListAtTopLeft(const std::string& file, const std::string& caption) override;
  void OpenTrainingVideo(const std::string& file) override;
  void OpenDocument(const std::string& name) override;
  reports::TDruckShowForm* ShowReportFile() override;

  // Takes a new window into the program's keeping and returns it; it lives
  // until the program ends. Windows are destroyed newest first.
  template <typename F>
  F& Adopt(std::unique_ptr<F> form) {
    F& ref = *form;
    owned_.push_back(std::move(form));
    return ref;
  }
  // Creates a window of type F for this program and keeps it.
  template <typename F>
  F& Create() {
    return Adopt(std::make_unique<F>(*this));
  }

  // The full path of the data directory, as the hidden data-folder window
  // supplies it.
  std::string DataDirectoryPath() const;

 private:
  const calc::TaxYear& tax_year_;
  Services services_;
  mutable ui::ReportingShellLauncher launcher_{services_.launcher, services_.dialogs};
  ui::Application app_;
  mutable ui::RecordingClipboard own_clipboard_;
  ProgramState state_;
  Windows windows_;
  std::vector<std::unique_ptr<ui::Form>> owned_;
};

}  // namespace shell

#endif  // VODRIX_SHELL_START_PROGRAM_H_
