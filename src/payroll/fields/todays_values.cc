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

// The other values of a field tried to tell whether the month's result
// tells it: the nearest one on either side.
constexpr std::size_t kNearestOthers = 2;
// The results the calculation goes on from into a later stage.
constexpr unsigned kFeedingLaterStages = kGross | kGrossTotal | kSixth | kSv | kSvSpecial;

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

// What a run with an input gives, as runs are compared: the amounts as
// the window shows them and the group's rates.
using RunResult = std::pair<ShownAmounts, Rates>;
RunResult ResultOf(const TaxYear& tax_year, const PayrollInput& in) {
  return {ShownOf(calc::CalculatePayroll(tax_year, in).fields), TotalRates(tax_year, in)};
}

// The results a search compares with the month's stored ones: `exact` to
// the cent, `near` to within a cent.
struct Compared {
  unsigned exact = 0;
  unsigned near = 0;
};

unsigned Between(Recalculation& recalculated, const StoredMonth& month, const Compared& compared) {
  return recalculated.Differences(month, compared.exact | compared.near, compared.near);
}

unsigned Between(const TaxYear& tax_year, const PayrollInput& in, const StoredMonth& month,
                 const Compared& compared) {
  Recalculation recalculated(tax_year, in);
  return Between(recalculated, month, compared);
}

// The inputs made from `from` that give the results `exactly` with the
// fewest of `fields` changed, and those that give them `nearly` (the
// results of the stage tried to within a cent) with the fewest; none
// where no change of them gives them. Each input is calculated once for
// both. A set of fields is tried only where together they can move each
// result that differs by more than a cent.
struct Found {
  std::vector<Explanation> exactly;
  std::vector<Explanation> nearly;
};

Found FewestChangesGiving(const TaxYear& tax_year, const Explanation& from,
                          const std::vector<std::size_t>& fields, const Compared& exactly,
                          const Compared& nearly, const StoredMonth& month) {
  Found found;
  const auto take = [&](Recalculation& recalculated, const Explanation& e) {
    if ((found.nearly.empty() || found.nearly.front().count == e.count) &&
        Between(recalculated, month, nearly) == 0) {
      found.nearly.push_back(e);
    }
    if (Between(recalculated, month, exactly) == 0) found.exactly.push_back(e);
  };
  Recalculation as_from(tax_year, from.input);
  const unsigned differing_nearly = Between(as_from, month, nearly);
  const unsigned differing_exactly = Between(as_from, month, exactly);
  take(as_from, from);
  for (std::size_t k = 1; k <= fields.size() && found.exactly.empty(); ++k) {
    std::vector<std::size_t> chosen;
    EachSubset(fields, k, 0, chosen, [&](const std::vector<std::size_t>& set) {
      unsigned reach = 0;
      for (std::size_t i : set) reach |= UnstoredFields()[i].reach;
      // Once given to within a cent by fewer changes, only an input that
      // gives the results exactly is of use.
      const unsigned differing = found.nearly.empty() ? differing_nearly : differing_exactly;
      if ((differing & ~reach) != 0) return;
      EachVariant(tax_year, set, 0, from.input, month.record, [&](const PayrollInput& in) {
        Explanation e{in, from.changed, from.count + static_cast<int>(set.size())};
        for (std::size_t i : set) e.changed[i] = true;
        Recalculation recalculated(tax_year, in);
        take(recalculated, e);
      });
    });
  }
  return found;
}

// Of `found`, those with the fewest changes.
std::vector<Explanation> Fewest(std::vector<Explanation> found) {
  if (found.empty()) return found;
  const int fewest =
      std::min_element(found.begin(), found.end(), [](const Explanation& a, const Explanation& b) {
        return a.count < b.count;
      })->count;
  std::erase_if(found, [fewest](const Explanation& e) { return e.count > fewest; });
  return found;
}

// How the month's stored results of a stage were given: to the cent, only
// to within a cent, or by no input at all.
enum class Given { kExactly, kNearly, kNot };

// What the search found: the inputs that give the month's stored results,
// how each stage's results were given, and the results they give.
struct Search {
  std::vector<Explanation> found;
  std::array<Given, kStages.size()> stages{};
  Compared compared;
};

std::size_t StageIndex(Stage stage) {
  for (std::size_t s = 0; s < kStages.size(); ++s) {
    if (kStages[s].first == stage) return s;
  }
  return 0;
}

// Every input that gives the month's stored result with the fewest of the
// `free` fields changed from `start`, stage by stage: the fields of a
// stage are tried against its results and those given before, which no
// later field moves, so any number of changes across the stages is found.
// A stage whose results no input gives to the cent is given to within a
// cent where an input does, and where none does its fields keep `start`'s
// values; either way the other stages keep what they tell, and a later
// stage is compared to within a cent as its results follow from an
// earlier one's. Closest to `start` first: the fewest changes, then
// `start`'s value kept in the earlier field of the notice's order.
Search Explanations(const TaxYear& tax_year, const PayrollInput& start,
                    const std::vector<bool>& free, const StoredMonth& month) {
  const std::vector<UnstoredField>& fields = UnstoredFields();
  Search search{{{start, std::vector<bool>(fields.size(), false), 0}}, {}, {}};
  for (std::size_t s = 0; s < kStages.size(); ++s) {
    const auto& [stage, results] = kStages[s];
    std::vector<std::size_t> stage_fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (free[i] && fields[i].stage == stage) stage_fields.push_back(i);
    }
    Compared exactly = search.compared;
    exactly.exact |= results;
    Compared nearly = search.compared;
    nearly.near |= results;
    Found all;
    for (const Explanation& e : search.found) {
      Found one = FewestChangesGiving(tax_year, e, stage_fields, exactly, nearly, month);
      all.exactly.insert(all.exactly.end(), one.exactly.begin(), one.exactly.end());
      all.nearly.insert(all.nearly.end(), one.nearly.begin(), one.nearly.end());
    }
    std::vector<Explanation> next = Fewest(std::move(all.exactly));
    search.stages[s] = Given::kExactly;
    if (next.empty()) {
      next = Fewest(std::move(all.nearly));
      search.stages[s] = Given::kNearly;
    }
    if (next.empty()) {
      search.stages[s] = Given::kNot;
      // A later stage's results follow from this one's gross and
      // contributions: where those are off by more than a cent, no input
      // of a later stage gives its results but by chance.
      const Compared fed{0, results & kFeedingLaterStages};
      if (Between(tax_year, search.found.front().input, month, fed) != 0) {
        for (std::size_t later = s + 1; later < kStages.size(); ++later) {
          search.stages[later] = Given::kNot;
        }
        break;
      }
      continue;
    }
    search.compared = search.stages[s] == Given::kExactly ? exactly : nearly;
    search.found = std::move(next);
  }
  std::stable_sort(
      search.found.begin(), search.found.end(),
      [](const Explanation& a, const Explanation& b) { return a.changed < b.changed; });
  return search;
}

// The other values of `field` than `from`'s that tell whether a month's
// result tells it: of those the result may point to, the `nearest` (all
// where 0), and its probes.
std::vector<PayrollInput> Alternatives(const TaxYear& tax_year, const UnstoredField& field,
                                       const PayrollInput& from, const P& record,
                                       std::size_t nearest = 0) {
  std::vector<PayrollInput> others = field.others(tax_year, from, record);
  if (nearest != 0 && others.size() > nearest) others.resize(nearest);
  if (field.probes) {
    for (PayrollInput& probe : field.probes(tax_year, from, record)) {
      others.push_back(std::move(probe));
    }
  }
  return others;
}

// The inputs made from those found by giving one of the `open` fields
// another value that still give the month's stored results, as the search
// compared them: the month's result does not tell such a field, even
// where one of its values is today's.
std::vector<MonthsValues::OtherValue> OtherValues(const TaxYear& tax_year, const Search& search,
                                                  const std::vector<bool>& open,
                                                  const StoredMonth& month) {
  const std::vector<UnstoredField>& fields = UnstoredFields();
  std::vector<MonthsValues::OtherValue> others;
  const auto seen = [&](const PayrollInput& in) {
    const auto same = [&](const PayrollInput& other) {
      return std::all_of(fields.begin(), fields.end(),
                         [&](const UnstoredField& f) { return f.shown(other) == f.shown(in); });
    };
    return std::any_of(search.found.begin(), search.found.end(),
                       [&](const Explanation& e) { return same(e.input); }) ||
           std::any_of(others.begin(), others.end(),
                       [&](const MonthsValues::OtherValue& o) { return same(o.input); });
  };
  for (std::size_t of = 0; of < search.found.size(); ++of) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (!open[i]) continue;
      // A result moves with a field's value in one direction (more
      // children, more credit): where neither nearest value gives the
      // month, no farther one does.
      for (PayrollInput& other : Alternatives(tax_year, fields[i], search.found[of].input,
                                              month.record, kNearestOthers)) {
        if (seen(other) || Between(tax_year, other, month, search.compared) != 0) continue;
        others.push_back({of, fields[i].control, std::move(other)});
      }
    }
  }
  return others;
}

TodaysValue Named(const UnstoredField& field, const PayrollInput& today, const PayrollInput& run,
                  bool known) {
  return {field.control,    field.label,       field.shown(today),
          field.shown(run), field.window(run), known};
}

TodaysValue FromToday(const UnstoredField& field, const PayrollInput& today) {
  return {field.control, field.label, field.shown(today), std::nullopt, {}, false};
}

// The month's values as `search` found them from `start` (today's with
// what a basis kept), where the `free` fields were searched; a field of a
// stage no input gives is today's. `basis_not_known` are the fields a
// basis kept without knowing; `month` is the stored month, nullptr where
// no field was searched or kept unknown. A field is the month's where
// every input found agrees on it, its stage's results are given to the
// cent, and no other value of it gives them too.
MonthsValues Described(const TaxYear& tax_year, const PayrollInput& today, const Search& search,
                       const std::vector<bool>& free, std::uint16_t basis_not_known,
                       const StoredMonth* month) {
  const std::vector<UnstoredField>& fields = UnstoredFields();
  const auto given = [&](const UnstoredField& field) {
    return search.stages[StageIndex(field.stage)];
  };
  std::vector<bool> open(fields.size(), false);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const bool kept_unknown = (basis_not_known & (1u << fields[i].basis)) != 0;
    open[i] = (free[i] || kept_unknown) && given(fields[i]) != Given::kNot;
  }
  MonthsValues out;
  out.month = search.found.front().input;
  for (const Explanation& e : search.found) out.explanations.push_back(e.input);
  if (month != nullptr) out.other_values = OtherValues(tax_year, search, open, *month);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const UnstoredField& field = fields[i];
    if (free[i] && given(field) == Given::kNot) {
      out.values.push_back(FromToday(field, today));
      continue;
    }
    const std::string shown = field.shown(out.month);
    const auto agrees = [&](const PayrollInput& in) { return field.shown(in) == shown; };
    const bool other_value =
        std::any_of(out.other_values.begin(), out.other_values.end(),
                    [&](const MonthsValues::OtherValue& o) { return o.control == field.control; });
    const bool known = std::all_of(out.explanations.begin(), out.explanations.end(), agrees) &&
                       !other_value && (basis_not_known & (1u << field.basis)) == 0 &&
                       !(free[i] && given(field) == Given::kNearly);
    if (!known) out.not_known.push_back(field.control);
    if (free[i] && given(field) == Given::kNearly) out.nearly.push_back(field.control);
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
  const Search told{{{start, free, 0}}, {}, {kEveryResult, 0}};
  // A basis that tells every value, and knew each, needs no recalculation.
  if (!search && b.not_known == 0) return Described(tax_year, today, told, free, 0, nullptr);
  const StoredMonth stored(month);
  return Described(tax_year, today, search ? Explanations(tax_year, start, free, stored) : told,
                   free, b.not_known, &stored);
}

MonthsValues TodaysValuesDiffering(const calc::TaxYear& tax_year, const calc::PayrollInput& today,
                                   const store::PayrollRecord& record) {
  const std::vector<bool> free(UnstoredFields().size(), true);
  const StoredMonth stored(record);
  return Described(tax_year, today, Explanations(tax_year, today, free, stored), free, 0, &stored);
}

std::vector<std::string_view> NotKnownMovingTheRun(const calc::TaxYear& tax_year,
                                                   const calc::PayrollInput& run,
                                                   const MonthsValues& months,
                                                   const std::vector<std::string>& typed) {
  std::vector<std::string_view> open;
  for (std::string_view control : months.not_known) {
    if (!TypedInto(control, typed)) open.push_back(control);
  }
  std::vector<bool> moving(open.size(), false);
  const auto taken_into_run = [&](const PayrollInput& e) {
    PayrollInput with = run;
    for (std::string_view control : open) TakeUnstoredValue(control, with, e);
    return ResultOf(tax_year, with);
  };
  // An input found, its unknown values taken into the run: where that
  // moves the run, each field in which it differs from the run matters.
  std::vector<RunResult> found;
  const RunResult as_run = ResultOf(tax_year, run);
  for (const PayrollInput& e : months.explanations) {
    found.push_back(taken_into_run(e));
    if (found.back() == as_run) continue;
    for (std::size_t i = 0; i < open.size(); ++i) {
      const UnstoredField* field = FieldShownIn(open[i]);
      if (field->shown(e) != field->shown(run)) moving[i] = true;
    }
  }
  // Another value of one field matters where it moves the run from what
  // the input it was found with gives.
  for (const MonthsValues::OtherValue& o : months.other_values) {
    const auto it = std::find(open.begin(), open.end(), o.control);
    if (it == open.end() || moving[it - open.begin()]) continue;
    if (taken_into_run(o.input) != found[o.of]) moving[it - open.begin()] = true;
  }
  std::vector<std::string_view> named;
  for (std::size_t i = 0; i < open.size(); ++i) {
    if (moving[i]) named.push_back(open[i]);
  }
  return named;
}

bool OtherValueMovesTheRun(const calc::TaxYear& tax_year, const calc::PayrollInput& run,
                           const store::PayrollRecord& record, std::string_view control) {
  const UnstoredField* field = FieldShownIn(control);
  if (field == nullptr) return false;
  const RunResult as_run = ResultOf(tax_year, run);
  const std::vector<PayrollInput> others = Alternatives(tax_year, *field, run, record);
  return std::any_of(others.begin(), others.end(), [&](const PayrollInput& other) {
    return ResultOf(tax_year, other) != as_run;
  });
}

std::vector<TodaysValue> MovingTheRun(const calc::TaxYear& tax_year, const calc::PayrollInput& run,
                                      const store::PayrollRecord& record,
                                      const std::vector<TodaysValue>& unknown) {
  std::vector<TodaysValue> moving;
  for (const TodaysValue& value : unknown) {
    if (!value.month && OtherValueMovesTheRun(tax_year, run, record, value.control)) {
      moving.push_back(value);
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
  // Named only as not told by its result, a value may well be today's.
  const bool other_than_today = std::any_of(
      differing.begin(), differing.end(), [](const MonthOrToday& d) { return d.month != d.today; });
  std::string text =
      period + " wurde mit Werten berechnet, die nicht in der Abrechnung " +
      (other_than_today
           ? "gespeichert sind und heute " +
                 Wording(record, window, "in den Stammdaten", "im Fenster") + " anders stehen:"
           : std::string("gespeichert sind:"));
  bool chosen = false;
  for (const MonthOrToday& d : differing) {
    if (!d.known) {
      chosen = true;
      continue;
    }
    text += "\r\n" + std::string(d.label) + ": " + period + " " + d.month + today(d);
  }
  const auto used = [&](bool nearly) {
    for (const MonthOrToday& d : differing) {
      if (!d.known && d.nearly == nearly) {
        text += "\r\n" + std::string(d.label) + ": verwendet " + d.month + today(d);
      }
    }
  };
  if (std::any_of(differing.begin(), differing.end(),
                  [](const MonthOrToday& d) { return !d.known && !d.nearly; })) {
    text += "\r\nAus dem Ergebnis von " + period +
            " nicht eindeutig zu ermitteln; die Neuberechnung verwendet Werte, die es ergeben:";
    used(false);
    if (differ) text += "\r\n" + ExplanationsDifferText(period);
  }
  if (std::any_of(differing.begin(), differing.end(),
                  [](const MonthOrToday& d) { return d.nearly; })) {
    text += "\r\nAus dem Ergebnis von " + period +
            " nur bis auf einen Cent zu ermitteln; die Neuberechnung verwendet Werte, die es bis "
            "auf einen Cent ergeben:";
    used(true);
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
