/*
 * Finds menu items by name or by caption without accelerator marks, and strips those marks from
 * captions.
 */
#include "ui/controls/menus.h"

namespace ui {
namespace {

MenuItem* FindIn(const Control& root, std::string_view text) {
  // The search is depth-first in child order: an item is tested before its submenu, and a match
  // inside an earlier item's submenu wins over later siblings. Children that are not menu items
  // are skipped along with everything under them.
  for (Control* c : root.children()) {
    if (c->kind() != Kind::kMenuItem) continue;
    if (c->name() == text || StripAccelerator(c->caption()) == text) {
      return static_cast<MenuItem*>(c);
    }
    if (MenuItem* found = FindIn(*c, text)) return found;
  }
  return nullptr;
}

}  // namespace

std::string StripAccelerator(std::string_view caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // A lone '&' is dropped and "&&" gives one '&', so "Dr&ucken && Senden" becomes "Drucken &
    // Senden"; a trailing '&' vanishes.
    if (caption[i] != '&') {
      out += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
      out += '&';
      ++i;
    }
  }
  return out;
}

MainMenu::MainMenu(Control* form, std::string name)
    : Control(form, Kind::kMainMenu, std::move(name)) {}

MenuItem* MainMenu::FindItem(std::string_view text) const { return FindIn(*this, text); }

PopupMenu::PopupMenu(Control* form, std::string name)
    : Control(form, Kind::kPopupMenu, std::move(name)) {}

MenuItem* PopupMenu::FindItem(std::string_view text) const { return FindIn(*this, text); }

MenuItem::MenuItem(Control* parent, std::string name, std::string caption)
    : Control(parent, Kind::kMenuItem, std::move(name)) {
  SetCaption(std::move(caption));
}

void MenuItem::SetChecked(bool on) {
  checked_ = on;
  Changed();
}

void MenuItem::Describe(Properties& out) const {
  Control::Describe(out);
  // The property is listed only while the item is checked.
  if (checked_) out.emplace_back("checked", "1");
}

}  // namespace ui
