// Push buttons, bitmap buttons, tool-bar speed buttons and check boxes.
#ifndef VODRIX_UI_CONTROLS_BUTTONS_H_
#define VODRIX_UI_CONTROLS_BUTTONS_H_

#include <string>

#include "ui/controls/control.h"
#include "ui/form.h"

namespace ui {

// A push button. The default button is clicked by Enter, the cancel button
// by Escape; a button with a modal result ends a modal showing of its form
// when clicked (the click handler runs all the same).
class Button : public Control {
 public:
  Button(Control* parent, std::string name, std::string caption = "");

  bool is_default() const { return default_; }
  void SetDefault(bool on);
  bool is_cancel() const { return cancel_; }
  void SetCancel(bool on);
  ModalResult modal_result() const { return modal_result_; }
  void SetModalResult(ModalResult result) { modal_result_ = result; }

  void Click() override;
  bool TakesFocus() const override { return true; }
  void Describe(Properties& out) const override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  ModalResult modal_result_ = ModalResult::kNone;
};

// A button with a picture beside its caption.
class BitBtn : public Button {
 public:
  using Button::Button;
  const std::string& glyph() const { return glyph_; }
  void SetGlyph(std::string file) { glyph_ = std::move(file); }

 private:
  std::string glyph_;
};

// A flat tool button; clicking it leaves the focus where it is, so the
// focused edit's exit handler does not run.
class SpeedButton : public Control {
 public:
  SpeedButton(Control* parent, std::string name, std::string caption = "");
  const std::string& glyph() const { return glyph_; }
  void SetGlyph(std::string file) { glyph_ = std::move(file); }

 private:
  std::string glyph_;
};

// A check box. Changing its state, by the user or by code, runs the click
// handler, but only when the state really changes.
class CheckBox : public Control {
 public:
  CheckBox(Control* parent, std::string name, std::string caption = "");

  bool checked() const { return checked_; }
  void SetChecked(bool checked);
  // Toggles the state (and so runs the click handler).
  void Click() override;
  bool TakesFocus() const override { return true; }
  void Describe(Properties& out) const override;

 private:
  bool checked_ = false;
};

}  // namespace ui

#endif  // VODRIX_UI_CONTROLS_BUTTONS_H_
