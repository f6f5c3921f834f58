#include "reports/print_payslips.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp1252.h"
#include "platform/ordered_chunks.h"
#include "platform/trim.h"
#include "reports/earnings_lines.h"
#include "reports/payslip_body.h"
#include "reports/report_text_writer.h"
#include "store/employer_files.h"
#include "store/filters.h"
#include "store/note_files.h"

namespace reports {

const char kOneMonthOnlyText[] =
    "Monats-Lohnzettel werden jeweils nur für einen Abrechnungsmonat erstellt!";

namespace {

using store::EmployeeRecord;
using store::PayrollRecord;
using store::StoreStatus;

constexpr char kIndent[] = "     ";
constexpr int kSheetBlankLinesBefore = 4;
constexpr int kSheetBlankLinesAfter = 6;

// The five sums of the blocks printed so far for one employee.
struct RunningTotals {
  long double gross = 0;
  long double social = 0;
  long double tax = 0;
  long double net = 0;
  long double payout = 0;

  void Add(const PayrollRecord& p) {
    gross += p.brutto_gesamt;
    social += p.sv_abz_ges;
    tax += p.lst_gesamt;  // after the family bonus, as the block prints it
    net += p.netto_betrag;
    payout += p.auszahlungsbetrag;
  }
};

// A long run is split among threads by employees, each thread with about
// a millisecond of work or more, well above what starting it costs;
// smaller runs stay on the calling thread.
constexpr std::size_t kMinChunkEmployees = 200;
// A chunk's payslips (about 2 KB an employee, 1 MB a chunk) are written
// out while later chunks are still being worked on (larger chunks mean
// fewer hand-overs between threads); a short run still gets enough of
// them that writing starts early.
constexpr std::size_t kChunkEmployees = 512;
constexpr std::size_t kMinChunksPerRun = 16;

// What stays the same for every block of a run.
struct Run {
  const PayslipOptions& options;
  const store::PayrollFile& payrolls;
  const ReportRequest& request;
  int blank_lines;
  // The employer's lines of every page head, built once.
  std::string employer_name;
  std::string employer_address;
  std::string sheet_employer_name;
  std::string sheet_employer_address;
};

// Text written up to where a note's lead belongs. The note file is read
// when the texts are joined, on the calling thread (threads must not use
// the file system), in the order one pass would read it.
struct Segment {
  ReportTextWriter text;
  bool note_follows = false;
  std::int32_t pers_nr = 0;
  PayslipNote note = PayslipNote::kExpense;
};

// The text of a contiguous run of employees, written apart from the
// others. Whether a block opens the report is known only when the texts
// are joined, so the line that opens its first page head is left to the
// join.
struct ChunkText {
  std::vector<Segment> segments;
  platform::Status status = platform::Status::Ok();  // the chunk stopped here
  bool opens_with_page_head = false;
  bool any_block = false;
};

void BlankLines(ReportTextWriter& out, int count) {
  for (int i = 0; i < count; ++i) out.Line();
}

void WriteAddressCountryLine(ReportTextWriter& out, const EmployeeRecord& e) {
  const std::string& code = e.adresse_land;
  out.Text(platform::Trim(code).empty() ? std::string_view("A") : std::string_view(code)).Text("-");
  if ((code == "D" || code == "D " || code == "D-") && e.plz >= 1 && e.plz <= 9999) out.Text("0");
  out.Integer(e.plz).Text(" ").Line(e.ort);
}

void WriteMonth(ReportTextWriter& out, const PayrollRecord& p, bool sheet) {
  out.Text(sheet ? "Abrechnungsmonat ;" : "Abrechnungsmonat: ")
      .Integer(p.monat)
      .Text(" / ")
      .Integer(p.jahr)
      .EndLine();
}

// The line that opens a page head: a form feed after earlier blocks; an
// empty line (print layout) or nothing (spreadsheet) on the first page.
void WritePageLead(ReportTextWriter& out, bool first_page, bool sheet) {
  if (!first_page) {
    out.Line("\f");
  } else if (!sheet) {
    out.Line();
  }
}

void WriteTotals(ReportTextWriter& out, const RunningTotals& t, std::int32_t partial, bool sheet) {
  const std::pair<const char*, const char*> kLabels[] = {
      {"Brutto Gesamtbetrag:                        ", "Brutto Gesamtbetrag ;;;;"},
      {"Sozialversicherung Gesamtbetrag:            ", "Sozialversicherung Gesamtbetrag ;;;;"},
      {"Lohnsteuer Gesamtbetrag:                    ", "Lohnsteuer Gesamtbetrag ;;;;"},
      {"Netto Gesamtbetrag:                         ", "Netto Gesamtbetrag ;;;;"},
      {"Auszahlungsbetrag gesamt:                   ", "Auszahlungsbetrag gesamt ;;;;"},
  };
  const long double values[] = {t.gross, t.social, t.tax, t.net, t.payout};
  out.Line();
  out.Text(sheet ? "S U M M E N - bis Teil-Abrechnung ; ;" : "S U M M E N - bis Teil-Abrechnung ")
      .Integer(partial)
      .EndLine();
  out.Line(sheet ? " " : kDashLine);
  for (int i = 0; i < 5; ++i) {
    out.Text(sheet ? kLabels[i].second : kLabels[i].first).Number(values[i], 12, 2).EndLine();
  }
  out.Line(sheet ? " " : kDoubleLine);
}

// Every period of the employee up to the payslip month counts, so only
// the two amounts of the sums are read, not whole records. The periods of
// every year come in key order, so those up to the month end with the
// month's own: the index tells which they are, with no look at the keys.
AccountSums SumAccounts(const store::PayrollFile& payrolls, std::int32_t pers_nr,
                        const std::vector<std::size_t>& month_periods, PayrollRecord& p) {
  static const store::PayrollFieldReader::Member kFields[] = {&PayrollRecord::urlaubs_konto_tage,
                                                              &PayrollRecord::zeit_konto_std};
  static const store::PayrollFieldReader kReader(kFields);
  AccountSums sums;
  const std::vector<std::size_t> all = payrolls.PeriodPositions(pers_nr);
  auto end = std::find(all.begin(), all.end(), month_periods.back());
  if (end != all.end()) ++end;
  const auto month_begin =
      end - std::min<std::ptrdiff_t>(end - all.begin(), std::ssize(month_periods));
  for (auto it = all.begin(); it != end; ++it) {
    kReader.Read(payrolls.RecordAt(*it), p);
    if (it >= month_begin) {
      sums.leave_month += p.urlaubs_konto_tage;
      sums.time_month += p.zeit_konto_std;
    }
    sums.leave_total += p.urlaubs_konto_tage;
    sums.time_total += p.zeit_konto_std;
  }
  return sums;
}

std::optional<std::string> ReadNote(platform::FileSystem& fs, const std::string& name) {
  if (!fs.CanOpen(name)) return std::nullopt;
  auto bytes = fs.Read(name);
  if (!bytes) return std::nullopt;
  return platform::FromCp1252(*bytes);
}

// Writes the blocks of a chunk of employees into its own text.
class ChunkWriter {
 public:
  explicit ChunkWriter(const Run& run) : run_(run) {}

  // The employees at `positions` of the employee file, up to the first
  // failure.
  ChunkText Write(const store::EmployeeFile& employees, std::span<const std::size_t> positions) &&;

 private:
  // The employee's periods of the payslip month.
  std::vector<std::size_t> PeriodsOf(const store::EmployeeFile& employees,
                                     std::size_t position) const;
  platform::Status WriteEmployee(const store::EmployeeFile& employees, std::size_t position,
                                 const std::vector<std::size_t>& periods);
  void WritePageHead(const EmployeeRecord& e, const PayrollRecord& p);
  void WritePartialHead(const PayrollRecord& p);
  // Ends the current segment where the note's lead belongs.
  void LeaveNoteLead(ReportTextWriter& out, std::int32_t pers_nr, PayslipNote note);

  const Run& run_;
  ChunkText chunk_;
  ReportTextWriter out_;  // the current segment
  // Reused for every period, so their texts keep their storage.
  PayrollRecord period_{};
  PayrollRecord account_fields_{};
};

void ChunkWriter::WritePageHead(const EmployeeRecord& e, const PayrollRecord& p) {
  const bool sheet = run_.options.excel;
  const std::string_view indent = sheet ? "" : kIndent;
  if (chunk_.any_block) {
    WritePageLead(out_, false, sheet);
  } else {
    chunk_.opens_with_page_head = true;
  }
  out_.Line(run_.employer_name).Line(run_.employer_address);
  BlankLines(out_, sheet ? kSheetBlankLinesBefore : std::max(run_.blank_lines, 1));
  out_.Text(indent).Line(e.weiblich ? "Frau" : "Herrn");
  out_.Text(indent).Text(e.vorname).Text(" ").Line(e.fam_name);
  out_.Text(indent).Line(e.strasse);
  WriteAddressCountryLine(out_.Text(indent), e);
  BlankLines(out_, sheet ? kSheetBlankLinesAfter : std::max(run_.blank_lines, 1));
  out_.Line("L O H N - / G E H A L T S A B R E C H N U N G");
  if (sheet) out_.Line(run_.sheet_employer_name).Line(run_.sheet_employer_address).Line();
  WriteMonth(out_, p, sheet);
}

void ChunkWriter::WritePartialHead(const PayrollRecord& p) {
  const bool sheet = run_.options.excel;
  out_.Line();
  out_.Text(sheet ? "T E I L - A B R E C H N U N G  ;" : "T E I L - A B R E C H N U N G : ")
      .Integer(p.abrechng)
      .EndLine();
  WriteMonth(out_, p, sheet);
}

void ChunkWriter::LeaveNoteLead(ReportTextWriter& out, std::int32_t pers_nr, PayslipNote note) {
  Segment& segment = chunk_.segments.emplace_back();
  segment.text.Append(std::move(out));
  segment.note_follows = true;
  segment.pers_nr = pers_nr;
  segment.note = note;
}

std::vector<std::size_t> ChunkWriter::PeriodsOf(const store::EmployeeFile& employees,
                                                std::size_t position) const {
  const ReportRequest& r = run_.request;
  return run_.payrolls.PeriodPositions(employees.KeyAt(position), r.year, r.from_month, r.to_month);
}

platform::Status ChunkWriter::WriteEmployee(const store::EmployeeFile& employees,
                                            std::size_t position,
                                            const std::vector<std::size_t>& periods) {
  if (periods.empty()) return platform::Status::Ok();
  const std::int32_t pers_nr = employees.KeyAt(position);
  const EmployeeRecord e = employees.EmployeeAt(position);
  const AccountSums sums = SumAccounts(run_.payrolls, pers_nr, periods, account_fields_);
  RunningTotals totals;
  bool partial_seen = false;
  PayrollRecord& p = period_;
  const NoteLeadWriter note_lead = [&](ReportTextWriter& out, PayslipNote note) {
    LeaveNoteLead(out, p.pers_nr, note);
  };
  for (const std::size_t period : periods) {
    PayslipFieldReader().Read(run_.payrolls.RecordAt(period), p);
    totals.Add(p);
    if (p.abrechng == 0) {
      WritePageHead(e, p);
    } else {
      WritePartialHead(p);
      partial_seen = true;
    }
    chunk_.any_block = true;
    auto status = WritePayslipBody(out_, e, p, sums, note_lead, run_.options.excel);
    if (!status) return status;
    if (partial_seen) WriteTotals(out_, totals, p.abrechng, run_.options.excel);
  }
  return platform::Status::Ok();
}

ChunkText ChunkWriter::Write(const store::EmployeeFile& employees,
                             std::span<const std::size_t> positions) && {
  platform::Status status = platform::Status::Ok();
  std::vector<std::size_t> periods;
  if (!positions.empty()) periods = PeriodsOf(employees, positions.front());
  for (std::size_t i = 0; i < positions.size() && status; ++i) {
    // The next employee's periods are fetched into the cache meanwhile.
    std::vector<std::size_t> next;
    if (i + 1 < positions.size()) next = PeriodsOf(employees, positions[i + 1]);
    for (const std::size_t period : next) {
      store::PrefetchPayrollRecord(run_.payrolls.RecordAt(period));
    }
    status = WriteEmployee(employees, positions[i], periods);
    periods = std::move(next);
  }
  chunk_.segments.emplace_back().text.Append(std::move(out_));
  chunk_.status = std::move(status);
  return std::move(chunk_);
}

// The employees' blocks, written in chunks on several threads and joined
// in order, with the notes they print, up to the first failure.
platform::Status WriteAll(platform::FileSystem& fs, ReportTextWriter& out, const Run& run,
                          const store::EmployeeFile& employees,
                          const std::vector<std::size_t>& positions) {
  const bool sheet = run.options.excel;
  bool first_page = true;
  platform::Status status = platform::Status::Ok();
  platform::StreamInOrderedChunks<ChunkText>(
      positions.size(), kMinChunkEmployees,
      std::clamp<std::size_t>(positions.size() / kMinChunksPerRun, 1, kChunkEmployees),
      [&](std::size_t first, std::size_t last) {
        return ChunkWriter(run).Write(
            employees, std::span<const std::size_t>(positions).subspan(first, last - first));
      },
      [&](ChunkText&& chunk) {
        if (chunk.opens_with_page_head) WritePageLead(out, first_page, sheet);
        first_page = first_page && !chunk.any_block;
        for (Segment& segment : chunk.segments) {
          out.Append(std::move(segment.text));
          if (!segment.note_follows) continue;
          const std::string& base = run.request.base;
          const std::string name = segment.note == PayslipNote::kExpense
                                       ? store::ExpenseNoteFileName(base, segment.pers_nr)
                                       : store::AdvanceNoteFileName(base, segment.pers_nr);
          WriteNoteLead(out, segment.note, ReadNote(fs, name), sheet);
        }
        status = std::move(chunk.status);
        return status.ok();
      });
  return status;
}

}  // namespace

int BlankLinesFromText(std::string_view text) {
  const std::string digits = store::KeepDigits(text);
  const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
  if (digits.size() - first > 2) return kMaxBlankLines;
  return std::min(std::stoi(digits), kMaxBlankLines);
}

ReportOutcome PrintPayslips(platform::FileSystem& fs, const PayslipOptions& options) {
  ReportOutcome outcome{StoreStatus::kDone, {}};
  ReportRequest request = options.request;
  if (request.from_month != request.to_month) {
    request.to_month = request.from_month;
    outcome.messages.emplace_back(kOneMonthOnlyText);
  }
  ReportTextWriter out = ReportTextWriter::Streaming(fs);
  auto files = store::ReadEmployerFiles(fs, request.base, request.extension);
  if (!files.done()) {
    outcome.AddNotDone(files);
  } else {
    const store::EmployeeFile& employees = files.value.employees;
    const std::vector<std::size_t> positions = employees.LastPositionsOf(request.pers_nr);
    const store::EmployerStrings& employer = options.employer;
    const Run run{options,
                  files.value.payrolls,
                  request,
                  std::clamp(options.blank_lines, 0, kMaxBlankLines),
                  platform::Trim(employer.salutation).empty()
                      ? employer.name
                      : employer.salutation + " " + employer.name,
                  employer.postcode + " " + employer.town + " " + employer.street,
                  "Dienstgeber ;" + employer.salutation + " " + employer.name,
                  " ;" + employer.postcode + " " + employer.town + ", " + employer.street};
    outcome.AddFailure(WriteAll(fs, out, run, employees, positions));
  }
  outcome.AddFailure(SaveReport(fs, std::move(out)));
  return outcome;
}

}  // namespace reports
