#include "payroll/fields/todays_values.h"

#include <algorithm>
#include <functional>

#include "calc/calculate_payroll.h"
#include "calc/insurance/rate_table.h"
#include "platform/text/decimal.h"

namespace payroll {
namespace {

using calc::PayrollInput;
using P = store::PayrollRecord;

// More children than any employee has: a month's count is looked for up
// to here.
constexpr int kMostChildren = 20;

std::string Two(long double value) { return platform::FormatFixed(value, 2); }
std::string YesNo(bool on) { return on ? "ja" : "nein"; }

// The stored results a recalculation is compared with, as bits.
enum Result : unsigned {
  kGross = 1u << 0,
  kGrossTotal = 1u << 1,
  kSv = 1u << 2,
  kSvSpecial = 1u << 3,
  kFictitiousBase = 1u << 4,
  kTaxFree = 1u << 5,
  kTaxBase = 1u << 6,
  kWageTax = 1u << 7,
  kSpecialTax = 1u << 8,
  kOtherTax = 1u << 9,
  kFamilyBonus = 1u << 10,
  kTotalTax = 1u << 11,
  kNet = 1u << 12,
  kMv = 1u << 13,
  kRates = 1u << 14,
  kEveryResult = (1u << 15) - 1,
};
// What a changed wage tax changes after it.
constexpr unsigned kAfterWageTax = kWageTax | kFamilyBonus | kTotalTax | kNet;
constexpr unsigned kAfterSv = kSv | kSvSpecial | kTaxBase | kSpecialTax | kAfterWageTax;

// A field the period does not store: how the notice shows today's value,
// the other values the month may have been calculated with, and the
// results another value can change (a month whose results differ
// elsewhere too was not calculated with one of them).
struct UnstoredField {
  std::string_view control;
  std::string_view label;
  std::function<std::string(const PayrollInput&)> shown;
  std::function<std::vector<PayrollInput>(const PayrollInput&, const P&)> others;
  unsigned reach;
};

// A box, whose other value is the only one it can have; `box` gives it in
// an input.
template <typename Box>
UnstoredField BoxField(std::string_view control, std::string_view label, Box box, unsigned reach) {
  return {control, label, [box](const PayrollInput& in) { return YesNo(box(in)); },
          [box](const PayrollInput& today, const P&) {
            PayrollInput other = today;
            box(other) = !box(today);
            return std::vector<PayrollInput>{other};
          },
          reach};
}

// The input with each of `values` that is not today's.
std::vector<PayrollInput> WithAmounts(const PayrollInput& today, long double PayrollInput::*member,
                                      std::vector<long double> values) {
  std::vector<PayrollInput> others;
  for (long double value : values) {
    if (value < 0 || Two(value) == Two(today.*member)) continue;
    PayrollInput other = today;
    other.*member = value;
    others.push_back(std::move(other));
  }
  return others;
}

std::vector<PayrollInput> OtherChildCounts(const PayrollInput& today, const P&) {
  std::vector<PayrollInput> others;
  for (int children = 0; children <= kMostChildren; ++children) {
    if (children == today.children) continue;
    PayrollInput other = today;
    other.children = children;
    others.push_back(std::move(other));
  }
  return others;
}

const std::vector<UnstoredField>& Fields() {
  static const std::vector<UnstoredField> fields = {
      {"AnzahlKinderEdit", "Kinder",
       [](const PayrollInput& in) { return std::to_string(in.children); }, OtherChildCounts,
       kAfterWageTax},
      BoxField(
          "grPendlPausch", "Alleinerzieher", [](auto& in) -> auto& { return in.single_parent; },
          kAfterWageTax),
      // The monthly deduction of the commuter euro is a twelfth of it.
      {"BPEND_Edit", "Pendler-Euro (Jahresbetrag)",
       [](const PayrollInput& in) { return platform::FormatNumber(in.commuter_euro, 2); },
       [](const PayrollInput& today, const P& month) {
         return WithAmounts(today, &PayrollInput::commuter_euro, {0, -12 * month.sonst_sz_lst});
       },
       kOtherTax | kTotalTax | kNet},
      BoxField(
          "KaerntenCheckBox", "Kärnten (LK.SZ)", [](auto& in) -> auto& { return in.carinthia; },
          kRates | kAfterSv),
      BoxField(
          "BMVGcheckBox", "BMVG", [](auto& in) -> auto& { return in.mv_applies; }, kMv),
      {"AngestellterCheckBox", "Entlohnung",
       [](const PayrollInput& in) {
         return std::string(in.pay.salaried ? "Gehalt" : "Std-Lohn (Zeitlohn)");
       },
       [](const PayrollInput& today, const P&) {
         PayrollInput other = today;
         other.pay.salaried = today.pay.hourly;
         other.pay.hourly = today.pay.salaried;
         return std::vector<PayrollInput>{other};
       },
       kEveryResult},
      BoxField(
          "freierDNcheckBox", "freier DN", [](auto& in) -> auto& { return in.free_employee; },
          kFictitiousBase | kMv | kAfterSv),
      BoxField(
          "SZanspruchCheckBox", "SZ-Anspruch",
          [](auto& in) -> auto& { return in.special_entitlement; },
          kFictitiousBase | kMv | kAfterSv),
      BoxField(
          "UeberwiegNachtarbeitCheckBox", "überw. Nachtarbeit",
          [](auto& in) -> auto& { return in.pay.mostly_night_work; },
          kTaxFree | kTaxBase | kAfterWageTax),
      BoxField(
          "JSmanuellCB", "J 1/6 manuell", [](auto& in) -> auto& { return in.manual_sixth; },
          kAfterSv),
      // A base before part-time above the pay shows as the fictitious base.
      {"beitrGrundlVorAltZeilzEdit", "BG v. ATZ",
       [](const PayrollInput& in) { return platform::FormatNumber(in.base_before_part_time, 2); },
       [](const PayrollInput& today, const P& month) {
         const long double pay = month.brutto - month.sv_freibetrag + month.sachbezuege_abre;
         return WithAmounts(today, &PayrollInput::base_before_part_time,
                            {0, pay + month.fiktive_bmg});
       },
       kFictitiousBase | kMv},
  };
  return fields;
}

// The results of the calculation's fields that are not the month's stored
// ones, as the window shows them; 0 when all are.
unsigned Differences(const calc::TaxYear& tax_year, const PayrollInput& in,
                     const calc::PayrollFields& f, const P& month) {
  const struct {
    Result result;
    long double stored, calculated;
  } amounts[] = {
      {kGross, month.brutto, f.gross},
      {kGrossTotal, month.brutto_gesamt, f.gross_total},
      {kSv, month.sv_dn_gesamt, f.sv_employee_total},
      {kSvSpecial, month.sv_dn_sz_gesamt, f.sv_employee_special_total},
      {kFictitiousBase, month.fiktive_bmg, f.fictitious_base},
      {kTaxFree, month.freibetr, f.tax_free_total},
      {kTaxBase, month.grundlage_lst, f.wage_tax_base},
      {kWageTax, month.lohnsteuer_betrag, f.wage_tax},
      {kSpecialTax, month.lst_sz, f.special_tax},
      {kOtherTax, month.sonst_sz_lst, f.other_wage_tax},
      {kFamilyBonus, month.fabo_betrag, f.family_bonus},
      {kTotalTax, month.lst_gesamt, f.total_wage_tax},
      {kNet, month.netto_betrag, f.net},
  };
  unsigned differences = 0;
  for (const auto& a : amounts) {
    if (Two(a.stored) != Two(a.calculated)) differences |= a.result;
  }
  if (platform::FormatFixed(month.bmvg_betrag, 4) != platform::FormatFixed(f.mv_contribution, 4)) {
    differences |= kMv;
  }
  const calc::EmploymentGroupLookup group =
      calc::LookupEmploymentGroupRates(in.employment_group, in.supplements, in.carinthia, tax_year);
  const calc::EmploymentGroupRates& r = group.rates;
  if (group.known &&
      (Two(month.total_rate_current_pay) != Two(r.employee_current + r.employer_current) ||
       Two(month.total_rate_special_payments) != Two(r.employee_special + r.employer_special))) {
    differences |= kRates;
  }
  return differences;
}

// The month recalculated with `in`: how its results differ from the stored
// ones, 0 when they are the same with either answer to the question of the
// 20 % limit where it is asked.
unsigned Recalculated(const calc::TaxYear& tax_year, PayrollInput in, const P& month) {
  in.twenty_percent = calc::Confirmation::kAsk;
  const calc::PayrollResult result = calc::CalculatePayroll(tax_year, in);
  const unsigned differences = Differences(tax_year, in, result.fields, month);
  if (differences == 0 || !result.confirmation_needed) return differences;
  in.twenty_percent = calc::Confirmation::kYes;
  return Differences(tax_year, in, calc::CalculatePayroll(tax_year, in).fields, month) == 0
             ? 0
             : differences;
}

// Whether one of `others` gives the month's stored results.
bool OneGives(const calc::TaxYear& tax_year, const std::vector<PayrollInput>& others,
              const P& month) {
  return std::any_of(others.begin(), others.end(), [&](const PayrollInput& other) {
    return Recalculated(tax_year, other, month) == 0;
  });
}

TodaysValue Named(const UnstoredField& field, const PayrollInput& today) {
  return {field.control, field.label, field.shown(today)};
}

}  // namespace

std::vector<std::string_view> UnstoredResultFields() {
  std::vector<std::string_view> controls;
  for (const UnstoredField& field : Fields()) controls.push_back(field.control);
  return controls;
}

std::vector<TodaysValue> TodaysValuesDiffering(const calc::TaxYear& tax_year,
                                               const calc::PayrollInput& today,
                                               const store::PayrollRecord& month) {
  const unsigned differences = Recalculated(tax_year, today, month);
  if (differences == 0) return {};
  std::vector<TodaysValue> differing;
  for (const UnstoredField& field : Fields()) {
    if ((differences & ~field.reach) != 0) continue;
    if (OneGives(tax_year, field.others(today, month), month)) {
      differing.push_back(Named(field, today));
    }
  }
  if (!differing.empty() || (differences & ~kAfterWageTax) != 0) return differing;
  // The credit for children takes both: a month may have had another
  // count and the other box.
  const UnstoredField& children = Fields()[0];
  const UnstoredField& single_parent = Fields()[1];
  PayrollInput flipped = today;
  flipped.single_parent = !today.single_parent;
  if (OneGives(tax_year, children.others(flipped, month), month)) {
    return {Named(children, today), Named(single_parent, today)};
  }
  return {};
}

std::optional<FamilyBonusDifference> FamilyBonusDiffers(long double todays_monthly_bonus,
                                                        const store::PayrollRecord& month) {
  const long double today = std::max(0.0L, todays_monthly_bonus);
  const long double granted = std::min(today, month.lohnsteuer_betrag);
  if (Two(granted) == Two(month.fabo_betrag)) return std::nullopt;
  return FamilyBonusDifference{month.fabo_betrag, today};
}

std::string FamilyBonusQuestion(const std::string& period, const FamilyBonusDifference& bonus) {
  return "Familienbonus Plus: " + period + " wurde mit " + platform::FormatNumber(bonus.month, 2) +
         " berechnet, in den Stammdaten steht heute " + platform::FormatNumber(bonus.today, 2) +
         ". Soll die Neuberechnung den Familienbonus Plus der Stammdaten übernehmen? Mit "
         "\"Nein\" bleibt der Familienbonus Plus dieses Monats.";
}

}  // namespace payroll
