// The documents window: lists the employer's documents folder, opens a
// listed document, opens the document of a personnel number by trying a
// fixed list of file types, and opens the folder in the file manager.
#ifndef VODRIX_SHELL_EMPLOYER_BUCHG_BELEG_FORM_H_
#define VODRIX_SHELL_EMPLOYER_BUCHG_BELEG_FORM_H_

#include "ui/controls/controls.h"

namespace shell {

class Program;

class TBuchgBelegForm : public ui::Form {
 public:
  explicit TBuchgBelegForm(Program& program);

  ui::Label Label4{this, "Label4", "Dokument öffnen mit Personalnummer:"};
  ui::Edit BuchungNrEdit{this, "BuchungNrEdit", "1"};
  ui::ComboBox DateiTypCombobox{this, "DateiTypCombobox", "GIF"};
  ui::Button AnzeigenButton{this, "AnzeigenButton", "Dokument öffnen"};
  ui::Label Label5{this, "Label5", "Wählen Sie als Dokumentnamen die Personalnummern"};
  ui::Label BelegVerzeichnisLabel{this, "BelegVerzeichnisLabel", "alle Dokumente:"};
  ui::FileListBox FileListBox1{this, "FileListBox1"};
  ui::Button OeffnenButton{this, "OeffnenButton", "markiertes Dokument öffnen"};
  ui::Edit PfadEdit{this, "PfadEdit"};
  ui::Image Image1{this, "Image1"};
  ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
  ui::SpeedButton SpeedButton3{this, "SpeedButton3"};
  ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
  ui::SpeedButton SpeedButton4{this, "SpeedButton4"};
  ui::DirectoryListBox DirectoryListBox1{this, "DirectoryListBox1"};
  ui::StatusBar StatusBar1{this, "StatusBar1"};

 private:
  void Layout();
  void FormCreate();
  // Opens the document named by BuchungNrEdit (oeffneBeleg).
  void AnzeigenButtonClick();
  void OeffnenButtonClick();

  Program& program_;
};

// Creates a new documents window and shows it modally.
void OpenDocumentsWindow(Program& program);

}  // namespace shell

#endif  // VODRIX_SHELL_EMPLOYER_BUCHG_BELEG_FORM_H_
