/*
 * Builds the report-options dialog. The constructor runs FormCreate, which places the controls,
 * sets hints and design states, connects handlers, filters and exit rules, hides the optional
 * report inputs and a few more, fills the proposals and records which stored inputs are shown.
 * Handlers later hide groups of controls and write the Excel export flag to shared program state.
 * They also open the manual, start external programs with the employer base name, or open the DZ
 * and AV56 windows when those exist.
 */
#include "reports/windows/dru_opt_form.h"

#include "app/program_context.h"
#include "calc/tax_year.h"
#include "reports/windows/dru_opt_period.h"
#include "reports/windows/dz_form.h"
#include "reports/windows/rueck_verr_av56_form.h"

namespace reports {
namespace {

// HideOptionalReportInputs puts this caption back on the ELDA file check box, both at creation and
// on cancel.
constexpr char kEldaFileCaption[] = "ELDA-Datenträger erstellen";

}  // namespace

// FormCreate runs here, so the window is complete once constructed.
TDruOptForm::TDruOptForm(app::ProgramContext& program, ReportViewerHost& viewers)
    : ui::Form(program.app(), "DruOptForm", "Optionen für Bericht"),
      program_(program),
      viewers_(viewers) {
  FormCreate();
}

// The order matters: filters are connected before SetProposals so its texts pass through them.
// StoredInputsShown runs last so it sees the inputs after all hiding and proposals.
void TDruOptForm::FormCreate() {
  PlaceControls();
  SetHints();
  SetDesignStates();
  ConnectHandlers();
  ConnectFilters();
  ConnectExitRules();
  HideOptionalReportInputs();
  // These stay hidden besides the optional inputs: the rate fields, the SV range, and the
  // Vorschreiber and without-allowance boxes. FormShow hides part of them again each time the
  // window appears.
  SetVisible({&DBedit, &DZedit, &KommunalstEdit, &DBlabel, &DZlabel, &KommunalstLabel,
              &ELDA_Satzaufbau_Label, &VorschreiberCB, &Label12, &Label13, &SVvonEdit, &SVbisEdit,
              &ohneFreibetragCB},
             false);
  SetProposals();
  // Taken after all visibility and proposals are set, so it records the inputs a new window starts
  // with.
  new_window_inputs_ = StoredInputsShown();
}

void TDruOptForm::PlaceControls() {
  // Left, top, width and height of one control in window coordinates.
  struct Place {
    ui::Control* control;
    int left, top, width, height;
  };
  // Where the window's own code sets no position.
  const Place layout[] = {
      {&Image3, 0, 0, 600, 40},
      {&Image2, 560, 0, 40, 40},
      {&Label1, 8, 48, 50, 16},
      {&DruckErgebnis, 60, 48, 380, 16},
      {&VonDLabel, 8, 84, 50, 16},
      {&AbfrageMonatVonEdit, 60, 80, 30, 21},
      {&Label3, 100, 84, 45, 16},
      {&AbfrageMonatBisEdit, 150, 80, 30, 21},
      {&BisDLabel, 190, 84, 28, 16},
      {&AbfrageJahrEdit, 220, 80, 45, 21},
      {&DatumVorschlagenCheckBox, 280, 80, 150, 17},
      {&vonTagEdit, 60, 106, 30, 21},
      {&bisTagEdit, 150, 106, 30, 21},
      {&DBlabel, 8, 136, 25, 16},
      {&DBedit, 40, 132, 40, 21},
      {&DZlabel, 90, 136, 20, 16},
      {&DZedit, 115, 132, 40, 21},
      {&DZButton, 158, 132, 20, 21},
      {&KommunalstLabel, 190, 136, 95, 16},
      {&KommunalstEdit, 290, 132, 40, 21},
      {&DGACheckBox, 8, 158, 90, 17},
      {&Label4, 100, 162, 22, 16},
      {&Wochen, 125, 158, 30, 21},
      {&Label5, 160, 162, 22, 16},
      {&DGAAnzMitarbCBox, 185, 158, 50, 21},
      {&Label6, 240, 162, 32, 16},
      {&DGABeitrag, 275, 158, 40, 21},
      {&Label7, 320, 162, 40, 16},
      {&DGAabzugLabel, 8, 188, 28, 16},
      {&DGAabzugEdit, 40, 184, 30, 21},
      {&Label2, 80, 188, 65, 16},
      {&befreitDGA, 150, 184, 30, 21},
      {&ohneFreibetragCB, 200, 184, 180, 17},
      {&ZeilenLabel, 8, 212, 140, 16},
      {&nurEinePersNrLabel, 75, 136, 75, 16},
      {&nurEinePersNrEdit, 152, 132, 40, 21},
      {&KostenstelleLabel, 73, 211, 75, 16},
      {&KostenstelleEdit, 152, 208, 40, 21},
      {&KostenstellenSpeedButton, 197, 208, 56, 22},
      {&nurStandortLabel, 240, 260, 85, 16},
      {&nurStandortEdit, 330, 256, 40, 21},
      {&SpeedButton3, 375, 256, 56, 22},
      {&LohnartenDetailCheckBox, 152, 233, 150, 17},
      {&KontierungCheckBox, 8, 282, 220, 17},
      {&CheckBox1, 240, 282, 120, 17},
      {&CSVimage, 365, 280, 20, 20},
      {&MitAuslandsTaetPar3CheckBox, 8, 208, 190, 17},
      {&AuslandstaetHilfeLabel, 200, 208, 25, 16},
      {&ELDADateiCheckBox, 8, 306, 180, 17},
      {&ELDATestDatenCheckBox, 200, 306, 120, 17},
      {&ELDASatzartLabel, 8, 334, 140, 16},
      {&ELDASatzartComboBox, 150, 330, 220, 21},
      {&LohnzettelSatzartLabel, 8, 275, 140, 16},
      {&LohnzettelSatzartComboBox, 150, 271, 300, 21},
      {&LohnzettelArt5CheckBox, 8, 358, 260, 17},
      {&Label12, 8, 384, 70, 16},
      {&SVvonEdit, 80, 380, 30, 21},
      {&Label13, 120, 384, 55, 16},
      {&SVbisEdit, 180, 380, 30, 21},
      {&VorschreiberCB, 240, 380, 100, 17},
      {&ELDA_Satzaufbau_Label, 380, 306, 100, 16},
      {&MalusArbLabel, 8, 410, 150, 16},
      {&AnzMalusArbEdit, 160, 406, 30, 21},
      {&MalusArbEdit, 195, 406, 60, 21},
      {&MalusAngLabel, 265, 410, 65, 16},
      {&AnzMalusAngEdit, 335, 406, 30, 21},
      {&MalusAngEdit, 370, 406, 60, 21},
      {&unbezUrlLabel, 8, 436, 110, 16},
      {&unbezUrlEdit, 160, 432, 60, 21},
      {&AufloesAbgabePanel, 240, 428, 240, 28},
      {&Label9, 8, 462, 140, 16},
      {&Label11, 160, 462, 100, 16},
      {&N64Edit, 265, 458, 60, 21},
      {&Label10, 330, 462, 20, 16},
      {&RueckVerr, 8, 486, 200, 17},
      {&RueckVerrAV56CheckBox, 8, 508, 400, 17},
      {&RueckVerrAV56SpeedButton, 410, 506, 23, 22},
      {&geringfAlterUV_CB, 8, 530, 320, 17},
      {&druckOK, 400, 560, 90, 25},
      {&Abbrechen, 500, 560, 90, 25},
      {&SpeedButton2, 520, 46, 72, 22},
      {&SpeedButton1, 450, 46, 66, 22},
      {&StatusBar1, 0, 596, 600, 19},
  };
  // The window is 608 by 640. The header image is laid out 600 wide and stretched to the window's
  // width by FormShow.
  SetBounds(0, 0, 608, 640);
  SetBorderStyle(ui::BorderStyle::kDialog);
  // The table is applied first, so the single settings that follow win where they touch the same
  // control.
  for (const Place& p : layout) p.control->SetBounds(p.left, p.top, p.width, p.height);
  Label8.SetBounds(4, 6, 130, 16);
  AufloesAbgEdit.SetBounds(136, 2, 60, 21);
  SpeedButton4.SetBounds(200, 2, 30, 22);
  // Three characters allow counts up to 999.
  AnzMalusArbEdit.SetMaxLength(3);
  AnzMalusAngEdit.SetMaxLength(3);
  ZeilenLabel.SetTop(212);
  // ZeilenEdit takes the same place as KostenstelleEdit, at 152, 208.
  ZeilenEdit.SetBounds(152, 208, 30, 21);
  nurEinePersNrLabel.SetLeft(75);
  nurEinePersNrEdit.SetLeft(152);
  // Captions before their edits end where the edit begins.
  for (ui::Label* label : {&nurEinePersNrLabel, &KostenstelleLabel, &nurStandortLabel}) {
    label->SetAlignment(ui::Alignment::kRight);
  }
  // The mBGM shows the panel with its controls hidden; no frame is seen then.
  AufloesAbgabePanel.SetBevelOuter(ui::Bevel3d::kNone);
  Image3.SetStretch(true);
  Image3.SetPicture("Bild_Bericht_Kopf.svg");
  Image2.SetPicture("Bild_Bericht.svg");
  CSVimage.SetPicture("Bild_CSV.svg");
  druckOK.SetDefault(true);
}

// The states the window is designed with; no handler runs for them.
void TDruOptForm::SetDesignStates() {
  DatumVorschlagenCheckBox.SetChecked(true);
  DGACheckBox.SetChecked(true);
  KontierungCheckBox.SetChecked(true);
  LohnartenDetailCheckBox.SetChecked(true);
  ELDADateiCheckBox.SetChecked(true);
  std::vector<std::string> counts;
  // Items "0" to "200", 201 entries, so an entry's index equals its count.
  for (int n = 0; n <= 200; ++n) counts.push_back(std::to_string(n));
  DGAAnzMitarbCBox.SetItems(std::move(counts));
  ELDASatzartComboBox.SetItems({"Beitragsnachweisung", "Nachtrag/Gutschrift Beitragsnachweisung",
                                "Storno Beitragsnachweisung",
                                "Storno Nachtrag/Gutschrift Beitragsnachw."});
  // The plain Beitragsnachweisung is selected first, as "Lohnzettel" is below.
  ELDASatzartComboBox.SetItemIndex(0);
  LohnzettelSatzartComboBox.SetItems({"Lohnzettel", "Storno Lohnzettel, Korrektur",
                                      "Fehlerindikator = LZ Finanz ohne Fehlerhinweis übernehmen"});
  LohnzettelSatzartComboBox.SetItemIndex(0);
}

// The period proposal and the rates, through the fields' filters.
void TDruOptForm::SetProposals() {
  // The proposed year comes from ProposedReportYear, given the clock's current year and the
  // program's tax year.
  const int tax_year = program_.tax_year().year;
  AbfrageMonatVonEdit.SetText("1");
  AbfrageMonatBisEdit.SetText("1");
  AbfrageJahrEdit.SetText(
      std::to_string(ProposedReportYear(program_.clock().Now().year, tax_year)));
  // The rates use decimal commas.
  DBedit.SetText("3,9");
  DZedit.SetText("0,42");
  KommunalstEdit.SetText("3");
}

void TDruOptForm::ConnectHandlers() {
  OnShow([this] { FormShow(); });
  OnClose([this](ui::CloseAction&) { FormClose(); });
  druckOK.OnClick([this] { druckOKClick(); });
  // Clears a hint left in the status bar by ShowHint once focus reaches the print button.
  druckOK.OnEnter([this] { StatusBar1.SetSimpleText(""); });
  Abbrechen.OnClick([this] { AbbrechenClick(); });
  // SpeedButton2 only closes the window, unlike Abbrechen, which hides controls first.
  SpeedButton2.OnClick([this] { Close(); });
  SpeedButton1.OnClick([this] { SpeedButton1Click(); });
  SpeedButton3.OnClick([this] { SpeedButton3Click(); });
  KostenstellenSpeedButton.OnClick([this] { KostenstellenSpeedButtonClick(); });
  DZButton.OnClick([this] { DZButtonClick(); });
  RueckVerrAV56SpeedButton.OnClick([this] { RueckVerrAV56SpeedButtonClick(); });
  CheckBox1.OnClick([this] { CheckBox1Click(); });
  ELDADateiCheckBox.OnClick([this] { ELDADateiCheckBoxClick(); });
  ohneFreibetragCB.OnClick([this] { ohneFreibetragCBClick(); });
}

void TDruOptForm::SetVisible(std::initializer_list<ui::Control*> controls, bool visible) {
  for (ui::Control* control : controls) control->SetVisible(visible);
}

// Runs on each showing: the header image follows the window's width and Image2 moves to its right
// edge, e.g. 608 - 40 = 568 for a 40-wide image.
void TDruOptForm::FormShow() {
  Image3.SetWidth(width());
  Image2.SetLeft(width() - Image2.width());
  SetVisible({&VorschreiberCB, &Label12, &Label13, &SVvonEdit, &SVbisEdit, &ohneFreibetragCB},
             false);
  // The amount is reset to 0,00 each time the window is shown.
  AufloesAbgEdit.SetText("0,00");
}

// Hides the cost-centre controls and the wage-type detail box on every close, so they start hidden
// next time unless other code shows them.
void TDruOptForm::FormClose() {
  SetVisible(
      {&LohnartenDetailCheckBox, &KostenstelleLabel, &KostenstelleEdit, &KostenstellenSpeedButton},
      false);
}

// Hides further controls, then all optional inputs, and closes only after that.
void TDruOptForm::AbbrechenClick() {
  SetVisible(
      {&geringfAlterUV_CB, &MitAuslandsTaetPar3CheckBox, &AuslandstaetHilfeLabel, &ZeilenEdit,
       &ZeilenLabel, &RueckVerrAV56SpeedButton, &RueckVerrAV56CheckBox, &KontierungCheckBox},
      false);
  HideOptionalReportInputs();
  Close();
}

void TDruOptForm::HideOptionalReportInputs() {
  SetVisible({&RueckVerr,
              &ELDADateiCheckBox,
              &ELDATestDatenCheckBox,
              &ELDASatzartLabel,
              &ELDASatzartComboBox,
              &LohnzettelSatzartLabel,
              &LohnzettelSatzartComboBox,
              &LohnzettelArt5CheckBox,
              &AufloesAbgabePanel,
              &Label9,
              &Label11,
              &N64Edit,
              &Label10,
              &MalusArbLabel,
              &AnzMalusArbEdit,
              &MalusArbEdit,
              &MalusAngLabel,
              &AnzMalusAngEdit,
              &MalusAngEdit,
              &unbezUrlLabel,
              &unbezUrlEdit,
              &nurEinePersNrEdit,
              &nurEinePersNrLabel,
              &vonTagEdit,
              &bisTagEdit,
              &DGAabzugEdit,
              &befreitDGA,
              &Label2,
              &DGAabzugLabel,
              &RueckVerrAV56SpeedButton,
              &RueckVerrAV56CheckBox,
              &nurStandortLabel,
              &nurStandortEdit,
              &SpeedButton3,
              &CheckBox1,
              &CSVimage,
              &geringfAlterUV_CB},
             false);
  ELDADateiCheckBox.SetCaption(kEldaFileCaption);
}

// The flag in the shared program state follows the box on every click.
void TDruOptForm::CheckBox1Click() { program_.state().excel_export_flag = CheckBox1.checked(); }

void TDruOptForm::SpeedButton1Click() { program_.OpenManual(); }

// The hint goes to the status bar first; the started program gets the employer base name as its
// one argument.
void TDruOptForm::SpeedButton3Click() {
  ShowHint(SpeedButton3);
  program_.StartProgram("Ostrilo", {program_.state().employer_base_name});
}

void TDruOptForm::KostenstellenSpeedButtonClick() {
  ShowHint(KostenstellenSpeedButton);
  program_.StartProgram("Quorvant", {program_.state().employer_base_name});
}

// Nothing happens when no DZ window exists; this one is shown without blocking, while the AV56
// window below is shown modally.
void TDruOptForm::DZButtonClick() {
  if (program_.windows().DZForm != nullptr) program_.windows().DZForm->Show();
}

void TDruOptForm::RueckVerrAV56SpeedButtonClick() {
  if (program_.windows().RueckVerrAV56Form != nullptr) {
    program_.windows().RueckVerrAV56Form->ShowModal();
  }
}

// The hint stays until another text replaces it, e.g. when druckOK is entered.
void TDruOptForm::ShowHint(const ui::Control& control) {
  StatusBar1.SetSimpleText("Hinweis: " + control.hint());
}

}  // namespace reports
