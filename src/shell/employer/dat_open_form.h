// The employer window: lists the employers of the data directory (every
// "*.ABR" file names one), creates a new one, makes another one current
// and deletes one. Apart from the fallback at start, the current employer
// changes only here.
#ifndef VODRIX_SHELL_EMPLOYER_DAT_OPEN_FORM_H_
#define VODRIX_SHELL_EMPLOYER_DAT_OPEN_FORM_H_

#include "ui/controls/controls.h"

namespace shell {

class Program;

class TDatOpenForm : public ui::Form {
 public:
  explicit TDatOpenForm(Program& program);

  ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
  ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
  ui::GroupBox GroupBox1{this, "GroupBox1", "neuen Dienstgeber anlegen:"};
  ui::Label Label1{&GroupBox1, "Label1", "Kurzbezeichnung:"};
  ui::Edit Edit1{&GroupBox1, "Edit1"};
  ui::Button Button1{&GroupBox1, "Button1", "&Anlegen"};
  ui::GroupBox GroupBox2{this, "GroupBox2", "bestehende Dienstgeber:"};
  ui::FileListBox FileListBox1{&GroupBox2, "FileListBox1"};
  ui::Button Button3{&GroupBox2, "Button3", "A&uswählen"};
  ui::Button Button4{&GroupBox2, "Button4", "&Löschen"};
  ui::Label Label3{this, "Label3", "derzeit ausgewählter Dienstgeber:"};
  ui::Label Label4{this, "Label4"};
  ui::Button Button2{this, "Button2", "&Abbrechen"};

 private:
  void FormCreate();
  void FileListBox1Change();
  void Edit1Change();
  void Button1Click();  // create
  void Button3Click();  // select
  void Button4Click();  // delete
  // The base name of the selected employer; empty when none is selected,
  // or when the selected file's name can stand for no employer (its
  // refusal is then shown).
  std::string SelectedEmployer();

  Program& program_;
};

// Creates a new employer window, shows the current employer in it and
// shows it modally; `invite_new_name` colours the name field (menu "neu").
void OpenEmployerWindow(Program& program, bool invite_new_name);

}  // namespace shell

#endif  // VODRIX_SHELL_EMPLOYER_DAT_OPEN_FORM_H_
