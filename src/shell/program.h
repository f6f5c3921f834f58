// The program-wide state of a payroll program run: the services that tests
// replace (files, dialogs, clock, shell, window system), the values every
// window shares, and every window instance. It is created once
// in the entry and passed by reference to every window.
#ifndef VODRIX_SHELL_PROGRAM_H_
#define VODRIX_SHELL_PROGRAM_H_

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "payroll/calc/tax_year.h"
#include "payroll/employee_window_host.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/shell_launcher.h"
#include "reports/report_viewer_host.h"
#include "store/employer_strings.h"
#include "store/field_format.h"
#include "store/settings.h"
#include "ui/application.h"
#include "ui/clipboard.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/printer.h"

namespace shell {
class THauptmenue;
class TWartenForm;
class TKalenderForm;
class TDatenForm;
class TDGAdatenForm;
class TBuchgBelegForm;
class TPasswordDlg;
class TVideosForm;
class TStartAssistentForm;
class TDatOpenForm;
class TAdresseForm;
class TEditElUeForm;
class THilfeForm;
}  // namespace shell

namespace reports {
class TDZForm;
class TPDFSpeichernUnterForm;
class TPDFvorbereitenForm;
class TsendenAnDruckerForm;
class TDruckansichtL16_2007Form;
class TRueckVerrAV56Form;
class TPDFAuswahlForm;
class TDruckShowForm;
class TDruOptForm;
}  // namespace reports

namespace payroll {
class TUrlaubsAbfindungForm;
class TTagesLohnsteuerForm;
class TPersFormLohnarten;
class TTeilGehaltForm;
class TSonderzahlungForm;
class TPersForm;
}  // namespace payroll

namespace shell {

// The interfaces a run uses; tests pass recording or scripted ones.
struct Services {
  platform::FileSystem& fs;  // the data directory
  ui::Dialogs& dialogs;
  const platform::Clock& clock;
  platform::ShellLauncher& launcher;
  ui::Backend& backend;
  ui::Printer& printer;
  // The desktop's clipboard; null keeps copied texts in the program.
  ui::Clipboard* clipboard = nullptr;
  // The folder where the companion and sibling programs and the training
  // videos lie; empty means the folder of the running executable.
  std::filesystem::path program_folder;
};

// The values the windows share for the whole run. Plain values; each window
// reads and writes them through Program::state().
struct ProgramState {
  std::string employer_base_name;           // EmployerBaseName
  store::ProgramSettings settings;          // "Dezuvir.LOA" as in memory
  store::RecordBytes global_settings;       // "GLOB.DAT" as read
  store::SessionDate session_date;          // ProgramStartDate / SessionDateStamp
  int last_payroll_month = 0;               // LastPayrollMonth
  bool excel_export_flag = false;           // ExcelExportFlag
  std::string help_text_file_name;          // HelpTextFileName
  std::string program_version_text;         // ProgramVersionText
  int elda_format_variant = 0;              // EldaFormatVariant
  std::string pdf_name;                     // last name of the PDF file-name window
  store::EmployerStrings employer_strings;  // EmployerStrings of the employer
  // The login window's hand-over of the typed password; emptied as soon
  // as the login has checked it.
  std::string entered_password;
  int wizard_step = 1;  // WizardStep: the start wizard's topic shown last
};

// The current instance of every window, under the windows' own names. Windows
// created anew at each opening replace their entry; earlier instances stay
// alive (owned by Program) until the program ends.
struct Windows {
  THauptmenue* Hauptmenue = nullptr;
  TWartenForm* WartenForm = nullptr;
  TKalenderForm* KalenderForm = nullptr;
  TDatenForm* DatenForm = nullptr;
  reports::TDZForm* DZForm = nullptr;
  TDGAdatenForm* DGAdatenForm = nullptr;
  payroll::TUrlaubsAbfindungForm* UrlaubsAbfindungForm = nullptr;
  payroll::TTagesLohnsteuerForm* TagesLohnsteuerForm = nullptr;
  TBuchgBelegForm* BuchgBelegForm = nullptr;
  reports::TPDFSpeichernUnterForm* PDFSpeichernUnterForm = nullptr;
  reports::TPDFvorbereitenForm* PDFvorbereitenForm = nullptr;
  reports::TsendenAnDruckerForm* sendenAnDruckerForm = nullptr;
  payroll::TPersFormLohnarten* PersFormLohnarten = nullptr;
  TPasswordDlg* PasswordDlg = nullptr;
  reports::TDruckansichtL16_2007Form* DruckansichtL16_2007Form = nullptr;
  reports::TRueckVerrAV56Form* RueckVerrAV56Form = nullptr;
  payroll::TTeilGehaltForm* TeilGehaltForm = nullptr;
  payroll::TSonderzahlungForm* SonderzahlungForm = nullptr;
  reports::TPDFAuswahlForm* PDFAuswahlForm = nullptr;
  TVideosForm* VideosForm = nullptr;
  TStartAssistentForm* StartAssistentForm = nullptr;
  reports::TDruckShowForm* DruckShowForm = nullptr;
  reports::TDruOptForm* DruOptForm = nullptr;
  payroll::TPersForm* PersForm = nullptr;
  TDatOpenForm* DatOpenForm = nullptr;
  TAdresseForm* AdresseForm = nullptr;
  TEditElUeForm* EditElUeForm = nullptr;
  THilfeForm* HilfeForm = nullptr;
};

class Program : public reports::ReportViewerHost, public payroll::EmployeeWindowHost {
 public:
  Program(const calc::TaxYear& tax_year, const Services& services);
  ~Program() override;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  const calc::TaxYear& tax_year() const { return tax_year_; }
  platform::FileSystem& fs() const override { return services_.fs; }
  ui::Dialogs& dialogs() const override { return services_.dialogs; }
  const platform::Clock& clock() const { return services_.clock; }
  platform::ShellLauncher& launcher() const override { return services_.launcher; }
  ui::Printer& printer() const override { return services_.printer; }
  ui::Application& app() override { return app_; }
  ui::Clipboard& clipboard() const;
  // The folder of the program's executable (Services::program_folder).
  std::filesystem::path ProgramFolder() const;

  ProgramState& state() { return state_; }
  const ProgramState& state() const { return state_; }
  Windows& windows() { return windows_; }

  // What the report viewers need of the program.
  bool excel_export() const override { return state_.excel_export_flag; }
  bool print_logo() const override { return state_.settings.print_logo; }
  void set_print_logo(bool on) override { state_.settings.print_logo = on; }
  std::string& pdf_name() override { return state_.pdf_name; }
  void OpenCalendar() override;
  void OpenDocuments() override;
  void StartCalculator() override;
  reports::TDruckShowForm& KeepReportViewer(
      std::unique_ptr<reports::TDruckShowForm> viewer) override;

  // What the employee window reaches of the shell
  // (employee_window_links.cc).
  void OpenReportEntry(ReportEntry entry) override;
  void RunMainCommand(MainCommand command) override;
  void EditEmployerData() override;
  void ShowHelpList(const std::string& file, const std::string& caption) override;
  void ShowHelpListAtTopLeft(const std::string& file, const std::string& caption) override;
  void StartProgram(const std::string& name, const std::vector<std::string>& args) override;
  void OpenTrainingVideo(const std::string& file) override;
  void OpenDocument(const std::string& name) override;
  void OpenWebPage(const WebHost& host, const std::string& path) override;
  void PutOnClipboard(const std::string& text) override;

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
  ui::Application app_;
  mutable ui::RecordingClipboard own_clipboard_;
  ProgramState state_;
  Windows windows_;
  std::vector<std::unique_ptr<ui::Form>> owned_;
};

}  // namespace shell

#endif  // VODRIX_SHELL_PROGRAM_H_
