/*
 * Works out the employee's refund of reduced unemployment insurance for one period and books it
 * into the employee SV totals. ApplyReducedUnemployment picks a mode through AmpfgModeOf. In the
 * computed mode the current-pay refund runs first, then the special-payment refund. Both choose a
 * band with BandOf and multiply the pay by the band's points, writing the six ampfg fields of
 * PayrollFields.
 */
#include "calc/insurance/reduced_unemployment.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "calc/field_value.h"
#include "platform/text/trim.h"

namespace calc {
namespace {

constexpr int kFirstPeriod = 200807;  // year x 100 + month

constexpr std::array<std::string_view, 8> kApprenticeGroups = {"B044", "B045", "B138", "B139",
                                                               "B148", "B149", "B153", "B155"};

constexpr std::array<std::string_view, 16> kExcludedGroups = {
    "B511", "B160", "B161", "B142", "B144", "B146", "B140", "B135",
    "B110", "B060", "B061", "B030", "B040", "B042", "B028", "B010"};

// Exact, case-sensitive linear match; callers trim the group before asking.
template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view code) {
  return std::find(list.begin(), list.end(), code) != list.end();
}

struct Band {
  std::string_view group;
  // The refund is -pay × rate × 0.01, so 3 points on 1500 give -45.
  long double rate = 0;  // points
};

// The band of `base`; nothing above the last limit, at 0 or below, and in
// the third band for apprentices.
std::optional<Band> BandOf(const TaxYear& tax_year, long double base, bool apprentice) {
  const auto& limits = tax_year.ampfg_band_limits;
  if (base <= 0 || base > limits[2]) return std::nullopt;
  // Limits are inclusive upper bounds: in the tests, 2020 puts 1733 in the first band and 1733.01
  // in the second.
  if (base <= limits[0]) {
    return apprentice ? Band{"N25d", 1.2L} : Band{"N25a", 3};
  }
  if (base <= limits[1]) {
    return apprentice ? Band{"N25e", 0.2L} : Band{"N25b", 2};
  }
  if (apprentice) return std::nullopt;
  return Band{"N25c", 1};
}

// Clears only the six ampfg fields; the SV totals keep whatever they already hold.
void Reset(PayrollFields& f) {
  f.ampfg_base = 0;
  f.ampfg_group.clear();
  f.ampfg_refund = 0;
  f.ampfg_special_base = 0;
  f.ampfg_special_group.clear();
  f.ampfg_special_refund = 0;
}

void RefundOnCurrentPay(const TaxYear& tax_year, const PayrollInput& input, bool apprentice,
                        PayrollResult& result) {
  PayrollFields& f = result.fields;
  const long double pay = FixedField(f.gross + f.benefits_in_kind - f.sv_free_total);
  // The band follows the higher base before part-time retirement, the
  // refund the pay itself.
  f.ampfg_base = std::max(pay, input.base_before_part_time);
  const std::optional<Band> band = BandOf(tax_year, f.ampfg_base, apprentice);
  f.ampfg_group = band ? band->group : "";
  // With pay 1500 and a base of 1800 in the second band, this gives -1500 × 2 × 0.01 = -30.
  f.ampfg_refund = band ? FixedField(-pay * band->rate * 0.01L) : 0;
  // Without a band the total stays untouched and nothing is marked, even when a higher earlier
  // base pushed the base above the last limit.
  if (!band) return;
  f.sv_employee_total = FixedField(f.sv_employee_total + f.ampfg_refund);
  // The mark needs the earlier base to lift the band base more than 1 above the pay, and the hint
  // also needs a nonzero earlier base.
  if (f.ampfg_base - pay > 1) {
    result.ampfg_marked = true;
    if (input.base_before_part_time != 0) {
      result.messages.push_back(kAmpfgEarlierBaseHint);
    }
  }
}

void RefundOnSpecialPayments(const TaxYear& tax_year, const PayrollInput& input, bool apprentice,
                             PayrollFields& f) {
  // Only the part of the special payment not already above the SV ceiling earns a refund, though
  // the band follows the higher base.
  const long double pay = input.special_payment - f.excess_above_ceiling_sv;
  f.ampfg_special_base = std::max(FixedField(pay), input.special_before_part_time);
  const std::optional<Band> band = BandOf(tax_year, f.ampfg_special_base, apprentice);
  f.ampfg_special_group = band ? band->group : "";
  f.ampfg_special_refund = band ? FixedField(-pay * band->rate * 0.01L) : 0;
  if (!band) return;
  f.sv_employee_special_total = FixedField(f.sv_employee_special_total + f.ampfg_special_refund);
  // The share of the refund that belongs to the excess over the sixth goes
  // to current pay; a negative special total gives up all of it.
  const bool both = f.within_sixth != 0 && f.above_sixth != 0;
  const long double share = both ? f.above_sixth / (f.above_sixth + f.within_sixth) : 1;
  // Nothing moves only when the special total is not negative and the payment is not split;
  // unsplit, share is 1. Example: 1000 within and 500 above give a share of 1/3, so -15 of a -45
  // refund moves.
  if (f.sv_employee_special_total >= 0 && !both) return;
  const long double moved = share * f.ampfg_special_refund;
  f.sv_employee_total = FixedField(f.sv_employee_total + moved);
  f.sv_employee_special_total = FixedField(f.sv_employee_special_total - moved);
}

}  // namespace

bool AmpfgEligible(const PayrollInput& input) {
  const DeductionBoxes& b = input.boxes;
  if (b.a10 || b.a12 || b.a13 || b.a14) return false;
  return !Contains(kExcludedGroups, platform::Trim(input.employment_group));
}

AmpfgMode AmpfgModeOf(const PayrollInput& input) {
  // June 2008 gives 200806 < 200807, so even amounts entered by hand are reset.
  if (input.year * 100 + input.month < kFirstPeriod) return AmpfgMode::kReset;
  if (!input.ampfg_auto) return AmpfgMode::kEnteredByHand;
  return AmpfgEligible(input) ? AmpfgMode::kComputed : AmpfgMode::kReset;
}

void ApplyReducedUnemployment(const TaxYear& tax_year, const PayrollInput& input,
                              PayrollResult& result) {
  PayrollFields& f = result.fields;
  switch (AmpfgModeOf(input)) {
    case AmpfgMode::kComputed: {
      // Trimmed, so " B044 " still counts as an apprentice group.
      const bool apprentice = Contains(kApprenticeGroups, platform::Trim(input.employment_group));
      RefundOnCurrentPay(tax_year, input, apprentice, result);
      RefundOnSpecialPayments(tax_year, input, apprentice, f);
      return;
    }
    case AmpfgMode::kEnteredByHand:
      // Adds the refunds already in the fields as they stand, e.g. 300 + (-20) = 280.
      f.sv_employee_total = FixedField(f.sv_employee_total + f.ampfg_refund);
      f.sv_employee_special_total =
          FixedField(f.sv_employee_special_total + f.ampfg_special_refund);
      return;
    case AmpfgMode::kReset:
      Reset(f);
      return;
  }
}

}  // namespace calc
