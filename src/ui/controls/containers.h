// Controls that hold others: panels, group boxes, scroll boxes, tool bars,
// and the status bar at a form's foot.
#ifndef VODRIX_UI_CONTROLS_CONTAINERS_H_
#define VODRIX_UI_CONTROLS_CONTAINERS_H_

#include <string>
#include <vector>

#include "ui/controls/control.h"
#include "ui/controls/decorations.h"

namespace ui {

enum class Bevel3d { kNone, kRaised, kLowered };
enum class VerticalAlignment { kTop, kCenter, kBottom };

class Panel : public Control {
 public:
  Panel(Control* parent, std::string name, std::string caption = "");
  Bevel3d bevel_outer() const { return bevel_outer_; }
  void SetBevelOuter(Bevel3d bevel);
  // Where the caption stands; centred both ways unless set.
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment alignment);
  VerticalAlignment vertical_alignment() const { return vertical_alignment_; }
  void SetVerticalAlignment(VerticalAlignment alignment);
  // A pop-up panel (a pick list the window opens over its other controls)
  // lies above all its siblings, whatever their declaration order; among
  // pop-up panels, the one shown or brought to the front last lies on top.
  bool pop_up() const { return pop_up_; }
  void SetPopUp(bool on);
  // Puts a visible pop-up panel above the other pop-up panels.
  void BringToFront();
  // Rises with every BringToFront of any panel (0: never brought).
  long front_serial() const { return front_serial_; }
  void Describe(Properties& out) const override;

 private:
  bool pop_up_ = false;
  long front_serial_ = 0;
  Bevel3d bevel_outer_ = Bevel3d::kRaised;
  Alignment alignment_ = Alignment::kCenter;
  VerticalAlignment vertical_alignment_ = VerticalAlignment::kCenter;
};

class GroupBox : public Control {
 public:
  GroupBox(Control* parent, std::string name, std::string caption = "");
};

class ScrollBox : public Control {
 public:
  ScrollBox(Control* parent, std::string name);
};

// Holds the tool bar's speed buttons, left to right in declaration order.
class ToolBar : public Control {
 public:
  ToolBar(Control* parent, std::string name);
};

// One simple text, or several panels of text side by side.
class StatusBar : public Control {
 public:
  StatusBar(Control* parent, std::string name);
  const std::string& simple_text() const { return simple_text_; }
  void SetSimpleText(std::string text);
  const std::vector<std::string>& panels() const { return panels_; }
  void SetPanels(std::vector<std::string> panels);
  std::string Value() const override;

 private:
  std::string simple_text_;
  std::vector<std::string> panels_;
};

}  // namespace ui

#endif  // VODRIX_UI_CONTROLS_CONTAINERS_H_
