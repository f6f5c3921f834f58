// The training videos window: a list of links, each opening one training
// video program of the folder "S-Videos" beside the program, or a shipped
// document. Created once at start and shown without blocking.
#ifndef VODRIX_SHELL_MAIN_WINDOW_VIDEOS_FORM_H_
#define VODRIX_SHELL_MAIN_WINDOW_VIDEOS_FORM_H_

#include <string>

#include "ui/controls/controls.h"

namespace shell {
class Program;

class TVideosForm : public ui::Form {
 public:
  explicit TVideosForm(Program& program);

  ui::Label Label33{this, "Label33", "Schulungs-Videos"};
  ui::Label Label32{this, "Label32", "Starten Sie die Videos per Klick auf folgende Links:"};
  ui::Label Label30{this, "Label30", "Grundlagen und Abrechnung"};
  ui::Label Label1{this, "Label1", "Neuen Dienstgeber anlegen"};
  ui::Label Label2{this, "Label2", "Neuen Dienstnehmer anlegen"};
  ui::Label Label3{this, "Label3", "Lohn-Gehaltsabrechnung erstellen"};
  ui::Label Label4{this, "Label4", "An- Abmeldung von Dienstnehmern [PDF]"};
  ui::Label Label31{this, "Label31", "Berichte an Sozialversicherung und Finanzamt"};
  ui::Label Label5{this, "Label5", "Überweisungs- und Buchungsliste (monatlich)"};
  ui::Label Label6{this, "Label6", "mBGM - monatliche Beitragsgrundlagenmeldung"};
  ui::Label Label7{this, "Label7", ">> elektronische Übermittlung"};
  ui::Label Label8{this, "Label8", "Lohnsteuer DB DZ Kommunalsteuer (monatlich)"};
  ui::Label Label9{this, "Label9", "Jahreslohnzettel auf Papier "};
  ui::Label Label10{this, "Label10", "Jahreslohnzettel elektronisch"};
  ui::Label Label11{this, "Label11", ">> elektronische Übermittlung"};
  ui::Label Label12{this, "Label12", "Kommunalsteuererklärung (jährlich)"};
  ui::Label Label13{this, "Label13", "Handbuch öffnen"};

 private:
  void Layout();

  Program& program_;
};

// Opens a training video program of "S-Videos" in the program's own folder
// ("Dienstgeber_anlegen.exe") with its default action; a failure shows
// nothing.
void OpenTrainingVideo(Program& program, const std::string& file);

}  // namespace shell

#endif  // VODRIX_SHELL_MAIN_WINDOW_VIDEOS_FORM_H_
