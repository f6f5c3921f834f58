/*
 * Moves the employee window's texts into the calculation's input and writes its results back.
 * Tables pair control names with struct members through pointers to members, so each table is read
 * or written in one loop. WritePayrollResult takes the same input that ReadPayrollInput produced;
 * its before values and boxes decide which result fields are rewritten. The reduced
 * unemployment-insurance fields are written apart by WriteAmpfg.
 */
#include "payroll/calculation_fields.h"

#include <string>
#include <string_view>

#include "payroll/calc/field_value.h"
#include "payroll/calc/reduced_unemployment.h"
#include "platform/decimal.h"
#include "platform/number_conversion.h"

namespace payroll {
namespace {

using calc::GrossPayInput;
using calc::HourPays;
using calc::PayrollFields;
using calc::PayrollInput;

// Binds a control to a member of S through a pointer to member, so one loop can fill any struct
// with out.*member.
template <typename S, typename T>
struct Field {
  std::string_view control;
  T S::*member;
};

// Read as numbers into GrossPayInput; the first text FloatFromText rejects ends the read.
const Field<GrossPayInput, long double> kPayAmounts[] = {
    {"GehaltEdit", &GrossPayInput::salary},
    {"StundenlohnEdit", &GrossPayInput::overtime_rate},
    {"NormalstundenEdit", &GrossPayInput::normal_hours},
    {"MehrstundenEdit", &GrossPayInput::extra_hours},
    {"MehrstdSatzEdit", &GrossPayInput::extra_hours_rate},
    {"MehrstdZuschlagEdit", &GrossPayInput::extra_hours_surcharge},
    {"Ueberstunden50Edit", &GrossPayInput::overtime_hours_50},
    {"Ueberstunden75Edit", &GrossPayInput::overtime_hours_75},
    {"Ueberstunden100Edit", &GrossPayInput::overtime_hours_100},
    {"Ueberstunden200Edit", &GrossPayInput::overtime_hours_200},
    {"davonNachtZuschl", &GrossPayInput::night_premium},
    {"UrlaubstundenEdit", &GrossPayInput::holiday_hours},
    {"FehlstundenEdit", &GrossPayInput::absence_hours},
    {"ZulageEdit", &GrossPayInput::allowances},
    {"BE_BeitragspflEinmalzahlungEdit", &GrossPayInput::one_off_payment},
    {"SachbezuegeEdit", &GrossPayInput::benefits_in_kind},
};

// Copied from the boxes' checked state; these never fail.
const Field<GrossPayInput, bool> kPayBoxes[] = {
    {"AngestellterCheckBox", &GrossPayInput::salaried},
    {"ArbeiterCheckBox", &GrossPayInput::hourly},
    {"UeberwiegNachtarbeitCheckBox", &GrossPayInput::mostly_night_work},
};

const Field<calc::DeductionBoxes, bool> kDeductionBoxes[] = {
    {"A10_CB", &calc::DeductionBoxes::a10}, {"A12_CB", &calc::DeductionBoxes::a12},
    {"A13_CB", &calc::DeductionBoxes::a13}, {"A14_CB", &calc::DeductionBoxes::a14},
    {"A15_CB", &calc::DeductionBoxes::a15}, {"Z10_CB", &calc::DeductionBoxes::z10},
};

const Field<PayrollInput, long double> kInputAmounts[] = {
    {"J6_reduktionEdit", &PayrollInput::sixth_reduction},
    {"SonderzahlungEdit", &PayrollInput::special_payment},
    {"SZSVfreiEdit", &PayrollInput::sv_free_special_payment},
    {"SonstSZEdit", &PayrollInput::other_special_payments},
    {"SVFreibetrEdit", &PayrollInput::sv_free_pay},
    {"beitrGrundlVorAltZeilzEdit", &PayrollInput::base_before_part_time},
    {"SA_SZ_AltersteilzeitEdit", &PayrollInput::special_before_part_time},
    {"SonstSZSVEdit", &PayrollInput::other_special_sv},
    {"FreibetragEdit", &PayrollInput::tax_allowances},
    {"FreibetrLtMitteilgEdit", &PayrollInput::notice_allowance},
    {"NormArbeitszeitEdit", &PayrollInput::commuter_allowance},
    {"LandarbFreiEdit", &PayrollInput::agricultural_allowance},
    {"SonstSteuerfrEdit", &PayrollInput::other_tax_free},
    {"AuslandsTaetEdit", &PayrollInput::work_abroad},
    {"freiwillBeitrEdit", &PayrollInput::voluntary_contributions},
    {"ServiceEntgelt_eCardEdit", &PayrollInput::ecard_fee},
    {"BPEND_Edit", &PayrollInput::commuter_euro},
    {"SpesenersatzEdit", &PayrollInput::expense_refund},
    {"VorschussEdit", &PayrollInput::advance},
    {"ExekutionEdit", &PayrollInput::garnishment},
};

const Field<PayrollInput, bool> kInputBoxes[] = {
    {"JSmanuellCB", &PayrollInput::manual_sixth},
    {"ohneFreibSZCheckBox", &PayrollInput::without_special_allowance},
    {"freierDNcheckBox", &PayrollInput::free_employee},
    {"SZanspruchCheckBox", &PayrollInput::special_entitlement},
    {"BMVGcheckBox", &PayrollInput::mv_applies},
    {"BMVGberechnenCheckBox", &PayrollInput::mv_auto},
    {"HalbPvBeitragCB", &PayrollInput::halve_pv},
    {"KaerntenCheckBox", &PayrollInput::carinthia},
    {"AMPFGautoCheckBox", &PayrollInput::ampfg_auto},
    {"LstBerechnen", &PayrollInput::calculate_wage_tax},
    {"Alleinverdiener", &PayrollInput::sole_earner},
    {"grPendlPausch", &PayrollInput::single_parent},
    {"CheckBox32", &PayrollInput::commuter_euro_monthly},
};

// Read with IntFromText; the first unreadable one ends ReadPayrollInput with its message.
const Field<PayrollInput, int> kInputInts[] = {
    {"MonatComboBox", &PayrollInput::month},       {"JahrComboBox", &PayrollInput::year},
    {"AbrechngComboBox", &PayrollInput::partial},  {"TageMaxSV", &PayrollInput::ceiling_days},
    {"AnzahlKinderEdit", &PayrollInput::children},
};

// Taken as the texts stand, without parsing.
const Field<PayrollInput, std::string> kInputTexts[] = {
    {"BeitragsgruppeComboBox", &PayrollInput::old_group},
    {"mBSGRedit", &PayrollInput::employment_group},
    {"mERGBedit", &PayrollInput::supplements},
};

// Read into the before values and, after the run, written back with two decimals.
const Field<HourPays, long double> kHourPays[] = {
    {"LohnNormalstundenEdit", &HourPays::normal_hours},
    {"LohnGehaltMehrstundenEdit", &HourPays::extra_hours},
    {"LohnGehaltUeberstunden50Edit", &HourPays::overtime_50},
    {"LohnGehaltUeberstunden75Edit", &HourPays::overtime_75},
    {"LohnGehaltUeberstunden100Edit", &HourPays::overtime_100},
    {"LohnGehaltUeberstunden200Edit", &HourPays::overtime_200},
    {"LohnUrlaubstundenEdit", &HourPays::holiday_hours},
    {"LohnFehlstundenEdit", &HourPays::absence_hours},
};

// When and how a result field is written.
enum class Shown {
  kFixed,        // always, two decimals
  kGeneral,      // always, general format
  kSixth,        // general format unless the sixth is entered by hand
  kTax,          // while the wage tax is calculated, or when corrected
  kWhenChanged,  // only when the calculation changed the value
  kMv,           // four decimals when computed, 0,00 without MV
  kAmpfg,        // by the rule of the reduced unemployment insurance
  kCopiedText,   // the text of SachbezuegeEdit
};

// One result control, the PayrollFields member it shows, and the rule by which WriteField writes
// it.
struct ResultField {
  std::string_view control;
  long double PayrollFields::*member;
  Shown shown;
};

// ReadBefore parses every row as a number before the run, so each of these controls must hold one.
// WriteField then writes them in this order, and it leaves the kAmpfg rows to WriteAmpfg.
const ResultField kResults[] = {
    {"BruttoEdit", &PayrollFields::gross, Shown::kFixed},
    {"SachbezuegeAbreEdit", &PayrollFields::benefits_in_kind, Shown::kCopiedText},
    {"JahressechstelEdit", &PayrollFields::annual_sixth, Shown::kSixth},
    {"SummeSonderZlgEdit", &PayrollFields::special_so_far, Shown::kGeneral},
    {"SummeLstFreibetrSZEdit", &PayrollFields::special_allowance_so_far, Shown::kGeneral},
    {"InnerhSechstelEdit", &PayrollFields::within_sixth, Shown::kFixed},
    {"InnerhSechstelSVfreiEdit", &PayrollFields::sv_free_within_sixth, Shown::kFixed},
    {"SueberschreitungEdit", &PayrollFields::above_sixth, Shown::kFixed},
    {"BruttoGesamtEdit", &PayrollFields::gross_total, Shown::kFixed},
    {"SVFreibetragEdit", &PayrollFields::sv_free_total, Shown::kFixed},
    {"fiktiveBMGedit", &PayrollFields::fictitious_base, Shown::kFixed},
    {"BMVGbetragEdit", &PayrollFields::mv_contribution, Shown::kMv},
    {"SVBeitragsgrundlageEdit", &PayrollFields::sv_base, Shown::kFixed},
    {"SVBeitragsGrundlageSonderzahlungEdit", &PayrollFields::sv_special_base, Shown::kFixed},
    {"TempEdit1", &PayrollFields::temp1, Shown::kFixed},
    {"TempEdit2", &PayrollFields::temp2, Shown::kFixed},
    {"DGAnteilEdit", &PayrollFields::old_employer_percent, Shown::kFixed},
    {"DNAnteilEdit", &PayrollFields::old_employee_percent, Shown::kFixed},
    {"BetragDNAnteilEdit", &PayrollFields::employee_contribution, Shown::kFixed},
    {"BetragDNAnteilSonderZEdit", &PayrollFields::employee_special_contribution, Shown::kFixed},
    {"DN_KU_Edit", &PayrollFields::levy_ku, Shown::kFixed},
    {"DN_WF_Edit", &PayrollFields::levy_wf, Shown::kFixed},
    {"DN_LK_Edit", &PayrollFields::levy_lk, Shown::kFixed},
    {"DN_SW_Edit", &PayrollFields::levy_sw, Shown::kFixed},
    {"DN_LK_SZ_Edit", &PayrollFields::levy_lk_special, Shown::kFixed},
    {"DN_SW_SZ_Edit", &PayrollFields::levy_sw_special, Shown::kFixed},
    {"SV_DN_GesamtEdit", &PayrollFields::sv_employee_total, Shown::kFixed},
    {"SV_DN_SZ_GesamtEdit", &PayrollFields::sv_employee_special_total, Shown::kFixed},
    {"AMPFG_SVGrundlageEdit", &PayrollFields::ampfg_base, Shown::kAmpfg},
    {"AMPFG_RueckVerrBetragEdit", &PayrollFields::ampfg_refund, Shown::kAmpfg},
    {"AMPFG_SVGrundlage_SZEdit", &PayrollFields::ampfg_special_base, Shown::kAmpfg},
    {"AMPFG_RueckVerrBetrag_SZEdit", &PayrollFields::ampfg_special_refund, Shown::kAmpfg},
    {"SV_AbzGesEdit", &PayrollFields::sv_deductions, Shown::kFixed},
    {"FreibetrEdit", &PayrollFields::tax_free_total, Shown::kFixed},
    {"KrankenschEdit", &PayrollFields::voluntary_contributions, Shown::kFixed},
    {"GrundlageLSTEdit", &PayrollFields::wage_tax_base, Shown::kTax},
    {"LohnsteuerBetragEdit", &PayrollFields::wage_tax, Shown::kTax},
    {"LstFreibetragSZ", &PayrollFields::special_tax_allowance, Shown::kFixed},
    {"GrundlLstSZ", &PayrollFields::special_tax_base, Shown::kTax},
    {"LstSZ", &PayrollFields::special_tax, Shown::kTax},
    {"SonstSZLSTEdit", &PayrollFields::other_wage_tax, Shown::kWhenChanged},
    {"FABObetragEdit", &PayrollFields::family_bonus, Shown::kWhenChanged},
    {"LstGesamt", &PayrollFields::total_wage_tax, Shown::kFixed},
    {"NettoBetragEdit", &PayrollFields::net, Shown::kFixed},
    {"AuszahlungsbetragEdit", &PayrollFields::payout, Shown::kFixed},
};

std::string Fixed(long double value) { return platform::FormatFixed(value, 2); }

// Stops at the first text FloatFromText rejects and returns its status. Members read before it
// keep their new values, and later ones their old ones.
template <typename S>
platform::Status ReadAmounts(const FormAccess& form, std::span<const Field<S, long double>> fields,
                             S& out) {
  for (const auto& f : fields) {
    const auto value = platform::FloatFromText(form.Text(f.control));
    if (!value) return value.status();
    out.*f.member = *value;
  }
  return platform::Status::Ok();
}

template <typename S>
void ReadBoxes(const FormAccess& form, std::span<const Field<S, bool>> fields, S& out) {
  for (const auto& f : fields) out.*f.member = form.Checked(f.control);
}

// Captures the result fields, the AMPFG groups and the hour pays as they stand before the run, so
// WriteField can tell which values the calculation changed.
platform::Status ReadBefore(const FormAccess& form, PayrollFields& before) {
  for (const ResultField& f : kResults) {
    const auto value = platform::FloatFromText(form.Text(f.control));
    if (!value) return value.status();
    before.*f.member = *value;
  }
  before.ampfg_group = form.Text("AMPFG_RueckVerrGruppeEdit");
  before.ampfg_special_group = form.Text("AMPFG_RueckVerrGruppe_SZEdit");
  return ReadAmounts<HourPays>(form, kHourPays, before.pays);
}

// The program-wide values are not fields: they come from the last run.
void TakeProgramWide(const PayrollFields& from, PayrollFields& to) {
  to.year_to_date = from.year_to_date;
  to.excess_above_ceiling = from.excess_above_ceiling;
  to.excess_above_ceiling_sv = from.excess_above_ceiling_sv;
  to.sv_free_difference = from.sv_free_difference;
  to.excess_ceiling_difference = from.excess_ceiling_difference;
}

// The base shows the text of the base before part-time retirement when
// that was the higher one; a refund without a group shows "0".
void WriteAmpfg(const PayrollInput& in, const PayrollFields& f, FormAccess& form) {
  // Entered by hand leaves every AMPFG field untouched. Reset empties both groups and sets the
  // four amounts to 0. Otherwise the computed values are written.
  const calc::AmpfgMode mode = calc::AmpfgModeOf(in);
  if (mode == calc::AmpfgMode::kEnteredByHand) return;
  if (mode == calc::AmpfgMode::kReset) {
    for (const char* group : {"AMPFG_RueckVerrGruppeEdit", "AMPFG_RueckVerrGruppe_SZEdit"}) {
      form.SetText(group, "");
    }
    for (const char* amount : {"AMPFG_SVGrundlageEdit", "AMPFG_RueckVerrBetragEdit",
                               "AMPFG_SVGrundlage_SZEdit", "AMPFG_RueckVerrBetrag_SZEdit"}) {
      form.SetText(amount, "0");
    }
    return;
  }
  // pay is gross plus benefits less SV-free pay, passed through FixedField. Gross 2000, benefits
  // 100 and SV-free 50 give 2050, so a base before part-time retirement of 2500 shows its own
  // entered text instead of ampfg_base.
  const long double pay = calc::FixedField(f.gross + f.benefits_in_kind - f.sv_free_total);
  form.SetText("AMPFG_SVGrundlageEdit", in.base_before_part_time > pay
                                            ? form.Text("beitrGrundlVorAltZeilzEdit")
                                            : Fixed(f.ampfg_base));
  form.SetText("AMPFG_RueckVerrGruppeEdit", f.ampfg_group);
  // Without a group, the refund shows 0 whatever the calculation produced.
  form.SetText("AMPFG_RueckVerrBetragEdit", f.ampfg_group.empty() ? "0" : Fixed(f.ampfg_refund));
  // The special-payment counterpart: the special payment less its excess above the SV ceiling,
  // compared with the special base before part-time retirement.
  const long double special = calc::FixedField(in.special_payment - f.excess_above_ceiling_sv);
  form.SetText("AMPFG_SVGrundlage_SZEdit", in.special_before_part_time > special
                                               ? form.Text("SA_SZ_AltersteilzeitEdit")
                                               : Fixed(f.ampfg_special_base));
  form.SetText("AMPFG_RueckVerrGruppe_SZEdit", f.ampfg_special_group);
  form.SetText("AMPFG_RueckVerrBetrag_SZEdit",
               f.ampfg_special_group.empty() ? "0" : Fixed(f.ampfg_special_refund));
}

// changed compares exactly with the value read before the run, so any difference, even below a
// cent, counts.
void WriteField(const ResultField& field, const PayrollInput& in, const PayrollFields& f,
                FormAccess& form) {
  const long double value = f.*field.member;
  const bool changed = value != in.before.*field.member;
  switch (field.shown) {
    case Shown::kFixed:
      form.SetText(field.control, Fixed(value));
      break;
    case Shown::kGeneral:
      form.SetText(field.control, platform::FormatGeneral(value));
      break;
    // A hand-entered sixth keeps its text.
    case Shown::kSixth:
      if (!in.manual_sixth) form.SetText(field.control, platform::FormatGeneral(value));
      break;
    case Shown::kTax:
      // Written while the wage tax is calculated. Otherwise it is written only when the value
      // differs from before, and an entered text stays.
      if (in.calculate_wage_tax || changed) form.SetText(field.control, Fixed(value));
      break;
    case Shown::kWhenChanged:
      if (changed) form.SetText(field.control, Fixed(value));
      break;
    // Without MV the field shows 0 with two decimals. With MV and automatic calculation it shows
    // four decimals. With MV but not automatic, it stays untouched.
    case Shown::kMv:
      if (!in.mv_applies) form.SetText(field.control, Fixed(0));
      if (in.mv_applies && in.mv_auto) form.SetText(field.control, platform::FormatFixed(value, 4));
      break;
    case Shown::kCopiedText:
      // Copies the entered text of SachbezuegeEdit rather than formatting benefits_in_kind.
      form.SetText(field.control, form.Text("SachbezuegeEdit"));
      break;
    case Shown::kAmpfg:
      // Written by WriteAmpfg after the table.
      break;
  }
}

}  // namespace

// Fills PayrollInput from the window: amounts, before values, integers, boxes and texts, then the
// wage-type totals. The first unreadable number returns its message instead of an input.
platform::Result<calc::PayrollInput> ReadPayrollInput(const FormAccess& form,
                                                      const calc::WageTypeTotals& wage_types,
                                                      const calc::PayrollFields& program_wide) {
  using R = platform::Result<PayrollInput>;
  PayrollInput in;
  // All three reads run before any status is checked; the message comes from the first failing one
  // in list order.
  for (const platform::Status& s :
       {ReadAmounts<GrossPayInput>(form, kPayAmounts, in.pay),
        ReadAmounts<PayrollInput>(form, kInputAmounts, in), ReadBefore(form, in.before)}) {
    if (!s) return R::Error(s.message());
  }
  for (const auto& f : kInputInts) {
    const auto value = platform::IntFromText(form.Text(f.control));
    if (!value) return R::Error(value.message());
    in.*f.member = *value;
  }
  ReadBoxes<GrossPayInput>(form, kPayBoxes, in.pay);
  ReadBoxes<calc::DeductionBoxes>(form, kDeductionBoxes, in.boxes);
  ReadBoxes<PayrollInput>(form, kInputBoxes, in);
  for (const auto& f : kInputTexts) in.*f.member = form.Text(f.control);
  // The wage-type totals come from the caller, not from window fields.
  in.pay.wage_type_total = wage_types.total;
  in.wage_type_tax_free = wage_types.wage_tax_free;
  in.wage_type_sv_free = wage_types.sv_free;
  // Overwrites whatever ReadBefore left in these five members with the last run's program-wide
  // values.
  TakeProgramWide(program_wide, in.before);
  return in;
}

// input must be the one the result was computed from, since its before values and boxes choose
// which fields are rewritten.
void WritePayrollResult(const calc::PayrollInput& input, const calc::PayrollResult& result,
                        FormAccess& form) {
  const PayrollFields& f = result.fields;
  // When the calculation took the salary from the overtime rate, GehaltEdit gets the text of
  // StundenlohnEdit as it stands.
  if (result.salary_from_overtime_rate) form.SetText("GehaltEdit", form.Text("StundenlohnEdit"));
  for (const auto& pay : kHourPays) form.SetText(pay.control, Fixed(f.pays.*pay.member));
  for (const ResultField& field : kResults) WriteField(field, input, f, form);
  // Runs after the table, whose kAmpfg rows WriteField skips.
  WriteAmpfg(input, f, form);
}

}  // namespace payroll
