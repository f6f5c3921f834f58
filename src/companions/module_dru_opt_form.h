// The data modules' report options window: the report title and one number
// field (a personnel number, or a location number; empty for all). Its
// "&OK" empties the report text file, writes the module's list and shows
// it in a new report viewer. Created once with the program.
#ifndef VODRIX_COMPANIONS_MODULE_DRU_OPT_FORM_H_
#define VODRIX_COMPANIONS_MODULE_DRU_OPT_FORM_H_

#include "ui/controls/controls.h"

namespace companions {

class DataModuleProgram;

inline constexpr char kDataListTitle[] = "Daten-Liste";
inline constexpr char kPreparingReportText[] = "Die Daten für den Bericht werden vorbereitet ...";

class TDruOptForm : public ui::Form {
 public:
  explicit TDruOptForm(DataModuleProgram& program);

  // The editor's list button: the number field with its label, the title
  // "Daten-Liste", shown without blocking the editor.
  void OpenDataList();
  // "&OK".
  void druckOKClick();
  // "&Abbrechen": hides the number field's label and closes.
  void AbbrechenClick();

  ui::Label Label1{this, "Label1", "Bericht: "};
  ui::Label DruckErgebnis{this, "DruckErgebnis"};
  ui::Label nurEinePersNrLabel{this, "nurEinePersNrLabel"};
  ui::Edit nurEinePersNrEdit{this, "nurEinePersNrEdit"};
  ui::Button druckOK{this, "druckOK", "&OK"};
  ui::Button Abbrechen{this, "Abbrechen", "&Abbrechen"};
  ui::ToolBar ToolBar1{this, "ToolBar1"};
  ui::SpeedButton SpeedButton2{&ToolBar1, "SpeedButton2"};
  ui::StatusBar StatusBar1{this, "StatusBar1"};

 private:
  // The module's dispatch (druckOptionOK).
  void druckOptionOK();
  void nurEinePersNrEditChange();

  DataModuleProgram& program_;
};

}  // namespace companions

#endif  // VODRIX_COMPANIONS_MODULE_DRU_OPT_FORM_H_
