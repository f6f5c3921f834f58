#include "reports/pay/print_wage_type_details.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "platform/ordered_chunks.h"
#include "reports/output/report_text_writer.h"
#include "reports/pay/earnings_lines.h"
#include "store/data_folder/employer_files.h"

namespace reports {
namespace {

using store::StoreStatus;

void WriteHead(ReportTextWriter& out, const WageTypeDetailsOptions& options) {
  const store::EmployerStrings& employer = options.employer;
  const ReportRequest& r = options.request;
  out.Line("Lohnkonten-Details");
  out.Line("enthält Details über die Lohnarten der lfd. Bezüge");
  out.Line();
  out.Line("Dienstgeber: " + employer.salutation + " " + employer.name);
  if (!employer.town.empty()) {
    out.Line(employer.postcode + " " + employer.town + ", " + employer.street);
  }
  out.Line();
  out.Line(DetailsPeriodLine(r.from_month, r.to_month, r.year));
}

void WriteEmployeeHead(ReportTextWriter& out, const store::EmployeeRecord& e) {
  out.Line();
  out.Line(kDoubleLine);
  out.Text("P E R S O N A L - N R . : ").Integer(e.pers_nr).EndLine();
  out.Line(kDoubleLine);
  out.Text("Name: ").Text(e.fam_name).Text(" ").Text(e.vorname).Text(", ").Line(e.ort);
}

platform::Status WritePeriod(ReportTextWriter& out, const store::PayrollRecord& p) {
  out.Line();
  if (p.abrechng != 0) out.Text("Teil-Abrechnung ").Integer(p.abrechng).EndLine();
  out.Text("Abrechnungsmonat: ").Integer(p.monat).Text(" / ").Integer(p.jahr).EndLine();
  WriteColumnHead(out, PayLineLayout::kDetails);
  if (auto status = WriteEarningsLines(out, p, PayLineLayout::kDetails); !status) return status;
  WriteCurrentGross(out, p, PayLineLayout::kDetails);
  return platform::Status::Ok();
}

// Below this many employee months a thread is not worth starting: a month
// of 1,000 employees ran slower in eight chunks than in four, the
// threads' start costing more than their share of the work; a year of
// 1,000 ran faster on eight. Small runs stay on the calling thread.
constexpr std::size_t kMinThreadEmployeeMonths = 250;
constexpr std::size_t kMinThreadEmployees = 64;

// The blocks of a run of employees, up to the run's first failure.
struct ChunkText {
  ReportTextWriter text;
  platform::Status status = platform::Status::Ok();
};

// What WriteEmployeeHead prints of an employee.
const store::EmployeeFieldReader& HeadReader() {
  using E = store::EmployeeRecord;
  static const store::EmployeeFieldReader::Member kMembers[] = {&E::pers_nr, &E::fam_name,
                                                                &E::vorname, &E::ort};
  static const store::EmployeeFieldReader kReader(kMembers);
  return kReader;
}

ChunkText WriteChunk(const store::EmployerFiles& files,
                     const store::PayrollFile::EmployeePeriods& periods,
                     const store::PayrollFieldReader& reader,
                     std::span<const std::size_t> employee_positions) {
  ChunkText chunk;
  // Reused for every employee and period.
  store::EmployeeRecord employee;
  store::PayrollRecord p;
  for (const std::size_t i : employee_positions) {
    HeadReader().Read(files.employees.RecordAt(i), employee);
    WriteEmployeeHead(chunk.text, employee);
    const std::span<const std::uint32_t> positions = periods.Of(employee.pers_nr);
    for (std::size_t n = 0; n < positions.size(); ++n) {
      if (n + 1 < positions.size()) {
        store::PrefetchPayrollRecord(files.payrolls.RecordAt(positions[n + 1]));
      }
      reader.Read(files.payrolls.RecordAt(positions[n]), p);
      if (auto status = WritePeriod(chunk.text, p); !status) {
        chunk.status = std::move(status);
        return chunk;
      }
    }
  }
  return chunk;
}

// A chunk of employees is about this much text, written out while later
// chunks are still being worked on. Fewer, larger chunks than a few
// hundred KB ran faster on a busy machine (each is a hand-over between
// threads that may wait for a processor); a short run still gets enough
// of them that writing starts early and that the threads, which a busy
// machine gives processors unevenly, end close together (a year of 1,000
// employees ran faster in 32 chunks than in 16).
constexpr std::size_t kChunkTextBytes = std::size_t{1} << 20;
constexpr std::size_t kMinChunksPerRun = 32;
// The text of one employee's month, about.
constexpr std::size_t kMonthTextBytes = 550;

// The employees are written in chunks on several threads and joined in
// file order; a failure keeps the text before it, as one pass would.
platform::Status WriteEmployees(ReportTextWriter& out, const store::EmployerFiles& files,
                                const ReportRequest& r) {
  const store::EmployeeFile& employees = files.employees;
  const std::vector<std::size_t> chosen = employees.LastPositionsOf(r.pers_nr);
  const store::PayrollFile::EmployeePeriods periods =
      files.payrolls.PeriodsOfEmployees(r.pers_nr, r.year, r.from_month, r.to_month);
  static const store::PayrollFieldReader kReader(kEarningsMembers);
  const auto months = static_cast<std::size_t>(MonthCount(r));
  platform::Status status = platform::Status::Ok();
  platform::StreamInOrderedChunks<ChunkText>(
      chosen.size(), std::max(kMinThreadEmployeeMonths / months, kMinThreadEmployees),
      platform::StreamChunkItems(chosen.size(), kMinChunksPerRun,
                                 kChunkTextBytes / (kMonthTextBytes * months)),
      [&](std::size_t first, std::size_t last) {
        return WriteChunk(files, periods, kReader,
                          std::span<const std::size_t>(chosen).subspan(first, last - first));
      },
      [&](ChunkText&& chunk) {
        out.Append(std::move(chunk.text));
        status = std::move(chunk.status);
        return status.ok();
      },
      platform::CallingThread::kAlsoWorks);
  return status;
}

}  // namespace

std::string DetailsPeriodLine(int from_month, int to_month, int year) {
  ReportTextWriter line;
  if (to_month == 12) {
    line.Text("Für den Zeitraum von: 1.")
        .Integer(from_month, 2)
        .Text(". bis 31.")
        .Integer(to_month, 2)
        .Text(".")
        .Integer(year, 4);
  } else {
    line.Text("Für den Zeitraum von: ")
        .Integer(from_month, 2)
        .Text(" bis ")
        .Integer(to_month, 2)
        .Text("/")
        .Integer(year, 4);
  }
  return line.text();
}

ReportOutcome PrintWageTypeDetails(platform::FileSystem& fs,
                                   const WageTypeDetailsOptions& options) {
  ReportOutcome outcome{StoreStatus::kDone, {}};
  ReportTextWriter out = ReportTextWriter::Streaming(fs);
  WriteHead(out, options);
  const ReportRequest& r = options.request;
  auto files = store::ReadEmployerFiles(fs, r.base, r.extension);
  if (!files.done()) {
    outcome.AddNotDone(files);
  } else {
    outcome.AddFailure(WriteEmployees(out, files.value, r));
  }
  outcome.AddFailure(SaveReport(fs, std::move(out)));
  return outcome;
}

}  // namespace reports
