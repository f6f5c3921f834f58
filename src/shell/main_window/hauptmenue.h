// The payroll program's main window: the main menu, the tool bar, the
// panels of click labels, the picture, the update notice and the welcome
// panel. It owns the creation (employer strings, picture switch), the
// first showing (date stamp, captions, notices, protocol purge) and the
// closing (automatic backup) of the program's life; every other item only
// starts what another window or command does.
#ifndef VODRIX_SHELL_MAIN_WINDOW_HAUPTMENUE_H_
#define VODRIX_SHELL_MAIN_WINDOW_HAUPTMENUE_H_

#include <initializer_list>
#include <utility>

#include "app/web_addresses.h"
#include "shell/main_window/data_protection_panel.h"
#include "shell/main_window/hauptmenue_commands.h"
#include "shell/main_window/hauptmenue_links.h"
#include "ui/controls/controls.h"

namespace shell {

// Only a reference to Program is kept, so a declaration is enough here.
class Program;

// Members are built in declaration order, and each control gets a pointer to its parent, so every
// child is declared after its parent. The constructor body runs only once all of them,
// data_protection_ included, exist.
class THauptmenue : public ui::Form {
 public:
  // Builds and wires every control and runs FormCreate before returning. The Program must
  // therefore already provide its app, file system and state.
  explicit THauptmenue(Program& program);

  // Hides Image1 while "itstarvPic.dat" exists.
  void ApplyPictureSwitch();
  // Sets the report and edit labels back to white.
  void ResetMenuLabelColours();
  // The controls of the data-protection deletion on DSGVO_Panel.
  DataProtectionPanel& DataProtection() { return data_protection_; }

  // ---- Main menu.
  ui::MainMenu MainMenu1{this, "MainMenu1"};
  // The employer menu, ending with Beenden1.
  ui::MenuItem Dienstgeber1{&MainMenu1, "Dienstgeber1", "&Dienstgeber"};
  ui::MenuItem Neu1{&Dienstgeber1, "Neu1", "neu"};
  ui::MenuItem Dienstgeberauswhlen1{&Dienstgeber1, "Dienstgeberauswhlen1",
                                    "&Dienstgeber auswählen"};
  ui::MenuItem N1{&Dienstgeber1, "N1", "-"};
  ui::MenuItem Passwort1{&Dienstgeber1, "Passwort1", "&Kennwort ändern"};
  ui::MenuItem Datensichern1{&Dienstgeber1, "Datensichern1", "Daten &sichern und wiederherstellen"};
  ui::MenuItem N2{&Dienstgeber1, "N2", "-"};
  // Goes to Beenden1Click, which saves the program settings and then closes the window.
  ui::MenuItem Beenden1{&Dienstgeber1, "Beenden1", "B&eenden"};

  // The edit menu. Of its items, the shown code changes only N5 and VorJahrBearbeiten.
  ui::MenuItem Bearbeiten1{&MainMenu1, "Bearbeiten1", "&Bearbeiten"};
  ui::MenuItem DienstnehmerundAbrechnung1{&Bearbeiten1, "DienstnehmerundAbrechnung1",
                                          "Dienstnehmer und &Abrechnung"};
  ui::MenuItem DienstgeberDaten1{&Bearbeiten1, "DienstgeberDaten1",
                                 "&Dienstgeber-Daten bearbeiten"};
  ui::MenuItem StandortDaten1{&Bearbeiten1, "StandortDaten1", "&Standort-Daten bearbeiten"};
  ui::MenuItem KostenstellenDaten1{&Bearbeiten1, "KostenstellenDaten1",
                                   "&Kostenstellen-Daten bearbeiten"};
  ui::MenuItem Kontierungsvorschlag1{&Bearbeiten1, "Kontierungsvorschlag1",
                                     "Kontierungsvorschlag bearbeiten"};
  // FormShow sets N5 and VorJahrBearbeiten visible each time it runs.
  ui::MenuItem N5{&Bearbeiten1, "N5", "-"};
  // Its caption names a fixed year, and nothing in the shown code changes it.
  ui::MenuItem N2014Monate7121{&Bearbeiten1, "N2014Monate7121", "2014 Monate 7-12 bearbeiten"};
  // This caption is only the start value; FormShow replaces it with the year before the tax year.
  ui::MenuItem VorJahrBearbeiten{&Bearbeiten1, "VorJahrBearbeiten", "Vorjahr bearbeiten"};

  // The reports menu.
  ui::MenuItem Berichte1{&MainMenu1, "Berichte1", "Be&richte"};
  ui::MenuItem Lohnzettel1{&Berichte1, "Lohnzettel1", "&Lohn- Gehaltszettel"};
  ui::MenuItem berweisungslisteLohnzettel1{&Berichte1, "berweisungslisteLohnzettel1",
                                           "Über&weisungs- und Buchungsliste Lohn / Gehaltszettel"};
  // FormShow overwrites this caption with the mBGM title, so the text given here shows only before
  // the first showing.
  ui::MenuItem Beitragsnachweisung1{&Berichte1, "Beitragsnachweisung1", "Be&itragsnachweisung"};
  ui::MenuItem D1{&Berichte1, "D1", "Lohnsteuer &DB DZ Kommunalsteuer"};
  ui::MenuItem N3{&Berichte1, "N3", "-"};
  ui::MenuItem JahreslohnzettelmitFormularL16vor20071{
      &Berichte1, "JahreslohnzettelmitFormularL16vor20071",
      "Jahreslohnzettel mit Formular L16 vor 200&7"};
  ui::MenuItem JahreslohnzettelmitFormularL16ab20071{
      &Berichte1, "JahreslohnzettelmitFormularL16ab20071", "Jahreslohnzettel mit &Formular L16"};
  ui::MenuItem Lohnzettel2{&Berichte1, "Lohnzettel2", "Jahreslohnzettel &ELDA-Datenträger"};
  ui::MenuItem KommunalsteuerJahresbericht1{&Berichte1, "KommunalsteuerJahresbericht1",
                                            "Ko&mmunalsteuererklärung (jährlich)"};
  ui::MenuItem Betriebssummenblatt1{&Berichte1, "Betriebssummenblatt1", "&Betriebssummenblatt"};
  ui::MenuItem N4{&Berichte1, "N4", "-"};
  ui::MenuItem Lohnkonten1{&Berichte1, "Lohnkonten1", "Lohn&konten"};
  ui::MenuItem LohnkontenDetails1{&Berichte1, "LohnkontenDetails1", "Lohnkonten-Details"};
  ui::MenuItem DatenderKinder1{&Berichte1, "DatenderKinder1", "Daten der Kinder"};
  ui::MenuItem N6{&Berichte1, "N6", "-"};
  ui::MenuItem ArbeitsundLohnbesttigung1{&Berichte1, "ArbeitsundLohnbesttigung1",
                                         "Arbeit&s- und Lohnbestätigung"};
  ui::MenuItem MitarbeiterLohnGehaltsliste1{&Berichte1, "MitarbeiterLohnGehaltsliste1",
                                            "Lohn- Ge&haltsliste"};
  ui::MenuItem UrlaubsundZeitkonto1{&Berichte1, "UrlaubsundZeitkonto1", "Urlaubs- und Zeitkonten"};
  ui::MenuItem MitarbeiterZeiten1{&Berichte1, "MitarbeiterZeiten1", "Dienstnehmer-&Zeiten"};
  ui::MenuItem MitarbeiterAdressen1{&Berichte1, "MitarbeiterAdressen1", "Dienstnehmer-&Adressen"};
  ui::MenuItem MitarbeiterGeburtstagsliste1{&Berichte1, "MitarbeiterGeburtstagsliste1",
                                            "Dienstnehmer-&Geburtsdaten"};
  ui::MenuItem PersonalListe1{&Berichte1, "PersonalListe1", "Dienstnehmer-Da&ten gesamt"};

  // The electronic transmission menu.
  ui::MenuItem elektronischebermittlung1{&MainMenu1, "elektronischebermittlung1",
                                         "&elektronische Übermittlung"};
  ui::MenuItem ELDAOnline1{&elektronischebermittlung1, "ELDAOnline1", "ELDA &Online"};
  ui::MenuItem ELDAOrdnerffnen1{&elektronischebermittlung1, "ELDAOrdnerffnen1",
                                "ELDA-Ordner öffnen"};
  ui::MenuItem WEBEKU1{&elektronischebermittlung1, "WEBEKU1", "WEB-BE-Kunden-Portal (WEBEKU)"};
  ui::MenuItem N7{&elektronischebermittlung1, "N7", "-"};
  ui::MenuItem HilfezuAnAbmeldung1{&elektronischebermittlung1, "HilfezuAnAbmeldung1",
                                   "Hilfe zu An- Abmeldung von DN"};
  ui::MenuItem HilfezuElda1{&elektronischebermittlung1, "HilfezuElda1", "Hilfe zu Elda"};
  ui::MenuItem ELDAFehlercodes1{&elektronischebermittlung1, "ELDAFehlercodes1", "ELDA-Fehlercodes"};
  ui::MenuItem FormularevonBehrden1{&elektronischebermittlung1, "FormularevonBehrden1",
                                    "Formulare von Behörden (USP)"};
  ui::MenuItem SozDok1{&elektronischebermittlung1, "SozDok1", "SozDok Dokumentation"};
  ui::MenuItem N8{&elektronischebermittlung1, "N8", "-"};
  ui::MenuItem Notizen1{&elektronischebermittlung1, "Notizen1", "&Notizen"};

  // The extras menu, which holds the auto-backup toggle and both DSGVO items.
  ui::MenuItem Extras1{&MainMenu1, "Extras1", "E&xtras"};
  ui::MenuItem Explorerffnen1{&Extras1, "Explorerffnen1", "E&xplorer öffnen"};
  ui::MenuItem Lohndatenfreigeben1{&Extras1, "Lohndatenfreigeben1", "Lohndaten &freigeben"};
  ui::MenuItem LOGObearbeiten1{&Extras1, "LOGObearbeiten1", "LOGO (für Berichte) bearbeiten"};
  ui::MenuItem Formulare1{&Extras1, "Formulare1", "Formulare ..."};
  // FormShow sets this caption from the auto-backup stop switch, so the text here is only the
  // start value.
  ui::MenuItem Autobackupausschalten1{&Extras1, "Autobackupausschalten1", "Autobackup ausschalten"};
  ui::MenuItem N9{&Extras1, "N9", "-"};
  ui::MenuItem meineNotizen1{&Extras1, "meineNotizen1", "meine Notizen"};
  ui::MenuItem meinOrdner1{&Extras1, "meinOrdner1", "mein Ordner"};
  ui::MenuItem N10{&Extras1, "N10", "-"};
  ui::MenuItem wasistmBGM1{&Extras1, "wasistmBGM1", "was ist mBGM ?"};
  ui::MenuItem mBGMaktivieren1{&Extras1, "mBGMaktivieren1", "mBGM aktivieren/deaktivieren"};
  ui::MenuItem N11{&Extras1, "N11", "-"};
  // Shows DSGVO_Panel with the proposed date; the tests click it to start each deletion.
  ui::MenuItem DSGVODatenlschen1{&Extras1, "DSGVODatenlschen1", "DSGVO Daten löschen"};
  ui::MenuItem DSGVOProtokoll1{&Extras1, "DSGVOProtokoll1", "DSGVO Protokoll"};

  // The help menu, which holds the two submenus mBGM1 and Updates1.
  ui::MenuItem Hilfe1{&MainMenu1, "Hilfe1", "&Hilfe"};
  ui::MenuItem StartAssistent1{&Hilfe1, "StartAssistent1", "Start-Assistent"};
  ui::MenuItem SchulungsVideos1{&Hilfe1, "SchulungsVideos1", "&Schulungs-Videos"};
  ui::MenuItem Handbuch1{&Hilfe1, "Handbuch1", "&Handbuch"};
  ui::MenuItem mBGM1{&Hilfe1, "mBGM1", "mBGM"};
  // HandbuchmBGM1 through MappingtabellePDF1 hang on mBGM1, a submenu of Hilfe1, not on Hilfe1
  // itself.
  ui::MenuItem HandbuchmBGM1{&mBGM1, "HandbuchmBGM1", "Handbuch mBGM"};
  ui::MenuItem OnlineSupportmBGM1{&mBGM1, "OnlineSupportmBGM1", "Online-Support mBGM"};
  ui::MenuItem BeispieleMapping1{&mBGM1, "BeispieleMapping1", "Beispiele Mapping 2018 > 2019"};
  ui::MenuItem BeispieleClearingsystem1{&mBGM1, "BeispieleClearingsystem1",
                                        "Beispiele Clearingsystem"};
  ui::MenuItem N12{&mBGM1, "N12", "-"};
  ui::MenuItem MappingtabelleExcel1{&mBGM1, "MappingtabelleExcel1", "Mappingtabelle Excel"};
  ui::MenuItem MappingtabellePDF1{&mBGM1, "MappingtabellePDF1", "Mappingtabelle PDF"};
  // Back on Hilfe1, following the mBGM1 submenu.
  ui::MenuItem DSGVOHandbuch1{&Hilfe1, "DSGVOHandbuch1", "DSGVO Handbuch"};
  ui::MenuItem HilfeELDA1{&Hilfe1, "HilfeELDA1", "Hilfe zur elektronischen Übermittlung (ELDA)"};
  ui::MenuItem Versichertenmeldungen1{&Hilfe1, "Versichertenmeldungen1", "Versichertenmeldungen"};
  ui::MenuItem SupportundHilfe1{&Hilfe1, "SupportundHilfe1", "Support und Hilfe sofort online"};
  ui::MenuItem Bestellung1{&Hilfe1, "Bestellung1", "Bestellung per Internet"};
  ui::MenuItem Updates1{&Hilfe1, "Updates1", "U&pdates"};
  // Aktualisierungenprfen1, UpdatesOnline1 and UpdateperMail1 hang on Updates1. The first shares
  // its caption with the Panel3 notice.
  ui::MenuItem Aktualisierungenprfen1{&Updates1, "Aktualisierungenprfen1",
                                      "auf laufende Aktualisierungen und Korrekturen prüfen"};
  ui::MenuItem UpdatesOnline1{&Updates1, "UpdatesOnline1", "online über Updates informieren ..."};
  ui::MenuItem UpdateperMail1{&Updates1, "UpdateperMail1", "Update per Mail bestellen ..."};
  ui::MenuItem VersionsInfo1{&Hilfe1, "VersionsInfo1", "Versions-Info"};
  ui::MenuItem OrdnerInfo1{&Hilfe1, "OrdnerInfo1", "Ordner-Info"};
  ui::MenuItem AktuelleInfos1{&Hilfe1, "AktuelleInfos1", "Aktuelle Infos beim Start [ein-/aus]"};
  ui::MenuItem Fernwartung1{&Hilfe1, "Fernwartung1", "Fernwartung starten"};

  // ---- Tool bar, left to right.
  ui::ToolBar ToolBar1{this, "ToolBar1"};
  // Declaration order is the left-to-right order, and the numbers in the names do not follow it:
  // 25 comes before 24, and 1 sits among the 20s.
  ui::SpeedButton SpeedButton19{&ToolBar1, "SpeedButton19"};
  ui::SpeedButton SpeedButton20{&ToolBar1, "SpeedButton20"};
  ui::SpeedButton SpeedButton21{&ToolBar1, "SpeedButton21"};
  ui::SpeedButton SpeedButton22{&ToolBar1, "SpeedButton22"};
  ui::SpeedButton SpeedButton23{&ToolBar1, "SpeedButton23"};
  // FormShow gives this button the mBGM title as its hint.
  ui::SpeedButton SpeedButton25{&ToolBar1, "SpeedButton25"};
  ui::SpeedButton SpeedButton26{&ToolBar1, "SpeedButton26"};
  ui::SpeedButton SpeedButton24{&ToolBar1, "SpeedButton24"};
  ui::SpeedButton SpeedButton1{&ToolBar1, "SpeedButton1"};
  ui::SpeedButton SpeedButton27{&ToolBar1, "SpeedButton27"};
  ui::SpeedButton SpeedButton28{&ToolBar1, "SpeedButton28"};
  ui::SpeedButton SpeedButton29{&ToolBar1, "SpeedButton29"};
  ui::SpeedButton SpeedButton31{&ToolBar1, "SpeedButton31"};
  ui::SpeedButton SpeedButton32{&ToolBar1, "SpeedButton32"};
  ui::SpeedButton SpeedButton33{&ToolBar1, "SpeedButton33"};
  ui::SpeedButton SpeedButton34{&ToolBar1, "SpeedButton34"};
  ui::SpeedButton SpeedButton2{&ToolBar1, "SpeedButton2"};
  ui::SpeedButton SpeedButton35{&ToolBar1, "SpeedButton35"};

  // ---- Panels of click labels.
  ui::Panel Panel1{this, "Panel1", "Bearbeiten"};
  // Label5 to Label7 sit on Panel1; the report labels below sit on Panel2.
  ui::Label Label5{&Panel1, "Label5", "· Dienstnehmer und Abrechnung"};
  ui::Label Label6{&Panel1, "Label6", "· Dienstgeber-Daten "};
  ui::Label Label7{&Panel1, "Label7", "· Standort-Daten"};
  ui::Panel Panel2{this, "Panel2", "Berichte"};
  ui::Label Label8{&Panel2, "Label8", "· Lohn- Gehaltszettel"};
  ui::Label Label9{&Panel2, "Label9", "· Überweisungs- und Buchungsliste Lohnzettel"};
  // FormShow replaces this caption with "· " plus the mBGM title, keeping the leading dot of its
  // neighbours.
  ui::Label Label10{&Panel2, "Label10", "· Beitragsnachweisung"};
  ui::Label Label11{&Panel2, "Label11", "· Lohnsteuer DB DZ Kommunalsteuer"};
  ui::Label Label12{&Panel2, "Label12", "· Jahreslohnzettel mit Formular L16"};
  ui::Label Label13{&Panel2, "Label13", "· Jahreslohnzettel ELDA-Datenträger"};
  ui::Label Label14{&Panel2, "Label14", "· Kommunalsteuererklärung (jährlich)"};
  ui::Label Label15{&Panel2, "Label15", "· Lohnkonten"};
  ui::Label Label43{&Panel2, "Label43", "+ Details"};
  ui::Label Label25{&Panel2, "Label25", "· Betriebssummenblatt"};
  ui::Label Label24{&Panel2, "Label24", "· Arbeits- und Lohnbestätigung"};
  ui::Label Label16{&Panel2, "Label16", "· Lohn- Gehaltsliste"};
  ui::Label Label28{&Panel2, "Label28", "· Urlaubs- und Zeitkonten"};
  ui::Label Label17{&Panel2, "Label17", "· Dienstnehmer-Zeiten"};
  ui::Label Label18{&Panel2, "Label18", "· Dienstnehmer-Adressen"};
  ui::Label Label19{&Panel2, "Label19", "· Dienstnehmer-Geburtsdaten"};
  ui::Label Label20{&Panel2, "Label20", "· Dienstnehmer-Daten gesamt"};
  ui::Label Label29{&Panel2, "Label29", "mehr Berichte finden Sie ganz oben im Menü ..."};
  // A panel nested inside Panel2; Label39 is its only child here.
  ui::Panel BerichteStarterPanel{&Panel2, "BerichteStarterPanel"};
  ui::Label Label39{&BerichteStarterPanel, "Label39", "mehr >>"};

  // ---- Further controls.
  ui::Label DienstgeberLabel{this, "DienstgeberLabel"};
  ui::Label EldaModulLabel{this, "EldaModulLabel"};
  // The caption is the shared web address constant, not a literal.
  ui::Label Homepage{this, "Homepage", app::kMakerWebAddress};
  ui::Label Label3{this, "Label3", "Handbuch"};
  // ApplyPictureSwitch moves this label to 584, 144 when Image1 is hidden.
  ui::Label Label21{this, "Label21", "Handbuch ..."};
  ui::Label VideoLabel{this, "VideoLabel", " Schulungs-Videos "};
  ui::Label Label30{this, "Label30", "Schulungs-Videos"};
  ui::Image Image6{this, "Image6"};
  ui::Label Label35{this, "Label35", "SUPPORT und Hilfe sofort online"};
  ui::Label Label36{this, "Label36", "Bestellung"};
  ui::Label Label53{this, "Label53", "Neues zum J/6 ab 2020"};
  // Placed and shown by PlaceNavrelImage only in windows taller than 600 pixels.
  ui::Image NavrelImage{this, "NavrelImage"};
  // Hidden on start while the picture switch is on; a confirmed double-click sets that switch.
  ui::Image Image1{this, "Image1"};
  ui::Shape Shape2{this, "Shape2"};
  ui::Shape Shape3{this, "Shape3"};
  ui::Bevel Bevel1{this, "Bevel1"};
  ui::Bevel Bevel3{this, "Bevel3"};
  ui::Bevel Bevel4{this, "Bevel4"};

  // The update notice.
  ui::Panel Panel3{this, "Panel3", "auf laufende Aktualisierungen und Korrekturen prüfen"};
  ui::Label Label37{&Panel3, "Label37", " X "};

  // The welcome panel of first use.
  ui::Panel StarterPanel{this, "StarterPanel"};
  // ShowWelcomePanel centres this panel in the window using its own width and height.
  ui::Panel StarterMenuePanel{&StarterPanel, "StarterMenuePanel"};
  ui::Label Label40{&StarterMenuePanel, "Label40",
                    "Willkommen bei tarvello, wählen Sie bitte aus:"};
  ui::Label Label41{&StarterMenuePanel, "Label41", "Jetzt Start-Assistent verwenden!"};
  ui::Label Label42{&StarterMenuePanel, "Label42", "Ich habe Erfahrung in der Lohnverrechnung"};
  ui::Label Label38{&StarterMenuePanel, "Label38", "Wichtige INFO zu Ihrem Virenscanner!"};
  ui::Label Label46{&StarterMenuePanel, "Label46", "SV-Infos zur mBGM"};
  ui::Label Label47{&StarterMenuePanel, "Label47", "Handbuch mBGM"};
  ui::Label Label48{&StarterMenuePanel, "Label48", "Support zur mBGM"};
  ui::Label Label49{&StarterMenuePanel, "Label49", "Familienbonus Plus - neue Datenfelder"};

  // The data-protection deletion; its controls come with that command.
  ui::Panel DSGVO_Panel{this, "DSGVO_Panel"};

  // Developer controls, shown with "DevelopmentTools.cfg".
  ui::Edit checkStringLengthEdit{this, "checkStringLengthEdit"};
  // Button2, Button4, checkStringLengthEdit and DevTestPanel are made visible together in
  // FormShow, only with the development-tools switch.
  ui::Button Button2{this, "Button2", "Test"};
  ui::Button Button4{this, "Button4", "X"};
  ui::Panel DevTestPanel{this, "DevTestPanel"};
  // Edit1 to Edit3 and Button5 are children of DevTestPanel.
  ui::Edit Edit1{&DevTestPanel, "Edit1"};
  ui::Edit Edit2{&DevTestPanel, "Edit2"};
  ui::Edit Edit3{&DevTestPanel, "Edit3"};
  ui::Button Button5{&DevTestPanel, "Button5", ">>>"};
  // Shown on the same switch as the other developer controls, but by its own call earlier in
  // FormShow.
  ui::Button Button6{this, "Button6", "runden"};
  ui::Label Label23{this, "Label23"};
  // Copies texts to the clipboard.
  ui::Edit tempClipBoardEdit{this, "tempClipBoardEdit"};

 private:
  // Called once, as the constructor's last step; it is not registered as an event.
  void FormCreate();
  // Registered with OnShow. Each call repeats all its steps, including the month notices and the
  // protocol purge.
  void FormShow();
  // Leaves the close action as it is, so a failed backup never keeps the window open.
  void FormClose(ui::CloseAction& action);
  // Steps of FormShow.
  void ShowWelcomePanel();
  // Asks the update question and opens the page, colours Panel3 yellow, or shows the corrections
  // info, each on its own flag.
  void ShowMonthNotices();
  // Does nothing in windows 600 pixels high or less.
  void PlaceNavrelImage();

  // Static, so it touches only the listed controls, giving each the same visibility.
  static void SetAllVisible(std::initializer_list<ui::Control*> controls, bool visible);
  // Runs in the constructor before any of the wiring steps below.
  void Layout();
  void WireMenu();
  void WireToolBar();
  void WirePanels();
  void WireDeveloperControls();
  // Runs a command of the main window (menu, tool bar, labels).
  void Run(MainCommand command);
  // Makes a click on each control run its command.
  void WireCommands(std::initializer_list<std::pair<ui::Control*, MainCommand>> wiring);
  // Makes a click on each control open its report entry.
  void WireReports(std::initializer_list<std::pair<ui::Control*, app::ReportEntry>> wiring);

  // "B&eenden" and the tool button that saves and ends.
  void Beenden1Click();
  // The employer selection window, the menu item "neu" inviting a name.
  void OpenEmployerSelection(bool invite_new_name);
  void OpenEmployerData(bool with_protocol_entry);
  void VideoLabelClick();
  // Asks first, then writes the picture switch and reapplies it; a failed write leaves the picture
  // shown.
  void Image1DblClick();
  // Opens the edition's update page and hides the notice.
  void Panel3Click();
  void Label41Click();
  void Label42Click();
  void Label38Click();
  void Button2Click();
  void Button5Click();
  void Button6Click();

  // A reference, so the Program must outlive this window.
  Program& program_;
  // Declared after program_ and after DSGVO_Panel in the public section, so both are bound when
  // the panel receives them. Moving this line above either would hand it an unbuilt object.
  DataProtectionPanel data_protection_{program_, DSGVO_Panel};
};

}  // namespace shell

#endif  // VODRIX_SHELL_MAIN_WINDOW_HAUPTMENUE_H_
