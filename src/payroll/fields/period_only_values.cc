#include "payroll/fields/period_only_values.h"

namespace payroll {

void PeriodOnlyValues::Write(FieldTexts& form, std::string_view field, std::string text) {
  auto it = kept_.find(field);
  if (it == kept_.end()) {
    it = kept_.emplace(std::string(field), Kept{form.Text(field), {}}).first;
  }
  form.SetText(field, std::move(text));
  // What the field holds after its change handler.
  it->second.written = form.Text(field);
}

std::string PeriodOnlyValues::MasterText(const FieldTexts& form, std::string_view field) const {
  std::string shown = form.Text(field);
  const auto it = kept_.find(field);
  if (it != kept_.end() && shown == it->second.written) return it->second.master;
  return shown;
}

void PeriodOnlyValues::Restore(FieldTexts& form) {
  for (const auto& [field, kept] : kept_) {
    if (form.Text(field) == kept.written) form.SetText(field, kept.master);
  }
  kept_.clear();
}

}  // namespace payroll
