// A top-level window: caption, showing modally or modelessly, closing, the
// focus among its controls and the keys Enter and Escape. Windows of the
// program derive from it and declare their controls as members:
//
//   class TKalenderForm : public ui::Form {
//     ui::Button Button2{this, "Button2", ">>>"};
//   };
#ifndef VODRIX_UI_FORM_H_
#define VODRIX_UI_FORM_H_

#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/control.h"

namespace ui {

class Button;

// What closing a form does; a close handler may change it.
enum class CloseAction { kNone, kHide, kFree, kMinimize };

enum class ModalResult { kNone = 0, kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

enum class BorderStyle { kSizeable, kDialog, kToolWindow, kNone };
enum class FormPosition { kDesigned, kScreenCenter };
enum class WindowState { kNormal, kMaximized };

class Form : public Control {
 public:
  using CloseHandler = std::function<void(CloseAction&)>;

  Form(Application& app, std::string name, std::string caption);
  ~Form() override;

  Application& app() const { return app_; }

  // Makes the form visible without waiting (brings it to the front when it
  // is visible already). Runs the show handler when it becomes visible.
  void Show();
  // Shows the form and waits, handling the user's input, until it is hidden
  // or gets a modal result. Throws std::logic_error for a visible form.
  ModalResult ShowModal();
  // Runs the close handler (default action: hide) and hides the form unless
  // the handler chose kNone. A modal form without a result gets kCancel.
  void Close();
  void Hide();
  bool showing_modal() const { return modal_; }
  ModalResult modal_result() const { return modal_result_; }
  // A result other than kNone ends a modal showing.
  void SetModalResult(ModalResult result);

  void OnShow(Handler h) { on_show_ = std::move(h); }
  void OnActivate(Handler h) { on_activate_ = std::move(h); }
  void OnClose(CloseHandler h) { on_close_ = std::move(h); }
  // Runs whenever the form's width or height changes, by code or by the
  // user.
  void OnResize(Handler h) { on_resize_ = std::move(h); }

  bool stay_on_top() const { return stay_on_top_; }
  void SetStayOnTop(bool on);
  BorderStyle border_style() const { return border_style_; }
  void SetBorderStyle(BorderStyle style);
  FormPosition position() const { return position_; }
  void SetPosition(FormPosition position);
  WindowState window_state() const { return window_state_; }
  void SetWindowState(WindowState state);
  bool show_hint() const { return show_hint_; }
  void SetShowHint(bool on);

  // The focused control, or null.
  Control* focused() const { return focused_; }
  // Moves the focus: the exit handler of the control losing it runs, then
  // the enter handler of the one gaining it. An exit handler that moves
  // the focus itself decides where it goes; a control it takes back gets
  // no enter handler run.
  void FocusControl(Control* control);
  // The control focused when the form is shown; without one the first
  // control that takes the focus, in declaration order.
  void SetActiveControl(Control* control) { active_control_ = control; }

  // Enter clicks the default button and Escape the cancel button, without
  // moving the focus (so the focused edit's exit handler does not run);
  // every other key, and these two without such a button, goes to the
  // focused control.
  void UserPressKey(char32_t key);
  // The user closes the window with its close box.
  void UserClose();
  // The user drags the window's frame to this outer size.
  void UserResize(int width, int height);

  // Every control of the form, in declaration order.
  const std::vector<Control*>& controls() const { return controls_; }
  // The control of that name, or null.
  Control* Find(std::string_view name) const;
  // Order of showing among all forms; a later form lies above an earlier.
  long shown_serial() const { return shown_serial_; }

  std::string Value() const override { return caption(); }
  void Describe(Properties& out) const override;

 private:
  friend class Control;
  friend class Button;

  void Register(Control& control);
  void Unregister(Control& control);
  void SetDefaultButton(Button* button, bool on);
  void SetCancelButton(Button* button, bool on);
  // Makes the form visible and focuses its first control.
  void BecomeVisible(bool modal);

  Application& app_;
  std::vector<Control*> controls_;
  Control* focused_ = nullptr;
  Control* leaving_ = nullptr;       // whose exit handler runs
  Control* focus_target_ = nullptr;  // where the focus moves after it
  Control* active_control_ = nullptr;
  Button* default_button_ = nullptr;
  Button* cancel_button_ = nullptr;
  bool modal_ = false;
  ModalResult modal_result_ = ModalResult::kNone;
  long shown_serial_ = 0;
  bool stay_on_top_ = false;
  BorderStyle border_style_ = BorderStyle::kSizeable;
  FormPosition position_ = FormPosition::kDesigned;
  WindowState window_state_ = WindowState::kNormal;
  bool show_hint_ = true;
  Handler on_show_, on_activate_, on_resize_;
  CloseHandler on_close_;
};

}  // namespace ui

#endif  // VODRIX_UI_FORM_H_
