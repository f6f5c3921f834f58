// What a report viewer needs of the running program: its services, the two
// program-wide flags it reads and sets, the windows of the shell and the
// calculator it opens, and a home for every viewer window (earlier viewers
// stay open). The program object implements it; tests implement it with
// recording parts.
#ifndef VODRIX_REPORTS_WINDOWS_REPORT_VIEWER_HOST_H_
#define VODRIX_REPORTS_WINDOWS_REPORT_VIEWER_HOST_H_

#include <memory>
#include <string>

#include "platform/files/file_system.h"
#include "platform/shell_launcher.h"
#include "reports/output/report_copies.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/printer.h"

namespace reports {

class TDruckShowForm;

class ReportViewerHost {
 public:
  virtual ~ReportViewerHost() = default;

  virtual ui::Application& app() = 0;
  virtual platform::FileSystem& fs() const = 0;
  virtual ui::Dialogs& dialogs() const = 0;
  // Shows what it cannot open or start (the user learns why nothing
  // happened).
  virtual platform::ShellLauncher& launcher() const = 0;
  virtual ui::Printer& printer() const = 0;
  // Whose report path the viewers serve; the data modules run a reduced
  // one (ReportPath).
  virtual ReportPath report_path() const { return ReportPath::kPayroll; }

  // ExcelExportFlag.
  virtual bool excel_export() const = 0;
  // PrintLogoFlag; the program saves it with its settings.
  virtual bool print_logo() const = 0;
  virtual void set_print_logo(bool on) = 0;
  // The name last entered in the PDF file-name window ("" at start).
  virtual std::string& pdf_name() = 0;

  // A new calendar window, shown without blocking.
  virtual void OpenCalendar() = 0;
  // A new documents window, shown modally.
  virtual void OpenDocuments() = 0;
  // Starts the desktop calculator the settings name; the launcher shows a
  // failure.
  virtual void StartCalculator() = 0;

  // Takes a new viewer; it becomes the program-wide DruckShowForm. Earlier
  // viewers stay alive.
  virtual TDruckShowForm& KeepReportViewer(std::unique_ptr<TDruckShowForm> viewer) = 0;
};

// Opens a file of the data directory with its default program, the name
// found without regard to case; the host's launcher shows a failure.
inline void OpenDataFile(ReportViewerHost& host, const std::string& name) {
  const std::string found = host.fs().Find(name).value_or(name);
  (void)host.launcher().Open((host.fs().Root() / found).string());
}

}  // namespace reports

#endif  // VODRIX_REPORTS_WINDOWS_REPORT_VIEWER_HOST_H_
