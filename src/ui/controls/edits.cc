/*
 * Implements single-line edits and memos on one text string. SetText redraws and fires the change
 * handler only on a real change. Typing goes key by key through UserKey, FilterKey and TakeKey,
 * while UserSetText takes a whole text from the renderer. Memo splits and joins the same string at
 * CR LF line ends.
 */
#include "ui/controls/edits.h"

#include "platform/text/control_characters.h"
#include "platform/text/cp1252.h"
#include "ui/controls/keys.h"
#include "ui/form.h"

namespace ui {

Edit::Edit(Control* parent, std::string name, std::string text)
    : Edit(parent, Kind::kEdit, std::move(name)) {
  // Set directly, so construction neither redraws nor runs a handler.
  text_ = std::move(text);
  SetBounds(0, 0, 121, 21);
}

Edit::Edit(Control* parent, Kind kind, std::string name) : Control(parent, kind, std::move(name)) {}

void Edit::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
  Fire(on_change_);
}

void Edit::SetPasswordChar(char32_t c) {
  password_char_ = c;
  Changed();
}

void Edit::SetReadOnly(bool on) {
  read_only_ = on;
  Changed();
}

void Edit::SetTabStop(bool on) {
  tab_stop_ = on;
  Changed();
}

void Edit::UserType(const std::string& text) {
  // Throws if the edit is unreachable, and runs the exit and enter handlers when the focus moves.
  UserFocus();
  if (read_only_) throw Unreachable(form().name() + "." + name() + " ist schreibgeschützt");
  if (text.empty()) {
    SetText("");
    return;
  }
  // Makes the first accepted key replace the whole text: typing "x" over "abc" gives "x". TakeKey
  // clears the flag on that key; it is also cleared below for the case that every key was
  // swallowed.
  replace_on_key_ = true;
  for (char32_t key : CodePointsOf(text)) UserKey(key);
  replace_on_key_ = false;
}

void Edit::UserSetText(std::string text) {
  RequireReachable();
  // Unlike UserType, this neither moves the focus nor checks read-only.
  std::string kept = platform::Cp1252Safe(text);
  // A pasted line break or tab has no place in one line.
  if (kind() != Kind::kMemo) kept = platform::BlankControlCharacters(kept);
  if (kept != text_) {
    SetText(std::move(kept));
  } else if (kept != text) {
    // The cleaned text equals the stored one, so no handler runs, but the renderer still shows the
    // uncleaned text and must redraw.
    Changed();  // the widget still shows what was typed
  }
}

void Edit::TakeKey(char32_t key) {
  if (read_only_) return;
  std::string base = replace_on_key_ ? std::string() : text_;
  if (key == kKeyBack) {
    replace_on_key_ = false;
    // Counts characters, not bytes, so a multi-byte character is removed whole; a backspace on an
    // empty text leaves it empty.
    const std::size_t n = platform::CharCount(base);
    SetText(n == 0 ? base : platform::CharPrefix(base, n - 1));
    return;
  }
  const bool memo = kind() == Kind::kMemo;
  // Enter becomes a line break only in a memo. Other control characters, and Enter in a
  // single-line edit, are dropped.
  if (key == kKeyEnter && memo) key = U'\n';
  if (platform::IsControlCharacter(key) && !(memo && key == U'\n')) return;
  // With a limit of 3, a fourth key on "abc" is dropped. In replace mode the base is empty, so the
  // first key never hits the limit.
  if (max_length_ > 0 && platform::CharCount(base) >= static_cast<std::size_t>(max_length_)) {
    return;
  }
  replace_on_key_ = false;
  // A memo's line break is stored as CR LF.
  SetText(base + (key == U'\n' ? std::string("\r\n") : Utf8Of(key)));
}

void Edit::Describe(Properties& out) const {
  Control::Describe(out);
  if (password_char_ != 0) {
    // Replaces the "text" value, which is first when out started empty, by one '*' per character.
    out.front().second = std::string(platform::CharCount(text_), '*');
    out.emplace_back("passwordchar", Utf8Of(password_char_));
  }
  if (read_only_) out.emplace_back("readonly", "1");
  if (!tab_stop_) out.emplace_back("tabstop", "0");
}

Memo::Memo(Control* parent, std::string name) : Edit(parent, Kind::kMemo, std::move(name)) {
  SetBounds(0, 0, 185, 89);
}

std::vector<std::string> Memo::Lines() const {
  std::vector<std::string> lines;
  const std::string& t = Text();
  if (t.empty()) return lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = t.find('\n', start);
    std::string line = t.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // After SetLines or AddLine the text ends with CR LF, which leaves one empty piece: "a\r\nb\r\n"
  // splits into "a", "b", "" and yields "a", "b".
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

void Memo::SetLines(const std::vector<std::string>& lines) {
  std::string text;
  // Every line, the last included, ends with CR LF; an empty list gives an empty text.
  for (const auto& line : lines) text += line + "\r\n";
  SetText(std::move(text));
}

void Memo::AddLine(const std::string& line) { SetText(Text() + line + "\r\n"); }

// The text "a\r\nb\r\n" gives "a\nb".
std::string Memo::Value() const {
  std::string out;
  for (const auto& line : Lines()) {
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}

}  // namespace ui
