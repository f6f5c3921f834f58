/*
 * Builds and writes the company totals sheet. Shares::Add splits each pay period into per-row
 * value vectors, its month and its levy share. CompanyTotals::Add then adds a Shares, in period
 * order, to the period's sums at index 0 and to each month's sums, four rows at a time, and adds
 * the levy shares to the period's and month's LevyBases. Write derives the rows that are not plain
 * sums (the staff-provision base, the DB/DZ base, DB and DZ) and prints each row as a label, the
 * period total and twelve month cells, fixed-width or ';'-separated.
 */
#include "reports/pay/company_totals_sheet.h"

#include <algorithm>

namespace reports {
namespace {

using store::PayrollRecord;

// kSum rows add a value of each period; the other kinds are computed at write time from the sums
// or levy bases, and their value pointer is null.
enum class RowKind { kSum, kStaffProvisionBase, kLevyBase, kDb, kDz };

struct Row {
  const char* label;
  RowKind kind;
  long double (*value)(const PayrollRecord&);  // of a kSum row
};

// Index 24 is the "Mitarbeitervorsorgebeitrag" row; the base row just before it is derived from
// that row's sum through StaffProvisionBase.
constexpr int kStaffProvisionRow = 24;  // its base is derived from this row

// A row's place in this table is its index in sums_ and Shares::rows_ and its printed order.
// Inserting or moving a row shifts kStaffProvisionRow and the count of 32 summed rows the code
// below relies on.
constexpr Row kRows[kCompanyTotalsRows] = {
    {"Laufende Bezüge brutto", RowKind::kSum, [](const PayrollRecord& p) { return p.brutto; }},
    {"Sonderzahlung", RowKind::kSum, [](const PayrollRecord& p) { return p.sonderzahlung; }},
    {"Sonderzahlung SV-frei", RowKind::kSum, [](const PayrollRecord& p) { return p.sz_sv_frei; }},
    {"Sonstige Sonderzahlungen", RowKind::kSum, [](const PayrollRecord& p) { return p.sonst_sz; }},
    {"Bruttobezüge gesamt", RowKind::kSum, [](const PayrollRecord& p) { return p.brutto_gesamt; }},
    {"Sachbezüge", RowKind::kSum, [](const PayrollRecord& p) { return p.sachbezuege_abre; }},
    {"Sozialversicherungsfrei", RowKind::kSum,
     [](const PayrollRecord& p) { return p.sv_freibetrag; }},
    {"Sozialversicherungsgrundlage", RowKind::kSum, CurrentContributionBase},
    {"SV-Beiträge lfd. Bezüge", RowKind::kSum,
     [](const PayrollRecord& p) { return p.sv_dn_gesamt; }},
    {"SV-Grundlage Sonderzahlung", RowKind::kSum, SpecialContributionBase},
    {"SV-Beiträge Sonderzahlung", RowKind::kSum,
     [](const PayrollRecord& p) { return p.sv_dn_sz_gesamt; }},
    {"SV-Beiträge sonst. Sonderzlg", RowKind::kSum,
     [](const PayrollRecord& p) { return p.sonst_sz_sv; }},
    {"Service-Entgelt eCard", RowKind::kSum,
     [](const PayrollRecord& p) { return p.service_entgelt_e_card; }},
    {"SV-Beiträge DN gesamt", RowKind::kSum, [](const PayrollRecord& p) { return p.sv_abz_ges; }},
    {"Lohnsteuerfreibeträge", RowKind::kSum, [](const PayrollRecord& p) { return p.freibetr; }},
    {"Lohnsteuergrundlage", RowKind::kSum, [](const PayrollRecord& p) { return p.grundlage_lst; }},
    {"Lohnsteuer", RowKind::kSum, [](const PayrollRecord& p) { return p.lohnsteuer_betrag; }},
    {"Lohnsteuer Freibetrag SZ", RowKind::kSum,
     [](const PayrollRecord& p) { return p.lst_freibetrag_sz; }},
    {"Lohnsteuergrundlage SZ", RowKind::kSum,
     [](const PayrollRecord& p) { return p.grundl_lst_sz; }},
    {"Lohnsteuer Sonderzahlung", RowKind::kSum, [](const PayrollRecord& p) { return p.lst_sz; }},
    {"LST / Absetzbetrag + FABO", RowKind::kSum, OtherWageTaxLessFamilyBonus},
    {"Lohnsteuer gesamt", RowKind::kSum, [](const PayrollRecord& p) { return p.lst_gesamt; }},
    {"Netto Auszahlungsbetrag", RowKind::kSum, NetLessECardFee},
    {"Grundl. Mitarbeitervorsorge", RowKind::kStaffProvisionBase, nullptr},
    {"Mitarbeitervorsorgebeitrag", RowKind::kSum,
     [](const PayrollRecord& p) { return p.bmvg_betrag; }},
    {"Freiwillige Beiträge § 16", RowKind::kSum,
     [](const PayrollRecord& p) { return p.krankensch; }},
    {"Pendlerpauschale § 16", RowKind::kSum,
     [](const PayrollRecord& p) { return p.norm_arbeitszeit; }},
    {"Grundlage DB DZ", RowKind::kLevyBase, nullptr},
    {"Dienstgeberbeitrag", RowKind::kDb, nullptr},
    {"Dienstgeberzuschlag", RowKind::kDz, nullptr},
    {"Auslandstätigkeit § 3", RowKind::kSum,
     [](const PayrollRecord& p) { return p.auslands_taet; }},
    {"Diäten, KM-Geld § 26", RowKind::kSum, [](const PayrollRecord& p) { return p.spesenersatz; }},
    {"Zukunftssicherung § 3", RowKind::kSum,
     [](const PayrollRecord& p) { return p.zukunftssicherung; }},
    {"Beitr.ausl.PensK (§ 26 Z 7)", RowKind::kSum,
     [](const PayrollRecord& p) { return p.ausl_pens_dg; }},
    {"Vorschuss", RowKind::kSum, [](const PayrollRecord& p) { return p.vorschuss; }},
    {"Exekution", RowKind::kSum, [](const PayrollRecord& p) { return p.exekution; }},
};

// The label column and each number cell are fixed widths, which the header's month numbers share.
constexpr int kLabelWidth = 28;
constexpr int kCellWidth = 14;

}  // namespace

// Each call appends one entry to months_, levy_ and each summed row's vector, so these stay
// equally long and entry i is the i-th period added. A month outside 1 to 12 is stored as 0, which
// Add(Shares) counts for the period only.
void CompanyTotals::Shares::Add(const PayrollRecord& pay) {
  months_.push_back(pay.monat >= 1 && pay.monat <= 12 ? pay.monat : 0);
  for (int row = 0; row < kCompanyTotalsRows; ++row) {
    if (kRows[row].kind == RowKind::kSum) rows_[row].push_back(kRows[row].value(pay));
  }
  levy_.push_back(LevyShareOf(pay));
}

namespace {

// The rows summed, in groups of four (32 of the 36 rows are sums).
constexpr std::array<int, 32> SummedRows() {
  // Collects the indices of the kSum rows in table order, evaluated at compile time into
  // kSummedRows.
  std::array<int, 32> rows{};
  std::size_t n = 0;
  for (int row = 0; row < kCompanyTotalsRows; ++row) {
    if (kRows[row].kind == RowKind::kSum) rows[n++] = row;
  }
  return rows;
}
constexpr std::array<int, 32> kSummedRows = SummedRows();

// Adds to four sums the values of four rows, of the periods `at` gives,
// in that order. The sums stay in registers while they are added to, and
// the four additions of a period do not wait for each other; each sum
// gets the same additions in the same order as period by period.
template <typename At>
void AddFour(std::array<long double*, 4> sums, std::array<const long double*, 4> rows, At at,
             std::size_t count) {
  long double a = *sums[0];
  long double b = *sums[1];
  long double c = *sums[2];
  long double d = *sums[3];
  // `at` maps the n-th addition to a position in the rows: the identity for the period, a month's
  // position list for that month.
  for (std::size_t n = 0; n < count; ++n) {
    const std::size_t i = at(n);
    a += rows[0][i];
    b += rows[1][i];
    c += rows[2][i];
    d += rows[3][i];
  }
  *sums[0] = a;
  *sums[1] = b;
  *sums[2] = c;
  *sums[3] = d;
}

}  // namespace

void CompanyTotals::Add(const Shares& shares) {
  static_assert(kSummedRows.size() % 4 == 0);
  // The position lists are cleared, not rebuilt, so their capacity is reused from one Shares to
  // the next.
  for (auto& positions : of_month_) positions.clear();
  for (std::size_t i = 0; i < shares.months_.size(); ++i) {
    // Periods without a valid month collect in list 0, which no month loop reads; they reach only
    // the period sums.
    of_month_[shares.months_[i]].push_back(static_cast<std::uint32_t>(i));
  }
  // The static_assert keeps k + j inside kSummedRows for every group of four.
  for (std::size_t k = 0; k < kSummedRows.size(); k += 4) {
    std::array<const long double*, 4> rows{};
    for (std::size_t j = 0; j < 4; ++j) rows[j] = shares.rows_[kSummedRows[k + j]].data();
    const auto sums_of = [&](int entry) {
      std::array<long double*, 4> sums{};
      for (std::size_t j = 0; j < 4; ++j) sums[j] = &sums_[entry][kSummedRows[k + j]];
      return sums;
    };
    // The period entry takes every period in order, so it gets the same sums as adding them one by
    // one.
    AddFour(
        sums_of(0), rows, [](std::size_t n) { return n; }, shares.months_.size());
    for (int month = 1; month <= 12; ++month) {
      const std::vector<std::uint32_t>& of = of_month_[month];
      AddFour(
          sums_of(month), rows, [&of](std::size_t n) { return of[n]; }, of.size());
    }
  }
  // Levy shares are added one by one in period order, to the period and, when the month is valid,
  // to that month.
  for (std::size_t i = 0; i < shares.levy_.size(); ++i) {
    levy_[0].Add(shares.levy_[i]);
    if (shares.months_[i] != 0) levy_[shares.months_[i]].Add(shares.levy_[i]);
  }
}

// The allowance applies to each month on its own, never to the period;
// the period's DB and DZ are computed on the sum of the months' bases.
void CompanyTotals::Write(ReportTextWriter& out, const AccountSheetFrame& frame,
                          long double db_rate, long double dz_rate) const {
  // Each month's base after the allowance is clamped at zero before it counts, so a month below
  // the allowance adds nothing to the period rather than lowering it.
  std::array<long double, 13> assessed{};  // index 0: the sum of the months
  for (int m = 1; m <= 12; ++m) {
    assessed[m] = std::max(0.0L, AfterLevyAllowance(levy_[m].DbDzBase()));
    assessed[0] += assessed[m];
  }
  const auto value = [&](int row, int entry) -> long double {
    switch (kRows[row].kind) {
      case RowKind::kSum:
        return sums_[entry][row];
      case RowKind::kStaffProvisionBase:
        // The staff-provision base of a column comes from the contribution sum of the same column.
        return StaffProvisionBase(sums_[entry][kStaffProvisionRow]);
      case RowKind::kLevyBase:
        // The DB/DZ base row prints the base before the allowance; only DB and DZ use the assessed
        // values.
        return levy_[entry].DbDzBase();
      case RowKind::kDb:
      case RowKind::kDz: {
        const long double rate = kRows[row].kind == RowKind::kDb ? db_rate : dz_rate;
        // Rates are percent: a period's assessed 10000 at 3.9 gives 10000 × 3.9 × 0.01 = 390. A
        // month goes through LevyAmount on its own assessed base instead.
        return entry == 0 ? assessed[0] * rate * 0.01L : LevyAmount(assessed[entry], rate);
      }
    }
    // Reached only if a row's kind matches no case.
    return 0;
  };

  AccountCells cells(out, frame.excel);
  out.Line("BETRIEBSSUMMENBLATT");
  WriteAccountEmployerLines(out, frame.employer);
  WriteAccountPeriodLine(out, frame);
  out.Line(kAccountRule);
  out.Padded("Bezeichnung", kLabelWidth);
  // In the spreadsheet layout the head reads ";Gesamtsumme;Monat: 1;" and each later month is
  // followed by ';', as every cell of a row is.
  out.Text(frame.excel ? ";Gesamtsumme;Monat: 1;" : "   Gesamtsumme / Monat:    1");
  for (int m = 2; m <= 12; ++m) {
    out.Integer(m, kCellWidth);
    if (frame.excel) out.Text(";");
  }
  out.EndLine().Line(kAccountRule);
  for (int row = 0; row < kCompanyTotalsRows; ++row) {
    out.Padded(kRows[row].label, kLabelWidth);
    // Only the period total goes through AccountCells; the month cells are plain numbers with two
    // decimals.
    cells.Amount(value(row, 0), kCellWidth);
    if (frame.excel) out.Text(";");
    for (int m = 1; m <= 12; ++m) {
      out.Number(value(row, m), kCellWidth, 2);
      if (frame.excel) out.Text(";");
    }
    out.EndLine();
  }
  out.Line(kAccountRule).Line();
}

}  // namespace reports
