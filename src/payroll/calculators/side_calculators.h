// The way back from the side calculators (holiday compensation, daily-wage
// tax, partial-month salary, special payment) into the employee window:
// what they read of it and the results they hand over, typed, so that no
// calculator names a field of the window. An amount keeps its value beside
// its text, and the pay period is saved from that value while the field
// still shows the text.
#ifndef VODRIX_PAYROLL_CALCULATORS_SIDE_CALCULATORS_H_
#define VODRIX_PAYROLL_CALCULATORS_SIDE_CALCULATORS_H_

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "calc/holiday_compensation.h"
#include "payroll/fields/field_preparation.h"

namespace ui {
class Edit;
}  // namespace ui

namespace payroll {

// An amount as a calculator hands it over: the text of its field, and the
// value while that text is the one the calculator showed (not one the
// user typed over it).
struct TakenAmount {
  std::string text;
  std::optional<long double> value;
};

// A value a calculator computed: its text with two decimals and the value
// of that text (rounded to cents, as the text would read).
TakenAmount CalculatedAmount(long double value);

// An amount a calculator shows in one of its edits.
class ShownAmount {
 public:
  // Writes `value` with two decimals into `edit` and keeps the value of
  // that text (the value rounded to cents).
  void Show(ui::Edit& edit, long double value);
  // The edit's text, with the kept value while the edit still shows it.
  TakenAmount Take(const ui::Edit& edit) const;

 private:
  std::string text_;
  long double value_ = 0;
};

class SideCalculatorResults {
 public:
  virtual ~SideCalculatorResults() = default;

  // The window's texts a calculator reads when it computes.
  virtual std::string ChildrenText() const = 0;        // number of children
  virtual std::string AllowanceText() const = 0;       // allowance
  virtual std::string SpecialPaymentText() const = 0;  // special payment

  // Holiday compensation: the allowance (for the period shown only), the
  // special payment and the sixth's reduction; the calculator's button
  // is disabled. Without anything to transfer the reduction is 0.
  virtual void TakeHolidayCompensation(const calc::HolidayTransfer& transfer) = 0;
  virtual void TakeNoHolidayCompensation() = 0;
  // Daily-wage tax: the wage tax, no longer calculated by the run.
  virtual void TakeDailyWageTax(const TakenAmount& tax) = 0;
  // Partial-month salary: the salary for the period shown only.
  virtual void TakePartialSalary(const TakenAmount& salary) = 0;
  virtual void TakeSpecialPayment(const TakenAmount& payment) = 0;
};

// The values handed to the window, by field, while the field shows the
// text they came with.
class TakenAmounts {
 public:
  // Remembers `amount` for `field` when it has a value and the field shows
  // its text; forgets the field otherwise.
  void Remember(const FieldTexts& form, std::string_view field, const TakenAmount& amount);
  // The values of the fields that still show their text.
  std::map<std::string, long double, std::less<>> StillShown(const FieldTexts& form) const;

 private:
  struct Kept {
    std::string text;
    long double value;
  };
  std::map<std::string, Kept, std::less<>> kept_;
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_CALCULATORS_SIDE_CALCULATORS_H_
