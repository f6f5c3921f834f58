#include "payroll/fields/todays_values.h"

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>

#include "calc/calculate_payroll.h"
#include "calc/insurance/rate_table.h"
#include "payroll/window/form_rows.h"
#include "platform/text/decimal.h"

namespace payroll {
namespace {

using calc::PayrollFields;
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

// The amounts compared to the cent, stored and as calculated.
struct ComparedAmount {
  Result result;
  long double P::*stored;
  long double PayrollFields::*calculated;
};
constexpr ComparedAmount kCompared[] = {
    {kGross, &P::brutto, &PayrollFields::gross},
    {kGrossTotal, &P::brutto_gesamt, &PayrollFields::gross_total},
    {kSv, &P::sv_dn_gesamt, &PayrollFields::sv_employee_total},
    {kSvSpecial, &P::sv_dn_sz_gesamt, &PayrollFields::sv_employee_special_total},
    {kFictitiousBase, &P::fiktive_bmg, &PayrollFields::fictitious_base},
    {kTaxFree, &P::freibetr, &PayrollFields::tax_free_total},
    {kTaxBase, &P::grundlage_lst, &PayrollFields::wage_tax_base},
    {kWageTax, &P::lohnsteuer_betrag, &PayrollFields::wage_tax},
    {kSpecialTax, &P::lst_sz, &PayrollFields::special_tax},
    {kOtherTax, &P::sonst_sz_lst, &PayrollFields::other_wage_tax},
    {kFamilyBonus, &P::fabo_betrag, &PayrollFields::family_bonus},
    {kTotalTax, &P::lst_gesamt, &PayrollFields::total_wage_tax},
    {kNet, &P::netto_betrag, &PayrollFields::net},
};

// A field the period does not store: how the notice and the window show a
// value of it, the other values the month may have been calculated with,
// and the results another value can change (a month whose results differ
// elsewhere too was not calculated with one of them).
struct UnstoredField {
  std::string_view control;
  std::string_view label;
  std::function<std::string(const PayrollInput&)> shown;
  std::function<std::vector<PayrollInput>(const PayrollInput&, const P&)> others;
  unsigned reach;
  std::function<std::vector<WindowValue>(const PayrollInput&)> window;
  std::function<void(PayrollInput&, const PayrollInput&)> copy;
};

// A box, whose other value is the only one it can have; `box` gives it in
// an input.
template <typename Box>
UnstoredField BoxField(std::string_view control, std::string_view label, Box box, unsigned reach) {
  return {control,
          label,
          [box](const PayrollInput& in) { return YesNo(box(in)); },
          [box](const PayrollInput& today, const P&) {
            PayrollInput other = today;
            box(other) = !box(today);
            return std::vector<PayrollInput>{other};
          },
          reach,
          [box, control](const PayrollInput& in) {
            return std::vector<WindowValue>{{control, true, "", box(in)}};
          },
          [box](PayrollInput& to, const PayrollInput& from) { box(to) = box(from); }};
}

// An amount edit shown with two decimals.
UnstoredField AmountField(
    std::string_view control, std::string_view label, long double PayrollInput::*member,
    std::function<std::vector<PayrollInput>(const PayrollInput&, const P&)> others,
    unsigned reach) {
  return {control,
          label,
          [member](const PayrollInput& in) { return platform::FormatNumber(in.*member, 2); },
          std::move(others),
          reach,
          [member, control](const PayrollInput& in) {
            return std::vector<WindowValue>{{control, false, FormAmountText(in.*member)}};
          },
          [member](PayrollInput& to, const PayrollInput& from) { to.*member = from.*member; }};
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

UnstoredField ChildrenField() {
  constexpr std::string_view kControl = "AnzahlKinderEdit";
  return {kControl,
          "Kinder",
          [](const PayrollInput& in) { return std::to_string(in.children); },
          OtherChildCounts,
          kAfterWageTax,
          [kControl](const PayrollInput& in) {
            return std::vector<WindowValue>{{kControl, false, std::to_string(in.children)}};
          },
          [](PayrollInput& to, const PayrollInput& from) { to.children = from.children; }};
}

// Salary or hourly pay: two boxes that exclude each other.
UnstoredField PayKindField() {
  return {"AngestellterCheckBox",
          "Entlohnung",
          [](const PayrollInput& in) {
            return std::string(in.pay.salaried ? "Gehalt" : "Std-Lohn (Zeitlohn)");
          },
          [](const PayrollInput& today, const P&) {
            PayrollInput other = today;
            other.pay.salaried = today.pay.hourly;
            other.pay.hourly = today.pay.salaried;
            return std::vector<PayrollInput>{other};
          },
          kEveryResult,
          [](const PayrollInput& in) {
            return std::vector<WindowValue>{{"AngestellterCheckBox", true, "", in.pay.salaried},
                                            {"ArbeiterCheckBox", true, "", in.pay.hourly}};
          },
          [](PayrollInput& to, const PayrollInput& from) {
            to.pay.salaried = from.pay.salaried;
            to.pay.hourly = from.pay.hourly;
          }};
}

const std::vector<UnstoredField>& Fields() {
  static const std::vector<UnstoredField> fields = {
      ChildrenField(),
      BoxField(
          "grPendlPausch", "Alleinerzieher", [](auto& in) -> auto& { return in.single_parent; },
          kAfterWageTax),
      // The monthly deduction of the commuter euro is a twelfth of it.
      AmountField(
          "BPEND_Edit", "Pendler-Euro (Jahresbetrag)", &PayrollInput::commuter_euro,
          [](const PayrollInput& today, const P& month) {
            return WithAmounts(today, &PayrollInput::commuter_euro, {0, -12 * month.sonst_sz_lst});
          },
          kOtherTax | kTotalTax | kNet),
      BoxField(
          "KaerntenCheckBox", "Kärnten (LK.SZ)", [](auto& in) -> auto& { return in.carinthia; },
          kRates | kAfterSv),
      BoxField(
          "BMVGcheckBox", "BMVG", [](auto& in) -> auto& { return in.mv_applies; }, kMv),
      PayKindField(),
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
      AmountField(
          "beitrGrundlVorAltZeilzEdit", "BG v. ATZ", &PayrollInput::base_before_part_time,
          [](const PayrollInput& today, const P& month) {
            const long double pay = month.brutto - month.sv_freibetrag + month.sachbezuege_abre;
            return WithAmounts(today, &PayrollInput::base_before_part_time,
                               {0, pay + month.fiktive_bmg});
          },
          kFictitiousBase | kMv),
  };
  return fields;
}

// The group's total rates of an input, as the window shows them; empty
// for a group without rates.
using Rates = std::pair<std::string, std::string>;
Rates TotalRates(const calc::TaxYear& tax_year, const PayrollInput& in) {
  const calc::EmploymentGroupLookup group =
      calc::LookupEmploymentGroupRates(in.employment_group, in.supplements, in.carinthia, tax_year);
  if (!group.known) return {};
  const calc::EmploymentGroupRates& r = group.rates;
  return {Two(r.employee_current + r.employer_current),
          Two(r.employee_special + r.employer_special)};
}

// The compared amounts as the window shows them: two decimals, the MV
// contribution (last) four.
using ShownAmounts = std::array<std::string, std::size(kCompared) + 1>;

ShownAmounts ShownOf(const PayrollFields& f) {
  ShownAmounts shown;
  for (std::size_t i = 0; i < std::size(kCompared); ++i) shown[i] = Two(f.*kCompared[i].calculated);
  shown.back() = platform::FormatFixed(f.mv_contribution, 4);
  return shown;
}

// The results in which two sets of amounts differ (not the rates).
unsigned AmountsBetween(const ShownAmounts& a, const ShownAmounts& b) {
  unsigned between = 0;
  for (std::size_t i = 0; i < std::size(kCompared); ++i) {
    if (a[i] != b[i]) between |= kCompared[i].result;
  }
  if (a.back() != b.back()) between |= kMv;
  return between;
}

// The month as stored, shown once for all the recalculations compared
// with it.
struct StoredMonth {
  explicit StoredMonth(const P& month)
      : record(month),
        rates{Two(month.total_rate_current_pay), Two(month.total_rate_special_payments)} {
    for (std::size_t i = 0; i < std::size(kCompared); ++i) {
      amounts[i] = Two(month.*kCompared[i].stored);
    }
    amounts.back() = platform::FormatFixed(month.bmvg_betrag, 4);
  }
  const P& record;
  ShownAmounts amounts;
  Rates rates;
};

// The month recalculated with `in`: its amounts, and how its results
// differ from the stored ones (0 when they are the same with either answer
// to the question of the 20 % limit where it is asked; the rates only
// where the group has some).
struct Recalculation {
  ShownAmounts amounts;
  unsigned differences = 0;
};
Recalculation Recalculated(const calc::TaxYear& tax_year, PayrollInput in,
                           const StoredMonth& month) {
  unsigned rates = 0;
  if (const Rates own = TotalRates(tax_year, in); !own.first.empty() && own != month.rates) {
    rates = kRates;
  }
  in.twenty_percent = calc::Confirmation::kAsk;
  const calc::PayrollResult result = calc::CalculatePayroll(tax_year, in);
  Recalculation out{ShownOf(result.fields), 0};
  out.differences = AmountsBetween(month.amounts, out.amounts) | rates;
  if (out.differences != 0 && result.confirmation_needed) {
    in.twenty_percent = calc::Confirmation::kYes;
    const ShownAmounts with_yes = ShownOf(calc::CalculatePayroll(tax_year, in).fields);
    if ((AmountsBetween(month.amounts, with_yes) | rates) == 0) out.differences = 0;
  }
  return out;
}

// Another value of a field, recalculated: how the month differs from it,
// and what it moves against today's.
struct Tried {
  PayrollInput input;
  unsigned differences = 0;
  unsigned moved = 0;
};

// Whether another value of the field moves, alone, a result in which the
// month differs.
bool Moves(const std::vector<Tried>& tried, unsigned differences) {
  return std::any_of(tried.begin(), tried.end(),
                     [&](const Tried& t) { return (t.moved & differences) != 0; });
}

TodaysValue Found(const UnstoredField& field, const PayrollInput& today,
                  const PayrollInput& month) {
  return {field.control, field.label, field.shown(today), field.shown(month), field.window(month)};
}

// The fields whose month's values give its stored result: one, else two
// together, of which one moves, with another value alone, a result in
// which the month differs (a count of children moves nothing without the
// box of a credit); nothing when none do.
std::vector<TodaysValue> FoundValues(const calc::TaxYear& tax_year, const PayrollInput& today,
                                     const StoredMonth& month, unsigned differences,
                                     const std::vector<std::vector<Tried>>& tried) {
  const std::vector<UnstoredField>& fields = Fields();
  std::vector<std::size_t> order(fields.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return tried[a].size() < tried[b].size(); });
  for (const std::size_t i : order) {
    if ((differences & ~fields[i].reach) != 0) continue;
    for (const Tried& other : tried[i]) {
      if (other.differences == 0) return {Found(fields[i], today, other.input)};
    }
  }
  std::vector<bool> moves;
  for (const std::vector<Tried>& t : tried) moves.push_back(Moves(t, differences));
  for (std::size_t a = 0; a < order.size(); ++a) {
    for (std::size_t b = a + 1; b < order.size(); ++b) {
      const std::size_t i = std::min(order[a], order[b]);
      const std::size_t j = std::max(order[a], order[b]);
      if ((differences & ~(fields[i].reach | fields[j].reach)) != 0) continue;
      if (!moves[i] && !moves[j]) continue;
      for (const Tried& first : tried[i]) {
        for (const PayrollInput& both : fields[j].others(first.input, month.record)) {
          if (Recalculated(tax_year, both, month).differences == 0) {
            return {Found(fields[i], today, both), Found(fields[j], today, both)};
          }
        }
      }
    }
  }
  return {};
}

// Each field another value of which moves results in which the month
// differs and none in which it agrees: the month may have had another
// value of it, which cannot be found.
std::vector<TodaysValue> FieldsOfUnknownValue(const PayrollInput& today, unsigned differences,
                                              const std::vector<std::vector<Tried>>& tried) {
  std::vector<TodaysValue> unknown;
  const std::vector<UnstoredField>& fields = Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if ((differences & fields[i].reach) == 0) continue;
    if (std::any_of(tried[i].begin(), tried[i].end(), [&](const Tried& t) {
          return (t.moved & differences) != 0 && (t.moved & ~differences) == 0;
        })) {
      unknown.push_back(
          {fields[i].control, fields[i].label, fields[i].shown(today), std::nullopt, {}});
    }
  }
  return unknown;
}

}  // namespace

std::vector<std::string_view> UnstoredResultFields() {
  std::vector<std::string_view> controls;
  for (const UnstoredField& field : Fields()) controls.push_back(field.control);
  return controls;
}

bool ShowsUnstoredValue(std::string_view control) {
  return std::any_of(Fields().begin(), Fields().end(), [&](const UnstoredField& field) {
    const std::vector<WindowValue> shown = field.window(PayrollInput());
    return std::any_of(shown.begin(), shown.end(),
                       [&](const WindowValue& w) { return w.control == control; });
  });
}

bool TypedInto(const TodaysValue& value, const std::vector<std::string>& typed) {
  return std::any_of(value.window.begin(), value.window.end(), [&](const WindowValue& w) {
    return std::find(typed.begin(), typed.end(), w.control) != typed.end();
  });
}

void TakeUnstoredValues(calc::PayrollInput& to, const calc::PayrollInput& from) {
  for (const UnstoredField& field : Fields()) field.copy(to, from);
}

std::vector<TodaysValue> TodaysValuesDiffering(const calc::TaxYear& tax_year,
                                               const calc::PayrollInput& today,
                                               const store::PayrollRecord& record) {
  const StoredMonth month(record);
  const Recalculation as_today = Recalculated(tax_year, today, month);
  if (as_today.differences == 0) return {};
  const Rates todays_rates = TotalRates(tax_year, today);
  std::vector<std::vector<Tried>> tried;
  for (const UnstoredField& field : Fields()) {
    tried.emplace_back();
    for (PayrollInput& other : field.others(today, record)) {
      const Recalculation r = Recalculated(tax_year, other, month);
      unsigned moved = AmountsBetween(as_today.amounts, r.amounts);
      if (TotalRates(tax_year, other) != todays_rates) moved |= kRates;
      tried.back().push_back({std::move(other), r.differences, moved});
    }
  }
  std::vector<TodaysValue> found = FoundValues(tax_year, today, month, as_today.differences, tried);
  if (!found.empty()) return found;
  return FieldsOfUnknownValue(today, as_today.differences, tried);
}

std::optional<FamilyBonusDifference> FamilyBonusDiffers(long double todays_monthly_bonus,
                                                        const store::PayrollRecord& month) {
  const long double today = std::max(0.0L, todays_monthly_bonus);
  const long double granted = std::min(today, month.lohnsteuer_betrag);
  if (Two(granted) == Two(month.fabo_betrag)) return std::nullopt;
  return FamilyBonusDifference{month.fabo_betrag, today};
}

std::string TodaysValuesQuestion(const std::string& period,
                                 const std::vector<MonthOrToday>& differing,
                                 const std::vector<TodaysValue>& from_today) {
  std::string text = period +
                     " wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert sind "
                     "und heute in den Stammdaten anders stehen:";
  for (const MonthOrToday& d : differing) {
    text += "\r\n" + std::string(d.label) + ": " + period + " " + d.month + ", heute " + d.today;
  }
  if (!from_today.empty()) {
    text += "\r\nAus dem Ergebnis von " + period +
            " nicht zu ermitteln; die Neuberechnung verwendet die heutigen Stammdaten:";
    for (const TodaysValue& t : from_today) {
      text += "\r\n" + std::string(t.label) + ": " + t.value;
    }
  }
  return text +
         "\r\nSoll die Neuberechnung die heutigen Werte der Stammdaten übernehmen? Mit \"Nein\" "
         "bleiben die Werte dieses Monats.";
}

}  // namespace payroll
