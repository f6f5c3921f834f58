// The annual wage statement file (".LF") and the social-insurance wage
// statements that go with it, built in one call or employee by employee:
// the caller selects the employees with their qualifying pay periods and
// children; this unit works out every record with its running number and
// renders the bytes of each file, or writes them to writers the caller
// opened and finishes.
#ifndef VODRIX_ELDA_L16_FILE_H_
#define VODRIX_ELDA_L16_FILE_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/tax_year.h"
#include "elda/elda_frame.h"
#include "elda/l16_records.h"
#include "elda/l16_totals.h"
#include "elda/record_blocks.h"
#include "elda/sv_wage_statement.h"
#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "platform/result.h"
#include "store/data_folder/employer_strings.h"
#include "store/records/child_record.h"
#include "store/records/employee_record.h"
#include "store/records/l16_period.h"
#include "store/records/payroll_record.h"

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

// What every statement of a run repeats from the request, worked out
// once.
struct L16RunTexts {
  explicit L16RunTexts(const L16Request& request);

  std::string tax_no;  // the digits of EmployerTaxNo
  std::string date_ymd;
  std::string time_hms;
  std::string version;                        // "tarvello Vers. " + ProgramVersionText
  std::optional<std::int64_t> sv_from_month;  // SVvonEdit's digits, when it has any
  std::optional<std::int64_t> sv_to_month;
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

// The records of a file are numbered in seven digits, behind the lead
// record and the header: builders joined by L16FileBuilder::Append hold
// at most this many statements, so that renumbering never needs an eighth.
inline constexpr std::size_t kL16MostJoinedStatements = 9'999'997;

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
//
// Runs of employees can be built by builders of their own (on several
// threads) and joined in employee order with Append: the result is that
// of one builder that added them all.
class L16FileBuilder {
 public:
  // `first`: the statements numbered before this builder's, when they are
  // known as it starts (a writer then takes it as numbered); 0 for a
  // builder of the first run or of a run renumbered when it is taken.
  L16FileBuilder(const L16Request& request, bool sv_file, std::int64_t first = 0);

  // Adds the employee with the sums of the qualifying periods. Fails when
  // an amount of the employee record cannot be counted in cents; the
  // builder is of no further use then.
  platform::Status Add(const store::EmployeeRecord& employee, const store::L16Period& period,
                       std::span<const store::ChildRecord> children, const L16Totals& totals);

  // Takes over what `later` built, as if its employees had been added here
  // after this builder's: a builder of the same request and `sv_file`
  // without a failed Add, holding together with this one at most
  // kL16MostJoinedStatements statements. `later` is of no further use.
  void Append(L16FileBuilder&& later);

  // The statements added (and appended), without the `first` before them.
  std::int64_t statements() const { return count_; }

  // For a builder with no `first`.
  platform::Result<L16Files> Finish() &&;

 private:
  friend class L16FileWriter;

  const L16Request& request_;
  bool sv_file_;
  EldaFrame lf_frame_;
  EldaFrame sv_frame_;
  L16Layout layout_;
  L16RunTexts texts_;
  std::int64_t first_;
  std::int64_t count_ = 0;
  // The "L1" and the SV records, up to the first refused one.
  RecordBlocks lf_records_;
  RecordBlocks sv_records_;
  // Ok, or the refusal of the lead record or, failing that, of the first
  // refused record: the file is refused then.
  platform::Status lf_status_ = platform::Status::Ok();
  platform::Status sv_status_ = platform::Status::Ok();
  // Reused from one employee to the next.
  L16StatementRecord statement_;
  SvWageStatementRecord sv_record_;
  std::string record_;
};

// Writes both files while their statements are built: the lead records
// and the header first, then the records of the builders of consecutive
// runs of employees as each run is handed over (numbered on from the runs
// before, each block freed once written), then the trailers, and last the
// number of statements in the header, known only then. The bytes and the
// failure are those of the runs' builders joined with Append and
// finished; a refused amount of a run is the caller's to report first.
class L16FileWriter {
 public:
  struct Writers {
    std::unique_ptr<platform::FileWriter> sv;  // null when the SV file is not asked for
    std::unique_ptr<platform::FileWriter> lf;
  };

  // The writers are fresh: what they will replace is the caller's choice.
  // Each must allow a Patch of the bytes written through it.
  L16FileWriter(const L16Request& request, Writers writers);

  // Writes what `run` (a builder of the request and of an SV file when
  // there is a writer for one, without a failed Add) built behind the
  // runs before: renumbered when it has no `first`, then holding together
  // with them at most kL16MostJoinedStatements statements (or being the
  // first run); otherwise its `first` is statements().
  void Take(L16FileBuilder&& run);

  // The statements taken so far.
  std::int64_t statements() const { return count_; }

  // Writes the trailers and the header's count and returns the writers
  // with every byte written, for the caller to finish, the SV file first.
  // Fails as Finish of the joined builders would (the SV file's faults,
  // then the ".LF" file's), then with the first failed write (the SV
  // file's first); the writers are then dropped unfinished, and no file is
  // replaced.
  platform::Result<Writers> End() &&;

 private:
  // The header record with `statements`.
  platform::Result<std::string> Header(std::int64_t statements) const;

  const L16Request& request_;
  Writers writers_;
  EldaFrame lf_frame_;
  EldaFrame sv_frame_;
  std::int64_t count_ = 0;
  // Ok, or the refusal of the lead record, of the header or, failing
  // those, of the first refused record: nothing more is written then.
  // The header is written with no statements first: its refusal is
  // replaced at End by that of the header with their number.
  platform::Status lf_status_ = platform::Status::Ok();
  bool lf_lead_refused_ = false;
  std::uint64_t header_offset_ = 0;  // where the header starts in the ".LF" file
  std::size_t header_size_ = 0;
  platform::Status sv_status_ = platform::Status::Ok();
  // False once a write failed: the writer's Finish tells why.
  bool lf_written_ = true;
  bool sv_written_ = true;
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
