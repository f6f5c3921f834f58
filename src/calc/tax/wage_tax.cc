#include "calc/tax/wage_tax.h"

namespace calc {
namespace {

constexpr long double kAnnualLumpSums = 60 + 132;
constexpr long double kGeneralCredit = 400;
constexpr long double kSoleEarnerCredit = 364;
constexpr long double kOneChild = 130;
constexpr long double kTwoChildren = 305;
constexpr long double kThreeChildren = 525;
constexpr long double kEachFurtherChild = 220;
constexpr long double kTwelfth = 1.0L / 12;

long double AnnualTariffTax(const TaxYear& tax_year, long double income) {
  long double tax = 0;
  for (const WageTaxBand& band : tax_year.tariff) {
    if (income > band.above) {
      tax = band.base_tax + (income - band.above) * band.rate;
    }
  }
  return tax;
}

// Yearly amount for children; 0 without children.
long double ChildAmount(int children) {
  if (children <= 0) return 0;
  if (children == 1) return kOneChild;
  if (children == 2) return kTwoChildren;
  return kThreeChildren + (children - 3) * kEachFurtherChild;
}

}  // namespace

long double MonthlyWageTax(const TaxYear& tax_year, bool sole_earner_credit,
                           long double monthly_base, int children) {
  // The sole-earner and single-parent credits are granted only for a
  // child: without one the box changes nothing.
  const bool credit = sole_earner_credit && children > 0;
  const long double income = monthly_base * 12 - kAnnualLumpSums;
  long double annual = AnnualTariffTax(tax_year, income) - kGeneralCredit;
  if (credit) annual -= kSoleEarnerCredit;
  long double monthly = annual * kTwelfth;
  if (monthly < 0) monthly = 0;
  // The amounts for children come off after the floor at 0.
  if (credit) monthly -= ChildAmount(children) * kTwelfth;
  return monthly < 0 ? 0 : monthly;
}

}  // namespace calc
