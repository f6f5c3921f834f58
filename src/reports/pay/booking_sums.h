// The sums of one month's pay periods that the transfer list, the
// confirmation of work and wages and the booking list print: the month
// totals, and per social-status group the totals, the wage components and
// the amounts of every wage-type code. Gathered in the one pass over the
// pay periods.
#ifndef VODRIX_REPORTS_PAY_BOOKING_SUMS_H_
#define VODRIX_REPORTS_PAY_BOOKING_SUMS_H_

#include <array>

#include "platform/result.h"
#include "store/records/payroll_record.h"

namespace reports {

// The ten totals, in the order the reports print them.
enum MainSum {
  kGrossSum,                  // 486 BruttoGesamtEdit
  kBenefitsInKindSum,         // 762 SachbezuegeAbreEdit
  kSocialInsuranceSum,        // 492 SV_AbzGesEdit
  kWageTaxSum,                // see BookingSums::Add
  kNetSum,                    // 620 NettoBetragEdit
  kExpenseRefundSum,          // 626 SpesenersatzEdit
  kAdvanceSum,                // 632 VorschussEdit
  kGarnishmentSum,            // 2164 ExekutionEdit
  kWithheldContributionsSum,  // 756 KrankenschEdit
  kPayoutSum,                 // 638 AuszahlungsbetragEdit
  kMainSumCount
};
using MainSums = std::array<long double, kMainSumCount>;

// "Bruttobezüge:", "Sachbezüge:", ... "Auszahlung:".
extern const char* const kMainSumLabels[kMainSumCount];

// The wage components of the gross pay, in the order of kDetailLabels.
inline constexpr int kDetailSumCount = 14;
// The first ten are printed before the wage-type codes, the rest after.
inline constexpr int kDetailsBeforeWageTypes = 10;
extern const char* const kDetailLabels[kDetailSumCount];  // "   Gehalt:", ...

inline constexpr int kWageTypeCodeCount = 1000;

struct GroupSums {
  MainSums main{};
  std::array<long double, kDetailSumCount> details{};
  std::array<long double, kWageTypeCodeCount> wage_types{};  // by code
};

// Apprentices (social status 1), workers (2), salaried employees (3) and
// every other status.
inline constexpr int kGroupCount = 4;

struct BookingSums {
  MainSums month{};
  std::array<GroupSums, kGroupCount> groups{};

  // Adds a pay period to the month totals and to its group. The month
  // totals and the last group take the stored total wage tax (after the
  // family bonus), the first three groups the current, special-payment
  // and other wage tax before it. Fails with the conversion message when
  // a used wage-type slot holds a quantity or rate that is no number;
  // nothing is added then.
  platform::Status Add(const store::PayrollRecord& pay);
};

// The group of a social status: 0 to 3.
int GroupOfSocialStatus(int social_status);

}  // namespace reports

#endif  // VODRIX_REPORTS_PAY_BOOKING_SUMS_H_
