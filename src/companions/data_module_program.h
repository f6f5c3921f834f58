// One run of a data module: its services, what it was started with, its
// record file and its windows. The editor, the report options window, the
// report viewers and the calendars reach each other through it. It is the
// report viewers' host on the data modules' reduced report path; the
// module shares nothing else with the payroll program (no tax year, no
// settings file, no payroll windows).
#ifndef VODRIX_COMPANIONS_DATA_MODULE_PROGRAM_H_
#define VODRIX_COMPANIONS_DATA_MODULE_PROGRAM_H_

#include <memory>
#include <string>
#include <vector>

#include "app/services.h"
#include "companions/data_module.h"
#include "reports/windows/report_viewer_host.h"
#include "store/record_files/module_record_file.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/reporting_launcher.h"

namespace companions {

class TDruOptForm;

class DataModuleProgram : public reports::ReportViewerHost {
 public:
  DataModuleProgram(const DataModuleKind& kind, const app::Services& services,
                    DataModuleStart start);
  ~DataModuleProgram() override;
  DataModuleProgram(const DataModuleProgram&) = delete;
  DataModuleProgram& operator=(const DataModuleProgram&) = delete;

  const DataModuleKind& kind() const { return kind_; }
  const std::string& base() const { return start_.base; }  // EmployerBaseName
  std::int32_t parent() const { return start_.parent; }    // ParentPersonnelNumber
  store::ModuleRecordFile& records() { return records_; }
  const platform::Clock& clock() const { return services_.clock; }

  // The report options window, created with the program.
  TDruOptForm& options() { return *options_; }

  // Opens a file of the data directory by its full path with the
  // desktop's default action; the launcher shows a failure.
  void OpenDataFile(const std::string& name);
  // Opens the data directory itself.
  void OpenDataDirectory();

  // The report viewers' host.
  ui::Application& app() override { return app_; }
  platform::FileSystem& fs() const override { return services_.fs; }
  ui::Dialogs& dialogs() const override { return services_.dialogs; }
  // Shows what it cannot open or start.
  platform::ShellLauncher& launcher() const override { return launcher_; }
  ui::Printer& printer() const override { return services_.printer; }
  reports::ReportPath report_path() const override { return reports::ReportPath::kDataModule; }
  bool excel_export() const override { return false; }
  // On at start, as the settings' defaults have it; never saved.
  bool print_logo() const override { return print_logo_; }
  void set_print_logo(bool on) override { print_logo_ = on; }
  std::string& pdf_name() override { return pdf_name_; }
  void OpenCalendar() override;
  // The modules have no documents window (its button is hidden).
  void OpenDocuments() override {}
  void StartCalculator() override;
  reports::TDruckShowForm& KeepReportViewer(
      std::unique_ptr<reports::TDruckShowForm> viewer) override;

 private:
  const DataModuleKind& kind_;
  app::Services services_;
  mutable ui::ReportingShellLauncher launcher_{services_.launcher, services_.dialogs};
  DataModuleStart start_;
  ui::Application app_;
  store::ModuleRecordFile records_;
  bool print_logo_ = true;
  std::string pdf_name_;
  std::unique_ptr<TDruOptForm> options_;
  // Viewers and calendars, each kept until the program ends.
  std::vector<std::unique_ptr<ui::Form>> kept_;
};

}  // namespace companions

#endif  // VODRIX_COMPANIONS_DATA_MODULE_PROGRAM_H_
