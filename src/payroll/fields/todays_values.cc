#include "payroll/fields/todays_values.h"

#include <algorithm>
#include <functional>

#include "calc/calculate_payroll.h"
#include "payroll/fields/unstored_fields.h"
#include "payroll/fields/window_own_values.h"
#include "platform/text/decimal.h"

namespace payroll {
namespace {

using calc::PayrollInput;
using calc::TaxYear;
using P = store::PayrollRecord;

// An input that gives the month's stored results so far, and the fields
// it changed from where the search started.
struct Explanation {
  PayrollInput input;
  std::vector<bool> changed;  // in the order of UnstoredFields
  int count = 0;
};

// Calls `each` with every input made from `from` by giving each field of
// `chosen` (from `at` on) another value.
void EachVariant(const TaxYear& tax_year, const std::vector<std::size_t>& chosen, std::size_t at,
                 const PayrollInput& from, const P& record,
                 const std::function<void(const PayrollInput&)>& each) {
  if (at == chosen.size()) {
    each(from);
    return;
  }
  for (const PayrollInput& other : UnstoredFields()[chosen[at]].others(tax_year, from, record)) {
    EachVariant(tax_year, chosen, at + 1, other, record, each);
  }
}

// Calls `each` with every set of `k` of `fields`, in order.
void EachSubset(const std::vector<std::size_t>& fields, std::size_t k, std::size_t from,
                std::vector<std::size_t>& chosen,
                const std::function<void(const std::vector<std::size_t>&)>& each) {
  if (chosen.size() == k) {
    each(chosen);
    return;
  }
  for (std::size_t i = from; i + (k - chosen.size()) <= fields.size(); ++i) {
    chosen.push_back(fields[i]);
    EachSubset(fields, k, i + 1, chosen, each);
    chosen.pop_back();
  }
}

// The inputs made from `from` that give the results of `compared` with
// the fewest of `fields` changed; none where no change of them gives them.
// A set of fields is tried only where together they can move each result
// that differs.
std::vector<Explanation> FewestChangesGiving(const TaxYear& tax_year, const Explanation& from,
                                             const std::vector<std::size_t>& fields,
                                             unsigned compared, const StoredMonth& month) {
  const unsigned differing = Differences(tax_year, from.input, month, compared);
  if (differing == 0) return {from};
  std::vector<Explanation> found;
  for (std::size_t k = 1; k <= fields.size() && found.empty(); ++k) {
    std::vector<std::size_t> chosen;
    EachSubset(fields, k, 0, chosen, [&](const std::vector<std::size_t>& set) {
      unsigned reach = 0;
      for (std::size_t i : set) reach |= UnstoredFields()[i].reach;
      if ((differing & ~reach) != 0) return;
      EachVariant(tax_year, set, 0, from.input, month.record, [&](const PayrollInput& in) {
        if (Differences(tax_year, in, month, compared) != 0) return;
        Explanation e{in, from.changed, from.count + static_cast<int>(set.size())};
        for (std::size_t i : set) e.changed[i] = true;
        found.push_back(std::move(e));
      });
    });
  }
  return found;
}

// Every input that gives the month's stored result with the fewest of the
// `free` fields changed from `start`, stage by stage: the fields of a
// stage are tried against its results and those before, which no later
// field moves, so any number of changes across the stages is found.
// Closest to `start` first: the fewest changes, then `start`'s value kept
// in the earlier field of the notice's order.
std::vector<Explanation> Explanations(const TaxYear& tax_year, const PayrollInput& start,
                                      const std::vector<bool>& free, const StoredMonth& month) {
  const std::vector<UnstoredField>& fields = UnstoredFields();
  std::vector<Explanation> found{{start, std::vector<bool>(fields.size(), false), 0}};
  unsigned compared = 0;
  for (const auto& [stage, results] : kStages) {
    compared |= results;
    std::vector<std::size_t> stage_fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (free[i] && fields[i].stage == stage) stage_fields.push_back(i);
    }
    std::vector<Explanation> next;
    for (const Explanation& e : found) {
      for (Explanation& n : FewestChangesGiving(tax_year, e, stage_fields, compared, month)) {
        next.push_back(std::move(n));
      }
    }
    if (next.empty()) return {};
    const int fewest =
        std::min_element(next.begin(), next.end(), [](const Explanation& a, const Explanation& b) {
          return a.count < b.count;
        })->count;
    std::erase_if(next, [fewest](const Explanation& e) { return e.count > fewest; });
    found = std::move(next);
  }
  std::stable_sort(found.begin(), found.end(), [](const Explanation& a, const Explanation& b) {
    return a.changed < b.changed;
  });
  return found;
}

TodaysValue Named(const UnstoredField& field, const PayrollInput& today, const PayrollInput& run,
                  bool known) {
  return {field.control,    field.label,       field.shown(today),
          field.shown(run), field.window(run), known};
}

TodaysValue FromToday(const UnstoredField& field, const PayrollInput& today) {
  return {field.control, field.label, field.shown(today), std::nullopt, {}, false};
}

// The month's values as the search found them from `start` (today's with
// what a basis kept): where `found` is empty, the `free` fields are
// today's; `basis_not_known` are the fields a basis kept without knowing.
MonthsValues Described(const PayrollInput& today, const PayrollInput& start,
                       const std::vector<Explanation>& found, const std::vector<bool>& free,
                       std::uint16_t basis_not_known) {
  const std::vector<UnstoredField>& fields = UnstoredFields();
  MonthsValues out{found.empty() ? start : found.front().input, {}, {}, {}};
  for (const Explanation& e : found) out.explanations.push_back(e.input);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const UnstoredField& field = fields[i];
    if (found.empty() && free[i]) {
      out.values.push_back(FromToday(field, today));
      continue;
    }
    const std::string shown = field.shown(out.month);
    const bool agreed = std::all_of(found.begin(), found.end(), [&](const Explanation& e) {
      return field.shown(e.input) == shown;
    });
    const bool known = agreed && (basis_not_known & (1u << field.basis)) == 0;
    if (!known) out.not_known.push_back(field.control);
    if (shown != field.shown(today)) out.values.push_back(Named(field, today, out.month, known));
  }
  return out;
}

// A basis keeps these values of the run: `both` is called with each kept
// value and the input's field it stands for.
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

// The days a basis can keep.
constexpr int kMostKeptDays = 32767;

}  // namespace

std::vector<std::string_view> UnstoredResultFields() {
  std::vector<std::string_view> controls;
  for (const UnstoredField& field : UnstoredFields()) controls.push_back(field.control);
  return controls;
}

bool ShowsUnstoredValue(std::string_view control) { return FieldShownIn(control) != nullptr; }

std::optional<NamedValue> UnstoredValueIn(std::string_view control, const calc::PayrollInput& in) {
  const UnstoredField* field = FieldShownIn(control);
  if (field == nullptr) return std::nullopt;
  return NamedValue{field->label, field->shown(in)};
}

bool TypedInto(std::string_view control, const std::vector<std::string>& typed) {
  const UnstoredField* field = FieldShownIn(control);
  if (field == nullptr) return std::find(typed.begin(), typed.end(), control) != typed.end();
  const std::vector<WindowValue> shown = field->window(PayrollInput());
  return std::any_of(shown.begin(), shown.end(), [&](const WindowValue& w) {
    return std::find(typed.begin(), typed.end(), w.control) != typed.end();
  });
}

bool TypedInto(const TodaysValue& value, const std::vector<std::string>& typed) {
  return TypedInto(value.control, typed);
}

void TakeUnstoredValues(calc::PayrollInput& to, const calc::PayrollInput& from) {
  for (const UnstoredField& field : UnstoredFields()) field.copy(to, from);
}

void TakeUnstoredValue(std::string_view control, calc::PayrollInput& to,
                       const calc::PayrollInput& from) {
  for (const UnstoredField& field : UnstoredFields()) {
    if (field.control == control) field.copy(to, from);
  }
}

store::RunBasis RunBasisOf(const calc::PayrollInput& ran, std::int32_t bonus_children,
                           const std::vector<std::string_view>& not_known) {
  store::RunBasis b;
  EachBasisValue(b, ran, [](auto& kept, const auto& read) { kept = read; });
  b.family_bonus = ran.before.family_bonus;
  b.family_bonus_children = bonus_children;
  // Days the window would not take are left to the stored result to tell.
  if (ran.ceiling_days >= 1 && ran.ceiling_days <= kMostKeptDays) {
    b.ceiling_days = ran.ceiling_days;
    b.ampfg_auto = ran.ampfg_auto;
  }
  for (std::string_view control : not_known) {
    if (const UnstoredField* field = FieldShownIn(control)) {
      b.not_known |= static_cast<std::uint16_t>(1u << field->basis);
    }
  }
  return b;
}

MonthsValues MonthsValuesOfBasis(const calc::TaxYear& tax_year, const calc::PayrollInput& today,
                                 const store::PayrollRecord& month, const store::RunBasis& b) {
  const std::vector<UnstoredField>& fields = UnstoredFields();
  PayrollInput start = today;
  EachBasisValue(b, start, [](const auto& kept, auto& read) { read = kept; });
  std::vector<bool> free(fields.size(), false);
  if (b.ceiling_days && b.ampfg_auto) {
    start.ceiling_days = *b.ceiling_days;
    start.ampfg_auto = *b.ampfg_auto;
  } else {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      free[i] =
          fields[i].basis == store::kBasisCeilingDays || fields[i].basis == store::kBasisAmpfgAuto;
    }
  }
  const bool search = std::find(free.begin(), free.end(), true) != free.end();
  const std::vector<Explanation> found =
      search ? Explanations(tax_year, start, free, StoredMonth(month))
             : std::vector<Explanation>{{start, free, 0}};
  return Described(today, start, found, free, b.not_known);
}

MonthsValues TodaysValuesDiffering(const calc::TaxYear& tax_year, const calc::PayrollInput& today,
                                   const store::PayrollRecord& record) {
  const std::vector<bool> free(UnstoredFields().size(), true);
  return Described(today, today, Explanations(tax_year, today, free, StoredMonth(record)), free, 0);
}

bool ExplanationsDifferForRun(const calc::TaxYear& tax_year, const calc::PayrollInput& run,
                              const MonthsValues& months, const std::vector<std::string>& typed) {
  if (months.explanations.size() < 2 || months.not_known.empty()) return false;
  std::optional<std::pair<ShownAmounts, Rates>> first;
  for (const PayrollInput& e : months.explanations) {
    PayrollInput with = run;
    for (std::string_view control : months.not_known) {
      if (!TypedInto(control, typed)) TakeUnstoredValue(control, with, e);
    }
    std::pair<ShownAmounts, Rates> result{ShownOf(calc::CalculatePayroll(tax_year, with).fields),
                                          TotalRates(tax_year, with)};
    if (!first) {
      first = std::move(result);
    } else if (result != *first) {
      return true;
    }
  }
  return false;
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
             return Differences(tax_year, std::move(e), month) == 0;
           });
  };
  std::vector<TodaysValue> moving;
  for (const TodaysValue& value : unknown) {
    const UnstoredField* field = FieldShownIn(value.control);
    if (value.month || field == nullptr) continue;
    for (const PayrollInput& other : field->others(tax_year, run, record)) {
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

std::string ExplanationsDifferText(const std::string& period) {
  return "Mit den eingegebenen Werten ergeben die Werte, die das Ergebnis von " + period +
         " zulässt, verschiedene Ergebnisse; die Neuberechnung verwendet die genannten.";
}

std::string TodaysValuesQuestion(const std::string& period,
                                 const std::vector<MonthOrToday>& differing,
                                 const std::vector<TodaysValue>& from_today, bool differ) {
  const bool window = std::any_of(differing.begin(), differing.end(),
                                  [](const MonthOrToday& d) { return d.window; });
  const bool record = std::any_of(differing.begin(), differing.end(),
                                  [](const MonthOrToday& d) { return !d.window; });
  const auto today = [](const MonthOrToday& d) {
    return (d.window ? ", Fenster " : ", heute ") + d.today;
  };
  std::string text = period +
                     " wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert sind "
                     "und heute " +
                     Wording(record, window, "in den Stammdaten", "im Fenster") + " anders stehen:";
  bool chosen = false;
  for (const MonthOrToday& d : differing) {
    if (!d.known) {
      chosen = true;
      continue;
    }
    text += "\r\n" + std::string(d.label) + ": " + period + " " + d.month + today(d);
  }
  if (chosen) {
    text += "\r\nAus dem Ergebnis von " + period +
            " nicht eindeutig zu ermitteln; die Neuberechnung verwendet Werte, die es ergeben:";
    for (const MonthOrToday& d : differing) {
      if (!d.known) text += "\r\n" + std::string(d.label) + ": verwendet " + d.month + today(d);
    }
    if (differ) text += "\r\n" + ExplanationsDifferText(period);
  }
  if (!from_today.empty()) {
    const bool window_today =
        std::any_of(from_today.begin(), from_today.end(),
                    [](const TodaysValue& t) { return IsWindowOwn(t.control); });
    const bool record_today =
        std::any_of(from_today.begin(), from_today.end(),
                    [](const TodaysValue& t) { return !IsWindowOwn(t.control); });
    text += "\r\nAus dem Ergebnis von " + period +
            " nicht zu ermitteln; die Neuberechnung verwendet " +
            Wording(record_today, window_today, "die heutigen Stammdaten", "die Werte im Fenster") +
            ":";
    for (const TodaysValue& t : from_today) {
      text += "\r\n" + std::string(t.label) + ": " + t.value;
    }
  }
  return text + "\r\nSoll die Neuberechnung " +
         Wording(record, window, "die heutigen Werte der Stammdaten", "die Werte im Fenster") +
         " übernehmen? Mit \"Nein\" bleiben die Werte dieses Monats" +
         (chosen ? " und die verwendeten Werte." : ".");
}

}  // namespace payroll
