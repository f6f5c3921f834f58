// The fields a pay period does not store although they change its result,
// and the comparison of a recalculation with the results it does store:
// what the search for a month's own values (todays_values.h) tries and
// against what.
#ifndef VODRIX_PAYROLL_FIELDS_UNSTORED_FIELDS_H_
#define VODRIX_PAYROLL_FIELDS_UNSTORED_FIELDS_H_

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/payroll_fields.h"
#include "calc/tax_year.h"
#include "store/records/payroll_record.h"
#include "store/records/run_basis.h"

namespace payroll {

// One control's text or box state, as the window shows a value.
struct WindowValue {
  std::string_view control;
  bool box = false;
  std::string text;      // of an edit
  bool checked = false;  // of a box
};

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
  kSixth = 1u << 15,  // within and above the sixth
  kEveryResult = (1u << 16) - 1,
};

// The results in the order the calculation reaches them: the gross and
// the sixth, the contributions, the tax. A field is tried against the
// results of its stage and those before, which no later field moves.
enum class Stage { kGross, kInsurance, kTax };
inline constexpr std::array<std::pair<Stage, unsigned>, 3> kStages = {{
    {Stage::kGross, kGross | kGrossTotal | kSixth},
    {Stage::kInsurance, kFictitiousBase | kSv | kSvSpecial | kMv | kRates},
    {Stage::kTax,
     kTaxFree | kTaxBase | kWageTax | kSpecialTax | kOtherTax | kFamilyBonus | kTotalTax | kNet},
}};

// A field the period does not store: how the notice and the window show a
// value of it, the other values the month may have been calculated with,
// the results another value can move, and where a basis keeps it.
struct UnstoredField {
  std::string_view control;
  std::string_view label;
  Stage stage;
  unsigned reach;
  store::RunBasisField basis;
  std::function<std::string(const calc::PayrollInput&)> shown;
  // The other values, closest to `from`'s first.
  std::function<std::vector<calc::PayrollInput>(
      const calc::TaxYear&, const calc::PayrollInput& from, const store::PayrollRecord& month)>
      others;
  std::function<std::vector<WindowValue>(const calc::PayrollInput&)> window;
  std::function<void(calc::PayrollInput&, const calc::PayrollInput&)> copy;
  // Values no stored result points to, that only tell whether the month's
  // result tells the field at all (any commuter euro not deducted, any
  // days above an uncapped base); none for most fields.
  std::function<std::vector<calc::PayrollInput>(
      const calc::TaxYear&, const calc::PayrollInput& from, const store::PayrollRecord& month)>
      probes;
};

// Every such field, in the order the notice names them.
const std::vector<UnstoredField>& UnstoredFields();

// The field whose value `control` shows; nullptr for none.
const UnstoredField* FieldShownIn(std::string_view control);

// The group's total rates of an input, as the window shows them; empty
// for a group without rates.
using Rates = std::pair<std::string, std::string>;
Rates TotalRates(const calc::TaxYear& tax_year, const calc::PayrollInput& in);

// The compared amounts as the window shows them: two decimals, the MV
// contribution four.
struct ShownAmounts {
  std::vector<std::string> amounts;
  bool operator==(const ShownAmounts&) const = default;
};
ShownAmounts ShownOf(const calc::PayrollFields& f);

// The month as stored, shown once for all the recalculations compared
// with it.
struct StoredMonth {
  explicit StoredMonth(const store::PayrollRecord& month);
  const store::PayrollRecord& record;
  ShownAmounts amounts;
  Rates rates;
};

// The month recalculated with one input, compared with the stored month as
// often as asked for the price of one calculation (two where the question
// of the 20 % limit is asked).
class Recalculation {
 public:
  Recalculation(const calc::TaxYear& tax_year, calc::PayrollInput in);
  // The results (Result bits) of `compared` in which it differs from the
  // stored month: 0 when they are the same with either answer to the
  // question of the 20 % limit where it is asked; the rates only where the
  // group has some. The amounts of `near` (results of `compared` too)
  // differ only where they are more than a cent apart: a month stored a
  // cent off (another program's rounding, a repair by hand) is still told
  // by its result. Rates never differ by a cent.
  unsigned Differences(const StoredMonth& month, unsigned compared, unsigned near = 0);

 private:
  const calc::TaxYear& tax_year_;
  calc::PayrollInput in_;
  ShownAmounts asked_;
  bool confirmation_needed_ = false;
  std::optional<ShownAmounts> with_yes_;
  Rates rates_;
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_UNSTORED_FIELDS_H_
