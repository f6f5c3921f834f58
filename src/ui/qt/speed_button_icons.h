// The pictures of the programs' speed buttons: one table naming, for each
// window and button, an icon of the freedesktop icon theme "Tango" (Debian
// package tango-icon-theme). A button without an entry, or whose icon the
// installed themes lack, keeps its word.
#ifndef VODRIX_UI_QT_SPEED_BUTTON_ICONS_H_
#define VODRIX_UI_QT_SPEED_BUTTON_ICONS_H_

#include <string>
#include <vector>

namespace ui::qt {

struct SpeedButtonIcon {
  const char* form;    // the window's instance name ("PersForm")
  const char* button;  // the speed button's name
  const char* icon;    // the theme's icon name
};

// Every entry of the table.
const std::vector<SpeedButtonIcon>& SpeedButtonIcons();

// The icon name for the button of that window, or "" without an entry.
std::string SpeedButtonIconName(const std::string& form, const std::string& button);

// The icon names of that window's buttons, each once.
std::vector<std::string> SpeedButtonIconNames(const std::string& form);

// The theme the icons come from.
inline constexpr char kIconTheme[] = "Tango";

}  // namespace ui::qt

#endif  // VODRIX_UI_QT_SPEED_BUTTON_ICONS_H_
