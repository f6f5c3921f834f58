// The program's side of the employee window's links into the shell: each
// runs what the main window runs for the same request.
#include "reports/dispatch/report_entries.h"
#include "reports/windows/show_report_file.h"
#include "shell/employer/adresse_form.h"
#include "shell/main_window/hauptmenue_commands.h"
#include "shell/main_window/hauptmenue_links.h"
#include "shell/main_window/hilfe_form.h"
#include "shell/main_window/videos_form.h"
#include "shell/start/program.h"

namespace shell {

// Like each member below, this hands the request to the free function that serves it, passing the
// program itself, so this window and the main window share one path.
void Program::OpenReportEntry(app::ReportEntry entry) { reports::OpenReportEntry(*this, entry); }

void Program::RunMainCommand(MainCommand command) { shell::RunMainCommand(*this, command); }

void Program::EditEmployerData() { OpenAdresseForm(*this); }

// OpenHelpText takes the file to show from program state, so the name must be stored before it is
// called.
void Program::ShowHelpList(const std::string& file, const std::string& caption) {
  state_.help_text_file_name = file;
  OpenHelpText(*this, caption);
}

// The viewer is moved to 5, 5 only when OpenHelpText returns one; a null result leaves nothing to
// place.
void Program::ShowHelpListAtTopLeft(const std::string& file, const std::string& caption) {
  state_.help_text_file_name = file;
  if (THilfeForm* viewer = OpenHelpText(*this, caption)) {
    viewer->SetTop(5);
    viewer->SetLeft(5);
  }
}

void Program::OpenTrainingVideo(const std::string& file) { shell::OpenTrainingVideo(*this, file); }

void Program::OpenDocument(const std::string& name) { OpenDataDocument(*this, name); }

reports::TDruckShowForm* Program::ShowReportFile() { return reports::ShowReportFile(*this); }

}  // namespace shell
