/*
 * Runs the report chosen by title in the options window. kRows pairs each title with a check that
 * its routine slot in ReportRoutines is filled, and with a function that makes the calls and
 * returns an After value. DispatchReport walks the table, runs every matching row, and passes its
 * After to ShowViewer, which opens the report file's viewer, sets font sizes and shows the
 * landscape hint. Many runs first call the missing-payroll pre-check through Call::Precheck. A
 * refusal there or elsewhere returns kStopped, which makes DispatchReport report the request as
 * unfinished.
 */
#include "reports/dispatch/report_dispatch.h"

#include "reports/submissions/monthly_tax_report.h"
#include "reports/windows/dru_opt_numbers.h"
#include "reports/windows/show_report_file.h"

namespace reports {
namespace {

// The extension passed with the employer base: kAbr for the period reports, kPer for the employee
// lists.
constexpr char kAbr[] = "ABR";
constexpr char kPer[] = "PER";

// What follows a title's block.
enum class After {
  kStopped,    // the request stopped; the options window stays open
  kNothing,    // no viewer from the dispatcher
  kViewer,     // viewer, size 10
  kAccounts,   // viewer, size box "7", list font 8, landscape hint
  kLandscape,  // viewer, size 10, landscape hint
};

// Bundles what each run needs for one request; it holds references only, so it must not outlive
// the call to the row.
struct Call {
  ReportViewerHost& host;
  const ReportRoutines& r;
  const ReportOptions& o;

  // The missing-payroll check of the request's employee, mode 0.
  bool Precheck(int from_month, int to_month) const {
    // Without a check routine, the pre-check counts as passed.
    if (!r.CheckMissingPayroll) return true;
    return r.CheckMissingPayroll(o, o.base, kAbr, from_month, to_month, o.year, o.pers_nr, 0);
  }
  bool Precheck() const { return Precheck(o.from_month, o.to_month); }
};

After Payslips(const Call& c) {
  if (!c.Precheck()) return After::kStopped;
  c.r.PrintPayslips(c.o, c.o.base, kAbr, c.o.from_month, c.o.to_month, c.o.year, 0, c.o.pers_nr);
  return After::kViewer;
}

After WageTypeDetails(const Call& c) {
  // No pre-check: the wage-type details run whatever payrolls are missing.
  c.r.PrintWageTypeDetails(c.o, c.o.base, kAbr, c.o.from_month, c.o.to_month, c.o.year, 0,
                           c.o.pers_nr);
  return After::kViewer;
}

After TransferList(const Call& c) {
  if (!c.Precheck()) return After::kStopped;
  c.r.PrintTransferList(c.o, c.o.base, kAbr, c.o.from_month, c.o.to_month, c.o.year, 0, c.o.pers_nr,
                        c.o.cost_centre, 0);
  return After::kViewer;
}

After WorkConfirmation(const Call& c) {
  // Without a personnel number, the request ends with a note but still counts as finished, since
  // kNothing is not kStopped.
  if (c.o.pers_nr == 0) {
    c.host.dialogs().Info(kPersNrRequiredText);
    return After::kNothing;
  }
  if (!c.Precheck()) return After::kStopped;
  // Shares PrintTransferList with the transfer list, so both rows depend on the same slot for
  // availability.
  c.r.PrintTransferList(c.o, c.o.base, kAbr, c.o.from_month, c.o.to_month, c.o.year, 0, c.o.pers_nr,
                        0, 1);
  return After::kViewer;
}

After L16Form(const Call& c) {
  if (!c.Precheck()) return After::kStopped;
  c.r.PrintL16Form(c.o, c.o.base, kAbr, c.o.from_month, c.o.to_month, c.o.year, 1, c.o.pers_nr,
                   c.o.from_day, c.o.to_day, c.o.foreign_activity);
  return After::kNothing;
}

After L16File(const Call& c) {
  // Takes days and months interleaved, unlike PrintL16Form, and runs without a pre-check.
  c.r.WriteL16File(c.o, c.o.base, kAbr, c.o.from_day, c.o.from_month, c.o.to_day, c.o.to_month,
                   c.o.year, c.o.pers_nr, 0, c.o.foreign_activity);
  return After::kNothing;
}

After PayrollAccounts(const Call& c) {
  if (!c.Precheck()) return After::kStopped;
  c.r.PrintPayrollAccounts(c.o, c.o.base, kAbr, c.o.from_month, c.o.to_month, c.o.year, c.o.pers_nr,
                           0);
  return After::kAccounts;
}

After CompanyTotals(const Call& c) {
  if (!c.Precheck()) return After::kStopped;
  // Company totals share PrintPayrollAccounts with the single accounts and get the same wide-sheet
  // viewer.
  c.r.PrintPayrollAccounts(c.o, c.o.base, kAbr, c.o.from_month, c.o.to_month, c.o.year, 0, 1);
  return After::kAccounts;
}

After EmployeeTimes(const Call& c) {
  c.r.PrintEmployeeTimes(c.o, c.o.base, kAbr, c.o.from_month, c.o.to_month, c.o.year);
  return After::kViewer;
}

After LeaveAccounts(const Call& c) {
  c.r.PrintLeaveAndTimeAccounts(c.o, c.o.base, kAbr, c.o.from_month, c.o.to_month, c.o.year,
                                c.o.pers_nr);
  return After::kViewer;
}

// The employee lists read the employee file only.
template <auto kSlot>
After EmployeeList(const Call& c) {
  (c.r.*kSlot)(c.o, c.o.base, kPer);
  return After::kViewer;
}

After Mbgm(const Call& c) {
  if (!c.Precheck()) return After::kStopped;
  // The same routine runs twice, first with 1 and then with 0. Both kTitleContributionReport and
  // kTitleMbgm reach this function.
  for (int pass : {1, 0}) {
    c.r.WriteMbgmReport(c.o, c.o.base, kAbr, c.o.from_month, c.o.to_month, c.o.year, c.o.pers_nr,
                        pass);
  }
  return After::kViewer;
}

// A negative rate is refused before the pre-check, whose list would
// otherwise stand in the report file and open in the viewer; the window
// stays open for the rate to be mended.
After MonthlyTax(const Call& c) {
  const MonthlyTaxRates rates{c.o.db_rate,       c.o.dz_rate,          c.o.municipal_rate,
                              c.o.weeks,         c.o.employees_vienna, c.o.levy_per_week,
                              c.o.weeks_deducted};
  if (AnyLevyRateNegative(rates)) {
    c.host.dialogs().Info(kNegativeLevyRateText);
    return After::kStopped;
  }
  if (!c.Precheck()) return After::kStopped;
  c.r.PrintMonthlyTaxReport(c.o, c.o.base, kAbr, c.o.from_month, c.o.to_month, c.o.year, rates,
                            c.o.vienna_levy);
  return After::kViewer;
}

// The annual return covers the whole year, whatever the hidden month
// fields hold from an earlier report.
After MunicipalTax(const Call& c) {
  // A copy, so the caller's options keep their months; the month texts are set along with the
  // numbers so the two agree.
  ReportOptions year_options = c.o;
  year_options.from_month = 1;
  year_options.to_month = 12;
  year_options.from_month_text = "1";
  year_options.to_month_text = "12";
  const Call whole_year{c.host, c.r, year_options};
  if (!whole_year.Precheck()) return After::kStopped;
  const std::optional<LevyTexts> texts =
      c.r.ViennaLevyData ? c.r.ViennaLevyData(c.o.vienna_levy) : LevyTexts{};
  // Values never read are no return's (the failure was told).
  if (!texts) return After::kStopped;
  LevyValues levy{};
  for (std::size_t i = 0; i < texts->size(); ++i) {
    auto value = OptionReal6((*texts)[i]);
    // The first text that does not parse is shown as an error and stops the request before
    // anything is written.
    if (!value) {
      c.host.dialogs().Error(value.message());
      return After::kStopped;
    }
    levy[i] = *value;
  }
  // Gets the whole-year copy and the fixed months 1 to 12, but the rate, levy flag and location
  // from the caller's options.
  c.r.WriteMunicipalTaxReturn(year_options, c.o.base, kAbr, 1, 12, c.o.year, c.o.municipal_rate,
                              c.o.vienna_levy, levy, c.o.location);
  // With vienna_levy set, the return gets the landscape hint along with a size-10 viewer.
  return c.o.vienna_levy ? After::kLandscape : After::kViewer;
}

template <auto kSlot>
bool Has(const ReportRoutines& r) {
  // A slot counts as present when its function object converts to true.
  return static_cast<bool>(r.*kSlot);
}

using R = ReportRoutines;

struct Row {
  const char* title;
  bool (*available)(const ReportRoutines&);
  After (*run)(const Call&);
};

// In the order the titles are compared.
const Row kRows[] = {
    {kTitlePayslips, Has<&R::PrintPayslips>, Payslips},
    {kTitleWageTypeDetails, Has<&R::PrintWageTypeDetails>, WageTypeDetails},
    {kTitleTransferList, Has<&R::PrintTransferList>, TransferList},
    {kTitleWorkConfirmation, Has<&R::PrintTransferList>, WorkConfirmation},
    {kTitleL16Form, Has<&R::PrintL16Form>, L16Form},
    {kTitleL16File, Has<&R::WriteL16File>, L16File},
    {kTitlePayrollAccounts, Has<&R::PrintPayrollAccounts>, PayrollAccounts},
    {kTitleCompanyTotals, Has<&R::PrintPayrollAccounts>, CompanyTotals},
    {kTitleEmployeeTimes, Has<&R::PrintEmployeeTimes>, EmployeeTimes},
    {kTitleLeaveAccounts, Has<&R::PrintLeaveAndTimeAccounts>, LeaveAccounts},
    {kTitleEmployeeDataSheets, Has<&R::PrintEmployeeDataSheets>,
     EmployeeList<&R::PrintEmployeeDataSheets>},
    {kTitleWageSalaryList, Has<&R::PrintWageSalaryList>, EmployeeList<&R::PrintWageSalaryList>},
    {kTitleEmployeeAddresses, Has<&R::PrintEmployeeAddresses>,
     EmployeeList<&R::PrintEmployeeAddresses>},
    {kTitleEmployeeBirthDates, Has<&R::PrintEmployeeBirthDates>,
     EmployeeList<&R::PrintEmployeeBirthDates>},
    {kTitleContributionReport, Has<&R::WriteMbgmReport>, Mbgm},
    {kTitleMbgm, Has<&R::WriteMbgmReport>, Mbgm},
    {kTitleMonthlyTax, Has<&R::PrintMonthlyTaxReport>, MonthlyTax},
    {kTitleMunicipalTax, Has<&R::WriteMunicipalTaxReturn>, MunicipalTax},
};

void ShowViewer(ReportViewerHost& host, After after) {
  if (after == After::kStopped || after == After::kNothing) return;
  if (TDruckShowForm* viewer = ShowReportFile(host)) {
    if (after == After::kAccounts) {
      // Wide sheets: printed at 7, listed at 8 to stay readable on screen.
      viewer->SetReportFontSize(7);
      viewer->SetListFontSize(8);
    } else {
      viewer->SetReportFontSize(10);
    }
  }
  // This sits outside the viewer branch, so the hint shows even when ShowReportFile returned no
  // viewer.
  if (after == After::kAccounts || after == After::kLandscape) {
    host.dialogs().Info(kLandscapeHintText);
  }
}

}  // namespace

const char kPersNrRequiredText[] = "Geben Sie für diese Bericht bitte eine Personalnummer ein!";
const char kLandscapeHintText[] =
    "HINWEIS: Für diesen Bericht wird die Druckereinrichtung (Button \"Drucker einrichten\" "
    "links oben) mit \"A4 Querformat (Landscape)\" empfohlen!";

// For a title X the text is "X" in quotes followed by " wird erstellt ...".
std::string ReportWaitText(const std::string& title) {
  return "\"" + title + "\" wird erstellt ...";
}

std::string ReportNotAvailableText(const std::string& title) {
  return "Der Bericht \"" + title + "\" ist in dieser Version noch nicht verfügbar.";
}

// A title that no row names counts as available; a title is refused only when a matching row's
// slot is empty.
bool ReportAvailable(const ReportRoutines& routines, const std::string& title) {
  for (const Row& row : kRows) {
    if (title == row.title && !row.available(routines)) return false;
  }
  return true;
}

bool DispatchReport(ReportViewerHost& host, const ReportRoutines& routines,
                    const ReportOptions& options) {
  bool finished = true;
  // No break: every row with the title runs in table order, and an unknown title runs nothing and
  // returns true.
  for (const Row& row : kRows) {
    if (options.title != row.title) continue;
    if (!row.available(routines)) {
      host.dialogs().Info(ReportNotAvailableText(options.title));
      // An unavailable routine is reported but does not mark the request unfinished.
      continue;
    }
    const After after = row.run(Call{host, routines, options});
    // A single stopped row makes the whole request unfinished; ShowViewer then does nothing for
    // it.
    if (after == After::kStopped) finished = false;
    ShowViewer(host, after);
  }
  return finished;
}

}  // namespace reports
