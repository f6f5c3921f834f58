/*
 * Gives empty fields of the employee window a zero text from one fixed table: amounts get "0,00",
 * the integer fields "0", and ArtDesLohnzettelsEdit "01". FillEmptyAmountFields walks the table in
 * order and changes only fields whose text is empty. A blank field then reads as zero to the field
 * conversions, which treat the empty text as no number.
 */
#include "payroll/field_preparation.h"

#include <array>

namespace payroll {
namespace {

// One table row: the control to fill and the text it gets when blank. Both are views of string
// literals, so the table can be constexpr.
struct EmptyFieldDefault {
  std::string_view field;  // control name, e.g. "ZulageEdit"
  std::string_view text;   // "0,00", "0" or "01"
};

// Every field that FillEmptyAmountFields fills, with its zero text.
constexpr std::array<EmptyFieldDefault, 75> kEmptyFieldDefaults = {{
    {"SonderzahlungEdit", "0,00"},
    {"SZSVfreiEdit", "0,00"},
    {"StundenlohnEdit", "0,00"},
    {"MehrstdSatzEdit", "0,00"},
    {"MehrstdZuschlagEdit", "0,00"},
    {"NormalstundenEdit", "0,00"},
    {"ZeitKontoStdEdit", "0,00"},
    {"UrlaubsKontoTageEdit", "0,00"},
    {"MehrstundenEdit", "0,00"},
    {"Ueberstunden50Edit", "0,00"},
    {"Ueberstunden75Edit", "0,00"},
    {"Ueberstunden100Edit", "0,00"},
    {"Ueberstunden200Edit", "0,00"},
    {"UrlaubstundenEdit", "0,00"},
    {"FehlstundenEdit", "0,00"},
    {"GehaltEdit", "0,00"},
    {"LohnNormalstundenEdit", "0,00"},
    {"LohnGehaltMehrstundenEdit", "0,00"},
    {"LohnGehaltUeberstunden50Edit", "0,00"},
    {"LohnGehaltUeberstunden75Edit", "0,00"},
    {"LohnGehaltUeberstunden100Edit", "0,00"},
    {"LohnGehaltUeberstunden200Edit", "0,00"},
    {"davonNachtZuschl", "0,00"},
    {"LohnUrlaubstundenEdit", "0,00"},
    {"LohnFehlstundenEdit", "0,00"},
    {"ZulageEdit", "0,00"},
    {"SonstSZEdit", "0,00"},
    {"SonstSZSVEdit", "0,00"},
    {"SonstSZLSTEdit", "0,00"},
    {"LohnsteuerBetragEdit", "0,00"},
    {"SpesenersatzEdit", "0,00"},
    {"VorschussEdit", "0,00"},
    {"ExekutionEdit", "0,00"},
    {"JahressechstelEdit", "0,00"},
    {"J6_reduktionEdit", "0,00"},
    {"KrankenschEdit", "0,00"},
    {"FreibetragEdit", "0,00"},
    {"SVFreibetrEdit", "0,00"},
    {"SachbezuegeEdit", "0,00"},
    {"UrlaubsAnspruchEdit", "0,00"},
    {"NormArbeitszeitEdit", "0,00"},
    {"RestUrlaubEdit", "0,00"},
    {"ZeitKontoEdit", "0,00"},
    {"FreibetrLtMitteilgEdit", "0,00"},
    {"BMVGbetragEdit", "0,00"},
    {"MVzuschlagEdit", "0,00"},
    {"BMVGUebertragungsBetragEdit", "0,00"},
    {"ServiceEntgelt_eCardEdit", "0,00"},
    {"LandarbFreiEdit", "0,00"},
    {"SonstSteuerfrEdit", "0,00"},
    {"AuslandsTaetEdit", "0,00"},
    {"freiwillBeitrEdit", "0,00"},
    {"AufrollungEdit", "0,00"},
    {"TeilentgeltEdit", "0,00"},
    {"TageTeilentgeltEdit", "0,00"},
    {"DbDzKommStFreierBetragEdit", "0,00"},
    {"KommPlusEdit", "0,00"},
    {"ZukunftssicherungEdit", "0,00"},
    {"AuslPensDGEdit", "0,00"},
    {"ENTW_Edit", "0,00"},
    {"PREI_Edit", "0,00"},
    {"BPEND_Edit", "0,00"},
    {"BSROL_Edit", "0,00"},
    {"WERK_Edit", "0,00"},
    {"UEBMO_Edit", "0,00"},
    {"FamBonusMonatlEdit", "0,00"},
    {"KFABO_edit", "0,00"},
    {"PersNrEdit", "0"},
    {"SV_Lohn_TageEdit", "0"},
    {"PLZEdit", "0"},
    {"SozialeStellungEdit", "0"},
    {"AnzahlKinderEdit", "0"},
    {"KostenstelleEdit", "0"},
    {"gehoertZuStandortEdit", "0"},
    {"ArtDesLohnzettelsEdit", "01"},
}};

}  // namespace

// Fields the table does not list are left as they are, empty or not.
void FillEmptyAmountFields(FieldTexts& fields) {
  for (const EmptyFieldDefault& d : kEmptyFieldDefaults) {
    // Only an exactly empty text is replaced. A text of spaces, or one that is no number, is kept
    // as typed, so a second call changes nothing.
    if (fields.Text(d.field).empty()) {
      fields.SetText(d.field, std::string(d.text));
    }
  }
}

}  // namespace payroll
