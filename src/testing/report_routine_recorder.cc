/*
 * Implements ReportRoutineRecorder, which replaces each report routine with a lambda that records
 * the call instead of running it. Each call becomes a text "Name(arg;arg;...)" in calls_, and the
 * options passed with it go to options_ at the same index, so a test can compare the calls the
 * code under test makes. The Arg overloads render each argument type as text; Clear empties both
 * lists together.
 */
#include "testing/report_routine_recorder.h"

#include "platform/text/decimal.h"

namespace testing_support {
namespace {

using reports::ReportOptions;
using Text = const std::string&;

std::string Arg(const std::string& s) { return s; }
std::string Arg(int n) { return std::to_string(n); }
// Booleans appear as 1 and 0, so they cannot be told apart from ints of the same value.
std::string Arg(bool b) { return b ? "1" : "0"; }
// Six decimals, trailing zeros dropped: the stored 6-byte value of "3,9"
// reads "3,9".
std::string Arg(long double v) {
  // 2812.5 formats as "2812,500000" and becomes "2812,5"; 3 becomes "3,000000" and then "3".
  std::string text = platform::FormatFixed(v, 6);
  while (text.back() == '0') text.pop_back();
  if (text.back() == ',') text.pop_back();
  return text;
}
// Joins the seven values with ";", the same separator as call arguments, so the rates read like
// seven further arguments.
std::string Arg(const reports::MonthlyTaxRates& r) {
  std::string out;
  for (long double v : {r.db_rate, r.dz_rate, r.municipal_rate, r.weeks, r.employees_vienna,
                        r.levy_per_week, r.weeks_deducted}) {
    out += (out.empty() ? "" : ";") + Arg(v);
  }
  return out;
}
std::string Arg(const reports::LevyValues& levy) {
  std::string out;
  // Levy values are joined with "/", so they stay one argument.
  for (long double v : levy) out += (out.empty() ? "" : "/") + Arg(v);
  return out;
}

}  // namespace

template <typename... Args>
void ReportRoutineRecorder::Record(const std::string& name, const ReportOptions& options,
                                   Args... args) {
  std::string call = name + "(";
  bool first = true;
  ((call += (first ? "" : ";") + Arg(args), first = false), ...);
  calls_.push_back(call + ")");
  // Stored in step with calls_, so calls_[i] and options_[i] belong to the same call.
  options_.push_back(options);
}

void ReportRoutineRecorder::Clear() {
  calls_.clear();
  options_.clear();
}

// Each lambda captures this, so the recorder must outlive any use of r's routines.
void ReportRoutineRecorder::FillAll(reports::ReportRoutines& r) {
  r.CheckMissingPayroll = [this](const ReportOptions& o, Text b, Text e, int f, int t, int y, int p,
                                 int m) {
    Record("CheckMissingPayroll", o, b, e, f, t, y, p, m);
    // CheckMissingPayroll always returns true; the other routines return nothing.
    return true;
  };
  r.PrintPayslips = [this](const ReportOptions& o, Text b, Text e, int f, int t, int y, int w,
                           int p) { Record("PrintPayslips", o, b, e, f, t, y, w, p); };
  r.PrintWageTypeDetails = [this](const ReportOptions& o, Text b, Text e, int f, int t, int y,
                                  int w, int p) {
    Record("PrintWageTypeDetails", o, b, e, f, t, y, w, p);
  };
  r.PrintTransferList = [this](const ReportOptions& o, Text b, Text e, int f, int t, int y, int w,
                               int p, int c, int m) {
    Record("PrintTransferList", o, b, e, f, t, y, w, p, c, m);
  };
  r.PrintL16Form = [this](const ReportOptions& o, Text b, Text e, int f, int t, int y, int w, int p,
                          int fd, int td,
                          bool a) { Record("PrintL16Form", o, b, e, f, t, y, w, p, fd, td, a); };
  r.PrintPayrollAccounts = [this](const ReportOptions& o, Text b, Text e, int f, int t, int y,
                                  int p, int s) {
    Record("PrintPayrollAccounts", o, b, e, f, t, y, p, s);
  };
  r.PrintEmployeeTimes = [this](const ReportOptions& o, Text b, Text e, int f, int t, int y) {
    Record("PrintEmployeeTimes", o, b, e, f, t, y);
  };
  r.PrintLeaveAndTimeAccounts = [this](const ReportOptions& o, Text b, Text e, int f, int t, int y,
                                       int p) {
    Record("PrintLeaveAndTimeAccounts", o, b, e, f, t, y, p);
  };
  r.PrintEmployeeDataSheets = [this](const ReportOptions& o, Text b, Text e) {
    Record("PrintEmployeeDataSheets", o, b, e);
  };
  r.PrintWageSalaryList = [this](const ReportOptions& o, Text b, Text e) {
    Record("PrintWageSalaryList", o, b, e);
  };
  r.PrintEmployeeAddresses = [this](const ReportOptions& o, Text b, Text e) {
    Record("PrintEmployeeAddresses", o, b, e);
  };
  r.PrintEmployeeBirthDates = [this](const ReportOptions& o, Text b, Text e) {
    Record("PrintEmployeeBirthDates", o, b, e);
  };
  r.PrintMonthlyTaxReport = [this](const ReportOptions& o, Text b, Text e, int f, int t, int y,
                                   const reports::MonthlyTaxRates& rates, bool levy) {
    Record("PrintMonthlyTaxReport", o, b, e, f, t, y, rates, levy);
  };
  r.WriteMbgmReport = [this](const ReportOptions& o, Text b, Text e, int f, int t, int y, int p,
                             int pass) { Record("WriteMbgmReport", o, b, e, f, t, y, p, pass); };
  // Arguments are recorded in each routine's parameter order, so here fd comes before f, while
  // PrintL16Form records fd and td after p.
  r.WriteL16File = [this](const ReportOptions& o, Text b, Text e, int fd, int f, int td, int t,
                          int y, int p, int z,
                          bool a) { Record("WriteL16File", o, b, e, fd, f, td, t, y, p, z, a); };
  r.WriteMunicipalTaxReturn = [this](const ReportOptions& o, Text b, Text e, int f, int t, int y,
                                     long double rate, bool levy, const reports::LevyValues& values,
                                     int location) {
    // rate is rendered like any other real, and the levy values appear as one "/"-joined argument.
    Record("WriteMunicipalTaxReturn", o, b, e, f, t, y, rate, levy, values, location);
  };
}

}  // namespace testing_support
