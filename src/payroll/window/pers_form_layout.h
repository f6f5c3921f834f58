// The employee window's controls as data: kind, name, parent, position,
// caption and hint of each, from which the window builds itself.
#ifndef VODRIX_PAYROLL_WINDOW_PERS_FORM_LAYOUT_H_
#define VODRIX_PAYROLL_WINDOW_PERS_FORM_LAYOUT_H_

#include <span>

namespace payroll {

enum class ControlKind {
  kLabel,
  kEdit,
  kMemo,
  kComboBox,
  kCheckBox,
  kButton,
  kBitBtn,
  kSpeedButton,
  kPanel,
  kGroupBox,
  kImage,
  kStatusBar
};

// One row of the layout table.
struct ControlDef {
  ControlKind kind;
  const char* name;
  const char* parent;  // "" = the window itself
  int left, top, width, height;
  const char* text;  // caption, or the initial text of an edit or combo box
  const char* hint = "";
  bool visible = true;
};

// Every control of the window, each parent before its children; a later
// row lies above an earlier one.
std::span<const ControlDef> PersFormLayout();

}  // namespace payroll

#endif  // VODRIX_PAYROLL_WINDOW_PERS_FORM_LAYOUT_H_
