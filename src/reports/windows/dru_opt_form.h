// The report options window: the one window through which every report is
// requested. A report entry of the main window prepares it for one report
// (title, inputs, proposed period) and shows it without blocking; "&OK"
// protocols the request, cleans the inputs, stores the option files,
// empties the report text file and dispatches the report. Created once at
// start and reused.
#ifndef VODRIX_REPORTS_WINDOWS_DRU_OPT_FORM_H_
#define VODRIX_REPORTS_WINDOWS_DRU_OPT_FORM_H_

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "app/shown_employer.h"
#include "platform/result.h"
#include "reports/dispatch/report_dispatch_routines.h"
#include "reports/dispatch/report_options.h"
#include "reports/dispatch/report_options_file.h"
#include "ui/controls/controls.h"

namespace app {
class ProgramContext;
}  // namespace app

namespace reports {

class ReportViewerHost;

// "&OK" after the options file could not be read when the window was last
// prepared: the inputs do not show what is stored.
inline constexpr char kReportOptionsUnreadText[] =
    "Die Berichtsoptionen wurden beim Öffnen nicht gelesen; die angezeigten Optionen wurden "
    "nicht gespeichert. Der Bericht wird mit ihnen erstellt.";

// "&OK" in a window that shows the stored inputs of an employer other
// than the current one (chosen while it stood open), after the name.
std::string OtherEmployersOptionsText(const std::string& employer);

class TDruOptForm : public ui::Form {
 public:
  // The report viewers the dispatcher opens live in `viewers`.
  TDruOptForm(app::ProgramContext& program, ReportViewerHost& viewers);

  // The routines the dispatcher calls; filled as they are built.
  ReportRoutines& routines() { return routines_; }

  // "&Abbrechen", and the reset every report entry starts with: hides the
  // optional inputs, gives ELDADateiCheckBox its caption back and closes.
  void AbbrechenClick();
  // Hides the inputs only some reports show; does not close the window.
  void HideOptionalReportInputs();
  // "&OK": cleaning, year correction, refusal while a shown number input
  // is no number, protocol entry, option files, empty report text file,
  // dispatcher.
  void druckOKClick();
  // The window's inputs as the routines receive them; the rates and levy
  // inputs only where the report of the title reads them (else 0). Fails
  // with the conversion error of the first text that is no number.
  platform::Result<ReportOptions> CollectOptions() const;
  // What the entry that last prepared the window read of the options
  // file. "&OK" writes back only the stored inputs that entry read and
  // shows: none where it read none (kNotRead) or the read failed
  // (kUnread), and the file stays as it is where it shows none of them or
  // they hold what was read.
  enum class StoredOptionsRead { kNotRead, kUnread, kRead };
  // `as_read`: the file's options where kRead found a file that is not
  // empty.
  void SetStoredOptionsRead(StoredOptionsRead read,
                            std::optional<StoredReportOptions> as_read = std::nullopt);
  // Before `employer`'s options are read into the window: where it last
  // showed another employer's stored inputs, they go back to what a new
  // window shows, so that a missing or short file never leaves another
  // employer's figures to be stored as his. Within one employer they stay
  // from request to request.
  void ShowStoredInputsOf(const std::string& employer);
  // Fills the stored inputs from the options file's fields (befreitDGA only
  // where the file has its field); DBedit always "3,9".
  void ShowStoredOptions(const StoredReportOptions& options);

  // Title.
  ui::Label Label1{this, "Label1", "Bericht: "};
  ui::Label DruckErgebnis{this, "DruckErgebnis"};
  ui::Image Image3{this, "Image3"};
  ui::Image Image2{this, "Image2"};
  // Period.
  ui::Label VonDLabel{this, "VonDLabel", "von Mon"};
  ui::Edit AbfrageMonatVonEdit{this, "AbfrageMonatVonEdit"};
  ui::Label Label3{this, "Label3", "bis Mon"};
  ui::Edit AbfrageMonatBisEdit{this, "AbfrageMonatBisEdit"};
  ui::Label BisDLabel{this, "BisDLabel", "Jahr"};
  ui::Edit AbfrageJahrEdit{this, "AbfrageJahrEdit"};
  ui::CheckBox DatumVorschlagenCheckBox{this, "DatumVorschlagenCheckBox", "Zeitraum vorschlagen"};
  ui::Edit vonTagEdit{this, "vonTagEdit", "1"};
  ui::Edit bisTagEdit{this, "bisTagEdit", "31"};
  // Employee, cost centre and location.
  ui::Label nurEinePersNrLabel{this, "nurEinePersNrLabel", "für Personal Nr."};
  ui::Edit nurEinePersNrEdit{this, "nurEinePersNrEdit"};
  ui::Label KostenstelleLabel{this, "KostenstelleLabel", "für Kostenstelle"};
  ui::Edit KostenstelleEdit{this, "KostenstelleEdit"};
  ui::SpeedButton KostenstellenSpeedButton{this, "KostenstellenSpeedButton"};
  ui::Label nurStandortLabel{this, "nurStandortLabel", "für Standort Nr."};
  ui::Edit nurStandortEdit{this, "nurStandortEdit"};
  ui::SpeedButton SpeedButton3{this, "SpeedButton3"};
  // Rates.
  ui::Label DBlabel{this, "DBlabel", "DB"};
  ui::Edit DBedit{this, "DBedit"};
  ui::Label DZlabel{this, "DZlabel", "DZ"};
  ui::Edit DZedit{this, "DZedit"};
  ui::Button DZButton{this, "DZButton", "?"};
  ui::Label KommunalstLabel{this, "KommunalstLabel", "Kommunalsteuer %"};
  ui::Edit KommunalstEdit{this, "KommunalstEdit"};
  // Vienna employer levy.
  ui::CheckBox DGACheckBox{this, "DGACheckBox", "DGA (Wien)"};
  ui::Label Label4{this, "Label4", "WO"};
  ui::Edit Wochen{this, "Wochen", "4"};
  ui::Label Label5{this, "Label5", "DN"};
  ui::ComboBox DGAAnzMitarbCBox{this, "DGAAnzMitarbCBox", "1"};
  ui::Label Label6{this, "Label6", "Beitr."};
  ui::Edit DGABeitrag{this, "DGABeitrag", "2"};
  ui::Label Label7{this, "Label7"};
  ui::Label DGAabzugLabel{this, "DGAabzugLabel", "abz."};
  ui::Edit DGAabzugEdit{this, "DGAabzugEdit", "0"};
  ui::Label Label2{this, "Label2", "befreit DGA"};
  ui::Edit befreitDGA{this, "befreitDGA", "0"};
  ui::CheckBox ohneFreibetragCB{this, "ohneFreibetragCB", "ohne Freibetrag KommSt"};
  // Layout of the reports.
  ui::CheckBox KontierungCheckBox{this, "KontierungCheckBox", "Kontierungsvorschlag mit Konten"};
  ui::CheckBox LohnartenDetailCheckBox{this, "LohnartenDetailCheckBox", "Lohnarten im Detail"};
  ui::Label ZeilenLabel{this, "ZeilenLabel", "Zeilen vor/nach Adresse"};
  ui::Edit ZeilenEdit{this, "ZeilenEdit", "6"};
  ui::CheckBox CheckBox1{this, "CheckBox1", "Export für Excel"};
  ui::Image CSVimage{this, "CSVimage"};
  // Electronic submissions.
  ui::CheckBox ELDADateiCheckBox{this, "ELDADateiCheckBox", "ELDA-Datenträger erstellen"};
  ui::CheckBox ELDATestDatenCheckBox{this, "ELDATestDatenCheckBox", "ELDA Testdaten"};
  ui::Label ELDASatzartLabel{this, "ELDASatzartLabel", "Beitragsnachw / Storno "};
  ui::ComboBox ELDASatzartComboBox{this, "ELDASatzartComboBox"};
  ui::Label LohnzettelSatzartLabel{this, "LohnzettelSatzartLabel", "Lohnzettel / Storno"};
  ui::ComboBox LohnzettelSatzartComboBox{this, "LohnzettelSatzartComboBox"};
  ui::CheckBox MitAuslandsTaetPar3CheckBox{this, "MitAuslandsTaetPar3CheckBox",
                                           "mit Auslandstätigkeit gem § 3"};
  ui::Label AuslandstaetHilfeLabel{this, "AuslandstaetHilfeLabel", " (?) "};
  ui::CheckBox LohnzettelArt5CheckBox{this, "LohnzettelArt5CheckBox",
                                      "Rückzahlung ALV Beiträge (Lohnzettelart 5)"};
  ui::Label Label12{this, "Label12", "SV-Teil von"};
  ui::Edit SVvonEdit{this, "SVvonEdit"};
  ui::Label Label13{this, "Label13", "bis Monat"};
  ui::Edit SVbisEdit{this, "SVbisEdit"};
  ui::CheckBox VorschreiberCB{this, "VorschreiberCB", "Vorschreiber"};
  ui::Label ELDA_Satzaufbau_Label{this, "ELDA_Satzaufbau_Label"};
  // Amounts of the contribution report that no routine reads.
  ui::Label MalusArbLabel{this, "MalusArbLabel", "Malus Arbeiter (Anz./EUR)"};
  ui::Edit AnzMalusArbEdit{this, "AnzMalusArbEdit", "0"};
  ui::Edit MalusArbEdit{this, "MalusArbEdit", "0,00"};
  ui::Label MalusAngLabel{this, "MalusAngLabel", "Angestellte"};
  ui::Edit AnzMalusAngEdit{this, "AnzMalusAngEdit", "0"};
  ui::Edit MalusAngEdit{this, "MalusAngEdit", "0,00"};
  ui::Label unbezUrlLabel{this, "unbezUrlLabel", "unbez. Urlaub EUR"};
  ui::Edit unbezUrlEdit{this, "unbezUrlEdit", "0,00"};
  ui::Panel AufloesAbgabePanel{this, "AufloesAbgabePanel"};
  ui::Label Label8{&AufloesAbgabePanel, "Label8", "Auflösungsabgabe N80"};
  ui::Edit AufloesAbgEdit{&AufloesAbgabePanel, "AufloesAbgEdit", "0,00"};
  ui::SpeedButton SpeedButton4{&AufloesAbgabePanel, "SpeedButton4", "(?)"};
  ui::Label Label9{this, "Label9", "Verrechnungsgruppe N64"};
  ui::Label Label11{this, "Label11", "Beitragsgrundlage"};
  ui::Edit N64Edit{this, "N64Edit", "0,00"};
  ui::Label Label10{this, "Label10", "(?)"};
  ui::CheckBox RueckVerr{this, "RueckVerr", "Rückverrechnung NEUFÖG"};
  ui::CheckBox RueckVerrAV56CheckBox{
      this, "RueckVerrAV56CheckBox",
      "Rückverrechnung C14 geringf. DN  -  hier Beitragsgrundlage eingeben:"};
  ui::SpeedButton RueckVerrAV56SpeedButton{this, "RueckVerrAV56SpeedButton", "..."};
  ui::CheckBox geringfAlterUV_CB{this, "geringfAlterUV_CB",
                                 "geringf. DN mit altem UV-Beitrag 1,4 % abrechnen"};
  // Buttons and status.
  ui::Button druckOK{this, "druckOK", "&OK"};
  ui::Button Abbrechen{this, "Abbrechen", "&Abbrechen"};
  ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
  ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
  ui::StatusBar StatusBar1{this, "StatusBar1"};

 private:
  void FormCreate();
  void PlaceControls();
  void SetHints();
  void SetDesignStates();
  void SetProposals();
  void ConnectHandlers();
  void ConnectFilters();
  void ConnectExitRules();
  void FormShow();
  void FormClose();
  void CheckBox1Click();
  void ELDADateiCheckBoxClick();
  void ohneFreibetragCBClick();
  void SpeedButton1Click();
  void SpeedButton3Click();
  void KostenstellenSpeedButtonClick();
  void DZButtonClick();
  void RueckVerrAV56SpeedButtonClick();
  void AbfrageJahrEditChange();
  void AbfrageMonatVonEditChange();
  void SVEditChange(ui::Edit& edit);
  // Exit rules; false when a conversion error stopped the step.
  bool TwoDecimalExit(ui::Edit& edit);
  bool TestConvertExit(const ui::Edit& edit);
  bool TestConvertText(const std::string& text);
  void ShowHint(const ui::Control& control);
  // The request's steps after the cancellation question; false when a
  // file could not be written (its message was shown).
  bool StoreOptionFiles();
  // The options file as "&OK" is to write it: nothing where the entry
  // read none, shows none of them, or left them as read.
  std::optional<StoredReportOptions> OptionsToStore() const;
  // The stored inputs as the window shows them, befreitDGA included.
  StoredReportOptions StoredInputsShown() const;
  // Whether the requested report shows a stored input.
  bool ShowsStoredInput() const;
  // The employer whose stored inputs the window shows, where another one
  // is current now and the report shows them.
  std::optional<std::string> ShowsOtherEmployersInputs() const;
  void CleanInputs();
  void druckOptionOK();
  static void SetVisible(std::initializer_list<ui::Control*> controls, bool visible);
  // Sets an edit to the filtered form of its text; from a change handler
  // the change runs again and then settles.
  static void Filter(ui::Edit& edit, std::string (*keep)(std::string_view));

  app::ProgramContext& program_;
  ReportViewerHost& viewers_;
  ReportRoutines routines_;
  StoredOptionsRead stored_read_ = StoredOptionsRead::kNotRead;
  std::optional<StoredReportOptions> as_read_;
  // Whose stored inputs the window shows.
  app::ShownEmployer stored_inputs_employer_;
  // What a new window shows of them.
  StoredReportOptions new_window_inputs_;
};

}  // namespace reports

#endif  // VODRIX_REPORTS_WINDOWS_DRU_OPT_FORM_H_
