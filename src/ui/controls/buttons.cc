/*
 * Button, SpeedButton and CheckBox constructors set the caption and a default size. Setters store
 * the state and call Changed, and Describe adds each control's own properties after the common
 * ones.
 */
#include "ui/controls/buttons.h"

namespace ui {

Button::Button(Control* parent, std::string name, std::string caption)
    : Control(parent, Kind::kButton, std::move(name)) {
  SetCaption(std::move(caption));
  SetBounds(0, 0, 75, 25);
}

void Button::SetDefault(bool on) {
  default_ = on;
  // Passing `on` lets the form add or drop this button as its default.
  form().SetDefaultButton(this, on);
  Changed();
}

void Button::SetCancel(bool on) {
  cancel_ = on;
  form().SetCancelButton(this, on);
}

void Button::Click() {
  // The modal result is set before the click handler runs, so the handler already finds it set.
  if (modal_result_ != ModalResult::kNone) form().SetModalResult(modal_result_);
  Fire(click_handler());
}

void Button::Describe(Properties& out) const {
  Control::Describe(out);
  // Flags appear only when set; absence means off.
  if (default_) out.emplace_back("default", "1");
  if (cancel_) out.emplace_back("cancel", "1");
}

SpeedButton::SpeedButton(Control* parent, std::string name, std::string caption)
    : Control(parent, Kind::kSpeedButton, std::move(name)) {
  SetCaption(std::move(caption));
  SetBounds(0, 0, 23, 22);
}

CheckBox::CheckBox(Control* parent, std::string name, std::string caption)
    : Control(parent, Kind::kCheckBox, std::move(name)) {
  SetCaption(std::move(caption));
  SetBounds(0, 0, 97, 17);
}

void CheckBox::SetChecked(bool checked) {
  // The same state returns early, with no Changed and no click handler.
  if (checked == checked_) return;
  checked_ = checked;
  Changed();
  Fire(click_handler());
}

// Goes through SetChecked, so a user click always changes the state and runs the handler once.
void CheckBox::Click() { SetChecked(!checked_); }

void CheckBox::Describe(Properties& out) const {
  Control::Describe(out);
  out.emplace_back("checked", FlagText(checked_));
}

}  // namespace ui
