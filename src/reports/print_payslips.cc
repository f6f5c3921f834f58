#include "reports/print_payslips.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/cp1252.h"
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

// What stays the same for every block of a run.
struct Run {
  platform::FileSystem& fs;
  const PayslipOptions& options;
  int blank_lines;
  ReportTextWriter out;
  bool first_page = true;
  // Reused for every period, so their texts keep their storage.
  PayrollRecord period{};
  PayrollRecord account_fields{};
};

void BlankLines(ReportTextWriter& out, int count) {
  for (int i = 0; i < count; ++i) out.Line();
}

std::string AddressCountryLine(const EmployeeRecord& e) {
  const std::string& code = e.adresse_land;
  std::string line = (platform::Trim(code).empty() ? std::string("A") : code) + "-";
  if ((code == "D" || code == "D " || code == "D-") && e.plz >= 1 && e.plz <= 9999) {
    line += "0";
  }
  return line + std::to_string(e.plz) + " " + e.ort;
}

void WriteEmployerLines(ReportTextWriter& out, const store::EmployerStrings& employer) {
  out.Line(platform::Trim(employer.salutation).empty() ? employer.name
                                                       : employer.salutation + " " + employer.name);
  out.Line(employer.postcode + " " + employer.town + " " + employer.street);
}

void WriteMonth(ReportTextWriter& out, const PayrollRecord& p, bool sheet) {
  out.Text(sheet ? "Abrechnungsmonat ;" : "Abrechnungsmonat: ")
      .Integer(p.monat)
      .Text(" / ")
      .Integer(p.jahr)
      .EndLine();
}

void WritePageHead(Run& run, const EmployeeRecord& e, const PayrollRecord& p) {
  ReportTextWriter& out = run.out;
  const bool sheet = run.options.excel;
  const std::string_view indent = sheet ? "" : kIndent;
  if (!run.first_page) {
    out.Line("\f");
  } else if (!sheet) {
    out.Line();
  }
  WriteEmployerLines(out, run.options.employer);
  BlankLines(out, sheet ? kSheetBlankLinesBefore : std::max(run.blank_lines, 1));
  out.Text(indent).Line(e.weiblich ? "Frau" : "Herrn");
  out.Text(indent).Text(e.vorname).Text(" ").Line(e.fam_name);
  out.Text(indent).Line(e.strasse);
  out.Text(indent).Line(AddressCountryLine(e));
  BlankLines(out, sheet ? kSheetBlankLinesAfter : std::max(run.blank_lines, 1));
  out.Line("L O H N - / G E H A L T S A B R E C H N U N G");
  if (sheet) {
    const store::EmployerStrings& employer = run.options.employer;
    out.Line("Dienstgeber ;" + employer.salutation + " " + employer.name);
    out.Line(" ;" + employer.postcode + " " + employer.town + ", " + employer.street);
    out.Line();
  }
  WriteMonth(out, p, sheet);
}

void WritePartialHead(Run& run, const PayrollRecord& p) {
  const bool sheet = run.options.excel;
  run.out.Line();
  run.out.Text(sheet ? "T E I L - A B R E C H N U N G  ;" : "T E I L - A B R E C H N U N G : ")
      .Integer(p.abrechng)
      .EndLine();
  WriteMonth(run.out, p, sheet);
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

// Every period of the employee's years counts, so only the four fields
// the sums need are read, not whole records.
AccountSums SumAccounts(const store::PayrollFile& payrolls, std::int32_t pers_nr, int month,
                        int year, PayrollRecord& p) {
  static const store::PayrollFieldReader::Member kFields[] = {
      &PayrollRecord::jahr, &PayrollRecord::monat, &PayrollRecord::urlaubs_konto_tage,
      &PayrollRecord::zeit_konto_std};
  static const store::PayrollFieldReader kReader(kFields);
  AccountSums sums;
  for (const std::size_t position : payrolls.PeriodPositions(pers_nr)) {
    kReader.Read(payrolls.RecordAt(position), p);
    if (p.jahr == year && p.monat == month) {
      sums.leave_month += p.urlaubs_konto_tage;
      sums.time_month += p.zeit_konto_std;
    }
    if (p.jahr < year || (p.jahr == year && p.monat <= month)) {
      sums.leave_total += p.urlaubs_konto_tage;
      sums.time_total += p.zeit_konto_std;
    }
  }
  return sums;
}

std::optional<std::string> ReadNote(platform::FileSystem& fs, const std::string& name) {
  if (!fs.CanOpen(name)) return std::nullopt;
  auto bytes = fs.Read(name);
  if (!bytes) return std::nullopt;
  return platform::FromCp1252(*bytes);
}

PayslipNotes ReadNotes(Run& run, const PayrollRecord& p) {
  const std::string& base = run.options.request.base;
  PayslipNotes notes;
  if (p.spesenersatz > 0) {
    notes.expense = ReadNote(run.fs, store::ExpenseNoteFileName(base, p.pers_nr));
  }
  if (p.vorschuss != 0) {
    notes.advance = ReadNote(run.fs, store::AdvanceNoteFileName(base, p.pers_nr));
  }
  return notes;
}

platform::Status WriteEmployee(Run& run, const store::PayrollFile& payrolls,
                               const EmployeeRecord& e, const ReportRequest& r) {
  const AccountSums sums =
      SumAccounts(payrolls, e.pers_nr, r.from_month, r.year, run.account_fields);
  RunningTotals totals;
  bool partial_seen = false;
  PayrollRecord& p = run.period;
  for (const std::size_t position :
       payrolls.PeriodPositions(e.pers_nr, r.year, r.from_month, r.to_month)) {
    store::DecodePayrollFields(payrolls.RecordAt(position), p);
    totals.Add(p);
    if (p.abrechng == 0) {
      WritePageHead(run, e, p);
    } else {
      WritePartialHead(run, p);
      partial_seen = true;
    }
    auto status = WritePayslipBody(run.out, e, p, sums, ReadNotes(run, p), run.options.excel);
    if (!status) return status;
    if (partial_seen) WriteTotals(run.out, totals, p.abrechng, run.options.excel);
    run.first_page = false;
  }
  return platform::Status::Ok();
}

platform::Status WriteAll(Run& run, const store::EmployerFiles& files, const ReportRequest& r) {
  const store::EmployeeFile& employees = files.employees;
  for (const std::size_t i : employees.LastPositions()) {
    const std::int32_t key = employees.KeyAt(i);
    if (r.pers_nr != 0 && key != r.pers_nr) continue;
    auto status = WriteEmployee(run, files.payrolls, employees.EmployeeAt(i), r);
    if (!status) return status;
  }
  return platform::Status::Ok();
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
  Run run{fs, options, std::clamp(options.blank_lines, 0, kMaxBlankLines), {}};
  auto files = store::ReadEmployerFiles(fs, request.base, request.extension);
  if (!files.done()) {
    outcome.AddNotDone(files);
  } else {
    outcome.AddFailure(WriteAll(run, files.value, request));
  }
  outcome.AddFailure(SaveReport(fs, std::move(run.out)));
  return outcome;
}

}  // namespace reports
