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
      // A box of the window alone, which no record keeps.
      BoxField(
          "CheckBox32", "Pendler-Euro monatlich berücksichtigen",
          [](auto& in) -> auto& { return in.commuter_euro_monthly; }, kOtherTax | kTotalTax | kNet),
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

// Another value of a field, recalculated: whether it gives the month's
// result.
struct Tried {
  PayrollInput input;
  bool gives_month = false;
};

std::vector<Tried> TriedValues(const calc::TaxYear& tax_year, const UnstoredField& field,
                               const PayrollInput& from, const StoredMonth& month) {
  std::vector<Tried> tried;
  for (PayrollInput& other : field.others(from, month.record)) {
    const bool gives = Recalculated(tax_year, other, month).differences == 0;
    tried.push_back({std::move(other), gives});
  }
  return tried;
}

bool AnyGivesMonth(const std::vector<Tried>& tried) {
  return std::any_of(tried.begin(), tried.end(), [](const Tried& t) { return t.gives_month; });
}

TodaysValue Found(const UnstoredField& field, const PayrollInput& today,
                  const PayrollInput& month) {
  return {field.control, field.label, field.shown(today), field.shown(month), field.window(month)};
}

TodaysValue Unknown(const UnstoredField& field, const PayrollInput& today) {
  return {field.control, field.label, field.shown(today), std::nullopt, {}};
}

// Today's input with the values of one or two fields changed (none for
// today's own) that gives the month's result.
struct Explanation {
  PayrollInput input;
  std::vector<std::size_t> changed;
};

// Every input that gives the month with two fields changed together.
std::vector<Explanation> PairsGivingMonth(const calc::TaxYear& tax_year, unsigned differences,
                                          const std::vector<std::vector<Tried>>& tried,
                                          const StoredMonth& month) {
  const std::vector<UnstoredField>& fields = Fields();
  std::vector<Explanation> pairs;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    for (std::size_t j = i + 1; j < fields.size(); ++j) {
      if ((differences & ~(fields[i].reach | fields[j].reach)) != 0) continue;
      for (const Tried& first : tried[i]) {
        for (PayrollInput& both : fields[j].others(first.input, month.record)) {
          if (Recalculated(tax_year, both, month).differences == 0) {
            pairs.push_back({std::move(both), {i, j}});
          }
        }
      }
    }
  }
  return pairs;
}

// Every input that gives the month with the fewest fields changed.
std::vector<Explanation> Explanations(const calc::TaxYear& tax_year, const PayrollInput& today,
                                      const Recalculation& as_today,
                                      const std::vector<std::vector<Tried>>& tried,
                                      const StoredMonth& month) {
  std::vector<Explanation> found;
  if (as_today.differences == 0) found.push_back({today, {}});
  for (std::size_t i = 0; i < tried.size(); ++i) {
    for (const Tried& t : tried[i]) {
      if (t.gives_month) found.push_back({t.input, {i}});
    }
  }
  if (found.empty()) found = PairsGivingMonth(tax_year, as_today.differences, tried, month);
  return found;
}

}  // namespace

std::vector<std::string_view> UnstoredResultFields() {
  std::vector<std::string_view> controls;
  for (const UnstoredField& field : Fields()) controls.push_back(field.control);
  return controls;
}

namespace {

const UnstoredField* FieldShownIn(std::string_view control) {
  const auto field = std::find_if(Fields().begin(), Fields().end(), [&](const UnstoredField& f) {
    const std::vector<WindowValue> shown = f.window(PayrollInput());
    return std::any_of(shown.begin(), shown.end(),
                       [&](const WindowValue& w) { return w.control == control; });
  });
  return field == Fields().end() ? nullptr : &*field;
}

}  // namespace

bool ShowsUnstoredValue(std::string_view control) { return FieldShownIn(control) != nullptr; }

std::optional<NamedValue> UnstoredValueIn(std::string_view control, const calc::PayrollInput& in) {
  const UnstoredField* field = FieldShownIn(control);
  if (field == nullptr) return std::nullopt;
  return NamedValue{field->label, field->shown(in)};
}

bool TypedInto(const TodaysValue& value, const std::vector<std::string>& typed) {
  return std::any_of(value.window.begin(), value.window.end(), [&](const WindowValue& w) {
    return std::find(typed.begin(), typed.end(), w.control) != typed.end();
  });
}

void TakeUnstoredValues(calc::PayrollInput& to, const calc::PayrollInput& from) {
  for (const UnstoredField& field : Fields()) field.copy(to, from);
}

void TakeUnstoredValue(std::string_view control, calc::PayrollInput& to,
                       const calc::PayrollInput& from) {
  for (const UnstoredField& field : Fields()) {
    if (field.control == control) field.copy(to, from);
  }
}

namespace {

// Calls `both` with each value a basis keeps of the master data and the
// input's field it stands for.
template <typename Basis, typename Input, typename Both>
void EachBasisValue(Basis& b, Input& in, Both both) {
  both(b.salaried, in.pay.salaried);
  both(b.hourly, in.pay.hourly);
  both(b.children, in.children);
  both(b.single_parent, in.single_parent);
  both(b.commuter_euro, in.commuter_euro);
  both(b.commuter_euro_monthly, in.commuter_euro_monthly);
  both(b.base_before_part_time, in.base_before_part_time);
  both(b.mv_applies, in.mv_applies);
  both(b.carinthia, in.carinthia);
  both(b.free_employee, in.free_employee);
  both(b.special_entitlement, in.special_entitlement);
  both(b.mostly_night_work, in.pay.mostly_night_work);
  both(b.manual_sixth, in.manual_sixth);
}

}  // namespace

store::RunBasis RunBasisOf(const calc::PayrollInput& ran, std::int32_t bonus_children) {
  store::RunBasis b;
  EachBasisValue(b, ran, [](auto& kept, const auto& read) { kept = read; });
  b.family_bonus = ran.before.family_bonus;
  b.family_bonus_children = bonus_children;
  return b;
}

MonthsValues MonthsValuesOfBasis(const calc::PayrollInput& today, const store::RunBasis& b) {
  MonthsValues out{today, {}};
  PayrollInput& m = out.month;
  EachBasisValue(b, m, [](const auto& kept, auto& read) { read = kept; });
  for (const UnstoredField& field : Fields()) {
    if (field.shown(m) != field.shown(today)) out.values.push_back(Found(field, today, m));
  }
  return out;
}

MonthsValues TodaysValuesDiffering(const calc::TaxYear& tax_year, const calc::PayrollInput& today,
                                   const store::PayrollRecord& record) {
  const std::vector<UnstoredField>& fields = Fields();
  const StoredMonth month(record);
  const Recalculation as_today = Recalculated(tax_year, today, month);
  std::vector<std::vector<Tried>> tried;
  for (const UnstoredField& field : fields)
    tried.push_back(TriedValues(tax_year, field, today, month));
  const std::vector<Explanation> explanations =
      Explanations(tax_year, today, as_today, tried, month);
  MonthsValues out{today, {}};
  if (explanations.empty()) {
    for (const UnstoredField& field : fields) out.values.push_back(Unknown(field, today));
    return out;
  }
  // A field one explanation changes is the month's only where no other
  // explanation is.
  std::vector<bool> involved(fields.size(), false);
  for (const Explanation& e : explanations) {
    for (const std::size_t i : e.changed) involved[i] = true;
  }
  const Explanation& first = explanations.front();
  const bool unique = explanations.size() == 1;
  if (unique) out.month = first.input;
  for (const Explanation& e : explanations) out.explanations.push_back(e.input);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (involved[i]) {
      out.values.push_back(unique ? Found(fields[i], today, out.month) : Unknown(fields[i], today));
      continue;
    }
    // Another value that gives the month as well leaves this one unknown.
    const bool another = first.changed.empty()
                             ? AnyGivesMonth(tried[i])
                             : AnyGivesMonth(TriedValues(tax_year, fields[i], first.input, month));
    if (another) out.values.push_back(Unknown(fields[i], today));
  }
  return out;
}

std::vector<TodaysValue> MovingTheRun(const calc::TaxYear& tax_year, const calc::PayrollInput& run,
                                      const store::PayrollRecord& record,
                                      const MonthsValues& months,
                                      const std::vector<TodaysValue>& unknown) {
  const StoredMonth month(record);
  const ShownAmounts as_run = ShownOf(calc::CalculatePayroll(tax_year, run).fields);
  const Rates rates = TotalRates(tax_year, run);
  // Whether the month may have had the field's value of `other`.
  const auto possible = [&](const UnstoredField& field, const PayrollInput& other) {
    return months.explanations.empty() ||
           std::any_of(months.explanations.begin(), months.explanations.end(), [&](PayrollInput e) {
             field.copy(e, other);
             return Recalculated(tax_year, std::move(e), month).differences == 0;
           });
  };
  std::vector<TodaysValue> moving;
  for (const TodaysValue& value : unknown) {
    const UnstoredField* field = FieldShownIn(value.control);
    if (value.month || field == nullptr) continue;
    for (const PayrollInput& other : field->others(run, record)) {
      if ((ShownOf(calc::CalculatePayroll(tax_year, other).fields) != as_run ||
           TotalRates(tax_year, other) != rates) &&
          possible(*field, other)) {
        moving.push_back(value);
        break;
      }
    }
  }
  return moving;
}

std::optional<long double> MonthsBonusClaim(const store::PayrollRecord& month,
                                            const std::optional<store::RunBasis>& basis) {
  if (basis) return basis->family_bonus;
  if (platform::RoundDecimal(month.fabo_betrag, 2) <
      platform::RoundDecimal(month.lohnsteuer_betrag, 2)) {
    return month.fabo_betrag;
  }
  return std::nullopt;
}

bool BonusClaimMovesTheRun(const calc::TaxYear& tax_year, const calc::PayrollInput& run,
                           const store::PayrollRecord& month) {
  const long double tax = calc::CalculatePayroll(tax_year, run).fields.wage_tax;
  return platform::RoundDecimal(tax, 2) > platform::RoundDecimal(month.fabo_betrag, 2);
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
