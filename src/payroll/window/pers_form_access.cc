/*
 * Looks up the window's controls by name through Ctl and casts each to the kind the caller asks
 * for, throwing std::logic_error with the control's name when the kind differs; text and
 * check-state access goes through these casts.
 */
#include "payroll/window/pers_form_access.h"

#include <stdexcept>

namespace payroll {
namespace {

template <typename T>
T& As(ui::Control& control) {
  // The pointer form of dynamic_cast gives null on a mismatch, so the failure becomes a
  // logic_error naming the control rather than std::bad_cast.
  auto* typed = dynamic_cast<T*>(&control);
  if (typed == nullptr) {
    throw std::logic_error(control.name() + " hat eine andere Art");
  }
  return *typed;
}

}  // namespace

ui::Edit& PersFormAccess::Ed(std::string_view name) const { return As<ui::Edit>(Ctl(name)); }

ui::ComboBox& PersFormAccess::Combo(std::string_view name) const {
  return As<ui::ComboBox>(Ctl(name));
}

ui::CheckBox& PersFormAccess::Box(std::string_view name) const {
  return As<ui::CheckBox>(Ctl(name));
}

ui::Label& PersFormAccess::Lbl(std::string_view name) const { return As<ui::Label>(Ctl(name)); }

std::string PersFormAccess::Text(std::string_view field) const {
  ui::Control& c = Ctl(field);
  // A combo box is tried first, so a field may be either kind; any other control must be an edit,
  // or As throws.
  if (auto* combo = dynamic_cast<ui::ComboBox*>(&c)) return combo->Text();
  return As<ui::Edit>(c).Text();
}

void PersFormAccess::SetText(std::string_view field, std::string text) {
  ui::Control& c = Ctl(field);
  if (auto* combo = dynamic_cast<ui::ComboBox*>(&c)) {
    combo->SetText(std::move(text));
  } else {
    As<ui::Edit>(c).SetText(std::move(text));
  }
}

bool PersFormAccess::Checked(std::string_view box) const { return Box(box).checked(); }

void PersFormAccess::SetChecked(std::string_view box, bool on) { Box(box).SetChecked(on); }

}  // namespace payroll
