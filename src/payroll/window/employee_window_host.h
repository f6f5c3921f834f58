// What the employee window reaches of the main program beyond the program
// context: the main window's report entries and commands, the employer
// and help windows, the training videos and the shipped documents. The
// program object implements it, so the window calls into the shell only
// through this interface.
#ifndef VODRIX_PAYROLL_WINDOW_EMPLOYEE_WINDOW_HOST_H_
#define VODRIX_PAYROLL_WINDOW_EMPLOYEE_WINDOW_HOST_H_

#include <string>

#include "app/commands.h"

namespace reports {
class TDruckShowForm;
}  // namespace reports

namespace payroll {

class EmployeeWindowHost {
 public:
  virtual ~EmployeeWindowHost() = default;

  // Runs a report entry of the main window exactly as its menu item does:
  // the options window is prepared for the report and shown without
  // blocking.
  virtual void OpenReportEntry(app::ReportEntry entry) = 0;
  // Runs a command of the main window for the current employer.
  virtual void RunMainCommand(app::MainCommand command) = 0;
  // A new employer master-data window for the current employer, shown
  // modally; no protocol entry.
  virtual void EditEmployerData() = 0;
  // A new text viewer of `file` (a name in the data directory) with this
  // caption, shown without blocking; a file that cannot be read shows its
  // error and no window.
  virtual void ShowHelpList(const std::string& file, const std::string& caption) = 0;
  // The same, with the viewer placed at 5, 5 from the top left of the
  // screen.
  virtual void ShowHelpListAtTopLeft(const std::string& file, const std::string& caption) = 0;
  // Starts a training video of "S-Videos" in the program's own folder.
  virtual void OpenTrainingVideo(const std::string& file) = 0;
  // Copies the report text file and shows it in a new report viewer
  // (reports::ShowReportFile); null when no viewer opened.
  virtual reports::TDruckShowForm* ShowReportFile() = 0;
  // Opens a document of the data directory ("HTML\Beitragsgruppen.pdf":
  // "\" separates folders) with its default program.
  virtual void OpenDocument(const std::string& name) = 0;
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_WINDOW_EMPLOYEE_WINDOW_HOST_H_
