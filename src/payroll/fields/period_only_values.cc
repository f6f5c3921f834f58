#include "payroll/fields/period_only_values.h"

namespace payroll {

PeriodOnlyValues::Kept& PeriodOnlyValues::Remember(const FieldTexts& form, std::string_view field) {
  auto it = kept_.find(field);
  if (it == kept_.end()) {
    std::string before = form.Text(field);
    it = kept_.emplace(std::string(field), Kept{before, before, {}}).first;
  }
  return it->second;
}

void PeriodOnlyValues::WriteBasis(FieldTexts& form, std::string_view field, std::string text) {
  Kept& kept = Remember(form, field);
  form.SetText(field, std::move(text));
  // What the field holds after its change handler.
  kept.basis = kept.written = form.Text(field);
  kept.periods_own = true;
}

void PeriodOnlyValues::WriteBasisChecked(FormAccess& form, std::string_view box, bool on) {
  if (!boxes_.contains(box)) boxes_.emplace(std::string(box), form.Checked(box));
  form.SetChecked(box, on);
}

void PeriodOnlyValues::Write(FieldTexts& form, std::string_view field, std::string text) {
  Kept& kept = Remember(form, field);
  // Typed over what was written before: the period had the typed text,
  // and the record takes it unless the field belongs to a chosen month.
  if (const std::string shown = form.Text(field); shown != kept.written) {
    kept.basis = shown;
    if (!kept.periods_own) kept.master = shown;
  }
  form.SetText(field, std::move(text));
  kept.written = form.Text(field);
}

std::string PeriodOnlyValues::MasterText(const FieldTexts& form, std::string_view field) const {
  std::string shown = form.Text(field);
  const auto it = kept_.find(field);
  if (it == kept_.end()) return shown;
  if (it->second.periods_own || shown == it->second.written) return it->second.master;
  return shown;
}

bool PeriodOnlyValues::MasterChecked(const FormAccess& form, std::string_view box) const {
  const auto it = boxes_.find(box);
  return it != boxes_.end() ? it->second : form.Checked(box);
}

std::string PeriodOnlyValues::BasisText(const FieldTexts& form, std::string_view field) const {
  std::string shown = form.Text(field);
  const auto it = kept_.find(field);
  if (it != kept_.end() && shown == it->second.written) return it->second.basis;
  return shown;
}

void PeriodOnlyValues::Restore(FormAccess& form) {
  for (const auto& [field, kept] : kept_) {
    if (kept.periods_own || form.Text(field) == kept.written) form.SetText(field, kept.master);
  }
  for (const auto& [box, master] : boxes_) form.SetChecked(box, master);
  Forget();
}

}  // namespace payroll
