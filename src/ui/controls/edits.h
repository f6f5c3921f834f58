// Single-line edits (also masked, for passwords) and multi-line memos.
// A change of the text by code runs the change handler as typing does, but
// only when the text really changes, so a handler that cleans its own
// field settles after one round.
#ifndef VODRIX_UI_CONTROLS_EDITS_H_
#define VODRIX_UI_CONTROLS_EDITS_H_

#include <string>
#include <vector>

#include "ui/controls/control.h"

namespace ui {

class Edit : public Control {
 public:
  Edit(Control* parent, std::string name, std::string text = "");

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  void OnChange(Handler h) { on_change_ = std::move(h); }

  // A masked edit shows this character for every typed one (0: plain).
  char32_t password_char() const { return password_char_; }
  void SetPasswordChar(char32_t c);
  bool read_only() const { return read_only_; }
  void SetReadOnly(bool on);
  // At most this many characters can be typed (0: no limit).
  int max_length() const { return max_length_; }
  void SetMaxLength(int n) { max_length_ = n; }
  // Whether the Tab key stops here; a click focuses it either way.
  bool tab_stop() const { return tab_stop_; }
  void SetTabStop(bool on);

  // The user replaces the whole text by typing `text`, key by key: the
  // focus moves here first, every key passes the key handler, and every
  // accepted key changes the text (running the change handler); a control
  // character (a memo's line break aside) is no accepted key. An empty
  // text clears the field.
  void UserType(const std::string& text);
  // The user's edit as a renderer reports it, whole (typed or pasted).
  // Characters without a Windows-1252 form become '?', control characters
  // of a single-line edit blanks, and the renderer is told to show the
  // text as kept.
  void UserSetText(std::string text);

  bool TakesFocus() const override { return true; }
  std::string Value() const override { return text_; }
  void Describe(Properties& out) const override;

 protected:
  Edit(Control* parent, Kind kind, std::string name);
  void TakeKey(char32_t key) override;

 private:
  std::string text_;
  Handler on_change_;
  char32_t password_char_ = 0;
  bool read_only_ = false;
  int max_length_ = 0;
  bool tab_stop_ = true;
  bool replace_on_key_ = false;
};

// Several lines of text. Text() joins the lines with CR LF.
class Memo : public Edit {
 public:
  Memo(Control* parent, std::string name);

  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  void AddLine(const std::string& line);
  // The lines joined with "\n".
  std::string Value() const override;
};

}  // namespace ui

#endif  // VODRIX_UI_CONTROLS_EDITS_H_
