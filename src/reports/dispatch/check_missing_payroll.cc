/*
 * Finds employees without a payroll record in a period, writes them as a list into the report text
 * file, and turns the outcome into dialogs. CheckMissingPayroll reads the employer files, runs
 * FindMissingPayrolls and MissingPayrollListLine, and builds the question with
 * MissingPayrollQuestion. PresentMissingPayroll takes that result and decides on messages, the
 * question, the viewer and whether the report may follow. The period text is made once and shared
 * by the list heading and the question.
 */
#include "reports/dispatch/check_missing_payroll.h"

#include <utility>

#include "reports/output/report_text_writer.h"
#include "reports/windows/druck_show_form.h"

namespace reports {

const char kAllPayrollsPresentText[] =
    "Im ausgewählten Zeitraum wurden für alle Dienstnehmer Abrechnungen erfasst.";
const char kCloseListText[] = "    Liste schließen und weiter zum Bericht ...   ";

namespace {

using store::StoreStatus;

constexpr int kListFontSize = 10;
constexpr int kNameWidth = 30;

void WriteListHead(ReportTextWriter& out, const std::string& period) {
  out.Line("Für folgende nicht abgemeldete Dienstnehmer wurde im Zeitraum " + period +
           " keine Abrechnung erfasst!");
  out.Line();
  out.Line("Personal-Nr. Name                           Ein-/Austrittsdatum");
  out.Line(std::string(94, '-'));
}

}  // namespace

std::string MissingPayrollPeriodText(int from_month, int to_month, int year) {
  std::string months = std::to_string(from_month);
  // Months 4 to 6 of 2021 give "4-6/2021"; equal months give a single month, as in "3/2020".
  if (from_month != to_month) months += "-" + std::to_string(to_month);
  return months + "/" + std::to_string(year);
}

std::string MissingPayrollQuestion(MissingPayrollMode mode,
                                   const std::vector<MissingEmployee>& missing,
                                   const std::string& period) {
  std::string text = mode == MissingPayrollMode::kBeforeReport
                         ? "HINWEIS: Für die Dienstnehmer mit Personal Nr.: "
                         : "Für die Dienstnehmer mit Personal Nr.: ";
  // Each number is followed by ", " and the tail starts with a blank. So numbers 3 and 7 give "3,
  // 7,  wurde im Zeitraum" with two blanks, and an empty list leaves only the prefix and tail.
  for (const MissingEmployee& e : missing) text += std::to_string(e.pers_nr) + ", ";
  return text + " wurde im Zeitraum " + period + " keine Abrechnung erfasst!" +
         " DETAILS ANZEIGEN ?";
}

std::string MissingPayrollListLine(const MissingEmployee& employee) {
  ReportTextWriter line;
  line.Integer(employee.pers_nr, 12)
      .Text(" ")
      .Padded(employee.fam_name, kNameWidth)
      .Text(" ")
      .Text(employee.entry_exit);
  return line.text();
}

std::vector<MissingEmployee> FindMissingPayrolls(const store::EmployerFiles& files,
                                                 const ReportRequest& r) {
  std::vector<MissingEmployee> missing;
  const store::EmployeeFile& employees = files.employees;
  // Every employee's periods in one pass over the file; one employee's by
  // lookup.
  store::PayrollFile::EmployeeSet with_period;
  // Only the all-employees case builds the set; for one employee, the lambda asks the payroll file
  // directly.
  if (r.pers_nr == 0) {
    with_period = files.payrolls.EmployeesWithPeriodIn(r.year, r.from_month, r.to_month);
  }
  const auto has_period = [&](std::int32_t pers_nr) {
    if (r.pers_nr == 0) return with_period.Has(pers_nr);
    return files.payrolls.HasPeriodIn(pers_nr, r.year, r.from_month, r.to_month);
  };
  for (const std::size_t i : employees.LastPositions()) {
    const std::int32_t key = employees.KeyAt(i);
    // Only the employees without a period are decoded.
    if (r.pers_nr != 0 && key != r.pers_nr) continue;
    if (has_period(key)) continue;
    const store::EmployeeRecord e = employees.EmployeeAt(i);
    // The deregistered filter applies only to the all-employees case, so an employee asked for by
    // number is listed even when deregistered.
    if (r.pers_nr == 0 && e.dn_abgemeldet) continue;
    missing.push_back({key, e.fam_name, e.eintritts_datum});
  }
  return missing;
}

MissingPayrollCheck CheckMissingPayroll(platform::FileSystem& fs, const ReportRequest& r,
                                        MissingPayrollMode mode) {
  const std::string period = MissingPayrollPeriodText(r.from_month, r.to_month, r.year);
  MissingPayrollCheck check;
  ReportTextWriter out = ReportTextWriter::Streaming(fs);
  // The heading is written before the files are read, so an in-use or damaged file still leaves a
  // report holding the heading.
  WriteListHead(out, period);
  auto files = store::ReadEmployerFiles(fs, r.base, r.extension);
  check.status = files.status;
  check.messages = std::move(files.messages);
  if (files.done()) {
    check.missing = FindMissingPayrolls(files.value, r);
    // The streaming writer sends lines out as they come, so a failing disk can leave part of the
    // list in the file.
    for (const MissingEmployee& e : check.missing) out.Line(MissingPayrollListLine(e));
  }
  check.question = MissingPayrollQuestion(mode, check.missing, period);
  // A failed save turns any status into kFailed and adds its message, but keeps the employees
  // found and the question already built.
  if (auto saved = SaveReport(fs, std::move(out)); !saved) {
    check.status = StoreStatus::kFailed;
    check.messages.push_back(saved.message());
  }
  return check;
}

bool PresentMissingPayroll(ui::Dialogs& dialogs, const MissingPayrollCheck& check,
                           MissingPayrollMode mode,
                           const std::function<TDruckShowForm*()>& show_report_file) {
  // The report that follows reads the same files and says so itself.
  if (check.status == StoreStatus::kInUse && mode == MissingPayrollMode::kBeforeReport) {
    return true;
  }
  for (const std::string& message : check.messages) dialogs.Info(message);
  // The messages are shown first, so a damaged file is reported before it stops the report.
  if (check.status == StoreStatus::kFailed) return false;
  // In the stand-alone check, kInUse ends here after its message and without the all-clear text.
  if (check.status != StoreStatus::kDone) return true;
  if (check.missing.empty()) {
    if (mode == MissingPayrollMode::kStandAlone) dialogs.Info(kAllPayrollsPresentText);
    return true;
  }
  if (!dialogs.Confirm(check.question)) return true;
  TDruckShowForm* viewer = show_report_file();
  if (viewer == nullptr) return true;
  viewer->SetReportFontSize(kListFontSize);
  if (mode == MissingPayrollMode::kBeforeReport) {
    dialogs.Info(kCloseListText);
    viewer->Close();
  }
  return true;
}

}  // namespace reports
