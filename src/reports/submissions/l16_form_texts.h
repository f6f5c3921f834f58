// The annual wage statement L16 as texts on the two pages of the printed
// form: the sums of the pay periods that count (store/l16_period.h), and every text with its page
// and pixel position on the form scans. Pure functions of the records; the preview window draws the
// result.
#ifndef VODRIX_REPORTS_SUBMISSIONS_L16_FORM_TEXTS_H_
#define VODRIX_REPORTS_SUBMISSIONS_L16_FORM_TEXTS_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "store/records/employee_record.h"
#include "store/records/l16_period.h"
#include "store/records/payroll_record.h"

namespace reports {

// What the report options give the L16 form print.
struct L16FormOptions {
  std::string base;               // EmployerBaseName
  std::string extension = "ABR";  // of the payroll file
  int from_month = 1;
  int to_month = 12;
  int year = 0;
  bool window = true;             // a new preview window per employee, shown modally
  int pers_nr = 0;                // 0 = all employees
  int from_day = 1;               // vonTagEdit
  int to_day = 31;                // bisTagEdit
  bool foreign_activity = false;  // "mit Auslandstätigkeit gem § 3"
  std::string tax_office_no2;     // EmployerTaxOfficeNo2
  std::string tax_no;             // EmployerTaxNo
  int program_year = 2020;        // the program's tax year, in the form's address
};

// One text on a form page (1 or 2), its top left at pixel (x, y).
struct L16Text {
  int page = 1;
  int x = 0;
  int y = 0;
  std::string text;

  bool operator==(const L16Text&) const = default;
};

// The months and days the report options ask for.
store::L16Span L16SpanOf(const L16FormOptions& options);

// The amount in fixed notation with 2 decimals after rounding to 12 (8)
// significant digits, decimal ",", blanks on the left up to 15 (8)
// characters; longer texts stay whole.
std::string FormatAmount15(long double amount);
std::string FormatAmount8(long double amount);

// Every text of the employee's form over the periods, page 1 first.
std::vector<L16Text> L16FormTexts(const store::EmployeeRecord& employee,
                                  std::span<const store::PayrollRecord> periods,
                                  const store::L16Period& period, const L16FormOptions& options);

}  // namespace reports

#endif  // VODRIX_REPORTS_SUBMISSIONS_L16_FORM_TEXTS_H_
