/*
 * Lays out one employee's payroll account page. PageWriter writes the header, then the pay table
 * and the payout table through AmountTable, each driven by a constant array of value functions
 * whose order matches its heading's columns. Between them comes the provision table, written
 * column by column because its cells mix amounts, a site number, a conditional levy base and a
 * remark. Every table has a rule, its heading in the plain or spreadsheet layout, a second rule,
 * one row per period, and a totals line between a rule and a double rule.
 */
#include "reports/pay/payroll_account_page.h"

#include <array>
#include <string>

#include "platform/text/decimal.h"
#include "reports/submissions/insurance_carrier_name.h"

namespace reports {
namespace {

using store::PayrollRecord;
using Value = long double (*)(const PayrollRecord&);

// The 23 values of the pay table, in the order of kPayHeadingExcel's columns after Monat.
// Captureless lambdas convert to Value, which lets the array be constexpr; the named entries are
// functions of the same signature. Adding or moving a column means changing the array and both
// headings together.
constexpr std::array<Value, 23> kPayColumns = {
    [](const PayrollRecord& p) { return p.brutto; },
    [](const PayrollRecord& p) { return p.sonderzahlung; },
    [](const PayrollRecord& p) { return p.sz_sv_frei; },
    [](const PayrollRecord& p) { return p.sonst_sz; },
    [](const PayrollRecord& p) { return p.brutto_gesamt; },
    [](const PayrollRecord& p) { return p.sachbezuege_abre; },
    [](const PayrollRecord& p) { return p.sv_freibetrag; },
    CurrentContributionBase,
    [](const PayrollRecord& p) { return p.sv_dn_gesamt; },
    SpecialContributionBase,
    [](const PayrollRecord& p) { return p.sv_dn_sz_gesamt; },
    [](const PayrollRecord& p) { return p.sonst_sz_sv; },
    [](const PayrollRecord& p) { return p.sv_abz_ges; },
    [](const PayrollRecord& p) { return p.service_entgelt_e_card; },
    [](const PayrollRecord& p) { return p.freibetr; },
    [](const PayrollRecord& p) { return p.grundlage_lst; },
    [](const PayrollRecord& p) { return p.lohnsteuer_betrag; },
    [](const PayrollRecord& p) { return p.lst_freibetrag_sz; },
    [](const PayrollRecord& p) { return p.grundl_lst_sz; },
    [](const PayrollRecord& p) { return p.lst_sz; },
    OtherWageTaxLessFamilyBonus,
    [](const PayrollRecord& p) { return p.lst_gesamt; },
    NetLessECardFee,
};

// The payout table's five values, in the order of kPayoutHeadingExcel's columns after Monat; the
// last is the amount paid out.
constexpr std::array<Value, 5> kPayoutColumns = {
    [](const PayrollRecord& p) { return p.spesenersatz; },
    [](const PayrollRecord& p) { return p.vorschuss; },
    [](const PayrollRecord& p) { return p.exekution; },
    [](const PayrollRecord& p) { return p.krankensch; },
    [](const PayrollRecord& p) { return p.auszahlungsbetrag; },
};

// Table 2 after the staff-provision columns and before the remark.
constexpr std::array<Value, 4> kTaxFreeColumns = {
    [](const PayrollRecord& p) { return p.auslands_taet; },
    [](const PayrollRecord& p) { return p.spesenersatz; },
    [](const PayrollRecord& p) { return p.zukunftssicherung; },
    [](const PayrollRecord& p) { return p.ausl_pens_dg; },
};

// Three text lines in the plain layout; adjacent string literals join into one line each.
const char* const kPayHeading[] = {
    "Monat   Btto       SZ   SZSVfr    Sonst     Btto    Sachb     SVfr    SVgrd       SV   SVGrdl"
    "    SV-SZ    Sonst   SV-Ges   e-Card    Freib  LSTGrdl      LST    LSTfr   LSTgrd    LstSZ   "
    "LST      LSTges    Netto",
    "        (Details s. unten)           SZ      Ges                        Lfd      Lfd       SZ "
    " "
    "              SZ                                                    SZ       SZ            "
    "Absetzbetr.",
    "                                                                                              "
    "                                                                                            "
    "+ FABO Plus",
};
// The spreadsheet layout's single heading line, with columns separated by semicolons.
constexpr char kPayHeadingExcel[] =
    "Monat;Btto (Details s. unten);SZ;SZSVfrei;Sonst SZ;Btto Ges;Sachbez;SVfrei;SVgrd lfd;SV lfd;"
    "SVGrdl SZ;SV-SZ;Sonst SZ;SV-Ges;e-Card;Freib;LSTGrdl;LST;LSTfr SZ;LSTgrd SZ;LstSZ;LSTsSZ;"
    "LSTges;Netto";
// Column order of the provision table: two staff-provision columns, two § 16 columns, the site,
// the DB/DZ base, the four kTaxFreeColumns and the remark.
const char* const kProvisionHeading[] = {
    "Monat     MV       MV fw Beitr   Pausch Betriebs   Grundl Auslands   Diäten Zukunfts  a.PensK "
    " "
    "Bemerkungen",
    "      Grundl    Beitr      §16      §16   stätte    DB DZ Tätig §3   km §26 sich. §3   §26 Z7",
};
constexpr char kProvisionHeadingExcel[] =
    "Monat;MV Grundlage;MV Beitrag;freiw Beiträge §16;Pendlerpauschale §16;Betriebsstätte;"
    "Grundlage DB DZ;Auslandstätigkeit §3;Diäten Km-Geld §26;Zukunftssich. §3;"
    "ausl.Pensionskassen §26 Z7;Bemerkungen";
const char* const kPayoutHeading[] = {
    "Monat Spesen    - Vor    - Exe - fw.Btr   Auszlg   ",
    "      ersatz   schuss   kution     § 16   betrag   ",
};
constexpr char kPayoutHeadingExcel[] =
    "Monat;+Spesenersatz;-Vorschuss;-Exekution;-einbeh. freiw. Beiträge § 16;=Auszahlungsbetrag";

// Printed under the last table in this order; the first note explains the mark RowStart sets.
const char* const kNotes[] = {
    "*) Teilabrechnung",
    "Zahltag soweit nicht anders vermerkt: laut gesetzlicher Fälligkeit (Angestellte: der Letzte "
    "des lfd Monats, Arbeiter: kollektivvertragliche Fälligkeit)",
    "Betriebsstätten lt Bericht \"STANDORT-DATEN\"",
    "Details der Lohnarten von den lfd. Bezügen sehen Sie im Bericht \"Lohnkonten-Details\"",
};

// platform::RoundDecimal(value, 2) without its text round trip where the
// cents are clear: the quotient of two exact numbers is rounded once, as
// the reading of the cents' text is. Zero keeps the general path (its
// sign).
long double RoundCents(long double value) {
  long long cents = 0;
  if (platform::ClearCents(value, cents) && cents != 0)
    return static_cast<long double>(cents) / 100;
  return platform::RoundDecimal(value, 2);
}

// Writes the parts of a page to one ReportTextWriter. It holds references to the writer and the
// frame, so both must outlive it, and cells_ formats each cell for the layout chosen by
// frame.excel.
class PageWriter {
 public:
  PageWriter(ReportTextWriter& out, const AccountSheetFrame& frame)
      : out_(out), frame_(frame), cells_(out, frame.excel) {}

  void Header(const store::EmployeeRecord& e);
  template <std::size_t N>
  void AmountTable(std::span<const char* const> heading, const char* excel_heading,
                   const std::array<Value, N>& columns,
                   std::span<const store::PayrollRecord> periods);
  void ProvisionTable(std::span<const store::PayrollRecord> periods);
  void Notes();

 private:
  void Heading(std::span<const char* const> plain, const char* excel);
  // The month in two characters plus "*" for abrechng above zero or a space: three characters that
  // the totals line does not have.
  void RowStart(const PayrollRecord& p) {
    out_.Integer(p.monat, 2).Text(p.abrechng > 0 ? "*" : " ");
  }

  ReportTextWriter& out_;
  const AccountSheetFrame& frame_;
  AccountCells cells_;
};

void PageWriter::Header(const store::EmployeeRecord& e) {
  // In the spreadsheet layout an empty line follows the page start, so a page break sits on that
  // empty line before the title.
  out_.NewPage();
  if (frame_.excel) out_.Line();
  out_.Line("LOHN / GEHALTS-KONTO");
  WriteAccountEmployerLines(out_, frame_.employer);
  out_.Line();
  WriteAccountPeriodLine(out_, frame_);
  // Every employee field printed here must be among AccountPageEmployeeReader's members, since
  // only those are read.
  out_.Text("Personal Nr: ").Integer(e.pers_nr).EndLine();
  out_.Text("Name: ").Text(e.fam_name).Text(" ").Text(e.vorname).Text(", ").Line(e.ort);
  out_.Text("Sozialversicherungsträger: ").Line(InsuranceCarrierName(e.sv_traeger));
  out_.Text("Versicherungs-Nr: ").Text(e.sv_nr).Text(" Beschäftigtengruppe: ").Line(e.m_bsgr);
  out_.Text("Info Ein-Austritt: ").Line(e.eintritts_datum);
}

void PageWriter::Heading(std::span<const char* const> plain, const char* excel) {
  // Each heading opens with a rule; the caller adds the second rule under it.
  out_.Line(kAccountRule);
  if (frame_.excel) {
    out_.Line(excel);
  } else {
    for (const char* line : plain) out_.Line(line);
  }
}

// The first total covers the month and its mark too.
template <std::size_t N>
void PageWriter::AmountTable(std::span<const char* const> heading, const char* excel_heading,
                             const std::array<Value, N>& columns,
                             std::span<const store::PayrollRecord> periods) {
  Heading(heading, excel_heading);
  out_.Line(kAccountRule);
  // Zero-initialised, so a page without periods still gets a totals line of zeros.
  std::array<long double, N> sums{};
  for (const PayrollRecord& p : periods) {
    RowStart(p);
    for (std::size_t c = 0; c < N; ++c) {
      const long double value = columns[c](p);
      cells_.Amount(value);
      sums[c] += value;
    }
    out_.EndLine();
  }
  out_.Line(kAccountRule);
  // The totals line has no month and mark. Widening the first total to 12 and giving the rest 9
  // keeps each sum under its column's values.
  for (std::size_t c = 0; c < N; ++c) cells_.Amount(sums[c], c == 0 ? 12 : 9);
  out_.EndLine().Line(kAccountDoubleRule);
}

// The staff-provision totals add the cents each row shows, so that they
// equal the sum of their cells.
void PageWriter::ProvisionTable(std::span<const store::PayrollRecord> periods) {
  Heading(kProvisionHeading, kProvisionHeadingExcel);
  out_.Line(kAccountRule);
  long double provision_base = 0;
  long double provision = 0;
  long double voluntary = 0;
  long double commuter = 0;
  long double levy_base = 0;
  std::array<long double, kTaxFreeColumns.size()> tax_free{};
  for (const PayrollRecord& p : periods) {
    RowStart(p);
    // Rounded before it is shown and before it is summed. For example, three rows of 1.004 each
    // show 1.00, and the total becomes 3.00, where the raw sum would show 3.01.
    const long double base_cents = RoundCents(StaffProvisionBase(p.bmvg_betrag));
    cells_.Amount(base_cents).Amount(p.bmvg_betrag).Amount(p.krankensch);
    // The site number is printed as an integer and never summed; its place on the totals line is
    // left blank.
    cells_.Amount(p.norm_arbeitszeit).Integer(p.gehoert_zu_standort);
    provision_base += base_cents;
    // The contribution cell prints bmvg_betrag itself, while its total adds RoundCents of it.
    provision += RoundCents(p.bmvg_betrag);
    voluntary += p.krankensch;
    commuter += p.norm_arbeitszeit;
    // For an employee flagged ueber_sechzig, the DB/DZ base is printed as 0 and left out of the
    // total.
    if (p.ueber_sechzig) {
      cells_.Integer(0);
    } else {
      // Gross total plus benefits in kind less the exempt amount, for example 3000 + 100 - 200
      // gives a base of 2900.
      const long double base = p.brutto_gesamt + p.sachbezuege_abre - p.db_dz_komm_st_freier_betrag;
      cells_.Amount(base);
      levy_base += base;
    }
    for (std::size_t c = 0; c < tax_free.size(); ++c) {
      const long double value = kTaxFreeColumns[c](p);
      cells_.Amount(value);
      tax_free[c] += value;
    }
    // The remark ends the row and has no total.
    cells_.Remark(p.bemerkungen);
    out_.EndLine();
  }
  out_.Line(kAccountRule);
  cells_.Amount(provision_base, 12).Amount(provision).Amount(voluntary).Amount(commuter);
  // Blank(9) stands under the site column.
  cells_.Blank(9).Amount(levy_base);
  for (const long double sum : tax_free) cells_.Amount(sum);
  out_.EndLine().Line(kAccountDoubleRule);
}

void PageWriter::Notes() {
  for (const char* note : kNotes) out_.Line(note);
}

}  // namespace

// Built once on first call. Header prints exactly these eight members, so a field added to the
// header needs its member here as well.
const store::EmployeeFieldReader& AccountPageEmployeeReader() {
  using E = store::EmployeeRecord;
  static const store::EmployeeFieldReader::Member kMembers[] = {
      &E::pers_nr,    &E::fam_name, &E::vorname, &E::ort,
      &E::sv_traeger, &E::sv_nr,    &E::m_bsgr,  &E::eintritts_datum};
  static const store::EmployeeFieldReader kReader(kMembers);
  return kReader;
}

void WritePayrollAccountPage(ReportTextWriter& out, const AccountSheetFrame& frame,
                             const store::EmployeeRecord& employee,
                             std::span<const store::PayrollRecord> periods) {
  // The call order is the page's order; each table walks the same periods once.
  PageWriter page(out, frame);
  page.Header(employee);
  page.AmountTable(kPayHeading, kPayHeadingExcel, kPayColumns, periods);
  page.ProvisionTable(periods);
  page.AmountTable(kPayoutHeading, kPayoutHeadingExcel, kPayoutColumns, periods);
  page.Notes();
}

}  // namespace reports
