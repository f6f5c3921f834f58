/*
 * Maps an employee record onto the controls of the employee window and back, by control name. One
 * table pairs each control name with a record member in record order, and a separate list of
 * twelve check boxes carries the deduction codes by index. Writing to the window and reading from
 * it both walk these tables through FormAccess. Reading starts from a base record, so members
 * without a control keep the base's values, and it reports the defaults it filled in or reset.
 */
#include "payroll/employee_form_map.h"

#include "payroll/form_rows.h"
#include "store/filters.h"

namespace payroll {
namespace {

using E = store::EmployeeRecord;
using Row = FormRow<E>;
using Digits = DigitsInt<E>;

// The controls in the order of the record.
const Row kRows[] = {
    {"PersNrEdit", &E::pers_nr},
    {"SVNrEdit", &E::sv_nr},
    {"VornameEdit", &E::vorname},
    {"FamNameEdit", &E::fam_name},
    {"StrasseEdit", &E::strasse},
    {"PLZEdit", &E::plz},
    {"OrtEdit", &E::ort},
    {"TelefonEdit", &E::telefon},
    {"BankEdit", &E::bank},
    {"BankKtoNrEdit", &E::bank_kto_nr},
    {"GeburtsdatenEdit", &E::geburtsdaten},
    {"FamStandEdit", &E::fam_stand},
    {"SozialeStellungEdit", &E::soziale_stellung},
    {"StaatEdit", &E::staat},
    {"BerufEdit", &E::beruf},
    {"ExekutionCheckBox", &E::exekution},
    {"EintrittsDatumEdit", &E::eintritts_datum},
    {"AustrittsDatumEdit", &E::austritts_datum},
    {"AngestellterCheckBox", &E::angestellter},
    {"ArbeiterCheckBox", &E::arbeiter},
    {"GehaltEdit", &E::gehalt},
    {"StundenlohnEdit", &E::stundenlohn},
    {"BeitragsgruppeComboBox", &E::beitragsgruppe},
    {"KU", &E::ku},
    {"WF", &E::wf},
    {"LK", &E::lk},
    {"SW", &E::sw},
    {"EF", &E::ef},
    {"IE", &E::ie},
    {"NB", &E::nb},
    {"NormArbeitszeitEdit", &E::norm_arbeitszeit},
    {"UrlaubsAnspruchEdit", &E::urlaubs_anspruch},
    {"RestUrlaubEdit", &E::rest_urlaub},
    {"ZeitKontoEdit", &E::zeit_konto},
    {"BemerkungenEdit", &E::bemerkungen},
    {"UeberwiegNachtarbeitCheckBox", &E::ueberwieg_nachtarbeit},
    {"grPendlPausch", &E::gr_pendl_pausch},
    {"Alleinverdiener", &E::alleinverdiener},
    {"KaerntenCheckBox", &E::kaernten},
    {"ZulageEdit", &E::zulage},
    {"FreibetragEdit", &E::freibetrag},
    {"SVFreibetrEdit", &E::sv_freibetr},
    {"SachbezuegeEdit", &E::sachbezuege},
    {"FreibetrLtMitteilgEdit", &E::freibetr_lt_mitteilg},
    {"AdresseLandEdit", &E::adresse_land},
    {"AnzahlKinderEdit", &E::anzahl_kinder},
    {"gehoertZuStandortEdit", &E::gehoert_zu_standort},
    {"KostenstelleEdit", &E::kostenstelle},
    {"ArtDesLohnzettelsEdit", &E::art_des_lohnzettels},
    {"WERK_Edit", &E::werk},
    {"UEBMO_Edit", &E::uebmo},
    {"VonDatumEdit", Digits{&E::von_datum}},
    {"BisDatumEdit", Digits{&E::bis_datum}},
    {"KFABO_edit", &E::kfabo},
    {"beitrGrundlVorAltZeilzEdit", &E::beitr_grundl_vor_alt_zeilz},
    {"LandarbFreiEdit", &E::landarb_frei},
    {"SonstSteuerfrEdit", &E::sonst_steuerfr},
    {"AuslandsTaetEdit", &E::auslands_taet},
    {"freiwillBeitrEdit", &E::freiwill_beitr},
    {"AufrollungEdit", &E::aufrollung},
    {"TeilentgeltEdit", &E::teilentgelt},
    {"TageTeilentgeltEdit", &E::tage_teilentgelt},
    {"DbDzKommStFreierBetragEdit", &E::db_dz_komm_st_freier_betrag},
    {"MehrstdSatzEdit", &E::mehrstd_satz},
    {"MehrstdZuschlagEdit", &E::mehrstd_zuschlag},
    {"ZukunftssicherungEdit", &E::zukunftssicherung},
    {"AuslPensDGEdit", &E::ausl_pens_dg},
    {"ENTW_Edit", &E::entw},
    {"PREI_Edit", &E::prei},
    {"KommPlusEdit", &E::komm_plus},
    {"BPEND_Edit", &E::bpend},
    {"BSROL_Edit", &E::bsrol},
    {"FamBonusMonatlEdit", &E::fam_bonus_monatl},
    {"BMVGcheckBox", &E::bmvg},
    {"ArbeiterCheckBoxNeu", &E::arbeiter_neu},
    {"weiblichCheckBox", &E::weiblich},
    {"TeilzeitCheckBox", &E::teilzeit},
    {"freierDNcheckBox", &E::freier_dn},
    {"GeringfCheckBox", &E::geringf},
    {"SZanspruchCheckBox", &E::sz_anspruch},
    {"SZohneAllgBeitrCheckBox", &E::sz_ohne_allg_beitr},
    {"ueberSechzigCheckBox", &E::ueber_sechzig},
    {"GeschaeftsFuehrerCheckBox", &E::geschaefts_fuehrer},
    {"DNabgemeldetCheckBox", &E::dn_abgemeldet},
    {"EPAB_CB", &E::epab},
    {"JSmanuellCB", &E::js_manuell},
    {"HalbPvBeitragCB", &E::halb_pv_beitrag},
    {"ERVAB_CB", &E::ervab},
    {"SVtraegerEdit", &E::sv_traeger},
    {"mBSGRedit", &E::m_bsgr},
    {"mERGBedit", &E::m_ergb},
    {"mREFUedit", &E::m_refu},
    {"mREFVedit", &E::m_refv},
    {"mVERGedit", &E::m_verg},
    {"StrReserve10edit", &E::str_reserve10},
    {"StrReserve011edit", &E::str_reserve011},
    {"StrReserve022edit", &E::str_reserve022},
};

// Box i stands for deduction_codes[i]; the static_assert keeps the list as long as the store's
// code count, so adding a code without a box fails to compile.
constexpr std::string_view kCodeBoxes[] = {"A07_CB", "A08_CB", "A09_CB", "A10_CB",
                                           "A11_CB", "A12_CB", "A13_CB", "A14_CB",
                                           "A15_CB", "Z01_CB", "Z05_CB", "Z10_CB"};
static_assert(std::size(kCodeBoxes) == store::kDeductionCodeCount);

}  // namespace

// Returns a view of the static list, valid for the whole run.
std::span<const std::string_view> DeductionCodeBoxes() { return kCodeBoxes; }

// Table rows come first, in record order, then the code boxes, so the count is the row count plus
// twelve.
std::vector<std::string_view> EmployeeFormControls() {
  std::vector<std::string_view> names;
  for (const Row& row : kRows) names.push_back(row.control);
  names.insert(names.end(), std::begin(kCodeBoxes), std::end(kCodeBoxes));
  return names;
}

void EmployeeRecordToForm(const store::EmployeeRecord& record, FormAccess& form) {
  for (const Row& row : kRows) {
    // Flag rows are written first, then the deduction code boxes, and the other rows last, so
    // every text control ends with the record's value whatever the earlier settings did.
    if (row.is_flag()) ShowFormRow(row, record, form);
  }
  for (std::size_t i = 0; i < std::size(kCodeBoxes); ++i) {
    form.SetChecked(kCodeBoxes[i], record.deduction_codes[i]);
  }
  for (const Row& row : kRows) {
    if (!row.is_flag()) ShowFormRow(row, record, form);
  }
}

platform::Result<EmployeeFormReading> ReadEmployeeForm(const FormAccess& form,
                                                       const store::EmployeeRecord& base) {
  EmployeeFormReading reading{base};
  E& record = reading.record;
  for (const Row& row : kRows) {
    // The first row that fails to read aborts the whole reading with its status; no partly read
    // record is returned.
    if (auto status = ReadFormRow(row, form, record); !status) return status;
  }
  for (std::size_t i = 0; i < std::size(kCodeBoxes); ++i) {
    // Check boxes cannot fail to read, so they follow the rows.
    record.deduction_codes[i] = form.Checked(kCodeBoxes[i]);
  }
  // An empty or 0 geburtsdaten is filled with the personnel number as text, e.g. 17 for pers_nr
  // 17, and the caller is told through reference_filled.
  if (record.geburtsdaten.empty() || record.geburtsdaten == "0") {
    record.geburtsdaten = std::to_string(record.pers_nr);
    reading.reference_filled = true;
  }
  // landarb_frei never leaves here nonzero: any value read is set back to 0 and
  // farm_allowance_reset tells the caller.
  if (record.landarb_frei != 0) {
    record.landarb_frei = 0;
    reading.farm_allowance_reset = true;
  }
  // m_verg goes through SettlementBasisToStore last, after its row has read it.
  record.m_verg = store::SettlementBasisToStore(record.m_verg);
  return reading;
}

}  // namespace payroll
