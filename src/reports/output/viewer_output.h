// The report viewer's two outputs with their dialogs and progress windows:
// printing on the program's printer and saving as a PDF file. Both act on
// the report the viewer holds.
#ifndef VODRIX_REPORTS_OUTPUT_VIEWER_OUTPUT_H_
#define VODRIX_REPORTS_OUTPUT_VIEWER_OUTPUT_H_

#include <string>

#include "reports/output/report_copies.h"
#include "reports/windows/report_viewer_host.h"

namespace reports {

inline constexpr char kLogoFile[] = "LOGO.bmp";
inline constexpr char kLogoMissingMessage[] =
    "HINWEIS: Datei LOGO.bmp existiert nicht! Bericht wird daher ohne Logo gedruckt.";

struct ViewerOutput {
  const ReportContent& report;
  int size;               // font size, 6 to 18
  std::string font_face;  // the list's font
  bool logo_checked;      // "Logo drucken"
};

// The print dialog (nothing happens unless it gives at least one copy),
// the logo, then the job with its progress window. A missing or unreadable
// logo is said and the report printed without it; a printer failure is
// shown. Nothing is printed for a report whose file did not exist. The
// data modules print one copy, with the footer below the text.
void PrintViewerReport(ReportViewerHost& host, const ViewerOutput& output);

// The PDF hint (payroll program, unless switched off), the file-name
// window, a confirmation before an existing PDF is replaced, then the file
// with its progress window; the finished file is opened.
void SaveViewerReportAsPdf(ReportViewerHost& host, const ViewerOutput& output);

}  // namespace reports

#endif  // VODRIX_REPORTS_OUTPUT_VIEWER_OUTPUT_H_
