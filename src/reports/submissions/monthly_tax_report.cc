/*
 * Builds the text of the monthly levy report and saves it. MonthlyTaxRun writes the heading, then
 * walks each employee's periods of the month. For each employee it prints a block of six column
 * sums and adds the figures into running totals and LevyBases. WriteSumsAndBases feeds those
 * totals to ComputeMonthlyTax, prints the sums and bases, and returns the figures.
 * PrintMonthlyTaxReport checks the rates, reads the employer files, runs these steps in this
 * order, appends the transfer list to the same writer and saves it, collecting each failure in one
 * outcome.
 */
#include "reports/submissions/monthly_tax_report.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/text/cp1252.h"
#include "platform/text/decimal.h"
#include "reports/output/report_text_writer.h"
#include "reports/submissions/levy_bases.h"
#include "reports/submissions/monthly_tax_figures.h"
#include "reports/submissions/monthly_tax_transfer.h"
#include "store/data_folder/employer_files.h"

namespace reports {

const char kNegativeLevyRateText[] = "DB, DZ und Kommunalsteuersätze dürfen nicht < 0 sein!";

// Both parts must hold: a text with number 0, or an empty text with number 5, both mean the whole
// company.
bool CostCentreGiven(const MonthlyTaxOptions& options) {
  return !options.cost_centre_text.empty() && options.cost_centre > 0;
}

namespace {

using store::PayrollRecord;

const std::string kRule(72, '_');
const std::string kCostCentreRule(80, '_');

// The six printed columns, in their order.
constexpr std::array<long double PayrollRecord::*, 6> kColumns = {
    &PayrollRecord::brutto,   &PayrollRecord::sonderzahlung, &PayrollRecord::sz_sv_frei,
    &PayrollRecord::sonst_sz, &PayrollRecord::lst_gesamt,    &PayrollRecord::sachbezuege_abre};
using ColumnSums = std::array<long double, kColumns.size()>;
// Position of lst_gesamt in kColumns; its total becomes the figures' wage tax, so this index must
// move with any change to the column order.
constexpr std::size_t kWageTaxColumn = 4;

// One report run. It keeps a reference to the options, which must outlive it. totals_ and bases_
// fill only in WriteEmployees, so that call must come before WriteSumsAndBases.
class MonthlyTaxRun {
 public:
  explicit MonthlyTaxRun(const MonthlyTaxOptions& options) : o_(options) {}

  void WriteHeading();
  void WriteEmployees(const store::EmployerFiles& files);
  MonthlyTaxFigures WriteSumsAndBases();
  ReportTextWriter& out() { return out_; }

 private:
  // No allowance applies to one cost centre's figures; the user's switch counts only in the
  // current layout, and the previous-year layout ignores without_allowance.
  bool AllowanceApplies() const { return !CostCentreGiven(o_) && !SwitchedOff(); }
  bool SwitchedOff() const {
    return o_.layout == MonthlyTaxLayout::kCurrent && o_.without_allowance;
  }
  // The employee's periods of the month and cost centre, in file order,
  // into `selected`.
  void SelectPeriods(const store::PayrollFile& payrolls,
                     const store::PayrollFile::EmployeePeriods& periods, std::int32_t pers_nr,
                     std::vector<std::uint32_t>& selected) const;
  void WriteBlock(const store::EmployeeRecord& e, const ColumnSums& sums, int first_month,
                  int last_month);
  void WriteBaseLines(const MonthlyTaxFigures& f);

  const MonthlyTaxOptions& o_;
  ReportTextWriter out_;
  ColumnSums totals_{};
  // Receives every selected period, including those of employees whose block is left out.
  LevyBases bases_;
};

void MonthlyTaxRun::WriteHeading() {
  const store::EmployerStrings& e = o_.employer;
  out_.Line("LOHNSTEUER, DB, DZ, KOMMUNALSTEUER");
  if (CostCentreGiven(o_)) {
    out_.Line(kCostCentreRule);
    out_.Line("F Ü R   K O S T E N S T E L L E   N R. " + o_.cost_centre_text);
    out_.Line("NUR FÜR KALKULATORISCHE ZWECKE");
    out_.Line(kCostCentreRule);
  }
  out_.Line("Dienstgeber: " + e.salutation + " " + e.name);
  if (!e.town.empty()) out_.Line(e.postcode + " " + e.town + ", " + e.street);
  out_.Line("Finanzamt / Steuernummer: " + e.tax_no);
  out_.Line(kRule);
  out_.Text("für Monat/Jahr: ")
      .Integer(o_.request.from_month)
      .Text("/")
      .Integer(o_.request.year)
      .EndLine();
  out_.Line(kRule);
  out_.Line("Name und Vorname Beschäftigtengruppe  Beitr.Zeit     lfd.Nr.         EUR");
  out_.Line("      Brutto   SonderZlg  SZ SV-frei    sonst SZ  Lohnsteuer Sachbez/Trg");
  out_.Line(kRule);
}

// InFileOrder fills `selected` first. Only when a cost centre is given are positions dropped,
// reading just the kostenstelle field of each record through a reader built once for all calls.
void MonthlyTaxRun::SelectPeriods(const store::PayrollFile& payrolls,
                                  const store::PayrollFile::EmployeePeriods& periods,
                                  std::int32_t pers_nr,
                                  std::vector<std::uint32_t>& selected) const {
  static const store::PayrollFieldReader::Member kCostCentre[] = {&PayrollRecord::kostenstelle};
  static const store::PayrollFieldReader kReader(kCostCentre);
  periods.InFileOrder(pers_nr, selected);
  if (!CostCentreGiven(o_)) return;
  PayrollRecord pay;
  std::erase_if(selected, [&](std::uint32_t position) {
    kReader.Read(payrolls.RecordAt(position), pay);
    return pay.kostenstelle != o_.cost_centre;
  });
}

void MonthlyTaxRun::WriteBlock(const store::EmployeeRecord& e, const ColumnSums& sums,
                               int first_month, int last_month) {
  // Names are measured with CharCount rather than by bytes. A longer family name is cut to its
  // first 12 characters, and a longer first name to a blank and its first 11.
  if (platform::CharCount(e.fam_name) <= 12) {
    out_.Cell(e.fam_name, 12);
  } else {
    out_.Text(platform::CharPrefix(e.fam_name, 12));
  }
  if (platform::CharCount(e.vorname) <= 11) {
    out_.Cell(e.vorname, 12);
  } else {
    out_.Text(" " + platform::CharPrefix(e.vorname, 11));
  }
  out_.Text(" ").Cell(e.m_bsgr, 11).Text(" ");
  // first_month starts at 12 and last_month at 0, so with no period the range prints as 0-0 rather
  // than 12-0.
  out_.Integer(last_month == 0 ? 0 : first_month, 3)
      .Text("-")
      .Integer(last_month, 2)
      .Text("/")
      .Integer(o_.request.year, 4)
      .Integer(e.pers_nr, 12)
      .EndLine();
  // Six columns of width 12 fill the 72-character rule.
  for (const long double sum : sums) out_.Number(sum, 12, 2);
  out_.EndLine().Line(std::string(72, '-'));
}

// An employee whose columns add up to 0 gets no block; the pay free of
// the levies still counts.
void MonthlyTaxRun::WriteEmployees(const store::EmployerFiles& files) {
  const store::EmployeeFile& employees = files.employees;
  // Every employee's periods of the month in one pass over the payroll
  // file, not a search for each employee.
  const ReportRequest& r = o_.request;
  const store::PayrollFile::EmployeePeriods periods =
      files.payrolls.PeriodsOfEveryEmployee(r.year, r.from_month, r.from_month);
  PayrollRecord pay;  // reused for every period
  std::vector<std::uint32_t> selected;
  // Visits each personnel number once, at the position of its last record in the employee file.
  for (const std::size_t i : employees.LastPositions()) {
    const std::int32_t key = employees.KeyAt(i);
    ColumnSums sums{};
    int first_month = 12;
    int last_month = 0;
    SelectPeriods(files.payrolls, periods, key, selected);
    for (const std::uint32_t position : selected) {
      // Here every field is decoded, unlike the cost-centre check, which reads only one.
      store::DecodePayrollFields(files.payrolls.RecordAt(position), pay);
      for (std::size_t c = 0; c < kColumns.size(); ++c) sums[c] += pay.*kColumns[c];
      bases_.Add(pay);
      first_month = std::min(first_month, pay.monat);
      last_month = std::max(last_month, pay.monat);
    }
    long double all = 0;
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
      all += sums[c];
      totals_[c] += sums[c];
    }
    // totals_ and bases_ already include this employee, so an employee whose block is left out
    // still counts in the sums.
    if (all != 0) WriteBlock(employees.EmployeeAt(i), sums, first_month, last_month);
  }
}

void MonthlyTaxRun::WriteBaseLines(const MonthlyTaxFigures& f) {
  const bool current = o_.layout == MonthlyTaxLayout::kCurrent;
  // Neither layout prints a DB/DZ base line when that base is 0.00 or below; for the municipal
  // base, only the current layout explains why nothing is due.
  if (f.DbDzDue()) {
    out_.Text(current ? "          ergibt Basis DB, DZ                          "
                      : "Basis:" + std::string(49, ' '))
        .Number(f.db_dz_base, 17, 2)
        .EndLine();
  }
  if (f.MunicipalTaxDue()) {
    out_.Text(current ? "          Basis Kommunalsteuer                         "
                      : "Basis Kommunalsteuer" + std::string(35, ' '))
        .Number(f.municipal_base, 17, 2)
        .EndLine();
  } else if (current) {
    out_.Line();
    out_.Line("          Basis Kommunalsteuer ist <= 0");
    out_.Line("          daher wird keine Kommunalsteuer berechnet.");
    out_.Text("          Basis Kommunalsteuer ( ").Number(f.municipal_base, 17, 2).Line(")");
  }
}

MonthlyTaxFigures MonthlyTaxRun::WriteSumsAndBases() {
  const bool current = o_.layout == MonthlyTaxLayout::kCurrent;
  // WriteEmployees must have run: the wage tax is the total of column kWageTaxColumn, and the
  // bases are those added per period.
  const MonthlyTaxFigures f = ComputeMonthlyTax(bases_, totals_[kWageTaxColumn], o_.rates,
                                                AllowanceApplies(), o_.vienna_levy_threshold);
  out_.Line("Summen:");
  for (const long double total : totals_) out_.Number(total, 12, 2);
  out_.EndLine().Line(std::string(72, '='));

  out_.Line(kRule);
  out_.Line(current ? "LOHNSUMME für DB, DZ, Kommunalsteuer "
                    : "B A S I S   für DB, DZ, Kommunalsteuer ");
  out_.Line("          = Bruttozahlungen + SonderZahlungen");
  out_.Line("          + SV-freie SonderZlg + Sachbezüge");
  if (current) {
    out_.Line("          - DB, DZ, KommSt-freie Bezüge: ");
    out_.Text("          Lohnsumme DB, DZ                              ")
        .Number(f.payroll_sum, 16, 2)
        .EndLine();
    out_.Text("          Lohnsumme Kommunalsteuer                      ")
        .Number(f.municipal_sum, 16, 2)
        .EndLine();
  } else {
    out_.Text("          - DB,DZ,KommSt-freie Bezüge =                 ")
        .Number(f.payroll_sum, 16, 2)
        .EndLine();
  }
  // Printed only when both the payroll sum and the exempt pay are above 0 to the cent.
  if (platform::RoundDecimal(f.payroll_sum, 2) > 0 && platform::RoundDecimal(f.exempt_pay, 2) > 0) {
    out_.Text("          - DB und DZ -freie Bezüge älterer Dienstnehmer: ")
        .Number(f.exempt_pay, 14, 2)
        .EndLine();
    out_.Line("            (ergibt Basis für DB und DZ s. weiter unten)");
  }
  out_.Line();
  // The allowance rule prints whenever no cost centre is given, even when the user switched it
  // off; the next line then says so.
  if (!CostCentreGiven(o_)) {
    out_.Text("Bei Bruttolohnsumme von höchst. ")
        .Number(kLevyAllowanceLimit, 8, 2)
        .Text(" abzgl. Freibetrag     -")
        .Number(kLevyAllowance, 8, 2)
        .EndLine();
  }
  if (SwitchedOff()) {
    out_.Line("Freibetrag vom Benutzer deaktiviert (Getrennte Berechnung von Filialen)");
  }
  WriteBaseLines(f);
  out_.Line(kRule).Line();
  return f;
}

}  // namespace

bool AnyLevyRateNegative(const MonthlyTaxRates& r) {
  return r.db_rate < 0 || r.dz_rate < 0 || r.municipal_rate < 0;
}

ReportOutcome PrintMonthlyTaxReport(platform::FileSystem& fs, const MonthlyTaxOptions& options) {
  if (AnyLevyRateNegative(options.rates)) {
    // No text of an earlier step (the pre-check's list) may stand as this
    // report.
    ReportOutcome refused{store::StoreStatus::kRefused, {kNegativeLevyRateText}};
    // Saving an empty writer overwrites the report file, so no earlier text remains.
    refused.AddFailure(SaveReport(fs, ReportTextWriter()));
    return refused;
  }
  ReportOutcome outcome{store::StoreStatus::kDone, {}};
  MonthlyTaxRun run(options);
  auto files = store::ReadEmployerFiles(fs, options.request.base, options.request.extension);
  // A file in use or damaged: the outcome takes its status, and the report file is emptied the
  // same way.
  if (!files.done()) {
    outcome.AddNotDone(files);
    outcome.AddFailure(SaveReport(fs, ReportTextWriter()));
    return outcome;
  }
  run.WriteHeading();
  run.WriteEmployees(files.value);
  const MonthlyTaxFigures figures = run.WriteSumsAndBases();
  // The transfer list follows the sums in the same writer. If loading the accounts fails, it
  // writes nothing, and the report is still saved without it, with the failure kept in the
  // outcome.
  outcome.AddFailure(WriteMonthlyTaxTransfer(run.out(), fs, options, figures));
  outcome.AddFailure(SaveReport(fs, std::move(run.out())));
  return outcome;
}

}  // namespace reports
