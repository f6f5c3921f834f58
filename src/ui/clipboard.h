// The desktop's clipboard, for texts the program hands to the user to
// paste elsewhere (folder paths). Tests and the headless front end keep
// the text in memory; users get the system clipboard (ui/qt).
#ifndef VODRIX_UI_CLIPBOARD_H_
#define VODRIX_UI_CLIPBOARD_H_

#include <string>

namespace ui {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's content by the UTF-8 text.
  virtual void SetText(const std::string& text) = 0;
  // The clipboard's text; empty when it holds none.
  virtual std::string Text() const = 0;
};

// Keeps the text in memory.
class RecordingClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override { text_ = text; }
  std::string Text() const override { return text_; }

 private:
  std::string text_;
};

}  // namespace ui

#endif  // VODRIX_UI_CLIPBOARD_H_
