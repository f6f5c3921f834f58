// The system clipboard for users: ui::Clipboard on Qt's clipboard.
#ifndef VODRIX_UI_QT_QT_CLIPBOARD_H_
#define VODRIX_UI_QT_QT_CLIPBOARD_H_

#include <string>

#include "ui/clipboard.h"

namespace ui::qt {

// Needs the Qt application while it is used.
class QtClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override;
  std::string Text() const override;
};

}  // namespace ui::qt

#endif  // VODRIX_UI_QT_QT_CLIPBOARD_H_
