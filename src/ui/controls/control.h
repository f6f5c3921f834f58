// Base of every window element of the headless toolkit: name, parent,
// position, visibility, colours and font, the user's actions and the events
// they raise. A control registers itself with its form under its name, so
// that windows, tests and the driver find it as FORM.CONTROL.
#ifndef VODRIX_UI_CONTROLS_CONTROL_H_
#define VODRIX_UI_CONTROLS_CONTROL_H_

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

class Form;
class Application;

// A Windows colour value $00BBGGRR, written in that hexadecimal form: $FFFF
// (0x00FFFF) is yellow. kClDefault leaves the colour to the renderer.
using Color = std::uint32_t;
inline constexpr Color kClDefault = 0xFF000000;
inline constexpr Color kClBlack = 0x000000;
inline constexpr Color kClWhite = 0xFFFFFF;
inline constexpr Color kClYellow = 0x00FFFF;
inline constexpr Color kClRed = 0x0000FF;
inline constexpr Color kClGray = 0x808080;
inline int RedOf(Color c) { return static_cast<int>(c & 0xFF); }
inline int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

struct Font {
  std::string name = "MS Sans Serif";
  int size = 8;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  Color color = kClDefault;
};

enum class Kind {
  kForm,
  kMainMenu,
  kPopupMenu,
  kMenuItem,
  kToolBar,
  kSpeedButton,
  kPanel,
  kGroupBox,
  kScrollBox,
  kBevel,
  kShape,
  kLabel,
  kEdit,
  kMemo,
  kComboBox,
  kCheckBox,
  kButton,
  kListBox,
  kFileListBox,
  kDirectoryListBox,
  kMonthCalendar,
  kDatePicker,
  kStatusBar,
  kImage,
  kTimer
};

// The kind's name as `show` prints it ("Edit", "Button", ...).
const char* KindName(Kind kind);

// Name and value pairs describing a control's state; the driver prints them
// and compares them.
using Properties = std::vector<std::pair<std::string, std::string>>;

class Control {
 public:
  using Handler = std::function<void()>;
  // A key typed into the control; setting it to 0 swallows it.
  using KeyHandler = std::function<void(char32_t& key)>;

  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  Control* parent() const { return parent_; }
  // The form the control lives on (the form itself for a form).
  Form& form() const { return *form_; }
  const std::vector<Control*>& children() const { return children_; }

  // Pixels from the top left of the parent's client area.
  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);

  bool visible() const { return visible_; }
  void SetVisible(bool visible);
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  const std::string& caption() const { return caption_; }
  void SetCaption(std::string caption);
  const std::string& hint() const { return hint_; }
  void SetHint(std::string hint);
  Color color() const { return color_; }
  void SetColor(Color color);
  const Font& font() const { return font_; }
  void SetFont(Font font);
  void SetFontColor(Color color);
  // Draws the control at once, for movements shown step by step.
  void Repaint();

  void OnClick(Handler h) { on_click_ = std::move(h); }
  void OnDblClick(Handler h) { on_dbl_click_ = std::move(h); }
  void OnEnter(Handler h) { on_enter_ = std::move(h); }
  void OnExit(Handler h) { on_exit_ = std::move(h); }
  void OnMouseMove(Handler h) { on_mouse_move_ = std::move(h); }
  void OnKeyPress(KeyHandler h) { on_key_press_ = std::move(h); }
  bool has_mouse_move_handler() const { return static_cast<bool>(on_mouse_move_); }
  bool has_click_handler() const { return static_cast<bool>(on_click_); }

  // Runs the click handler, as code that calls the control's Click does.
  virtual void Click();

  // What a user does. Each checks that the user can reach the control and
  // throws ui::Unreachable otherwise; focusable controls take the focus
  // first (running exit and enter handlers).
  virtual void UserClick();
  void UserDoubleClick();
  void UserMouseMove();
  void UserFocus();
  // One typed key: a character without a Windows-1252 form becomes '?'
  // (files hold nothing else), then the key handler may change or swallow
  // it; the control takes what is left. Returns the key after the handler.
  char32_t UserKey(char32_t key);
  // Maps and filters a key the renderer's widget is about to take, as
  // UserKey does, without taking it; returns the key as it is left (0:
  // swallowed).
  char32_t FilterKey(char32_t key);

  // Whether a click or Tab gives this control the focus.
  virtual bool TakesFocus() const { return false; }
  // Whether a user can reach it now: it and its parents are visible and
  // enabled, its form is shown and no modal window blocks that form.
  bool Reachable() const;
  // The main value: the text of text controls, else the caption.
  virtual std::string Value() const { return caption_; }
  // Every property as text, the main value first under "text".
  virtual void Describe(Properties& out) const;

 protected:
  Control(Control* parent, Kind kind, std::string name);
  // For a form, which has no parent.
  Control(Form* self, Kind kind, std::string name);

  // Tells the renderer that the control's state changed.
  void Changed();
  static void Fire(const Handler& h) {
    if (h) h();
  }
  // Throws ui::Unreachable unless Reachable().
  void RequireReachable() const;
  // Applies a typed key the handler let through.
  virtual void TakeKey(char32_t /*key*/) {}
  const Handler& click_handler() const { return on_click_; }
  void RunEnter() { Fire(on_enter_); }
  void RunExit() { Fire(on_exit_); }

 private:
  friend class Form;

  Kind kind_;
  std::string name_;
  Control* parent_ = nullptr;
  Form* form_ = nullptr;
  std::vector<Control*> children_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  std::string caption_;
  std::string hint_;
  Color color_ = kClDefault;
  Font font_;
  Handler on_click_, on_dbl_click_, on_enter_, on_exit_, on_mouse_move_;
  KeyHandler on_key_press_;
};

// A user step aimed at a control that is hidden, disabled or blocked by a
// modal window.
class Unreachable : public std::exception {
 public:
  explicit Unreachable(std::string what) : what_(std::move(what)) {}
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::string what_;
};

// "1"/"0" for properties.
inline std::string FlagText(bool b) { return b ? "1" : "0"; }
// "$00BBGGRR", the hexadecimal form of colours; "default" for kClDefault.
std::string ColorText(Color c);

}  // namespace ui

#endif  // VODRIX_UI_CONTROLS_CONTROL_H_
