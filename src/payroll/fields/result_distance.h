// A month recalculated with one input against the results its period
// stores: in which results the two differ, how far apart they lie, and
// how the notice names them. What the search for a month's own values
// (todays_values.h) measures each input it tries by.
#ifndef VODRIX_PAYROLL_FIELDS_RESULT_DISTANCE_H_
#define VODRIX_PAYROLL_FIELDS_RESULT_DISTANCE_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/payroll_fields.h"
#include "calc/tax_year.h"
#include "store/records/payroll_record.h"

namespace payroll {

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

// The group's total rates of an input, as the window shows them; empty
// for a group without rates.
using Rates = std::pair<std::string, std::string>;
Rates TotalRates(const calc::TaxYear& tax_year, const calc::PayrollInput& in);

// The compared amounts as the window shows them, two decimals and the MV
// contribution four, in units of 0,0001: equal where the window shows
// them alike.
struct ShownAmounts {
  static constexpr std::size_t kCount = 16;
  std::array<std::int64_t, kCount> units{};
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

// The results compared to the cent (`exact`) and to within a cent
// (`near`): a month stored a cent off (another program's rounding, a
// repair by hand) is still told by its result. Rates never differ by a
// cent.
struct Compared {
  unsigned exact = 0;
  unsigned near = 0;
};

// How far the results of a recalculation lie from the stored ones: the
// differences of those that differ, the largest first, a differing rate
// farther than any amount. Exactly (none) is nearer than nearly (none
// more than a cent), which is nearer than any other; of those, the one
// whose largest difference is the smaller is nearer, then the next
// largest decides, and so on. A result that matches the stored one alone
// (BMVG's contribution, the gross of a pay kind) so makes its input the
// nearer, whatever else is off. Two within a cent are as near.
class Distance {
 public:
  enum class Kind { kExactly, kNearly, kNearest };
  Kind kind() const;
  bool operator<(const Distance& other) const;
  bool operator==(const Distance& other) const { return !(*this < other) && !(other < *this); }
  // Whether it brings the stored results at least ten times nearer than
  // `other`: at the largest difference in which the two part (the largest,
  // or where that is alike the next, and so on), its own is at most a
  // tenth of `other`'s. So BMVG given by its contribution is decisive
  // whatever else of the stage is off alike, while 14,16 against 100,00
  // is not.
  bool DecisivelyNearerThan(const Distance& other) const;
  // Farther than any recalculation lies.
  static Distance Farthest();

 private:
  friend class Recalculation;
  // The compared amounts and the rates (counted once), in units of
  // 0,0001; zero past those that differ.
  static constexpr std::size_t kMostApart = ShownAmounts::kCount + 1;
  std::array<std::int64_t, kMostApart> apart_{};
};

// The month recalculated with one input, compared with the stored month as
// often as asked for the price of one calculation (two where the question
// of the 20 % limit is asked). It reads `in` while it is asked.
class Recalculation {
 public:
  Recalculation(const calc::TaxYear& tax_year, const calc::PayrollInput& in);
  // The results (Result bits) of `compared` in which it differs from the
  // stored month: 0 when they are the same with either answer to the
  // question of the 20 % limit where it is asked; the rates only where the
  // group has some.
  unsigned Differences(const StoredMonth& month, const Compared& compared);
  // How far its results of `stage` lie from the month's, with the answer
  // to the question of the 20 % limit that brings them nearest of those
  // that leave no result of `earlier` different; those of `ignored` count
  // as the month's (the distance no input that moves only them can come
  // nearer than). Nothing where no answer leaves `earlier` so.
  std::optional<Distance> DistanceFrom(const StoredMonth& month, const Compared& earlier,
                                       unsigned stage, unsigned ignored = 0);

 private:
  const ShownAmounts& WithYes();

  const calc::TaxYear& tax_year_;
  const calc::PayrollInput& in_;
  ShownAmounts asked_;
  bool confirmation_needed_ = false;
  std::optional<ShownAmounts> with_yes_;
  Rates rates_;
};

// A stored result that a recalculation does not give, as the notice names
// it: "Lohnsteuer: gespeichert 270,18, Neuberechnung 269,18".
struct ResultApart {
  std::string_view label;
  std::string stored;
  std::string redone;
};
// Of `results`, those in which the month recalculated with `in` differs
// from the stored month, in the order of the calculation.
std::vector<ResultApart> ResultsApart(const calc::TaxYear& tax_year, const calc::PayrollInput& in,
                                      const StoredMonth& month, unsigned results);

// What each of several inputs gives, by one result that tells them apart:
// the total wage tax where they differ in it (`label` empty), else the
// first compared result in which they do. Each figure as the notice shows
// amounts; all the same where the inputs give one result.
struct Figures {
  std::string_view label;
  std::vector<std::string> of;
};
Figures FiguresTellingApart(const calc::TaxYear& tax_year,
                            const std::vector<calc::PayrollInput>& inputs);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_RESULT_DISTANCE_H_
