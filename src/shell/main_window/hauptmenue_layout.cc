// Where the main window's controls stand, their hints and which of them are
// hidden until the first showing or for ever.
#include "shell/main_window/hauptmenue.h"

#include "shell/main_window/hauptmenue_notices.h"
#include "shell/start/program.h"

namespace shell {
namespace {

// The hints are the buttons' own; the short captions stand in for their
// pictures, with the employee window's words where the command is the same.
struct ToolButton {
  // A pointer to member lets one constexpr table serve the window instance, and Layout binds it to
  // this.
  ui::SpeedButton THauptmenue::*button;
  const char* caption;
  const char* hint;
};

// The table order is the left-to-right order on the toolbar. Each button is 28 pixels wide on a
// 30-pixel pitch from x=4, so the 18 entries end at 4+17*30+28=542.
constexpr ToolButton kToolButtons[] = {
    {&THauptmenue::SpeedButton19, "Auswahl", "Dienstgeber auswählen"},
    {&THauptmenue::SpeedButton20, "DG", "Dienstgeber-Daten bearbeiten"},
    {&THauptmenue::SpeedButton21, "DN", "Dienstnehmer und Abrechnung"},
    {&THauptmenue::SpeedButton22, "LZ", "Bericht Lohn / Gehaltszettel"},
    {&THauptmenue::SpeedButton23, "ÜB", "Überweisungs- und Buchungsliste Lohn / Gehaltszettel"},
    {&THauptmenue::SpeedButton25, "mBGM", "Bericht Beitragsnachweisung"},
    {&THauptmenue::SpeedButton26, "LDK", "Bericht Lohnsteuer DB DZ Kommunalsteuer"},
    {&THauptmenue::SpeedButton24, "L16", "Jahreslohnzettel mit Formular L16 drucken"},
    {&THauptmenue::SpeedButton1, "ELDA", "Jahreslohnzettel ELDA-Datenträger erstellen"},
    {&THauptmenue::SpeedButton27, "KSt", "Bericht Kommunalsteuererklärung (jährlich)"},
    {&THauptmenue::SpeedButton28, "LK", "Bericht Lohnkonten"},
    {&THauptmenue::SpeedButton29, "Sichern", "Daten sichern und wiederherstellen"},
    {&THauptmenue::SpeedButton31, "Kal", "Kalender"},
    {&THauptmenue::SpeedButton32, "Rech", "Rechner"},
    {&THauptmenue::SpeedButton33, "Dok", "gescannte Dokumente anzeigen"},
    {&THauptmenue::SpeedButton34, "?", "Handbuch"},
    {&THauptmenue::SpeedButton2, "Vid", "Schulungs-Videos ansehen"},
    {&THauptmenue::SpeedButton35, "X", "Einstellungen speichern und Programm beenden"},
};

// Stacks labels downwards inside their panel.
void Stack(std::initializer_list<ui::Label*> labels, int left, int top, int width) {
  // Each label is 18 pixels tall and the next one starts 21 lower, leaving a 3-pixel gap; a top of
  // 28 places three labels at 28, 49 and 70.
  for (ui::Label* label : labels) {
    label->SetBounds(left, top, width, 18);
    // Labels are made opaque white so that a later colour change on them, such as the mouse-over
    // highlight, shows against the panel.
    label->SetTransparent(false);
    label->SetColor(ui::kClWhite);
    top += 21;
  }
}

}  // namespace

void THauptmenue::SetAllVisible(std::initializer_list<ui::Control*> controls, bool visible) {
  for (ui::Control* control : controls) control->SetVisible(visible);
}

// Only bounds, captions, hints and visibility are set here, but the frame depends on program_'s
// tax year, so the program must already carry its year.
void THauptmenue::Layout() {
  ToolBar1.SetBounds(0, 0, 1024, 32);
  int left = 4;
  for (const ToolButton& tool : kToolButtons) {
    ui::SpeedButton& button = this->*tool.button;
    button.SetBounds(left, 2, 28, 28);
    button.SetCaption(tool.caption);
    button.SetHint(tool.hint);
    left += 30;
  }

  // The panels' captions head their columns of labels.
  for (ui::Panel* panel : {&Panel1, &Panel2}) {
    panel->SetColor(ui::kClWhite);
    panel->SetAlignment(ui::Alignment::kLeft);
    panel->SetVerticalAlignment(ui::VerticalAlignment::kTop);
    panel->SetFont({"MS Sans Serif", 8, true});
  }
  Panel1.SetBounds(8, 112, 729, 118);
  // Panel1 takes one column of three labels, and Panel2 two columns of eight at x=12 and x=376,
  // all 340 wide.
  Stack({&Label5, &Label6, &Label7}, 12, 28, 340);
  Panel2.SetBounds(8, 236, 729, 362);
  Stack({&Label8, &Label9, &Label10, &Label11, &Label12, &Label13, &Label14, &Label15}, 12, 28,
        340);
  Label43.SetBounds(120, 175, 80, 18);
  Label43.SetTransparent(false);
  Label43.SetColor(ui::kClWhite);
  Stack({&Label25, &Label24, &Label16, &Label28, &Label17, &Label18, &Label19, &Label20}, 376, 28,
        340);
  Label29.SetBounds(12, 330, 400, 18);
  // The report starter panel starts hidden. Label41Click later shows it with these same bounds,
  // and Label39 hides it again.
  BerichteStarterPanel.SetBounds(376, 0, 353, 169);
  BerichteStarterPanel.SetVisible(false);
  Label39.SetBounds(280, 140, 60, 18);

  DienstgeberLabel.SetBounds(16, 40, 400, 24);
  DienstgeberLabel.SetFont({"MS Sans Serif", 14, true});
  EldaModulLabel.SetBounds(16, 620, 200, 13);
  Homepage.SetBounds(760, 40, 200, 18);
  Label3.SetBounds(760, 64, 120, 18);
  Label21.SetBounds(760, 88, 120, 18);
  Label21.SetVisible(false);
  VideoLabel.SetBounds(760, 504, 160, 24);
  VideoLabel.SetTransparent(false);
  Label30.SetBounds(760, 532, 160, 18);
  Image6.SetBounds(760, 556, 160, 40);
  Image6.SetVisible(false);
  Label35.SetBounds(760, 430, 240, 18);
  Label36.SetBounds(760, 454, 240, 18);
  Image1.SetBounds(760, 120, 240, 300);
  Image1.SetHint("Bild ausblenden mit Doppelklick ...");
  Image1.SetPicture("Bild_Hauptmenue.svg");
  NavrelImage.SetBounds(304, 538, 680, 90);
  NavrelImage.SetHint("Navrel starten");
  NavrelImage.SetPicture("Bild_Navrel.svg");
  NavrelImage.SetVisible(false);

  // The edition picks the frame: the current-year program shows Label53 and the two shapes, while
  // the previous-year one shows the three bevels instead. Because one flag and its negation drive
  // them, the two sets are never visible together after Layout.
  const bool current_year = MainWindowEditionFor(program_.tax_year().year).current_year;
  Label53.SetBounds(760, 480, 240, 18);
  Label53.SetVisible(current_year);
  Shape2.SetBounds(4, 108, 737, 126);
  Shape3.SetBounds(4, 232, 737, 370);
  SetAllVisible({&Shape2, &Shape3}, current_year);
  Bevel1.SetBounds(8, 108, 1000, 2);
  Bevel3.SetBounds(8, 233, 729, 2);
  Bevel4.SetBounds(744, 108, 2, 490);
  SetAllVisible({&Bevel1, &Bevel3, &Bevel4}, !current_year);

  Panel3.SetBounds(16, 72, 700, 32);
  Panel3.SetColor(0xF9F9F9);  // the notice panel's default colour
  Panel3.SetVisible(false);
  Label37.SetBounds(676, 6, 20, 18);

  StarterPanel.SetVisible(false);
  StarterMenuePanel.SetBounds(0, 0, 460, 260);
  Stack({&Label40, &Label41, &Label42, &Label38, &Label46, &Label47, &Label48, &Label49}, 20, 16,
        420);

  DSGVO_Panel.SetVisible(false);

  // These menu items are only hidden here; the first showing may show some again, as the 2020 test
  // expects of N5 and VorJahrBearbeiten.
  SetAllVisible({&N5, &N2014Monate7121, &VorJahrBearbeiten, &JahreslohnzettelmitFormularL16vor20071,
                 &wasistmBGM1, &mBGMaktivieren1, &N11, &AktuelleInfos1},
                false);

  checkStringLengthEdit.SetBounds(16, 600, 300, 21);
  Button2.SetBounds(320, 598, 50, 25);
  Button4.SetBounds(374, 598, 25, 25);
  DevTestPanel.SetBounds(404, 596, 300, 30);
  Edit1.SetBounds(4, 4, 120, 21);
  Edit2.SetBounds(128, 4, 40, 21);
  Edit3.SetBounds(172, 4, 40, 21);
  Button5.SetBounds(216, 2, 40, 25);
  Button6.SetBounds(708, 598, 60, 25);
  Label23.SetBounds(772, 602, 100, 13);
  tempClipBoardEdit.SetBounds(880, 600, 100, 21);
  // The developer controls start hidden. The tests expect Button6, checkStringLengthEdit and
  // DevTestPanel to be visible after the first showing only when DevelopmentTools.cfg exists.
  SetAllVisible({&checkStringLengthEdit, &Button2, &Button4, &DevTestPanel, &Button6, &Label23,
                 &tempClipBoardEdit},
                false);
}

}  // namespace shell
