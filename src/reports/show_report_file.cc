/*
 * Opens the report viewer. It makes the text and HTML copies, plus a CSV copy for payroll reports
 * in Excel mode, lists the report's lines, and hands the new viewer to the host, which owns it.
 */
#include "reports/show_report_file.h"

#include <memory>

#include "reports/report_copies.h"

namespace reports {

TDruckShowForm* ShowReportFile(ReportViewerHost& host) {
  const ReportPath path = host.report_path();
  const bool excel_mode = path == ReportPath::kPayroll && host.excel_export();
  auto report = MakeReportCopies(host.fs(), excel_mode, path);
  // When a copy fails, its message is shown and no viewer opens.
  if (!report) {
    host.dialogs().Info(report.message());
    return nullptr;
  }
  // The list is built from the report bytes before the report is moved into the viewer below.
  std::vector<std::string> items = ListItems(report->bytes, path);
  TDruckShowForm& viewer =
      host.KeepReportViewer(std::make_unique<TDruckShowForm>(host, std::move(*report), excel_mode));
  viewer.ListBox1.SetItems(std::move(items));
  viewer.ListBox1.SetItemIndex(0);
  viewer.Show();
  return &viewer;
}

}  // namespace reports
