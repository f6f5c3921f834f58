/*
 * Panels, group boxes, scroll boxes, tool bars and status bars, each constructed with a default
 * size. The setters store the new value and call Changed; Panel adds its bevel and pop-up flag to
 * Describe, and StatusBar builds its Value from its texts.
 */
#include "ui/controls/containers.h"

namespace ui {

Panel::Panel(Control* parent, std::string name, std::string caption)
    : Control(parent, Kind::kPanel, std::move(name)) {
  SetCaption(std::move(caption));
  SetBounds(0, 0, 185, 41);
}

void Panel::SetBevelOuter(Bevel3d bevel) {
  bevel_outer_ = bevel;
  Changed();
}

void Panel::SetAlignment(Alignment alignment) {
  alignment_ = alignment;
  Changed();
}

void Panel::SetVerticalAlignment(VerticalAlignment alignment) {
  vertical_alignment_ = alignment;
  Changed();
}

void Panel::SetPopUp(bool on) {
  pop_up_ = on;
  Changed();
}

void Panel::BringToFront() {
  // One counter shared by every Panel, so front_serial orders all panels ever brought forward; the
  // first call gives 1, and 0 stays for panels never brought.
  static long last_serial = 0;
  front_serial_ = ++last_serial;
  Changed();
}

void Panel::Describe(Properties& out) const {
  Control::Describe(out);
  // The outer bevel is written as "none", "raised" or "lowered"; the alignments are not described.
  out.emplace_back("bevel", bevel_outer_ == Bevel3d::kNone     ? "none"
                            : bevel_outer_ == Bevel3d::kRaised ? "raised"
                                                               : "lowered");
  if (pop_up_) out.emplace_back("popup", "1");
}

GroupBox::GroupBox(Control* parent, std::string name, std::string caption)
    : Control(parent, Kind::kGroupBox, std::move(name)) {
  SetCaption(std::move(caption));
  SetBounds(0, 0, 185, 105);
}

ScrollBox::ScrollBox(Control* parent, std::string name)
    : Control(parent, Kind::kScrollBox, std::move(name)) {
  SetBounds(0, 0, 185, 41);
}

ToolBar::ToolBar(Control* parent, std::string name)
    : Control(parent, Kind::kToolBar, std::move(name)) {
  SetBounds(0, 0, 150, 29);
}

StatusBar::StatusBar(Control* parent, std::string name)
    : Control(parent, Kind::kStatusBar, std::move(name)) {
  SetBounds(0, 0, 150, 19);
}

void StatusBar::SetSimpleText(std::string text) {
  simple_text_ = std::move(text);
  Changed();
}

void StatusBar::SetPanels(std::vector<std::string> panels) {
  panels_ = std::move(panels);
  Changed();
}

std::string StatusBar::Value() const {
  // With no panels the simple text is the value; once panels are set, the simple text is ignored.
  if (panels_.empty()) return simple_text_;
  std::string out;
  // Joins with "|": {"A","B",""} gives "A|B|", but an empty first panel adds no separator, so
  // {"","B"} gives "B".
  for (const auto& p : panels_) out += (out.empty() ? "" : "|") + p;
  return out;
}

}  // namespace ui
