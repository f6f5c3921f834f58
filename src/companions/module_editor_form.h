// The window both data modules are built on (the editor, "PersForm"): the
// banner, the tool bar with the list, the release of the lock marker, the
// manual and the end of the program, and the employer's name. Each module's
// editor derives from it and adds its own fields; closing it ends the
// program.
#ifndef VODRIX_COMPANIONS_MODULE_EDITOR_FORM_H_
#define VODRIX_COMPANIONS_MODULE_EDITOR_FORM_H_

#include <string>
#include <vector>

#include "ui/controls.h"

namespace companions {

class DataModuleProgram;

inline constexpr int kEditorBannerHeight = 63;

class ModuleEditorForm : public ui::Form {
 public:
  // The client area is width x height.
  ModuleEditorForm(DataModuleProgram& program, int width, int height);
  ~ModuleEditorForm() override;

  ui::Image Image1{this, "Image1"};  // the banner
  ui::Bevel Bevel2{this, "Bevel2"};
  ui::ToolBar ToolBar1{this, "ToolBar1"};
  ui::SpeedButton SpeedButton8{&ToolBar1, "SpeedButton8"};    // the list
  ui::SpeedButton SpeedButton20{&ToolBar1, "SpeedButton20"};  // "Daten freigeben"
  ui::SpeedButton SpeedButton1{&ToolBar1, "SpeedButton1"};    // "Handbuch"
  ui::SpeedButton SpeedButton5{&ToolBar1, "SpeedButton5"};    // end
  ui::Label DGLabelCaption{this, "DGLabelCaption", "DG:"};
  ui::Label DG_Label{this, "DG_Label"};
  ui::Label DateiendungLabel{this, "DateiendungLabel"};
  ui::Bevel Bevel1{this, "Bevel1"};
  ui::Button Button3{this, "Button3", "&Beenden"};
  ui::StatusBar StatusBar1{this, "StatusBar1"};

 protected:
  DataModuleProgram& program() const { return program_; }
  // The files "Handbuch" opens, in order, by full path.
  virtual std::vector<std::string> ManualFiles() const = 0;

  void SpeedButton8Click();   // the list: the report options window
  void SpeedButton20Click();  // "Daten freigeben"
  void SpeedButton1Click();   // "Handbuch"
  void Image1DblClick();      // the data directory

 private:
  void DrawBanner();

  DataModuleProgram& program_;
};

}  // namespace companions

#endif  // VODRIX_COMPANIONS_MODULE_EDITOR_FORM_H_
