/*
 * Builds the login window and hands the typed password to the login through
 * ProgramState::entered_password. "OK" copies the edit's text, "Abbrechen" empties it, and both
 * close the window, which ends its modal show. The name label and the user box are shown disabled.
 */
#include "shell/start/password_dlg.h"

#include "shell/start/program.h"

namespace shell {

TPasswordDlg::TPasswordDlg(Program& program)
    : ui::Form(program.app(), "PasswordDlg", "Anmelden bei tarvello Lohnverrechnung"),
      program_(program) {
  SetBounds(0, 0, 330, 170);
  SetPosition(ui::FormPosition::kScreenCenter);
  SetBorderStyle(ui::BorderStyle::kDialog);
  Image1.SetBounds(12, 16, 48, 48);
  Image1.SetPicture("Bild_Anmeldung.svg");
  Label2.SetBounds(76, 20, 40, 13);
  Label2.SetEnabled(false);
  BenutzerComboBox.SetBounds(140, 16, 169, 21);
  BenutzerComboBox.SetEnabled(false);
  Label1.SetBounds(76, 52, 60, 13);
  Password.SetBounds(140, 48, 169, 21);
  // Masks the typed characters with '*'.
  Password.SetPasswordChar(U'*');
  OKBtn.SetBounds(140, 100, 75, 25);
  // OK is the default button and Abbrechen the cancel button.
  OKBtn.SetDefault(true);
  CancelBtn.SetBounds(234, 100, 75, 25);
  CancelBtn.SetCancel(true);
  // Focus starts in the password edit, so the user can type at once.
  SetActiveControl(&Password);
  OKBtn.OnClick([this] { OKBtnClick(); });
  CancelBtn.OnClick([this] { CancelBtnClick(); });
}

void TPasswordDlg::OKBtnClick() {
  program_.state().entered_password = Password.Text();
  Close();
}

void TPasswordDlg::CancelBtnClick() {
  program_.state().entered_password.clear();
  Close();
}

}  // namespace shell
