/*
 * Compares a payroll month recalculated from one input with the results its period stores, turning
 * both into the amounts as the window shows them, in integer units of 0,0001, so that amounts
 * shown alike compare equal. kCompared ties each result bit to its stored record field, its
 * calculated field and its notice label; its row order, with the MV contribution added at
 * kMvIndex, is the index order of ShownAmounts. StoredMonth converts the stored side once. A
 * Recalculation calculates the input with the 20 % question asked, and a second time with yes only
 * when needed and then once, and reports differing result bits or a Distance. ResultsApart and
 * FiguresTellingApart calculate afresh and turn the results into notice text.
 */
#include "payroll/fields/result_distance.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "calc/calculate_payroll.h"
#include "calc/insurance/rate_table.h"
#include "platform/text/decimal.h"

namespace payroll {
namespace {

using calc::PayrollFields;
using calc::PayrollInput;
using calc::TaxYear;
using P = store::PayrollRecord;

// Two decimals, so the rates of a stored month and of a group lookup compare as equal strings.
std::string Two(long double value) { return platform::FormatFixed(value, 2); }

// The amounts compared to the cent, stored and as calculated, and how the
// notice names them.
struct ComparedAmount {
  Result result;
  // Pointers to members let one table read the stored record (month.*stored) and a calculation
  // (f.*calculated).
  long double P::*stored;
  long double PayrollFields::*calculated;
  std::string_view label;
};
// Row i is index i of ShownAmounts::units; kSixth is the bit of two rows, so a difference in
// either sixth amount sets it.
constexpr ComparedAmount kCompared[] = {
    {kGross, &P::brutto, &PayrollFields::gross, "Brutto"},
    {kGrossTotal, &P::brutto_gesamt, &PayrollFields::gross_total, "Brutto gesamt"},
    {kSixth, &P::innerh_sechstel, &PayrollFields::within_sixth, "SZ innerhalb Jahressechstel"},
    {kSixth, &P::sueberschreitung, &PayrollFields::above_sixth, "Überschreitung Jahressechstel"},
    {kSv, &P::sv_dn_gesamt, &PayrollFields::sv_employee_total, "SV-DN gesamt"},
    {kSvSpecial, &P::sv_dn_sz_gesamt, &PayrollFields::sv_employee_special_total,
     "SV-DN Sonderzahlung"},
    {kFictitiousBase, &P::fiktive_bmg, &PayrollFields::fictitious_base,
     "fiktive Bemessungsgrundlage"},
    {kTaxFree, &P::freibetr, &PayrollFields::tax_free_total, "Freibeträge"},
    {kTaxBase, &P::grundlage_lst, &PayrollFields::wage_tax_base, "LSt-Grundlage"},
    {kWageTax, &P::lohnsteuer_betrag, &PayrollFields::wage_tax, "Lohnsteuer"},
    {kSpecialTax, &P::lst_sz, &PayrollFields::special_tax, "LSt Sonderzahlung"},
    {kOtherTax, &P::sonst_sz_lst, &PayrollFields::other_wage_tax, "sonstige LSt"},
    {kFamilyBonus, &P::fabo_betrag, &PayrollFields::family_bonus, "Familienbonus Plus"},
    {kTotalTax, &P::lst_gesamt, &PayrollFields::total_wage_tax, "Lohnsteuer gesamt"},
    {kNet, &P::netto_betrag, &PayrollFields::net, "Netto"},
};
// The MV contribution, shown with four decimals, follows them.
constexpr std::size_t kMvIndex = std::size(kCompared);
constexpr std::string_view kMvLabel = "MV-Beitrag";
constexpr int kMvDecimals = 4;
constexpr std::string_view kRateLabels[] = {"Beitragssatz laufend", "Beitragssatz Sonderzahlung"};

// In units of 0,0001 a cent is 100 units and a whole is 10000.
constexpr std::int64_t kUnitsPerCent = 100;
constexpr std::int64_t kUnitsPerWhole = 10000;
// Beyond any amount: where a rate differs, or a shown amount is no number.
constexpr std::int64_t kFar = std::numeric_limits<std::int64_t>::max() / 4;

// An amount as shown ("-1234,56", "38,2500") in units of 0,0001; kFar for
// one that is no number or beyond every field.
std::int64_t Units(const std::string& shown) {
  // Without a comma the whole text is the whole part.
  const std::size_t comma = std::min(shown.find(','), shown.size());
  std::int64_t whole = 0;
  const auto [end, error] = std::from_chars(shown.data(), shown.data() + comma, whole);
  // Refusing a whole part above kFar/2/10000 keeps every parsed amount near or below half of kFar,
  // so differences between amounts, kFar included, stay far inside int64.
  if (error != std::errc() || end != shown.data() + comma ||
      std::llabs(whole) > kFar / 2 / kUnitsPerWhole) {
    return kFar;
  }
  std::int64_t fraction = 0;
  std::int64_t scale = kUnitsPerWhole;
  for (std::size_t i = comma + 1; i < shown.size(); ++i) {
    if (shown[i] < '0' || shown[i] > '9') return kFar;
    // The first four digits weigh 1000, 100, 10 and 1 units; later digits are checked but dropped,
    // so "38,25" gives 2*1000 + 5*100 = 2500.
    if (scale > 1) fraction += (shown[i] - '0') * (scale /= 10);
  }
  // The sign is taken from the text, not from whole, because "-0,50" parses its whole part as 0;
  // "-1234,56" gives -12340000 - 5600 = -12345600.
  return whole * kUnitsPerWhole + (shown.starts_with('-') ? -fraction : fraction);
}

// An amount in units of 0,0001 as the window shows it: the cents of most
// found fast, the rest as written.
std::int64_t UnitsOf(long double value, int decimals) {
  long long cents = 0;
  // Where platform::ClearCents yields the cents, formatting is skipped; otherwise the value is
  // written with `decimals` and parsed back, so the units match the shown text.
  if (decimals == 2 && platform::ClearCents(value, cents)) return cents * kUnitsPerCent;
  return Units(platform::FormatFixed(value, decimals));
}

std::int64_t UnitsApart(std::int64_t a, std::int64_t b) { return a > b ? a - b : b - a; }

// Maps a ShownAmounts index to its Result bit; the last index is the MV contribution.
Result ResultAt(std::size_t i) { return i == kMvIndex ? kMv : kCompared[i].result; }

// The results in which two sets of amounts differ (not the rates); those
// of `near` only where they are more than a cent apart.
unsigned AmountsBetween(const ShownAmounts& a, const ShownAmounts& b, unsigned near) {
  unsigned between = 0;
  for (std::size_t i = 0; i < ShownAmounts::kCount; ++i) {
    const Result result = ResultAt(i);
    if (a.units[i] == b.units[i]) continue;
    // A `near` result counts only above 100 units: 1234,56 against 1234,57 is 100 apart and is
    // passed over, against 1234,58 it is not.
    if ((near & result) == 0 || UnitsApart(a.units[i], b.units[i]) > kUnitsPerCent) {
      between |= result;
    }
  }
  return between;
}

std::string NoticeAmount(long double value, int decimals = 2) {
  return platform::FormatNumber(value, decimals);
}

}  // namespace

Rates TotalRates(const TaxYear& tax_year, const PayrollInput& in) {
  const calc::EmploymentGroupLookup group =
      calc::LookupEmploymentGroupRates(in.employment_group, in.supplements, in.carinthia, tax_year);
  // An unknown group gives an empty pair, which Between and ResultsApart read as no rates to
  // compare.
  if (!group.known) return {};
  const calc::EmploymentGroupRates& r = group.rates;
  // Each total adds the employee and employer shares.
  return {Two(r.employee_current + r.employer_current),
          Two(r.employee_special + r.employer_special)};
}

ShownAmounts ShownOf(const PayrollFields& f) {
  ShownAmounts shown;
  for (std::size_t i = 0; i < kMvIndex; ++i)
    shown.units[i] = UnitsOf(f.*kCompared[i].calculated, 2);
  shown.units[kMvIndex] = UnitsOf(f.mv_contribution, kMvDecimals);
  return shown;
}

// `record` is held by reference, so the PayrollRecord must outlive the StoredMonth.
StoredMonth::StoredMonth(const P& month)
    : record(month),
      rates{Two(month.total_rate_current_pay), Two(month.total_rate_special_payments)} {
  for (std::size_t i = 0; i < kMvIndex; ++i)
    amounts.units[i] = UnitsOf(month.*kCompared[i].stored, 2);
  amounts.units[kMvIndex] = UnitsOf(month.bmvg_betrag, kMvDecimals);
}

Distance::Kind Distance::kind() const {
  // DistanceFrom sorts apart_ largest first, so the front is the largest difference.
  if (apart_.front() == 0) return Kind::kExactly;
  return apart_.front() <= kUnitsPerCent ? Kind::kNearly : Kind::kNearest;
}

bool Distance::operator<(const Distance& other) const {
  // Kinds order as the enum does; within kExactly or kNearly no distance is less than another, so
  // all compare equal.
  if (kind() != other.kind()) return kind() < other.kind();
  // Among kNearest, the descending, zero-padded arrays compare lexicographically: largest
  // difference first, then the next.
  return kind() == Kind::kNearest && apart_ < other.apart_;
}

bool Distance::DecisivelyNearerThan(const Distance& other) const {
  constexpr std::int64_t kDecisive = 10;
  for (std::size_t i = 0; i < kMostApart; ++i) {
    // Integer division: against 1000000 (100,00) the bound is 100000, so 141600 (14,16) is not
    // decisive; where other's entry is 0 this one's is not and fails; arrays alike give false.
    if (apart_[i] != other.apart_[i]) return apart_[i] <= other.apart_[i] / kDecisive;
  }
  return false;
}

Distance Distance::Farthest() {
  Distance farthest;
  farthest.apart_.fill(kFar);
  return farthest;
}

namespace {

calc::PayrollResult Answered(const TaxYear& tax_year, const PayrollInput& in,
                             calc::Confirmation answer) {
  // An input already carrying `answer` is calculated as it is; otherwise a copy with the answer
  // set, so `in` is not changed.
  if (in.twenty_percent == answer) return calc::CalculatePayroll(tax_year, in);
  PayrollInput answered = in;
  answered.twenty_percent = answer;
  return calc::CalculatePayroll(tax_year, answered);
}

}  // namespace

Recalculation::Recalculation(const TaxYear& tax_year, const PayrollInput& in)
    : tax_year_(tax_year), in_(in), rates_(TotalRates(tax_year, in)) {
  const calc::PayrollResult result = Answered(tax_year_, in_, calc::Confirmation::kAsk);
  asked_ = ShownOf(result.fields);
  confirmation_needed_ = result.confirmation_needed;
}

const ShownAmounts& Recalculation::WithYes() {
  // Calculated on first use and kept, so a Recalculation costs at most two calculations however
  // often it is compared.
  if (!with_yes_) with_yes_ = ShownOf(Answered(tax_year_, in_, calc::Confirmation::kYes).fields);
  return *with_yes_;
}

namespace {

unsigned Between(const StoredMonth& month, const ShownAmounts& shown, const Rates& rates,
                 const Compared& compared) {
  // Rates differ only where the input's group has rates and either string differs; no cent
  // tolerance applies.
  const unsigned rates_apart = !rates.first.empty() && rates != month.rates ? kRates : 0u;
  // AmountsBetween may set bits outside `compared`; the final mask keeps only the exact and near
  // results.
  return (AmountsBetween(month.amounts, shown, compared.near) | rates_apart) &
         (compared.exact | compared.near);
}

}  // namespace

unsigned Recalculation::Differences(const StoredMonth& month, const Compared& compared) {
  const unsigned differences = Between(month, asked_, rates_, compared);
  if (differences == 0 || !confirmation_needed_) return differences;
  // If yes matches, the month counts as the same; otherwise the differences reported are the asked
  // answer's, not yes's.
  return Between(month, WithYes(), rates_, compared) == 0 ? 0 : differences;
}

std::optional<Distance> Recalculation::DistanceFrom(const StoredMonth& month,
                                                    const Compared& earlier, unsigned stage,
                                                    unsigned ignored) {
  // Results of `ignored` stay out of the distance but are still checked against `earlier`.
  const unsigned measured = stage & ~ignored;
  std::optional<Distance> nearest;
  const auto measure = [&](const ShownAmounts& shown) {
    // An answer that moves any result of `earlier` is not measured at all.
    if (Between(month, shown, rates_, earlier) != 0) return;
    Distance d;
    std::size_t n = 0;
    for (std::size_t i = 0; i < ShownAmounts::kCount; ++i) {
      // Every differing measured result counts, even within a cent; with the rate slot n reaches
      // at most kMostApart.
      if ((measured & ResultAt(i)) != 0 && shown.units[i] != month.amounts.units[i]) {
        d.apart_[n++] = UnitsApart(shown.units[i], month.amounts.units[i]);
      }
    }
    if ((measured & kRates) != 0 && !rates_.first.empty() && rates_ != month.rates) {
      d.apart_[n++] = kFar;
    }
    // The filled slots largest first give the order kind() and operator< rely on; the rest stay
    // zero.
    std::sort(d.apart_.begin(), d.apart_.begin() + n, std::greater<>());
    if (!nearest || d < *nearest) nearest = d;
  };
  measure(asked_);
  // Yes is tried only where the question was needed and asking did not already match exactly; the
  // nearer measured answer is kept.
  if (confirmation_needed_ && !(nearest && nearest->kind() == Distance::Kind::kExactly)) {
    measure(WithYes());
  }
  return nearest;
}

std::vector<ResultApart> ResultsApart(const TaxYear& tax_year, const PayrollInput& in,
                                      const StoredMonth& month, unsigned results) {
  // Calculated once with the 20 % answer the input carries; differences here are exact, without
  // the cent tolerance of `near`.
  const PayrollFields f = calc::CalculatePayroll(tax_year, in).fields;
  const ShownAmounts shown = ShownOf(f);
  std::vector<ResultApart> apart;
  for (std::size_t i = 0; i < ShownAmounts::kCount; ++i) {
    if ((results & ResultAt(i)) == 0 || shown.units[i] == month.amounts.units[i]) continue;
    if (i == kMvIndex) {
      apart.push_back({kMvLabel, NoticeAmount(month.record.bmvg_betrag, kMvDecimals),
                       NoticeAmount(f.mv_contribution, kMvDecimals)});
    } else {
      apart.push_back({kCompared[i].label, NoticeAmount(month.record.*kCompared[i].stored),
                       NoticeAmount(f.*kCompared[i].calculated)});
    }
  }
  const Rates redone = TotalRates(tax_year, in);
  // Rates are reported only when asked for and the group has some.
  if ((results & kRates) == 0 || redone.first.empty()) return apart;
  // The table's rates, below a hundred, read alike as compared and as
  // the notice shows amounts.
  if (month.rates.first != redone.first) {
    // The stored rate is formatted for the notice from the record; the recalculated one is already
    // text.
    apart.push_back(
        {kRateLabels[0], NoticeAmount(month.record.total_rate_current_pay), redone.first});
  }
  if (month.rates.second != redone.second) {
    apart.push_back(
        {kRateLabels[1], NoticeAmount(month.record.total_rate_special_payments), redone.second});
  }
  return apart;
}

Figures FiguresTellingApart(const TaxYear& tax_year, const std::vector<PayrollInput>& inputs) {
  std::vector<PayrollFields> fields;
  std::vector<ShownAmounts> shown;
  for (const PayrollInput& in : inputs) {
    fields.push_back(calc::CalculatePayroll(tax_year, in).fields);
    shown.push_back(ShownOf(fields.back()));
  }
  const auto differ = [&](std::size_t i) {
    return std::any_of(shown.begin(), shown.end(),
                       [&](const ShownAmounts& s) { return s.units[i] != shown.front().units[i]; });
  };
  const std::size_t total_tax = static_cast<std::size_t>(
      std::find_if(std::begin(kCompared), std::end(kCompared),
                   [](const ComparedAmount& c) { return c.result == kTotalTax; }) -
      std::begin(kCompared));
  std::size_t telling = total_tax;
  // Only where all inputs agree on total tax: the first index before it in which any input differs
  // becomes `telling`, and reaching total tax's own index ends the search with `telling`
  // unchanged; with no inputs `telling` stays total tax.
  for (std::size_t i = 0; !shown.empty() && !differ(total_tax) && i <= kMvIndex; ++i) {
    if (differ(i)) telling = i;
    if (telling == i) break;
  }
  Figures figures;
  if (telling == kMvIndex) {
    figures.label = kMvLabel;
    for (const PayrollFields& f : fields) {
      figures.of.push_back(NoticeAmount(f.mv_contribution, kMvDecimals));
    }
    return figures;
  }
  // Total tax keeps the empty label; any other result is named.
  if (telling != total_tax) figures.label = kCompared[telling].label;
  for (const PayrollFields& f : fields) {
    figures.of.push_back(NoticeAmount(f.*kCompared[telling].calculated));
  }
  return figures;
}

}  // namespace payroll
