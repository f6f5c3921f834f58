// The calling contracts between the report dispatcher and the report
// routines: one slot per routine, each taking the request's options and
// then the arguments the dispatcher passes, in the order of the routine's
// declaration (base = EmployerBaseName, ext = "ABR" or "PER"). A routine
// plugs in by filling its slot; a slot left empty is a routine not built
// yet, and its titles answer with ReportNotAvailableText.
//
// Routines write the report text file and show their own messages (file in
// use, missing data, files written); the dispatcher inspects no result.
#ifndef VODRIX_REPORTS_DISPATCH_REPORT_DISPATCH_ROUTINES_H_
#define VODRIX_REPORTS_DISPATCH_REPORT_DISPATCH_ROUTINES_H_

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "reports/dispatch/report_options.h"

namespace reports {

// The 60 values of the Vienna levy window (Edit1 to Edit60), each a stored
// 6-byte number.
using LevyValues = std::array<long double, 60>;
// The same as the window holds them, before conversion.
using LevyTexts = std::array<std::string, 60>;

// The seven rates and levy values of the monthly tax report, in the order
// passed: DB rate, DZ rate, municipal-tax rate, weeks per month, employees
// in Vienna, levy per employee and week, weeks to deduct.
struct MonthlyTaxRates {
  long double db_rate = 0;
  long double dz_rate = 0;
  long double municipal_rate = 0;
  long double weeks = 0;
  long double employees_vienna = 0;
  long double levy_per_week = 0;
  long double weeks_deducted = 0;
};

struct ReportRoutines {
  using Opts = const ReportOptions&;
  using Text = const std::string&;

  // The missing-payroll pre-check (mode 0 from the dispatcher). Returns
  // false when the report must not follow (an input/output error). Left
  // empty, reports run without it.
  std::function<bool(Opts, Text base, Text ext, int from_month, int to_month, int year, int pers_nr,
                     int mode)>
      CheckMissingPayroll;

  // Pay-period reports.
  std::function<void(Opts, Text base, Text ext, int from_month, int to_month, int year, int flag,
                     int pers_nr)>
      PrintPayslips;
  std::function<void(Opts, Text base, Text ext, int from_month, int to_month, int year, int flag,
                     int pers_nr)>
      PrintWageTypeDetails;
  // mode 0 transfer and booking list, 1 confirmation of work and wages.
  std::function<void(Opts, Text base, Text ext, int from_month, int to_month, int year, int flag,
                     int pers_nr, int cost_centre, int mode)>
      PrintTransferList;
  // window_flag 1: one modal preview window per employee.
  std::function<void(Opts, Text base, Text ext, int from_month, int to_month, int year,
                     int window_flag, int pers_nr, int from_day, int to_day, bool foreign_activity)>
      PrintL16Form;

  // Payroll accounts and summary reports.
  // sheet 0 payroll account per employee, 1 company totals.
  std::function<void(Opts, Text base, Text ext, int from_month, int to_month, int year, int pers_nr,
                     int sheet)>
      PrintPayrollAccounts;
  std::function<void(Opts, Text base, Text ext, int from_month, int to_month, int year)>
      PrintEmployeeTimes;
  std::function<void(Opts, Text base, Text ext, int from_month, int to_month, int year,
                     int pers_nr)>
      PrintLeaveAndTimeAccounts;
  std::function<void(Opts, Text base, Text ext)> PrintEmployeeDataSheets;
  std::function<void(Opts, Text base, Text ext)> PrintWageSalaryList;
  std::function<void(Opts, Text base, Text ext)> PrintEmployeeAddresses;
  std::function<void(Opts, Text base, Text ext)> PrintEmployeeBirthDates;
  // to_month equals from_month; vienna_levy is the state of DGACheckBox.
  std::function<void(Opts, Text base, Text ext, int from_month, int to_month, int year,
                     const MonthlyTaxRates& rates, bool vienna_levy)>
      PrintMonthlyTaxReport;

  // Electronic submissions and statutory statements.
  // pass: called with 1, then with 0; the second call's output is final.
  std::function<void(Opts, Text base, Text ext, int from_month, int to_month, int year, int pers_nr,
                     int pass)>
      WriteMbgmReport;
  std::function<void(Opts, Text base, Text ext, int from_day, int from_month, int to_day,
                     int to_month, int year, int pers_nr, int zero, bool foreign_activity)>
      WriteL16File;
  std::function<void(Opts, Text base, Text ext, int from_month, int to_month, int year,
                     long double municipal_rate, bool vienna_levy, const LevyValues& levy,
                     int location)>
      WriteMunicipalTaxReturn;

  // Not a routine: the texts of the Vienna levy window's sixty fields;
  // with `show` the window is shown modally first and read once it is
  // closed, whatever closed it.
  std::function<std::optional<LevyTexts>(bool show)> ViennaLevyData;
};

}  // namespace reports

#endif  // VODRIX_REPORTS_DISPATCH_REPORT_DISPATCH_ROUTINES_H_
