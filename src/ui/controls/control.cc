/*
 * Implements the base control that every element of a form shares. Constructing a control links it
 * into its parent's children and registers it with its form; destroying it undoes both and tells
 * the backend. Setters store a value and call Changed, so the backend redraws, and most of them
 * skip that when the value is the same. The User* methods act as a person would: each first checks
 * Reachable, then may move the focus before firing a handler. Describe turns the state into name
 * and value pairs, with "text" first.
 */
#include "ui/controls/control.h"

#include <algorithm>
#include <cstdio>

#include "platform/text/cp1252.h"
#include "ui/application.h"
#include "ui/controls/keys.h"
#include "ui/form.h"

namespace ui {

// Returns "?" only for a value outside the enumerators.
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kForm:
      return "Form";
    case Kind::kMainMenu:
      return "MainMenu";
    case Kind::kPopupMenu:
      return "PopupMenu";
    case Kind::kMenuItem:
      return "MenuItem";
    case Kind::kToolBar:
      return "ToolBar";
    case Kind::kSpeedButton:
      return "SpeedButton";
    case Kind::kPanel:
      return "Panel";
    case Kind::kGroupBox:
      return "GroupBox";
    case Kind::kScrollBox:
      return "ScrollBox";
    case Kind::kBevel:
      return "Bevel";
    case Kind::kShape:
      return "Shape";
    case Kind::kLabel:
      return "Label";
    case Kind::kEdit:
      return "Edit";
    case Kind::kMemo:
      return "Memo";
    case Kind::kComboBox:
      return "ComboBox";
    case Kind::kCheckBox:
      return "CheckBox";
    case Kind::kButton:
      return "Button";
    case Kind::kListBox:
      return "ListBox";
    case Kind::kFileListBox:
      return "FileListBox";
    case Kind::kDirectoryListBox:
      return "DirectoryListBox";
    case Kind::kMonthCalendar:
      return "MonthCalendar";
    case Kind::kDatePicker:
      return "DatePicker";
    case Kind::kStatusBar:
      return "StatusBar";
    case Kind::kImage:
      return "Image";
    case Kind::kTimer:
      return "Timer";
  }
  return "?";
}

// Always eight digits with leading zeros: kClYellow (0x00FFFF) prints as "$0000FFFF".
std::string ColorText(Color c) {
  if (c == kClDefault) return "default";
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(c));
  return buf;
}

// The parent must be non-null. The form is the parent itself when the parent is a form, else the
// parent's form, so every control on a form, however deep, points at the same form.
Control::Control(Control* parent, Kind kind, std::string name)
    : kind_(kind), name_(std::move(name)), parent_(parent) {
  form_ = parent->kind_ == Kind::kForm ? static_cast<Form*>(parent) : parent->form_;
  parent_->children_.push_back(this);
  form_->Register(*this);
}

// Only forms use this constructor: parent_ stays null, which the destructor and Reachable treat as
// the top of the tree.
Control::Control(Form* self, Kind kind, std::string name)
    : kind_(kind), name_(std::move(name)), form_(self) {}

Control::~Control() {
  // A form has no parent, so it skips unlinking, unregistering and the backend's notice. Children
  // are only unlinked one by one as they are destroyed; nothing here deletes them.
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  form_->Unregister(*this);
  form_->app().backend().ControlDestroyed(*this);
}

void Control::Changed() { form_->app().backend().ControlChanged(*this); }

void Control::SetBounds(int left, int top, int width, int height) {
  // Returns early so that an unchanged rectangle neither redraws nor fires a form's resize
  // handler.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // Computed before the fields are overwritten: moving a form from left 0 to 10 at the same size
  // redraws it but runs no on_resize_.
  const bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed();
  if (resized && kind_ == Kind::kForm) Fire(static_cast<Form&>(*this).on_resize_);
}

void Control::SetLeft(int left) { SetBounds(left, top_, width_, height_); }
void Control::SetTop(int top) { SetBounds(left_, top, width_, height_); }
void Control::SetWidth(int width) { SetBounds(left_, top_, width, height_); }
void Control::SetHeight(int height) { SetBounds(left_, top_, width_, height); }

void Control::SetVisible(bool visible) {
  // A form's visibility goes through Show and Hide, without the equality check below, so the form
  // decides what showing it twice does.
  if (kind_ == Kind::kForm) {
    Form& self = static_cast<Form&>(*this);
    visible ? self.Show() : self.Hide();
    return;
  }
  if (visible == visible_) return;
  visible_ = visible;
  Changed();
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed();
}

void Control::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed();
}

void Control::SetHint(std::string hint) {
  if (hint == hint_) return;
  hint_ = std::move(hint);
  Changed();
}

void Control::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

// Unlike the other setters it does not compare, so it reports a change even for an identical font.
void Control::SetFont(Font font) {
  font_ = std::move(font);
  Changed();
}

void Control::SetFontColor(Color color) {
  if (color == font_.color) return;
  font_.color = color;
  Changed();
}

void Control::Repaint() { form_->app().backend().Repaint(*this); }

void Control::Click() { Fire(on_click_); }

bool Control::Reachable() const {
  // Starts at the control itself and climbs up to the form, whose parent is null. One hidden or
  // disabled ancestor, such as a disabled panel, makes every control inside it unreachable.
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible_ || !c->enabled_) return false;
  }
  // Beyond the chain of parents, the form must be shown and enabled, and no modal window may block
  // it.
  return form_->visible() && form_->enabled() && !form_->app().Blocked(*form_);
}

void Control::RequireReachable() const {
  if (Reachable()) return;
  // The message names the control as FORM.CONTROL.
  throw Unreachable(form_->name() + "." + name_ +
                    " ist nicht erreichbar (verborgen, gesperrt oder hinter "
                    "einem modalen Fenster)");
}

void Control::UserClick() {
  RequireReachable();
  // The focus moves before the click handler, so the exit and enter handlers run first.
  if (TakesFocus()) form_->FocusControl(this);
  Click();
}

void Control::UserDoubleClick() {
  RequireReachable();
  if (TakesFocus()) form_->FocusControl(this);
  Fire(on_dbl_click_);
}

void Control::UserMouseMove() {
  RequireReachable();
  Fire(on_mouse_move_);
}

void Control::UserFocus() {
  RequireReachable();
  // A control whose TakesFocus is false, as in the base class, makes this an error instead of
  // being ignored.
  if (!TakesFocus()) throw Unreachable(form_->name() + "." + name_ + " nimmt keinen Fokus");
  form_->FocusControl(this);
}

char32_t Control::UserKey(char32_t key) {
  RequireReachable();
  key = FilterKey(key);
  // 0 means the key handler swallowed the key, so TakeKey is not called for it.
  if (key != 0) TakeKey(key);
  return key;
}

char32_t Control::FilterKey(char32_t key) {
  // The key is encoded as UTF-8 and passed through Cp1252Safe. Any change means it has no
  // Windows-1252 form, and it becomes '?' before the handler sees it.
  const std::string typed = Utf8Of(key);
  if (platform::Cp1252Safe(typed) != typed) key = U'?';
  // The handler gets the key by reference and may replace it or set it to 0.
  if (on_key_press_) on_key_press_(key);
  return key;
}

void Control::Describe(Properties& out) const {
  // The main value comes first; Edit::Describe relies on this position when it masks the value.
  out.emplace_back("text", Value());
  // For a plain control Value() is the caption, so the caption is listed only when a subclass's
  // value differs from it and it is not empty.
  if (Value() != caption_ && !caption_.empty()) out.emplace_back("caption", caption_);
  out.emplace_back("kind", KindName(kind_));
  out.emplace_back("left", std::to_string(left_));
  out.emplace_back("top", std::to_string(top_));
  out.emplace_back("width", std::to_string(width_));
  out.emplace_back("height", std::to_string(height_));
  out.emplace_back("visible", FlagText(visible_));
  out.emplace_back("enabled", FlagText(enabled_));
  if (!hint_.empty()) out.emplace_back("hint", hint_);
  out.emplace_back("color", ColorText(color_));
  out.emplace_back("fontcolor", ColorText(font_.color));
}

}  // namespace ui
