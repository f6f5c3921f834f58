/*
 * Turns the written report text into copies and a viewer: the copies are made under a wait window,
 * and a failure is shown instead of a viewer.
 */
#include "reports/windows/show_report_file.h"

#include <memory>
#include <optional>

#include "reports/output/report_copies.h"
#include "ui/waiting.h"

namespace reports {

TDruckShowForm* ShowReportFile(ReportViewerHost& host) {
  const ReportPath path = host.report_path();
  // Excel mode applies only on the payroll path.
  const bool excel_mode = path == ReportPath::kPayroll && host.excel_export();
  std::optional<platform::Result<ReportContent>> report;
  ui::TextLines items;
  ui::RunWaiting(host.app(), kCopiesWaitText, [&](ui::WaitProgress& progress) {
    report.emplace(MakeReportCopies(host.fs(), excel_mode, path, &progress, &items));
  });
  // A failed copy returns before any viewer is made.
  if (!*report) {
    host.dialogs().Info(report->message());
    return nullptr;
  }
  TDruckShowForm& viewer = host.KeepReportViewer(
      std::make_unique<TDruckShowForm>(host, std::move(**report), excel_mode));
  viewer.ListBox1.SetLines(std::move(items));
  viewer.ListBox1.SetItemIndex(0);
  viewer.Show();
  return &viewer;
}

}  // namespace reports
