// The pay-period fields of the employee window.
#include "payroll/pers_form.h"

namespace payroll {
namespace {

// Hours, their pay, the results and the period's inputs: "0" when the
// period is cleared.
constexpr const char* kZeroWhenCleared[] = {
    "NormalstundenEdit", "MehrstundenEdit", "Ueberstunden50Edit", "Ueberstunden75Edit",
    "Ueberstunden100Edit", "Ueberstunden200Edit", "davonNachtZuschl", "UrlaubstundenEdit",
    "FehlstundenEdit", "LohnNormalstundenEdit", "LohnGehaltMehrstundenEdit",
    "LohnGehaltUeberstunden50Edit", "LohnGehaltUeberstunden75Edit",
    "LohnGehaltUeberstunden100Edit", "LohnGehaltUeberstunden200Edit",
    "LohnUrlaubstundenEdit", "LohnFehlstundenEdit", "BruttoEdit", "BruttoGesamtEdit",
    "InnerhSechstelEdit", "SueberschreitungEdit", "InnerhSechstelSVfreiEdit",
    "SummeSonderZlgEdit", "SummeLstFreibetrSZEdit", "SVBeitragsgrundlageEdit",
    "BetragDNAnteilEdit", "DN_KU_Edit", "DN_WF_Edit", "DN_LK_Edit", "DN_SW_Edit",
    "SV_DN_GesamtEdit", "SVBeitragsGrundlageSonderzahlungEdit", "BetragDNAnteilSonderZEdit",
    "DN_LK_SZ_Edit", "DN_SW_SZ_Edit", "SV_DN_SZ_GesamtEdit", "SV_AbzGesEdit", "FreibetrEdit",
    "GrundlageLSTEdit", "LohnsteuerBetragEdit", "LstFreibetragSZ", "GrundlLstSZ", "LstSZ",
    "LstGesamt", "NettoBetragEdit", "AuszahlungsbetragEdit", "DGAnteilEdit", "DNAnteilEdit",
    "FABObetragEdit", "SVFreibetragEdit", "SachbezuegeAbreEdit", "fiktiveBMGedit",
    "JahressechstelEdit", "J6_reduktionEdit", "ZeitKontoStdEdit", "UrlaubsKontoTageEdit",
    "KrankenschEdit", "SonderzahlungEdit", "VorschussEdit", "SV_Lohn_TageEdit",
    "ExekutionEdit", "SpesenersatzEdit", "SZSVfreiEdit", "SonstSZEdit", "SonstSZSVEdit",
    "SonstSZLSTEdit", "MVzuschlagEdit", "ServiceEntgelt_eCardEdit", "BMVGbetragEdit",
    "BMVGUebertragungsBetragEdit", "AMPFG_SVGrundlageEdit", "AMPFG_RueckVerrBetragEdit",
    "AMPFG_SVGrundlage_SZEdit", "AMPFG_RueckVerrBetrag_SZEdit", "KuLkWfMinderungEdit",
    "UU_BeitrGrdlUnbezUrlaubEdit", "SA_SZ_AltersteilzeitEdit", "SW_DiffBeitrGrundlEdit",
    "EH_DiffBeitrGrundlEdit", "AA_AufloesungsabgabeEdit", "BE_BeitragspflEinmalzahlungEdit"};

}  // namespace

// Resets the pay-period part of the employee window to its empty state, whatever it held before.
// Every edit named in kZeroWhenCleared gets "0", the text edits and the combo box get their
// placeholder texts again, and four check boxes get fixed states.
void TPersForm::ClearPayrollFields() {
  // Goes through the names in array order; the list holds amounts, hours and counters alike, so
  // each ends up as the same text "0".
  for (const char* field : kZeroWhenCleared) Ed(field).SetText("0");
  Lbl("AbrechnInfoLabel").SetCaption("Info");
  Combo("SonderZlgComboBox").SetText("Sonderzahlung");
  Ed("SZSVfreiTextEdit").SetText("SZ SV frei");
  Ed("SonstSZTextEdit").SetText("Sonstige SZ");
  // This edit is not in the zero list and starts at "1" instead.
  Ed("VVON_Edit").SetText("1");
  // The two group edits are emptied rather than set to "0".
  Ed("AMPFG_RueckVerrGruppeEdit").SetText("");
  Ed("AMPFG_RueckVerrGruppe_SZEdit").SetText("");
  // These two boxes end unchecked and the next two end checked, so a cleared period starts with
  // BMVGberechnenCheckBox and LstBerechnen on.
  for (const char* box : {"ohneFreibSZCheckBox", "KEUE_CheckBox"}) Box(box).SetChecked(false);
  for (const char* box : {"BMVGberechnenCheckBox", "LstBerechnen"}) Box(box).SetChecked(true);
}

}  // namespace payroll
