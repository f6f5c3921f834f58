// The start wizard: a narrow window on top of the others with six numbered
// topics for new users; each topic shows a page of instructions with a
// picture or a link that opens the window or video concerned. Created once
// at start; the main window shows it through ShowStartWizard.
#ifndef VODRIX_SHELL_START_START_ASSISTENT_FORM_H_
#define VODRIX_SHELL_START_START_ASSISTENT_FORM_H_

#include <string>

#include "ui/controls/controls.h"

namespace shell {
class Program;

inline constexpr char kWizardQuitQuestion[] =
    "Wollen Sie den Assistenen beenden und auch später nicht mehr verwenden?";
inline constexpr char kWizardSlideNotice[] =
    "Sehen Sie für die ersten Schritte bitte den Start-Assistenten! Klicken Sie auf die "
    "einzelnen Punkte um Start-Infos zu erhalten. Klicken Sie hier zuerst auf [OK]:";

// "StartAssistent " + tax year + " nicht mehr anzeigen!", the text of the
// switch file that keeps the welcome panel away.
std::string NoStartWizardText(int tax_year);

class TStartAssistentForm : public ui::Form {
 public:
  explicit TStartAssistentForm(Program& program);

  ui::Label Label12{this, "Label12", "Start-Assistent"};
  ui::Memo StartAssistentLabel{this, "StartAssistentLabel"};
  ui::Label Label3{this, "Label3", "Erster Überblick"};
  ui::Label Label4{this, "Label4", "Mitarbeiter bearbeiten"};
  ui::Label Label5{this, "Label5", "Abrechnung erstellen"};
  ui::Label Label6{this, "Label6", "Lohnzettel und Sozialversicherung"};
  ui::Label Label10{this, "Label10", "Berichte für das Finanzamt"};
  ui::Label Label7{this, "Label7", "Eigene Firma anlegen"};
  ui::Label Label1{this, "Label1", " nicht mehr anzeigen "};
  ui::Label Label2{this, "Label2", " beenden "};

  // The page of a topic.
  ui::Panel Panel1{this, "Panel1"};
  ui::Label SchrittLabel{&Panel1, "SchrittLabel"};
  ui::Memo Memo1{&Panel1, "Memo1"};
  ui::Memo Memo2{&Panel1, "Memo2"};
  ui::Label LinkLabel{&Panel1, "LinkLabel"};
  ui::Label Label11{&Panel1, "Label11", " Video sehen "};
  ui::Label Label8{&Panel1, "Label8", "<< zurück"};
  ui::Label Label9{&Panel1, "Label9", "<< zurück"};
  ui::Image Image2{&Panel1, "Image2"};
  ui::Image Image3{&Panel1, "Image3"};
  ui::Image Image4{&Panel1, "Image4"};
  ui::Image Image5{&Panel1, "Image5"};
  ui::Image Image6{&Panel1, "Image6"};

 private:
  void Layout();
  void Wire();
  void FormShow();
  void Label1Click();  // " nicht mehr anzeigen "
  void Label2Click();  // " beenden "
  void ShowTopic(ui::Label& label, int step);
  void Label8Click();  // "<< zurück"
  void LinkLabelClick();
  void Label11Click();  // " Video sehen "
  // Steps 4 and 5 show the training videos window; the others open the
  // video when there is one (step 1 has none).
  void ShowVideo(const char* video);
  void HideWelcomePanel();
  ui::Image* PictureOf(int step);

  Program& program_;
};

// Sizes and places the wizard beside the main window and shows it without
// blocking; with `slide` it turns light yellow, says how to use it and
// slides into place.
void ShowStartWizard(Program& program, bool slide);

}  // namespace shell

#endif  // VODRIX_SHELL_START_START_ASSISTENT_FORM_H_
