// The login window: the typed password passes to the login through the
// program-wide hand-over text, which "OK" fills and "Abbrechen" empties.
#ifndef VODRIX_SHELL_START_PASSWORD_DLG_H_
#define VODRIX_SHELL_START_PASSWORD_DLG_H_

#include "ui/controls/controls.h"

namespace shell {

class Program;

class TPasswordDlg : public ui::Form {
 public:
  explicit TPasswordDlg(Program& program);

  ui::Image Image1{this, "Image1"};
  ui::Label Label2{this, "Label2", "Name:"};
  ui::ComboBox BenutzerComboBox{this, "BenutzerComboBox", "Vodrix-Benutzer"};
  ui::Label Label1{this, "Label1", "Kennwort:"};
  ui::Edit Password{this, "Password"};
  ui::Button OKBtn{this, "OKBtn", "OK"};
  ui::Button CancelBtn{this, "CancelBtn", "Abbrechen"};

 private:
  void OKBtnClick();
  void CancelBtnClick();

  Program& program_;
};

}  // namespace shell

#endif  // VODRIX_SHELL_START_PASSWORD_DLG_H_
