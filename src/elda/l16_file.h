// The annual wage statement file (".LF") and the social-insurance wage
// statements that go with it, built in one call or employee by employee:
// the caller selects the employees with their qualifying pay periods and
// children; this unit works out every record with its running number and
// renders the bytes of each file. Nothing is written here.
#ifndef VODRIX_ELDA_L16_FILE_H_
#define VODRIX_ELDA_L16_FILE_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "elda/elda_frame.h"
#include "elda/l16_records.h"
#include "elda/l16_totals.h"
#include "elda/sv_wage_statement.h"
#include "payroll/calc/tax_year.h"
#include "platform/clock.h"
#include "platform/result.h"
#include "store/child_record.h"
#include "store/employee_record.h"
#include "store/employer_strings.h"
#include "store/l16_period.h"
#include "store/payroll_record.h"

namespace elda {

// The kinds of LohnzettelSatzartComboBox.
inline constexpr char kL16KindStatementText[] = "Lohnzettel";
inline constexpr char kL16KindCancellationText[] = "Storno Lohnzettel, Korrektur";
inline constexpr char kL16KindErrorIndicatorText[] =
    "Fehlerindikator = LZ Finanz ohne Fehlerhinweis übernehmen";

enum class L16Kind { kStatement, kCancellation, kErrorIndicator };
// Any text but the two others is a plain statement.
L16Kind L16KindOf(std::string_view text);
// The file-name suffix: "", "_STO" or "_FI".
std::string L16KindSuffix(L16Kind kind);

// An employee who gets a statement.
struct L16Employee {
  store::EmployeeRecord employee;
  std::vector<store::PayrollRecord> periods;  // the qualifying ones, at least one
  store::L16Period period;                    // of those periods
  std::vector<store::ChildRecord> children;   // the employee's, in file order
};

struct L16Request {
  const calc::TaxYear* tax_year = nullptr;
  store::EmployerStrings employer;
  std::string version_text;  // ProgramVersionText
  std::string session_date;  // SessionDateStamp, DDMMYYYY
  platform::DateTime now;    // the moment of the run
  int year = 0;
  L16Kind kind = L16Kind::kStatement;
  bool test_data = false;          // "TM" in both lead records
  std::string sv_from_month_text;  // SVvonEdit: empty, or the SV records' first month
  std::string sv_to_month_text;    // SVbisEdit: empty, or their last month
};

// Everything the two files show, in file order.
struct L16Plan {
  L16HeaderRecord header;
  std::vector<L16StatementRecord> statements;
  std::vector<SvWageStatementRecord> sv_records;  // one per statement, in its order
};

// Works out the records employee by employee, numbering them in turn;
// only the records stay in memory, not the pay periods.
class L16Planner {
 public:
  explicit L16Planner(const L16Request& request);

  // Adds the employee's "L1" and SV records. Fails naming the employee and
  // the amount when a value cannot be counted in cents; nothing is added
  // then.
  platform::Status Add(const L16Employee& employee);

  L16Plan Take() &&;

 private:
  const L16Request& request_;
  L16Plan plan_;
};

// All employees through one planner.
platform::Result<L16Plan> PlanL16Files(const L16Request& request,
                                       std::span<const L16Employee> employees);

// How refusals name the employee: "des Dienstnehmers 3 Huber".
std::string L16Who(const store::EmployeeRecord& employee);

// The bytes of both files, as RenderL16File and RenderSvWageStatementFile
// give them; `sv` stays empty when it was not asked for.
struct L16Files {
  std::string lf;
  std::string sv;
};

// Builds both files as the employees come, each record rendered and
// encoded when its employee is added, so only the files' bytes stay in
// memory, not the records or the pay periods. The bytes and the failure
// are those of PlanL16Files with RenderSvWageStatementFile (when `sv_file`)
// and RenderL16File: a refused amount first, then the SV file's faults,
// then the ".LF" file's, each the first in file order.
class L16FileBuilder {
 public:
  // `employees_at_most` only sizes the buffers.
  L16FileBuilder(const L16Request& request, bool sv_file, std::size_t employees_at_most);

  // Adds the employee with the sums of the qualifying periods. Fails when
  // an amount of the employee record cannot be counted in cents; the
  // builder is of no further use then.
  platform::Status Add(const store::EmployeeRecord& employee, const store::L16Period& period,
                       std::span<const store::ChildRecord> children, const L16Totals& totals);

  platform::Result<L16Files> Finish() &&;

 private:
  void Append(std::string& file, platform::Result<std::string> record,
              platform::Status& first_error);

  const L16Request& request_;
  bool sv_file_;
  EldaFrame lf_frame_;
  EldaFrame sv_frame_;
  L16Layout layout_;
  std::int64_t count_ = 0;
  L16Files files_;
  std::size_t header_at_ = 0;  // where "I1" goes in files_.lf
  platform::Status lf_lead_ = platform::Status::Ok();
  platform::Status sv_lead_ = platform::Status::Ok();
  platform::Status lf_records_ = platform::Status::Ok();  // the first refused "L1"
  platform::Status sv_records_ = platform::Status::Ok();
};

// The ".LF" file: "00", "I1", the "L1" records, "99", separated by CR LF,
// in Windows-1252, in the layout of the request's tax year. Fails with
// DoesNotFitText naming the employee (or the employer) and the field.
platform::Result<std::string> RenderL16File(const L16Request& request, const L16Plan& plan);

// The SV wage statement file: "00", the "40"/"42" records, "99"; fails as
// RenderL16File does.
platform::Result<std::string> RenderSvWageStatementFile(const L16Request& request,
                                                        const L16Plan& plan);

}  // namespace elda

#endif  // VODRIX_ELDA_L16_FILE_H_
