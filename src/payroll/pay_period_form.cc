/*
 * Moves a pay period between the employee window's controls and a store::PayrollRecord. kRows
 * pairs each control with a record member. PayPeriodToForm shows the rows that are not employee
 * master-data controls and then writes the two contribution bases itself. ReadPayPeriodForm reads
 * the key and every row, then derives the contribution and levy bases, the levy-free pay, the rate
 * totals, the deduction-code flags and the wage-type lines from the form and the caller's
 * PayPeriodExtras. CheckPayPeriodKey only tests whether the key fields parse and are filled, and
 * PayPeriodInfoText turns a stored record into a one-line summary.
 */
#include "payroll/pay_period_form.h"

#include <algorithm>

#include "payroll/field_numbers.h"
#include "payroll/form_rows.h"
#include "platform/decimal.h"
#include "platform/number_conversion.h"
#include "store/field_format.h"
#include "store/filters.h"

namespace payroll {
namespace {

using P = store::PayrollRecord;
using Row = FormRow<P>;
using Digits = DigitsInt<P>;

// The fields with a control, in the order of the record, without the key,
// the two contribution bases and the DB/DZ-free pay (derived by the save).
const Row kRows[] = {
    {"FamNameEdit", &P::fam_name},
    {"OrtEdit", &P::ort},
    {"BankEdit", &P::bank},
    {"BankKtoNrEdit", &P::bank_kto_nr},
    {"BeitragsgruppeComboBox", &P::beitragsgruppe},
    {"GehaltEdit", &P::gehalt},
    {"StundenlohnEdit", &P::stundenlohn},
    {"ZulageEdit", &P::zulage},
    {"NormalstundenEdit", &P::normalstunden},
    {"MehrstundenEdit", &P::mehrstunden},
    {"Ueberstunden50Edit", &P::ueberstunden50},
    {"Ueberstunden100Edit", &P::ueberstunden100},
    {"UrlaubstundenEdit", &P::urlaubstunden},
    {"FehlstundenEdit", &P::fehlstunden},
    {"LohnNormalstundenEdit", &P::lohn_normalstunden},
    {"LohnGehaltMehrstundenEdit", &P::lohn_gehalt_mehrstunden},
    {"LohnGehaltUeberstunden50Edit", &P::lohn_gehalt_ueberstunden50},
    {"LohnGehaltUeberstunden100Edit", &P::lohn_gehalt_ueberstunden100},
    {"LohnUrlaubstundenEdit", &P::lohn_urlaubstunden},
    {"LohnFehlstundenEdit", &P::lohn_fehlstunden},
    {"BruttoEdit", &P::brutto},
    {"BetragDNAnteilEdit", &P::betrag_dn_anteil},
    {"DN_KU_Edit", &P::dn_ku},
    {"DN_WF_Edit", &P::dn_wf},
    {"DN_LK_Edit", &P::dn_lk},
    {"DN_SW_Edit", &P::dn_sw},
    {"SonderzahlungEdit", &P::sonderzahlung},
    {"SonderZlgComboBox", &P::sonder_zlg},
    {"BetragDNAnteilSonderZEdit", &P::betrag_dn_anteil_sonder_z},
    {"DN_LK_SZ_Edit", &P::dn_lk_sz},
    {"DN_SW_SZ_Edit", &P::dn_sw_sz},
    {"BruttoGesamtEdit", &P::brutto_gesamt},
    {"SV_AbzGesEdit", &P::sv_abz_ges},
    {"FreibetrEdit", &P::freibetr},
    {"BemerkungenEdit", &P::bemerkungen},
    {"GrundlageLSTEdit", &P::grundlage_lst},
    {"Alleinverdiener", &P::alleinverdiener},
    {"LohnsteuerBetragEdit", &P::lohnsteuer_betrag},
    {"NettoBetragEdit", &P::netto_betrag},
    {"SpesenersatzEdit", &P::spesenersatz},
    {"VorschussEdit", &P::vorschuss},
    {"AuszahlungsbetragEdit", &P::auszahlungsbetrag},
    {"DNAnteilEdit", &P::dn_anteil},
    {"KrankenschEdit", &P::krankensch},
    {"SachbezuegeAbreEdit", &P::sachbezuege_abre},
    {"LstFreibetragSZ", &P::lst_freibetrag_sz},
    {"SZSVfreiEdit", &P::sz_sv_frei},
    {"SueberschreitungEdit", &P::sueberschreitung},
    {"InnerhSechstelEdit", &P::innerh_sechstel},
    {"InnerhSechstelSVfreiEdit", &P::innerh_sechstel_sv_frei},
    {"SonstSZEdit", &P::sonst_sz},
    {"SonstSZSVEdit", &P::sonst_sz_sv},
    {"SonstSZLSTEdit", &P::sonst_sz_lst},
    {"SVFreibetragEdit", &P::sv_freibetrag},
    {"LstGesamt", &P::lst_gesamt},
    {"LstSZ", &P::lst_sz},
    {"GrundlLstSZ", &P::grundl_lst_sz},
    {"SV_DN_GesamtEdit", &P::sv_dn_gesamt},
    {"SV_DN_SZ_GesamtEdit", &P::sv_dn_sz_gesamt},
    {"FreibetrLtMitteilgEdit", &P::freibetr_lt_mitteilg},
    {"NormArbeitszeitEdit", &P::norm_arbeitszeit},
    {"fiktiveBMGedit", &P::fiktive_bmg},
    {"KommPlusEdit", &P::komm_plus},
    {"GeschaeftsFuehrerCheckBox", &P::geschaefts_fuehrer},
    {"ueberSechzigCheckBox", &P::ueber_sechzig},
    {"ohneFreibSZCheckBox", &P::ohne_freib_sz},
    {"HalbPvBeitragCB", &P::halb_pv_beitrag},
    {"BMVGberechnenCheckBox", &P::bmvg_berechnen},
    {"LstBerechnen", &P::lst_berechnen},
    {"KEUE_CheckBox", &P::keue},
    {"SZSVfreiTextEdit", &P::sz_sv_frei_text},
    {"SonstSZTextEdit", &P::sonst_sz_text},
    {"VornameEdit", &P::vorname},
    {"AMPFG_RueckVerrGruppeEdit", &P::ampfg_rueck_verr_gruppe},
    {"AMPFG_RueckVerrGruppe_SZEdit", &P::ampfg_rueck_verr_gruppe_sz},
    {"mBSGRedit", &P::m_bsgr},
    {"mERGBedit", &P::m_ergb},
    {"mVERGedit", &P::m_verg},
    {"gehoertZuStandortEdit", &P::gehoert_zu_standort},
    {"SozialeStellungEdit", &P::soziale_stellung},
    {"KostenstelleEdit", &P::kostenstelle},
    {"SV_Lohn_TageEdit", &P::sv_lohn_tage},
    {"VonDatumEdit", Digits{&P::von_datum}},
    {"BisDatumEdit", Digits{&P::bis_datum}},
    {"VVON_Edit", Digits{&P::vvon}},
    {"BMVGbetragEdit", &P::bmvg_betrag},
    {"Ueberstunden200Edit", &P::ueberstunden200},
    {"LohnGehaltUeberstunden200Edit", &P::lohn_gehalt_ueberstunden200},
    {"davonNachtZuschl", &P::davon_nacht_zuschl},
    {"LandarbFreiEdit", &P::landarb_frei},
    {"SonstSteuerfrEdit", &P::sonst_steuerfr},
    {"AuslandsTaetEdit", &P::auslands_taet},
    {"freiwillBeitrEdit", &P::freiwill_beitr},
    {"TeilentgeltEdit", &P::teilentgelt},
    {"TageTeilentgeltEdit", &P::tage_teilentgelt},
    {"MVzuschlagEdit", &P::mv_zuschlag},
    {"ServiceEntgelt_eCardEdit", &P::service_entgelt_e_card},
    {"FreibetragEdit", &P::freibetrag},
    {"MehrstdSatzEdit", &P::mehrstd_satz},
    {"MehrstdZuschlagEdit", &P::mehrstd_zuschlag},
    {"BMVGUebertragungsBetragEdit", &P::bmvg_uebertragungs_betrag},
    {"ZukunftssicherungEdit", &P::zukunftssicherung},
    {"Ueberstunden75Edit", &P::ueberstunden75},
    {"LohnGehaltUeberstunden75Edit", &P::lohn_gehalt_ueberstunden75},
    {"AuslPensDGEdit", &P::ausl_pens_dg},
    {"AMPFG_RueckVerrBetragEdit", &P::ampfg_rueck_verr_betrag},
    {"AMPFG_RueckVerrBetrag_SZEdit", &P::ampfg_rueck_verr_betrag_sz},
    {"AMPFG_SVGrundlageEdit", &P::ampfg_sv_grundlage},
    {"AMPFG_SVGrundlage_SZEdit", &P::ampfg_sv_grundlage_sz},
    {"ZeitKontoStdEdit", &P::zeit_konto_std},
    {"UrlaubsKontoTageEdit", &P::urlaubs_konto_tage},
    {"ExekutionEdit", &P::exekution},
    {"JahressechstelEdit", &P::jahressechstel},
    {"J6_reduktionEdit", &P::j6_reduktion},
    {"UU_BeitrGrdlUnbezUrlaubEdit", &P::uu_beitr_grdl_unbez_urlaub},
    {"SA_SZ_AltersteilzeitEdit", &P::sa_sz_altersteilzeit},
    {"SW_DiffBeitrGrundlEdit", &P::sw_diff_beitr_grundl},
    {"EH_DiffBeitrGrundlEdit", &P::eh_diff_beitr_grundl},
    {"AA_AufloesungsabgabeEdit", &P::aa_aufloesungsabgabe},
    {"BE_BeitragspflEinmalzahlungEdit", &P::be_beitragspfl_einmalzahlung},
    {"FABObetragEdit", &P::fabo_betrag},
    {"KuLkWfMinderungEdit", &P::ku_lk_wf_minderung},
};

// These three controls have no kRows entry. The stored bases differ from the shown ones by the
// amount DeriveBases moves, so they are read and written explicitly below instead of row by row.
constexpr char kCurrentBase[] = "SVBeitragsgrundlageEdit";
constexpr char kSpecialBase[] = "SVBeitragsGrundlageSonderzahlungEdit";
constexpr char kLevyFreePay[] = "DbDzKommStFreierBetragEdit";

// Reads month, year, personnel number and billing number in that order. The first text that does
// not parse returns its status, and the members after it stay unread.
platform::Status ReadKey(const FormAccess& form, P& record) {
  for (const auto& [control, member] : {std::pair{"MonatComboBox", &P::monat},
                                        {"JahrComboBox", &P::jahr},
                                        {"PersNrEdit", &P::pers_nr},
                                        {"AbrechngComboBox", &P::abrechng}}) {
    if (auto status = ReadFormInt(form.Text(control), record.*member); !status) return status;
  }
  return platform::Status::Ok();
}

// The bases: the SV-free special payment above the sixth that is not yet
// in the excess (X) moves from the special-payment basis to the current
// one, and the levy bases follow from the window's bases.
platform::Status DeriveBases(const FormAccess& form, const PayPeriodExtras& x, P& record) {
  // All six values start at zero and are read in a single call, so one unparsable field fails the
  // whole derivation before anything is written to the record. Example: sv_free 1000, within 600
  // and e 100 give moved 300, so a current basis s of 3000 becomes 3300 and a special basis z of
  // 7000 becomes 6700.
  long double s = 0, z = 0, u = 0, sv_free = 0, sv_free_within = 0, lk_special = 0;
  if (auto status = ReadFieldNumbers({{form.Text(kCurrentBase), &s},
                                      {form.Text(kSpecialBase), &z},
                                      {form.Text("SueberschreitungEdit"), &u},
                                      {form.Text("SZSVfreiEdit"), &sv_free},
                                      {form.Text("InnerhSechstelSVfreiEdit"), &sv_free_within},
                                      {form.Text("DN_LK_SZ_Edit"), &lk_special}});
      !status) {
    return status;
  }
  const long double e = x.excess_above_ceiling;
  const long double d = x.excess_ceiling_difference;
  // Clamped at zero, so a within-sixth SV-free share larger than the SV-free total never moves
  // money the other way. For example, 500 − 600 − 0 moves 0.
  const long double moved = std::max(0.0L, sv_free - sv_free_within - e);
  record.sv_beitragsgrundlage = s + moved;
  record.sv_beitrags_grundlage_sonderzahlung = z - moved;
  // A levy basis is stored only when its check box is ticked; an unticked box stores 0 whatever
  // the bases are.
  auto levy = [&form](const char* box, long double basis) { return form.Checked(box) ? basis : 0; };
  // KU and WF share one formula. With s 3000, e 0, u 400, d 0 and moved 0 it gives 2600, which is
  // the current basis minus the part above the sixth, as the June test expects.
  record.ku_basis = levy("KU", s + e - u - d + moved);
  record.wf_basis = levy("WF", s + e - u - d + moved);
  // LK leaves out both the ceiling difference and the moved amount.
  record.lk_basis = levy("LK", s + e - u);
  // SW and IE take the two bases together. NB adds the excess above the ceiling and subtracts the
  // part above the sixth.
  record.sw_basis = levy("SW", s + z);
  record.ie_basis = levy("IE", s + z);
  record.nb_basis = levy("NB", s + z + e - u);
  // This runs after the box check, so a positive special-payment LK field adds the whole special
  // basis to lk_basis even when the LK box gave 0.
  if (lk_special > 0) record.lk_basis += z;
  record.special_excess_in_current_basis = x.excess_above_ceiling_sv;
  return platform::Status::Ok();
}

}  // namespace

// One summary line: group codes, from and to day, both total rates padded or cut to six
// characters, and the deduction codes in a twelve-character text field.
std::string PayPeriodInfoText(const store::PayrollRecord& r) {
  auto rate = [](long double v) {
    return store::PadOrCut(platform::FormatFixed(v, 2), 6, false, ' ');
  };
  return r.m_bsgr + " " + r.m_ergb + " VG: " + r.m_verg + " von Tag " +
         std::to_string(r.von_datum) + " bis " + std::to_string(r.bis_datum) + " %LFD " +
         rate(r.total_rate_current_pay) + " %SZ " + rate(r.total_rate_special_payments) + " AbZu " +
         store::TextField(store::DeductionCodesText(r.deduction_codes), 12);
}

// Rows whose control belongs to the employee master data are skipped, so loading a period leaves
// the employee fields the window already shows untouched.
void PayPeriodToForm(const store::PayrollRecord& record, FormAccess& form) {
  const std::vector<std::string_view> master = EmployeeFormControls();
  for (const Row& row : kRows) {
    if (std::find(master.begin(), master.end(), row.control) == master.end()) {
      ShowFormRow(row, record, form);
    }
  }
  // A negative stored special basis is shown folded back into the current basis, and the special
  // basis shows 0. Example: current 3300 with special −200 shows 3100 and 0.
  const long double special = record.sv_beitrags_grundlage_sonderzahlung;
  if (special < 0) {
    form.SetText(kCurrentBase, FormAmountText(record.sv_beitragsgrundlage + special));
    form.SetText(kSpecialBase, FormAmountText(0));
  } else {
    form.SetText(kCurrentBase, FormAmountText(record.sv_beitragsgrundlage));
    form.SetText(kSpecialBase, FormAmountText(special));
  }
}

// A key that does not parse is an error. A parsed month, year or personnel number below 1, or an
// empty billing-number text, only makes the key incomplete; the loop still checks the remaining
// fields.
platform::Result<KeyCheck> CheckPayPeriodKey(const FormAccess& form) {
  bool complete = !form.Text("AbrechngComboBox").empty();
  for (const char* control : {"MonatComboBox", "JahrComboBox", "PersNrEdit"}) {
    const auto value = platform::IntFromText(form.Text(control));
    if (!value) return platform::Result<KeyCheck>::Error(value.message());
    if (*value < 1) complete = false;
  }
  return complete ? KeyCheck::kComplete : KeyCheck::kIncomplete;
}

platform::Result<store::PayrollRecord> ReadPayPeriodForm(const FormAccess& form,
                                                         const PayPeriodExtras& extras) {
  using R = platform::Result<store::PayrollRecord>;
  // Members with neither a row nor a derivation below keep the record's default values.
  P record;
  if (auto status = ReadKey(form, record); !status) return R::Error(status.message());
  // Rows are read in table order, and the first failing row ends the read with its message.
  for (const Row& row : kRows) {
    if (auto status = ReadFormRow(row, form, record); !status) return R::Error(status.message());
  }
  // The bases are taken from the form's text, not from members already filled, and overwrite the
  // two stored bases.
  if (auto status = DeriveBases(form, extras, record); !status) {
    return R::Error(status.message());
  }
  long double levy_free_pay = 0;
  if (auto status = ReadFieldNumbers({{form.Text(kLevyFreePay), &levy_free_pay}}); !status) {
    return R::Error(status.message());
  }
  // The field's levy-free amount plus the wage types' levy-free part: 100 on the form and 50 from
  // the extras store 150.
  record.db_dz_komm_st_freier_betrag = levy_free_pay + extras.wage_type_levy_free;
  // Each total is employee rate plus employer rate; the June test expects these totals as 39,35
  // for current pay and 37,85 for special payments.
  record.total_rate_current_pay = extras.rates.employee_current + extras.rates.employer_current;
  record.total_rate_special_payments =
      extras.rates.employee_special + extras.rates.employer_special;
  // The ticked state of each box goes to the same index of deduction_codes, so the box order fixes
  // the meaning of each flag.
  const auto boxes = DeductionCodeBoxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    record.deduction_codes[i] = form.Checked(boxes[i]);
  }
  // The wage-type lines come from the caller, not from any control.
  record.wage_type_lines = extras.wage_type_lines;
  return record;
}

}  // namespace payroll
