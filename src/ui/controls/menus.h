// The main menu and popup menus with their items. An item's caption marks
// its accelerator with "&"; the caption "-" makes a separator line; items
// declared inside an item form its submenu.
#ifndef VODRIX_UI_CONTROLS_MENUS_H_
#define VODRIX_UI_CONTROLS_MENUS_H_

#include <string>
#include <string_view>

#include "ui/controls/control.h"

namespace ui {

class MenuItem;

class MainMenu : public Control {
 public:
  MainMenu(Control* form, std::string name);
  // The item of that name, or else the first whose caption without "&"
  // equals `text`, anywhere in the menu; null when none.
  MenuItem* FindItem(std::string_view text) const;
};

class PopupMenu : public Control {
 public:
  PopupMenu(Control* form, std::string name);
  MenuItem* FindItem(std::string_view text) const;
};

class MenuItem : public Control {
 public:
  MenuItem(Control* parent, std::string name, std::string caption);

  bool is_separator() const { return caption() == "-"; }
  bool checked() const { return checked_; }
  void SetChecked(bool on);
  // Items inside this one.
  bool has_submenu() const { return !children().empty(); }
  void Describe(Properties& out) const override;

 private:
  bool checked_ = false;
};

// The caption without its accelerator marks ("&Datei" -> "Datei").
std::string StripAccelerator(std::string_view caption);

}  // namespace ui

#endif  // VODRIX_UI_CONTROLS_MENUS_H_
