/*
 * Rounds computed amounts to cents and shows them in calculator edits. Each value is kept while
 * the edit, and then the employee window's field, still reads the same text.
 */
#include "payroll/calculators/side_calculators.h"

#include "platform/text/decimal.h"
#include "ui/controls/edits.h"

namespace payroll {

TakenAmount CalculatedAmount(long double value) {
  return {platform::FormatFixed(value, 2), platform::RoundDecimal(value, 2)};
}

void ShownAmount::Show(ui::Edit& edit, long double value) {
  const TakenAmount shown = CalculatedAmount(value);
  edit.SetText(shown.text);
  // If the edit does not read back exactly the text written to it, text_ is cleared, so Take never
  // hands a value for it.
  text_ = edit.Text() == shown.text ? shown.text : "";
  value_ = *shown.value;
}

TakenAmount ShownAmount::Take(const ui::Edit& edit) const {
  // A typed-over text, or nothing shown yet, yields the text only.
  if (!text_.empty() && edit.Text() == text_) return {text_, value_};
  return {edit.Text(), std::nullopt};
}

void TakenAmounts::Remember(const FieldTexts& form, std::string_view field,
                            const TakenAmount& amount) {
  const std::string shown = form.Text(field);
  if (amount.value && shown == amount.text) {
    kept_.insert_or_assign(std::string(field), Kept{shown, *amount.value});
  } else if (auto it = kept_.find(field); it != kept_.end()) {
    kept_.erase(it);
  }
}

std::map<std::string, long double, std::less<>> TakenAmounts::StillShown(
    const FieldTexts& form) const {
  std::map<std::string, long double, std::less<>> values;
  for (const auto& [field, kept] : kept_) {
    if (form.Text(field) == kept.text) values.emplace(field, kept.value);
  }
  return values;
}

}  // namespace payroll
