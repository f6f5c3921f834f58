#include "reports/pay/print_payslips.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/ordered_chunks.h"
#include "platform/text/cp1252.h"
#include "platform/text/trim.h"
#include "reports/output/report_text_writer.h"
#include "reports/pay/earnings_lines.h"
#include "reports/pay/payslip_body.h"
#include "store/data_folder/employer_files.h"
#include "store/data_folder/note_files.h"
#include "store/record_files/filters.h"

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

// Every period of an employee up to the payslip month, each key once (its
// last record), in key order, and which of them are the month's own: the
// blocks print the month's and the sums count them all. They are found in
// one pass over the payroll file for every employee of the run, so no
// order by key is built for it (the file is appended a month of every
// employee after the other, and building that order cost more than a run
// of a thousand employees' payslips spends on its lookups).
class PeriodsUpToMonth {
 public:
  PeriodsUpToMonth(const store::PayrollFile& payrolls, std::int32_t only, std::int32_t year,
                   std::int32_t month)
      : payrolls_(payrolls),
        year_(year),
        month_(month),
        all_(payrolls.PeriodsUpTo(only, year, month)) {}

  // The employee's periods up to the month; the month's own are the last
  // `month_count` of them.
  struct Periods {
    std::span<const std::uint32_t> all;
    std::size_t month_count = 0;

    std::span<const std::uint32_t> month() const { return all.last(month_count); }
  };
  Periods Of(std::int32_t pers_nr) const {
    Periods periods{all_.Of(pers_nr), 0};
    while (periods.month_count < periods.all.size()) {
      const store::PayrollKey key =
          payrolls_.KeyAt(periods.all[periods.all.size() - 1 - periods.month_count]);
      if (key.year != year_ || key.month != month_) break;
      ++periods.month_count;
    }
    return periods;
  }

 private:
  const store::PayrollFile& payrolls_;
  std::int32_t year_;
  std::int32_t month_;
  store::PayrollFile::EmployeePeriods all_;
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
  const PeriodsUpToMonth& periods;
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
    out.FormFeedLine();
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

// The leave and time sums of the month and up to it; only these two
// amounts are read, not whole records.
AccountSums SumAccounts(const store::PayrollFile& payrolls,
                        const PeriodsUpToMonth::Periods& periods, PayrollRecord& p) {
  static const store::PayrollFieldReader::Member kFields[] = {&PayrollRecord::urlaubs_konto_tage,
                                                              &PayrollRecord::zeit_konto_std};
  static const store::PayrollFieldReader kReader(kFields);
  AccountSums sums;
  const std::size_t month_begin = periods.all.size() - periods.month_count;
  for (std::size_t i = 0; i < periods.all.size(); ++i) {
    kReader.Read(payrolls.RecordAt(periods.all[i]), p);
    if (i >= month_begin) {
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
  platform::Status WriteEmployee(const store::EmployeeFile& employees, std::size_t position,
                                 const PeriodsUpToMonth::Periods& periods);
  void WritePageHead(const EmployeeRecord& e, const PayrollRecord& p);
  void WritePartialHead(const PayrollRecord& p);
  // Ends the current segment where the note's lead belongs.
  void LeaveNoteLead(ReportTextWriter& out, std::int32_t pers_nr, PayslipNote note);

  const Run& run_;
  ChunkText chunk_;
  ReportTextWriter out_;  // the current segment
  // Reused for every employee and period, so their texts keep their
  // storage.
  EmployeeRecord employee_{};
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

platform::Status ChunkWriter::WriteEmployee(const store::EmployeeFile& employees,
                                            std::size_t position,
                                            const PeriodsUpToMonth::Periods& periods) {
  if (periods.month_count == 0) return platform::Status::Ok();
  PayslipEmployeeReader().Read(employees.RecordAt(position), employee_);
  const EmployeeRecord& e = employee_;
  const AccountSums sums = SumAccounts(run_.payrolls, periods, account_fields_);
  RunningTotals totals;
  bool partial_seen = false;
  PayrollRecord& p = period_;
  const NoteLeadWriter note_lead = [&](ReportTextWriter& out, PayslipNote note) {
    LeaveNoteLead(out, p.pers_nr, note);
  };
  for (const std::uint32_t period : periods.month()) {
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
  PeriodsUpToMonth::Periods periods;
  if (!positions.empty()) periods = run_.periods.Of(employees.KeyAt(positions.front()));
  for (std::size_t i = 0; i < positions.size() && status; ++i) {
    // The next employee's periods are fetched into the cache meanwhile.
    PeriodsUpToMonth::Periods next;
    if (i + 1 < positions.size()) next = run_.periods.Of(employees.KeyAt(positions[i + 1]));
    for (const std::uint32_t period : next.month()) {
      store::PrefetchPayrollRecord(run_.payrolls.RecordAt(period));
    }
    status = WriteEmployee(employees, positions[i], periods);
    periods = next;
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
      platform::StreamChunkItems(positions.size(), kMinChunksPerRun, kChunkEmployees),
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
      },
      platform::CallingThread::kAlsoWorks);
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
    const PeriodsUpToMonth periods(files.value.payrolls, request.pers_nr, request.year,
                                   request.from_month);
    const Run run{options,
                  files.value.payrolls,
                  request,
                  periods,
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
