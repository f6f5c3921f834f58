/*
 * Implements Form on top of its Application and backend: the constructor registers the form and
 * the destructor removes it and tells the backend, while controls register by unique name in
 * declaration order. Showing sets a show serial, tells the backend, runs the show handler, focuses
 * the active or first focusable control and runs the activate handler. ShowModal pushes the form
 * on the application's modal stack and lets the backend run user steps until it is hidden, has a
 * result or the application terminates, asking the close handler before it ends. FocusControl lets
 * a running exit handler redirect the focus.
 */
#include "ui/form.h"

#include <algorithm>
#include <stdexcept>

#include "ui/application.h"
#include "ui/controls/buttons.h"
#include "ui/controls/keys.h"

namespace ui {

Form::Form(Application& app, std::string name, std::string caption)
    : Control(this, Kind::kForm, std::move(name)), app_(app) {
  caption_ = std::move(caption);
  visible_ = false;
  width_ = 400;
  height_ = 300;
  app_.AddForm(*this);
}

Form::~Form() {
  app_.RemoveForm(*this);
  app_.backend().ControlDestroyed(*this);
}

void Form::Register(Control& control) {
  // Names stay unique per form, so Find by name is unambiguous; a duplicate throws before the
  // control is added.
  if (Find(control.name()) != nullptr) {
    throw std::logic_error("Doppelter Name " + control.name() + " in " + name());
  }
  controls_.push_back(&control);
}

void Form::Unregister(Control& control) {
  // Every pointer the form keeps to this control is cleared as well, so none of them is left
  // pointing at a destroyed control.
  controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
  if (focused_ == &control) focused_ = nullptr;
  if (focus_target_ == &control) focus_target_ = nullptr;
  if (active_control_ == &control) active_control_ = nullptr;
  if (default_button_ == &control) default_button_ = nullptr;
  if (cancel_button_ == &control) cancel_button_ = nullptr;
}

Control* Form::Find(std::string_view name) const {
  for (Control* c : controls_) {
    if (c->name() == name) return c;
  }
  return nullptr;
}

void Form::SetDefaultButton(Button* button, bool on) {
  if (on) {
    default_button_ = button;
  } else if (default_button_ == button) {
    default_button_ = nullptr;
  }
}

void Form::SetCancelButton(Button* button, bool on) {
  if (on) {
    cancel_button_ = button;
  } else if (cancel_button_ == button) {
    cancel_button_ = nullptr;
  }
}

namespace {

// Whether the user could give the control the focus.
bool Focusable(const Control& c) {
  if (!c.TakesFocus()) return false;
  // Walks up through the parents but stops at the form, so a control in a hidden or disabled
  // container cannot take the focus while the form's own state is not checked here.
  for (const Control* p = &c; p != nullptr && p->kind() != Kind::kForm; p = p->parent()) {
    if (!p->visible() || !p->enabled()) return false;
  }
  return true;
}

}  // namespace

void Form::BecomeVisible(bool modal) {
  visible_ = true;
  shown_serial_ = app_.NextShowSerial();
  app_.backend().FormShown(*this, modal);
  Fire(on_show_);
  // Only without a focused control: a form shown again after Hide keeps its earlier focus and runs
  // no enter handler.
  if (focused_ == nullptr) {
    Control* first =
        active_control_ != nullptr && Focusable(*active_control_) ? active_control_ : nullptr;
    for (auto it = controls_.begin(); first == nullptr && it != controls_.end(); ++it) {
      if (Focusable(**it)) first = *it;
    }
    if (first != nullptr) FocusControl(first);
  }
  Fire(on_activate_);
}

void Form::Show() {
  if (visible_) {
    app_.backend().FormRaised(*this);
    return;
  }
  BecomeVisible(false);
}

ModalResult Form::ShowModal() {
  if (visible_) throw std::logic_error(name() + " ist sichtbar und kann nicht modal werden");
  modal_ = true;
  modal_result_ = ModalResult::kNone;
  app_.PushModal(*this);
  // The guard pops the modal stack and clears modal_ even when the wait throws, for example
  // NoMoreInput from the headless loop.
  struct Guard {
    Form& f;
    ~Guard() {
      f.app_.PopModal(f);
      f.modal_ = false;
    }
  } guard{*this};
  BecomeVisible(true);
  for (;;) {
    app_.backend().RunUntil(app_, [this] {
      return !visible_ || modal_result_ != ModalResult::kNone || app_.terminated();
    });
    // Hiding the form or terminating without a result counts as kCancel.
    if (modal_result_ == ModalResult::kNone) modal_result_ = ModalResult::kCancel;
    if (!visible_ || app_.terminated()) break;
    CloseAction action = CloseAction::kHide;
    if (on_close_) on_close_(action);
    if (action != CloseAction::kNone) break;
    // The close handler refused with kNone: clearing the result lets the next wait continue
    // instead of ending at once.
    modal_result_ = ModalResult::kNone;
  }
  Hide();
  return modal_result_;
}

void Form::Close() {
  // A modal form only gets kCancel here; the ShowModal loop then runs the close handler, so it
  // runs once per close.
  if (modal_) {
    SetModalResult(ModalResult::kCancel);
    return;
  }
  CloseAction action = CloseAction::kHide;
  if (on_close_) on_close_(action);
  if (action != CloseAction::kNone) Hide();
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  app_.backend().FormHidden(*this);
}

void Form::SetModalResult(ModalResult result) { modal_result_ = result; }

void Form::SetStayOnTop(bool on) {
  stay_on_top_ = on;
  Changed();
}

void Form::SetBorderStyle(BorderStyle style) {
  border_style_ = style;
  Changed();
}

void Form::SetPosition(FormPosition position) {
  position_ = position;
  Changed();
}

void Form::SetWindowState(WindowState state) {
  window_state_ = state;
  Changed();
}

void Form::SetShowHint(bool on) {
  show_hint_ = on;
  Changed();
}

void Form::FocusControl(Control* control) {
  // While an exit handler runs, a nested call only changes the target; the outer call applies it
  // after the exit handler returns.
  if (leaving_ != nullptr) {  // an exit handler sends the focus elsewhere
    focus_target_ = control;
    return;
  }
  if (control == focused_) return;
  Control* old = focused_;
  focused_ = focus_target_ = control;
  if (old != nullptr) {
    leaving_ = old;
    struct Reset {
      Control*& leaving;
      ~Reset() { leaving = nullptr; }
    } reset{leaving_};
    old->RunExit();
  }
  focused_ = focus_target_;
  app_.backend().FocusChanged(*this);
  // No enter runs when the exit handler sent the focus back to the old control or cleared it.
  if (focused_ != nullptr && focused_ != old) focused_->RunEnter();
}

void Form::UserPressKey(char32_t key) {
  RequireReachable();
  // In a memo Enter is a line break, so the memo gets it instead of the default button.
  const bool memo_takes_enter = focused_ != nullptr && focused_->kind() == Kind::kMemo;
  if (key == kKeyEnter && !memo_takes_enter && default_button_ != nullptr &&
      default_button_->Reachable()) {
    default_button_->Click();
    return;
  }
  if (key == kKeyEscape && cancel_button_ != nullptr && cancel_button_->Reachable()) {
    cancel_button_->Click();
    return;
  }
  if (focused_ != nullptr) focused_->UserKey(key);
}

void Form::UserResize(int width, int height) {
  RequireReachable();
  SetBounds(left(), top(), width, height);
}

void Form::UserClose() {
  RequireReachable();
  Close();
}

void Form::Describe(Properties& out) const {
  Control::Describe(out);
  out.emplace_back("modal", FlagText(modal_));
  if (focused_ != nullptr) out.emplace_back("focus", focused_->name());
}

}  // namespace ui
