#include "payroll/fields/todays_values.h"

#include <algorithm>
#include <functional>

#include "calc/calculate_payroll.h"
#include "calc/tax/net_pay.h"
#include "payroll/fields/unstored_fields.h"
#include "payroll/fields/window_own_values.h"
#include "platform/text/decimal.h"

namespace payroll {
namespace {

using calc::PayrollInput;
using calc::TaxYear;
using P = store::PayrollRecord;

// The other values of a field tried to tell whether the month's result
// tells it, and in search of the input that comes nearest to results no
// input gives to within a cent: the nearest one on either side.
constexpr std::size_t kNearestOthers = 2;

using Kind = Distance::Kind;

// An input that gives the month's stored results so far, or comes nearest
// to them, and the fields it changed from where the search started.
struct Explanation {
  PayrollInput input;
  std::vector<bool> changed;  // in the order of UnstoredFields
  int count = 0;
};

// Calls `each` with every input made from `from` by giving each field of
// `chosen` (from `at` on) another value, of the `nearest` others of each
// where that is not 0.
void EachVariant(const TaxYear& tax_year, const std::vector<std::size_t>& chosen, std::size_t at,
                 std::size_t nearest, const PayrollInput& from, const P& record,
                 const std::function<void(const PayrollInput&)>& each) {
  if (at == chosen.size()) {
    each(from);
    return;
  }
  std::vector<PayrollInput> others = UnstoredFields()[chosen[at]].others(tax_year, from, record);
  if (nearest != 0 && others.size() > nearest) others.resize(nearest);
  for (const PayrollInput& other : others) {
    EachVariant(tax_year, chosen, at + 1, nearest, other, record, each);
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

// The inputs that come nearest to the month's stored results of a stage,
// with the fewest changes of those as near.
struct Nearest {
  std::optional<Distance> distance;
  int count = 0;
  std::vector<Explanation> found;

  // Whether an input `d` away with `changes` is among them.
  bool Wants(const Distance& d, int changes) const {
    return !distance || d < *distance || (d == *distance && changes <= count);
  }
  void Take(Explanation e, const Distance& d) {
    if (!Wants(d, e.count)) return;
    if (distance && d == *distance && e.count == count) {
      found.push_back(std::move(e));
      return;
    }
    distance = d;
    count = e.count;
    found.clear();
    found.push_back(std::move(e));
  }
  // Those of `other`, all as near with as many changes, as each of them.
  void Take(Nearest other) {
    for (Explanation& e : other.found) Take(std::move(e), *other.distance);
  }
  // How near an input comes that is not kept: only the distance counts.
  void Note(const Distance& d, int changes) {
    if (!Wants(d, changes) || (distance && d == *distance && changes == count)) return;
    distance = d;
    count = changes;
    found.clear();
  }
};

// The claims an input may make in a stage no input gives to within a
// cent: none larger than both the search's start (the basis's values, or
// the record's) and the record hold.
struct ClaimLimit {
  const PayrollInput& start;
  const PayrollInput& today;

  // Whether `in` keeps within it in the fields of `set`.
  bool Allows(const PayrollInput& in, const std::vector<std::size_t>& set) const {
    return std::none_of(set.begin(), set.end(), [&](std::size_t i) {
      const UnstoredField& field = UnstoredFields()[i];
      return field.claims_more && field.claims_more(in, start) && field.claims_more(in, today);
    });
  }
};

// Whether two inputs hold the same values of every unstored field.
bool SameValues(const PayrollInput& a, const PayrollInput& b) {
  const std::vector<UnstoredField>& fields = UnstoredFields();
  return std::all_of(fields.begin(), fields.end(),
                     [&](const UnstoredField& f) { return f.shown(a) == f.shown(b); });
}

// Of the inputs that come nearest to results no input gives to within a
// cent (`nearest`), each with every change from `from` undone that does
// not bring the results decisively nearer than the input without it: a
// field keeps where the search started unless its own value tells.
Nearest DecisiveChanges(const TaxYear& tax_year, const Explanation& from, Nearest nearest,
                        const Compared& earlier, unsigned stage, const StoredMonth& month) {
  const std::vector<UnstoredField>& fields = UnstoredFields();
  Nearest decided;
  for (Explanation& e : nearest.found) {
    Distance d = *nearest.distance;
    for (bool undone = true; undone;) {
      undone = false;
      for (std::size_t i = 0; i < fields.size() && !undone; ++i) {
        if (!e.changed[i] || from.changed[i]) continue;
        PayrollInput without = e.input;
        fields[i].copy(without, from.input);
        const auto d_without = Recalculation(tax_year, without).DistanceFrom(month, earlier, stage);
        if (!d_without || d.DecisivelyNearerThan(*d_without)) continue;
        e.input = std::move(without);
        e.changed[i] = false;
        --e.count;
        d = *d_without;
        undone = true;
      }
    }
    const bool seen =
        std::any_of(decided.found.begin(), decided.found.end(),
                    [&](const Explanation& o) { return SameValues(o.input, e.input); });
    if (!seen) decided.Take(std::move(e), d);
  }
  return decided;
}

// The inputs made from `from` by changing `fields` that come nearest to
// the stored results `stage`, with the fewest changes, the results of
// `earlier` left as compared. A set of fields is tried only where an input
// it makes can come nearer than one found with fewer changes: the results
// it cannot move stay as far as `from` has them. So where an input gives
// the results exactly, no more changes are tried; where one gives them to
// within a cent, only those that can give them exactly. Where a set can
// give them no nearer than more than a cent, each of its fields takes only
// its nearest other values: a result off by more is not told by many
// children more, and the search stays as cheap as the one for results
// given to within a cent. Where no input gives them to within a cent,
// `from` stays unless a `limit` is given: then those inputs that claim no
// more than it allows count, and of them only the changes that are
// decisive (DecisiveChanges).
Nearest NearestChanges(const TaxYear& tax_year, const Explanation& from,
                       const std::vector<std::size_t>& fields, const Compared& earlier,
                       unsigned stage, const StoredMonth& month, const ClaimLimit* limit) {
  Nearest any;
  Nearest allowed;
  Recalculation as_from(tax_year, from.input);
  const std::optional<Distance> start = as_from.DistanceFrom(month, earlier, stage);
  if (!start) return any;
  any.Take(from, *start);
  allowed.Take(from, *start);
  // The inputs that can still matter are measured against those found.
  const auto guide = [&]() -> const Nearest& {
    return limit != nullptr && any.distance->kind() == Kind::kNearest ? allowed : any;
  };
  for (std::size_t k = 1; k <= fields.size(); ++k) {
    const int count = from.count + static_cast<int>(k);
    if (any.count < count && any.distance->kind() == Kind::kExactly) break;
    std::vector<std::size_t> chosen;
    EachSubset(fields, k, 0, chosen, [&](const std::vector<std::size_t>& set) {
      unsigned reach = 0;
      for (std::size_t i : set) reach |= UnstoredFields()[i].reach;
      const std::optional<Distance> bound = as_from.DistanceFrom(month, earlier, stage, reach);
      const Nearest& nearest = guide();
      if (!bound || (limit == nullptr && bound->kind() == Kind::kNearest) ||
          *nearest.distance < *bound || (nearest.count < count && *nearest.distance == *bound)) {
        return;
      }
      const std::size_t others = bound->kind() == Kind::kNearest ? kNearestOthers : 0;
      EachVariant(tax_year, set, 0, others, from.input, month.record, [&](const PayrollInput& in) {
        Recalculation recalculated(tax_year, in);
        const auto d = recalculated.DistanceFrom(month, earlier, stage);
        if (!d) return;
        // Of inputs that give no result to within a cent only the
        // distance counts, and only those allowed are kept; once one
        // gives them to within a cent, the others no longer count.
        const bool near = d->kind() != Kind::kNearest;
        if (!near) any.Note(*d, count);
        const bool kept = near ? any.Wants(*d, count)
                               : limit != nullptr && any.distance->kind() == Kind::kNearest &&
                                     allowed.Wants(*d, count) && limit->Allows(in, set);
        if (!kept) return;
        Explanation e{in, from.changed, count};
        for (std::size_t i : set) e.changed[i] = true;
        (near ? any : allowed).Take(std::move(e), *d);
      });
    });
  }
  if (any.distance->kind() != Kind::kNearest) return any;
  if (limit == nullptr) {
    Nearest kept;
    kept.Take(from, *start);
    return kept;
  }
  return DecisiveChanges(tax_year, from, std::move(allowed), earlier, stage, month);
}

// The results of each stage that a later stage is calculated from: the MV
// contribution, the fictitious base and the rates move a later result
// only through the contributions, which are compared themselves.
constexpr std::array<unsigned, kStages.size()> kReadLater = {kGross | kGrossTotal | kSixth,
                                                             kSv | kSvSpecial, 0};

// Whether each of `found` gives the stored `results` to within a cent.
bool GiveWithinACent(const TaxYear& tax_year, const std::vector<Explanation>& found,
                     const Compared& earlier, unsigned results, const StoredMonth& month) {
  return std::all_of(found.begin(), found.end(), [&](const Explanation& e) {
    const auto d = Recalculation(tax_year, e.input).DistanceFrom(month, earlier, results);
    return d && d->kind() != Kind::kNearest;
  });
}

// What the search found: the inputs that give the month's stored results
// or come nearest to them, how near each stage's results were given, and
// the results compared exactly or to within a cent.
struct Search {
  std::vector<Explanation> found;
  std::array<Distance, kStages.size()> stages{};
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
// stage are tried against its results, those before left as they were
// given, which no later field moves; so any number of changes across the
// stages is found. A stage whose results no input gives to the cent takes
// the inputs that give them to within a cent. Where none does, its fields
// keep `start`'s values but where another brings its results decisively
// nearer, and no claim grows beyond both `start`'s and the record's
// (`today`). Where the results a later stage follows from are not given
// to within a cent, the later stage's distance tells nothing of its
// fields: they keep `start`'s values unless an input gives its results to
// within a cent. Closest to `start` first: the fewest changes, then
// `start`'s value kept in the earlier field of the notice's order.
Search Explanations(const TaxYear& tax_year, const PayrollInput& start, const PayrollInput& today,
                    const std::vector<bool>& free, const StoredMonth& month) {
  const std::vector<UnstoredField>& fields = UnstoredFields();
  Search search{{{start, std::vector<bool>(fields.size(), false), 0}}, {}, {}};
  const ClaimLimit limit{start, today};
  bool given = true;
  for (std::size_t s = 0; s < kStages.size(); ++s) {
    const auto& [stage, results] = kStages[s];
    std::vector<std::size_t> stage_fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (free[i] && fields[i].stage == stage) stage_fields.push_back(i);
    }
    Nearest nearest;
    for (const Explanation& e : search.found) {
      nearest.Take(NearestChanges(tax_year, e, stage_fields, search.compared, results, month,
                                  given ? &limit : nullptr));
    }
    // Only where the 20 % question answers the stages apart.
    if (!nearest.distance) {
      search.stages[s] = Distance::Farthest();
      given = false;
      continue;
    }
    search.stages[s] = *nearest.distance;
    if (nearest.distance->kind() == Kind::kNearest &&
        !GiveWithinACent(tax_year, nearest.found, search.compared, kReadLater[s], month)) {
      given = false;
    }
    if (nearest.distance->kind() == Kind::kExactly) search.compared.exact |= results;
    if (nearest.distance->kind() == Kind::kNearly) search.compared.near |= results;
    search.found = std::move(nearest.found);
  }
  std::stable_sort(
      search.found.begin(), search.found.end(),
      [](const Explanation& a, const Explanation& b) { return a.changed < b.changed; });
  return search;
}

// Whether `in` gives the month's stored results as near as the search
// found them, stage by stage.
bool GivesAsNear(const TaxYear& tax_year, const PayrollInput& in, const Search& search,
                 const StoredMonth& month) {
  Recalculation recalculated(tax_year, in);
  for (std::size_t s = 0; s < kStages.size(); ++s) {
    if (search.stages[s].kind() != Kind::kNearest) continue;
    const auto d = recalculated.DistanceFrom(month, search.compared, kStages[s].second);
    if (!d || search.stages[s] < *d) return false;
  }
  return recalculated.Differences(month, search.compared) == 0;
}

// The other values of `field` than `from`'s that tell whether a month's
// result tells it: of those the result may point to, the nearest on either
// side, as a result moves with a field's value in one direction (more
// children, more credit); and its probes.
std::vector<PayrollInput> Alternatives(const TaxYear& tax_year, const UnstoredField& field,
                                       const PayrollInput& from, const P& record) {
  std::vector<PayrollInput> others = field.others(tax_year, from, record);
  if (others.size() > kNearestOthers) others.resize(kNearestOthers);
  if (field.probes) {
    for (PayrollInput& probe : field.probes(tax_year, from, record)) {
      others.push_back(std::move(probe));
    }
  }
  return others;
}

// The inputs made from those found by giving one of the `open` fields
// another value that still give the month's stored results as near as the
// search found them: the month's result does not tell such a field, even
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
      // A stage no input gives to within a cent allows no value of its
      // fields but the one it keeps.
      if (!open[i] || search.stages[StageIndex(fields[i].stage)].kind() == Kind::kNearest) {
        continue;
      }
      for (PayrollInput& other :
           Alternatives(tax_year, fields[i], search.found[of].input, month.record)) {
        if (seen(other) || !GivesAsNear(tax_year, other, search, month)) continue;
        others.push_back({of, fields[i].control, std::move(other)});
      }
    }
  }
  return others;
}

// Whether another value of `field` than `run`'s moves the run (`as_run`),
// of those the month's result could point to.
bool OtherValueMovesTheRun(const TaxYear& tax_year, const PayrollInput& run, const P& record,
                           const UnstoredField& field, const RunResult& as_run) {
  const std::vector<PayrollInput> others = Alternatives(tax_year, field, run, record);
  return std::any_of(others.begin(), others.end(), [&](const PayrollInput& other) {
    return ResultOf(tax_year, other) != as_run;
  });
}

TodaysValue Named(const UnstoredField& field, const PayrollInput& today, const PayrollInput& run,
                  bool known) {
  return {field.control,    field.label,       field.shown(today),
          field.shown(run), field.window(run), known};
}

// The month's values as `search` found them from `start` (today's with
// what a basis kept), where the `free` fields were searched.
// `basis_not_known` are the fields a basis kept without knowing; `month`
// is the stored month, nullptr where no field was searched or kept
// unknown. A field is the month's where every input found agrees on it,
// its stage's results are given to the cent, and no other value of it
// gives them too. Where no input gives a stage's results to within a
// cent, those the month's values then give otherwise are named.
MonthsValues Described(const TaxYear& tax_year, const PayrollInput& today, const Search& search,
                       const std::vector<bool>& free, std::uint16_t basis_not_known,
                       const StoredMonth* month) {
  const std::vector<UnstoredField>& fields = UnstoredFields();
  const auto given = [&](const UnstoredField& field) {
    return search.stages[StageIndex(field.stage)].kind();
  };
  std::vector<bool> open(fields.size(), false);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    open[i] = free[i] || (basis_not_known & (1u << fields[i].basis)) != 0;
  }
  MonthsValues out;
  out.month = search.found.front().input;
  for (const Explanation& e : search.found) out.explanations.push_back(e.input);
  if (month != nullptr) out.other_values = OtherValues(tax_year, search, open, *month);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const UnstoredField& field = fields[i];
    const std::string shown = field.shown(out.month);
    const auto agrees = [&](const PayrollInput& in) { return field.shown(in) == shown; };
    const bool other_value =
        std::any_of(out.other_values.begin(), out.other_values.end(),
                    [&](const MonthsValues::OtherValue& o) { return o.control == field.control; });
    const Kind kind = free[i] ? given(field) : Kind::kExactly;
    const bool known = std::all_of(out.explanations.begin(), out.explanations.end(), agrees) &&
                       !other_value && (basis_not_known & (1u << field.basis)) == 0 &&
                       kind == Kind::kExactly;
    if (!known) out.not_known.push_back(field.control);
    if (kind == Kind::kNearly) out.nearly.push_back(field.control);
    if (kind == Kind::kNearest) out.nearest.push_back(field.control);
    if (shown != field.shown(today)) out.values.push_back(Named(field, today, out.month, known));
  }
  if (month == nullptr) return out;
  unsigned apart = 0;
  for (std::size_t s = 0; s < kStages.size(); ++s) {
    if (search.stages[s].kind() == Kind::kNearest) apart |= kStages[s].second;
  }
  if (apart != 0) out.apart = ResultsApart(tax_year, out.month, *month, apart);
  const RunResult as_run = ResultOf(tax_year, out.month);
  for (const auto* told : {&out.nearly, &out.nearest}) {
    for (std::string_view control : *told) {
      if (OtherValueMovesTheRun(tax_year, out.month, month->record, *FieldShownIn(control),
                                as_run)) {
        out.moved_by_others.push_back(control);
      }
    }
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

// A negative other wage tax that is the twelfth of the commuter euro of
// `in` (the month's basis's, else the record's) was the box's deduction:
// searched from the box ticked, the month keeps it the box's, as the
// year's statement counts it. Any other was typed by hand, whatever box
// the window shows: searched from the box unticked, the month keeps it
// typed, and no commuter euro nobody declared is taken to explain it.
PayrollInput WithTheBoxDeducting(PayrollInput in, const P& month) {
  if (platform::RoundDecimal(month.sonst_sz_lst, 2) < 0) {
    in.commuter_euro_monthly = calc::IsCommuterEuroDeduction(month.sonst_sz_lst, in.commuter_euro);
  }
  return in;
}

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
  if ((b.not_known & (1u << store::kBasisCommuterEuroMonthly)) != 0) {
    start = WithTheBoxDeducting(std::move(start), month);
  }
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
  return Described(tax_year, today,
                   search ? Explanations(tax_year, start, today, free, stored) : told, free,
                   b.not_known, &stored);
}

MonthsValues TodaysValuesDiffering(const calc::TaxYear& tax_year, const calc::PayrollInput& today,
                                   const store::PayrollRecord& record) {
  const std::vector<bool> free(UnstoredFields().size(), true);
  const StoredMonth stored(record);
  const PayrollInput start = WithTheBoxDeducting(today, record);
  return Described(tax_year, today, Explanations(tax_year, start, today, free, stored), free, 0,
                   &stored);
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

std::string WhatEachValueGives(const calc::TaxYear& tax_year, const calc::PayrollInput& run,
                               const MonthsValues& months, std::string_view control) {
  const UnstoredField* field = FieldShownIn(control);
  if (field == nullptr) return "";
  std::vector<std::string> values = {field->shown(run)};
  std::vector<PayrollInput> inputs = {run};
  const auto add = [&](const PayrollInput& source) {
    PayrollInput with = run;
    field->copy(with, source);
    std::string value = field->shown(with);
    if (std::find(values.begin(), values.end(), value) != values.end()) return;
    values.push_back(std::move(value));
    inputs.push_back(std::move(with));
  };
  for (const PayrollInput& e : months.explanations) add(e);
  for (const MonthsValues::OtherValue& o : months.other_values) {
    if (o.control == field->control) add(o.input);
  }
  const Figures figures = FiguresTellingApart(tax_year, inputs);
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // "1 228,02" would read as one amount.
    const bool number = values[i].find_first_of("0123456789") == 0 || values[i].starts_with('-');
    text += (i == 0 ? "" : ", ") + values[i] + (number ? " ergibt " : " ") + figures.of[i];
  }
  return figures.label.empty() ? text : text + " (" + std::string(figures.label) + ")";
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

std::string ExplanationsDifferText(const std::string& period, std::string_view takes) {
  return "Mit den eingegebenen Werten ergeben die Werte, die das Ergebnis von " + period +
         " zulässt, verschiedene Ergebnisse; die Neuberechnung verwendet " + std::string(takes);
}

std::string TodaysValuesQuestion(const std::string& period,
                                 const std::vector<MonthOrToday>& differing,
                                 const std::vector<TodaysValue>& from_today, bool differ,
                                 const std::vector<ResultApart>& apart) {
  const auto any = [&](const auto& is) {
    return std::any_of(differing.begin(), differing.end(), is);
  };
  const bool window = any([](const MonthOrToday& d) { return d.window; });
  const bool record = any([](const MonthOrToday& d) { return !d.window; });
  const auto today = [](const MonthOrToday& d) {
    return (d.window ? ", Fenster " : ", heute ") + d.today;
  };
  std::string text = period +
                     " wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert sind "
                     "und heute " +
                     Wording(record, window, "in den Stammdaten", "im Fenster") + " anders stehen:";
  const bool chosen = any([](const MonthOrToday& d) { return !d.known; });
  for (const MonthOrToday& d : differing) {
    if (d.known) text += "\r\n" + std::string(d.label) + ": " + period + " " + d.month + today(d);
  }
  // The values the run takes where the month's result does not tell them,
  // each kind under its heading.
  const auto lines = [&](const auto& of) {
    for (const MonthOrToday& d : differing) {
      if (of(d)) text += "\r\n" + std::string(d.label) + ": verwendet " + d.month + today(d);
    }
  };
  const auto section = [&](const auto& of, const std::string& heading) {
    if (!any(of)) return false;
    text += "\r\nAus dem Ergebnis von " + period + heading;
    lines(of);
    return true;
  };
  // A month no value comes within a cent of is named so alone: the values
  // its result leaves open follow those the run takes as nearest, under
  // the one heading.
  const auto nearest = [](const MonthOrToday& d) { return d.nearest; };
  const auto open = [](const MonthOrToday& d) { return !d.known && !d.nearly && !d.nearest; };
  const bool nearest_month = any(nearest) || !apart.empty();
  if (!nearest_month &&
      section(
          open,
          " nicht eindeutig zu ermitteln; die Neuberechnung verwendet Werte, die es ergeben:") &&
      differ) {
    text += "\r\n" + ExplanationsDifferText(period);
  }
  section([](const MonthOrToday& d) { return d.nearly; },
          " nur bis auf einen Cent zu ermitteln; die Neuberechnung verwendet Werte, die es bis auf "
          "einen Cent ergeben:");
  if (any(nearest) || (nearest_month && any(open))) {
    text += "\r\nAus dem Ergebnis von " + period +
            " nur annähernd zu ermitteln; die Neuberechnung verwendet Werte, die ihm am nächsten "
            "kommen:";
    lines(nearest);
    lines(open);
    text += ResultsApartLines(apart);
    if (differ && any(open)) text += "\r\n" + ExplanationsDifferText(period);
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

std::string ResultsApartLines(const std::vector<ResultApart>& apart) {
  std::string lines;
  for (const ResultApart& a : apart) {
    lines +=
        "\r\n" + std::string(a.label) + ": gespeichert " + a.stored + ", Neuberechnung " + a.redone;
  }
  return lines;
}

}  // namespace payroll
