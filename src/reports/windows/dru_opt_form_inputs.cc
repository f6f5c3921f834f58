// The report options window's input rules: hints, the filters every change
// runs, the rules on leaving a field, the help texts and the check boxes
// that show, hide or switch something.
#include "app/program_context.h"
#include "calc/tax_year.h"
#include "platform/text/cp1252.h"
#include "platform/text/decimal.h"
#include "platform/text/number_conversion.h"
#include "platform/text/trim.h"
#include "reports/dispatch/report_dispatch.h"
#include "reports/windows/dru_opt_form.h"
#include "reports/windows/dru_opt_period.h"
#include "store/data_folder/switch_file.h"
#include "store/record_files/filters.h"

namespace reports {
namespace {

// The colour an SV month field takes while empty; a filled one is white.
constexpr ui::Color kButtonFace = 0xF0F0F0;

constexpr char kForeignActivityHelp[] =
    "Bei Vorliegen von teilweiser Auslandstätigkeit (§ 3 Abs. 1 Z 10 oder Z 11 EStG 1988) ist "
    "für diese Tätigkeit ein eigener Lohnzettel auszustellen.";
constexpr char kN64Help[] =
    "Beitragsgrundlage für Rückverrechnungen oder Nachzahlungen der Dienstgeberabgabe "
    "(pauschalierte Abgabe der Kranken- und Pensionsversicherung für mehrere geringf. DV)"
    " steht Ihnen die Verrechnungsgruppe N64 (16,40 %) zur Verfügung. Bei kürzer als einem "
    "Monat vereinbarten DV ist die BGR zB N14k plus"
    " die Verrechnungsgruppe N64 zu verwenden. Siehe auch Arbeitsbehelf der SV.";
// These two status texts are shown on entering their fields, in place of the hover hint that
// ShowHint would show.
constexpr char kTerminationLevyHint[] =
    "Hinweis: Auflösungsabgabe gem. § 2a des Arbeitsmarktpolitik-Finanzierungsgesetzes (AMPFG)";
constexpr char kN64Hint[] =
    "Hinweis: pauschalierte Abgabe der Kranken- und Pensionsversicherung für mehrere "
    "geringf. DV";

// The amount is placed in the text as given. SetHints passes the tax year's termination_levy
// through std::to_string, so the tests read 131 for 2019 and 0 for 2020.
std::string TerminationLevyHelp(const std::string& amount) {
  return "Diese Abgabe haben Dienstgeber grundsätzlich dann zu entrichten, wenn ein "
         "arbeitslosenversicherungspflichtiges (\"echtes\" oder freies) Dienstverhältnis "
         "beendet wird. (Höhe = EUR " +
         amount + ")";
}

}  // namespace

void TDruOptForm::Filter(ui::Edit& edit, std::string (*keep)(std::string_view)) {
  edit.SetText(keep(edit.Text()));
}

void TDruOptForm::SetHints() {
  // Every control listed here gets a hover hint. Only the controls in the list below also send
  // their hint to the status bar when they gain focus.
  const std::pair<ui::Control*, const char*> hints[] = {
      {&AbfrageMonatVonEdit, "Berichtzeitraum von Monat"},
      {&AbfrageMonatBisEdit, "Berichtzeitraum bis Monat"},
      {&AbfrageJahrEdit, "Berichtzeitraum Jahr"},
      {&vonTagEdit, "Berichtzeitraum von Tag"},
      {&bisTagEdit, "Berichtzeitraum bis Tag"},
      {&nurEinePersNrEdit, "nur für Personal-Nr. / leeres Feld = ALLE DN einbeziehen"},
      {&KostenstelleEdit, "nur für Kostenstelle / leeres Feld = ALLE Kostenstellen einbeziehen"},
      {&nurStandortEdit,
       "erstellen Sie den Bericht getrennt nach Standorten (leer = keine Standorte-Trennung)"},
      {&DBedit, "Dienstgeberbeitrag FLAG %"},
      {&DZedit, "Dienstgeberzuschlag % (setzen Sie den aktuellen %-Satz ein)"},
      {&KommunalstEdit, "Kommunalsteuer % -Satz"},
      {&DGACheckBox, "Bericht mit Dienstgeberabgabe für Wien erstellen"},
      {&DGAAnzMitarbCBox, "Anzahl Dienstnehmer in Wien"},
      {&Wochen, "Anzahl Wochen/Monat für DGA"},
      {&DGABeitrag, "DGA Beitrag je DN und Woche"},
      {&DGAabzugEdit,
       "abzüglich Wochen für die DGA entfällt (z.B. DN erst in der 3. Woche eigestellt...)"},
      {&befreitDGA, "von DGA befreite DN"},
      {&ohneFreibetragCB, "ohne Freibetrag wenn Filialen getrennt berechnet werden"},
      {&KontierungCheckBox, "Konten zum Kontierungsvorschlag anzeigen"},
      {&LohnartenDetailCheckBox, "Lohnarten werden detailliert dargestellt"},
      {&ZeilenEdit, "zur Positionierung der Adresse auf dem Lohnzettel ..."},
      {&CheckBox1, "Bericht zum Export in Excel erstellen (tarvello.csv)"},
      {&ELDADateiCheckBox, "Daten zur elektronischen Übermittlung erstellen"},
      {&ELDATestDatenCheckBox, "Testdaten für eine Testübermittlung erstellen"},
      {&ELDASatzartComboBox, "Auswahl"},
      {&LohnzettelSatzartComboBox, "Auswahl"},
      {&MitAuslandsTaetPar3CheckBox,
       "Lohnzettel mit / ohne Auslandstätigkeit werden separat erstellt"},
      {&SVvonEdit, "Monat"},
      {&SVbisEdit, "optional abweichend"},
      {&VorschreiberCB, "dem DG werden die Beiträge von der SV vorgeschrieben"},
      {&AnzMalusArbEdit, "Anzahl Arbeiter (Malus)"},
      {&MalusArbEdit, "Malusbetrag EUR"},
      {&AnzMalusAngEdit, "Anzahl Angestellte (Malus)"},
      {&MalusAngEdit, "Malusbetrag EUR"},
      {&unbezUrlEdit, "Beitragsgrundlage für unbezahlten Urlaub"},
      {&N64Edit, "für mehrere geringf. DV"},
      {&RueckVerr, "Rückverrechnung von SV-Beiträgen gem. NEUFÖG"},
      {&RueckVerrAV56SpeedButton, "Grundlagen für Rückverrechnung erfassen ..."},
      {&SpeedButton2, "Abbrechen"},
      {&SpeedButton1, "Handbuch"},
      {&SpeedButton3, "Standort-Daten bearbeiten"},
      {&KostenstellenSpeedButton, "Kostenstellen bearbeiten"},
      {&DZButton, "öffnet die Tabelle mit den DZ %-Sätzen für die Bundesländer"},
  };
  for (const auto& [control, hint] : hints) control->SetHint(hint);
  // Controls whose focus calls ShowHint; befreitDGA, ZeilenEdit and the SV month fields are hinted
  // but not listed, so entering them leaves the status bar as it was.
  for (ui::Control* control : std::initializer_list<ui::Control*>{&KommunalstEdit,
                                                                  &DBedit,
                                                                  &DZedit,
                                                                  &DGAAnzMitarbCBox,
                                                                  &Wochen,
                                                                  &DGAabzugEdit,
                                                                  &DGABeitrag,
                                                                  &AbfrageJahrEdit,
                                                                  &vonTagEdit,
                                                                  &AbfrageMonatVonEdit,
                                                                  &bisTagEdit,
                                                                  &AbfrageMonatBisEdit,
                                                                  &CheckBox1,
                                                                  &nurStandortEdit,
                                                                  &nurEinePersNrEdit,
                                                                  &AnzMalusArbEdit,
                                                                  &MalusArbEdit,
                                                                  &AnzMalusAngEdit,
                                                                  &MalusAngEdit,
                                                                  &unbezUrlEdit,
                                                                  &KostenstelleEdit,
                                                                  &LohnartenDetailCheckBox,
                                                                  &RueckVerr,
                                                                  &ELDADateiCheckBox,
                                                                  &ELDASatzartComboBox,
                                                                  &LohnzettelSatzartComboBox,
                                                                  &ELDATestDatenCheckBox,
                                                                  &DZButton,
                                                                  &DGACheckBox,
                                                                  &KontierungCheckBox,
                                                                  &LohnzettelArt5CheckBox}) {
    // The pointer is captured by value, so each handler keeps its own control after the loop moves
    // on.
    control->OnEnter([this, control] { ShowHint(*control); });
  }
  AufloesAbgEdit.OnEnter([this] { StatusBar1.SetSimpleText(kTerminationLevyHint); });
  N64Edit.OnEnter([this] { StatusBar1.SetSimpleText(kN64Hint); });
  AuslandstaetHilfeLabel.OnClick([this] { program_.dialogs().Info(kForeignActivityHelp); });
  // The amount is read at click time, so it follows whichever tax year the program context holds
  // then.
  SpeedButton4.OnClick([this] {
    program_.dialogs().Info(
        TerminationLevyHelp(std::to_string(program_.tax_year().termination_levy)));
  });
  Label10.OnClick([this] { program_.dialogs().Info(kN64Help); });
}

// Filters run on every change. KeepAmountChars leaves 0 where nothing is kept (the test turns "%"
// in KommunalstEdit into "0"). KeepDigitsMayBeEmpty can leave a field empty, which the employee,
// location and cost-centre hints read as all.
void TDruOptForm::ConnectFilters() {
  for (ui::Edit* edit : {&AbfrageMonatBisEdit, &vonTagEdit, &bisTagEdit, &AnzMalusArbEdit,
                         &AnzMalusAngEdit, &ZeilenEdit, &befreitDGA}) {
    edit->OnChange([edit] { Filter(*edit, store::KeepDigits); });
  }
  for (ui::Edit* edit : {&KommunalstEdit, &DBedit, &DZedit, &Wochen, &DGAabzugEdit, &DGABeitrag,
                         &MalusArbEdit, &MalusAngEdit, &unbezUrlEdit, &AufloesAbgEdit, &N64Edit}) {
    edit->OnChange([edit] { Filter(*edit, store::KeepAmountChars); });
  }
  // The combo box cannot go through Filter, which takes an Edit, so the same digit filter is
  // applied inline.
  DGAAnzMitarbCBox.OnChange(
      [this] { DGAAnzMitarbCBox.SetText(store::KeepDigits(DGAAnzMitarbCBox.Text())); });
  AbfrageJahrEdit.OnChange([this] { AbfrageJahrEditChange(); });
  AbfrageMonatVonEdit.OnChange([this] { AbfrageMonatVonEditChange(); });
  nurEinePersNrEdit.OnChange([this] {
    Filter(nurEinePersNrEdit, store::KeepDigitsMayBeEmpty);
    // Any edit of the employee number turns the field white again, whatever colour it had.
    nurEinePersNrEdit.SetColor(ui::kClWhite);
  });
  nurStandortEdit.OnChange([this] { Filter(nurStandortEdit, store::KeepDigitsMayBeEmpty); });
  KostenstelleEdit.OnChange([this] {
    Filter(KostenstelleEdit, store::KeepDigitsMayBeEmpty);
    // A cost-centre restriction unchecks the electronic-file box; the test shows its Satzart combo
    // box and test-data box hidden afterwards.
    if (!KostenstelleEdit.Text().empty()) ELDADateiCheckBox.SetChecked(false);
  });
  SVvonEdit.OnChange([this] { SVEditChange(SVvonEdit); });
  SVbisEdit.OnChange([this] { SVEditChange(SVbisEdit); });
}

// Going by the tests, the tax year and the year before are kept, and any other year becomes the
// tax year (2018 and 2031 become 2020 under a 2020 build). The corrected year is kept on the next
// pass, so the change settles.
void TDruOptForm::AbfrageJahrEditChange() {
  AbfrageJahrEdit.SetText(CorrectReportYear(AbfrageJahrEdit.Text(), program_.tax_year().year));
}

// Only while a period is proposed is the from-month filtered and copied to the to-month, so the
// proposal covers a single month; otherwise this handler changes nothing.
void TDruOptForm::AbfrageMonatVonEditChange() {
  if (!DatumVorschlagenCheckBox.checked()) return;
  Filter(AbfrageMonatVonEdit, store::KeepDigits);
  AbfrageMonatBisEdit.SetText(AbfrageMonatVonEdit.Text());
}

// Traced from the tests: "13" becomes 12, "0" becomes empty and "x5" becomes 5. An empty field is
// not set again, and only its colour is updated.
void TDruOptForm::SVEditChange(ui::Edit& edit) {
  if (!edit.Text().empty()) {
    std::string digits = store::KeepDigitsMayBeEmpty(edit.Text());
    if (!digits.empty()) {
      const auto month = platform::ParseInt(digits);
      // A digit string ParseInt cannot read counts like any month above 12 and becomes 12.
      if (!month || *month > 12) {
        digits = "12";
      } else if (*month < 1) {
        digits.clear();
      }
    }
    edit.SetText(digits);
  }
  edit.SetColor(edit.Text().empty() ? kButtonFace : ui::kClWhite);
}

void TDruOptForm::ConnectExitRules() {
  for (ui::Edit* edit : {&MalusArbEdit, &MalusAngEdit, &unbezUrlEdit, &AufloesAbgEdit, &N64Edit}) {
    // The result is dropped: the error dialog has already been shown and the text stays as typed.
    edit->OnExit([this, edit] { (void)TwoDecimalExit(*edit); });
  }
  for (ui::Edit* edit : {&DBedit, &DZedit, &DGABeitrag}) {
    edit->OnExit([this, edit] { (void)TestConvertExit(*edit); });
  }
  // An emptied line count becomes 0 when the field is left.
  ZeilenEdit.OnExit([this] {
    if (ZeilenEdit.Text().empty()) ZeilenEdit.SetText("0");
  });
}

bool TDruOptForm::TwoDecimalExit(ui::Edit& edit) {
  std::string text = edit.Text();
  // A lone minus, even with spaces around it, and any text ending in a minus count as 0, so "3-"
  // becomes 0,00 without an error.
  if (platform::Trim(text) == "-" || (!text.empty() && text.back() == '-')) text = "0";
  // The raw text is checked first, so "1,2,3" shows its conversion error and stays in the field
  // unchanged.
  if (!TestConvertText(text)) return false;
  // The conversion runs again on the filtered text; a failure there is reported the same way.
  const auto value = platform::FloatFromText(store::KeepAmountChars(text));
  if (!value) {
    program_.dialogs().Error(value.message());
    return false;
  }
  // The value is written back with two decimals, so "7," becomes 7,00 and "-2,5" becomes -2,50.
  edit.SetText(platform::FormatFixed(*value, 2));
  return true;
}

bool TDruOptForm::TestConvertExit(const ui::Edit& edit) { return TestConvertText(edit.Text()); }

// Shows the conversion error, for example "'1,2,3' ist kein gültiger Gleitkommawert", and returns
// whether the text is a number.
bool TDruOptForm::TestConvertText(const std::string& text) {
  const auto value = platform::FloatFromText(text);
  if (!value) program_.dialogs().Error(value.message());
  return value.ok();
}

void TDruOptForm::ELDADateiCheckBoxClick() {
  const bool checked = ELDADateiCheckBox.checked();
  // While the switch file is present, checking the box only shows the test-data box, and
  // unchecking hides nothing.
  if (store::SwitchOn(program_.fs(), store::kSwitchMbgmActive)) {
    if (checked) ELDATestDatenCheckBox.SetVisible(true);
    return;
  }
  // The report title in DruckErgebnis decides which inputs go with the box.
  const std::string& title = DruckErgebnis.caption();
  const bool contribution_report = title == kTitleContributionReport || title == kTitleMbgm;
  // Unchecked hides all three inputs. Checked under a contribution title shows all three, and
  // under any other title shows only the test-data box.
  if (!checked) {
    SetVisible({&ELDASatzartComboBox, &ELDASatzartLabel, &ELDATestDatenCheckBox}, false);
  } else if (contribution_report) {
    SetVisible({&ELDASatzartComboBox, &ELDASatzartLabel, &ELDATestDatenCheckBox}, true);
  } else {
    ELDATestDatenCheckBox.SetVisible(true);
  }
}

// The switch file is named from the employer base name. Checking the box writes it only when it is
// absent, with its text cut by CharPrefix to 50. Unchecking clears it in every case. A failure is
// shown as an error, and the box keeps its new state.
void TDruOptForm::ohneFreibetragCBClick() {
  platform::FileSystem& fs = program_.fs();
  const std::string& base = program_.state().employer_base_name;
  const std::string name = store::NoMunicipalAllowanceSwitch(base);
  platform::Status done = platform::Status::Ok();
  if (ohneFreibetragCB.checked() && !store::SwitchOn(fs, name)) {
    done = store::SetSwitch(
        fs, name, platform::CharPrefix(base + " ohne Freibetrag für KommSt berechnen", 50));
  } else if (!ohneFreibetragCB.checked()) {
    done = store::ClearSwitch(fs, name);
  }
  if (!done) program_.dialogs().Error(done.message());
}

}  // namespace reports
