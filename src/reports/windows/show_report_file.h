// How every text report reaches the user: a report routine writes the
// report text file (ReportTextWriter, SaveReport), then ShowReportFile
// makes the copies for other programs and opens a new viewer holding the
// report. The dispatcher then sets the viewer's font size.
#ifndef VODRIX_REPORTS_WINDOWS_SHOW_REPORT_FILE_H_
#define VODRIX_REPORTS_WINDOWS_SHOW_REPORT_FILE_H_

#include "reports/windows/druck_show_form.h"
#include "reports/windows/report_viewer_host.h"

namespace reports {

// Copies the report text file into "TARV.TXT", "TARV.HTM" and, in Excel
// mode, "tarvello.csv", and shows a new viewer (without blocking) listing
// at most 10,000 lines, the first selected; on the data modules' path
// without the spreadsheet copy and with every line. When a copy is held
// by another program, says so and opens no viewer (returns null).
TDruckShowForm* ShowReportFile(ReportViewerHost& host);

}  // namespace reports

#endif  // VODRIX_REPORTS_WINDOWS_SHOW_REPORT_FILE_H_
