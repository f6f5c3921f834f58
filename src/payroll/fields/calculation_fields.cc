/*
 * Moves the gross-to-net calculation's data between the employee window and the calculation's
 * structs, through member-pointer tables (CalcFields, ResultFields) that pair each struct member
 * with its control. ReadPayrollInput fills a PayrollInput from the controls: amounts, integers,
 * boxes and texts. It also takes the current result fields as the values before, the wage type
 * totals, and the program-wide values of the last run. WritePayrollResult writes back the hourly
 * pays, then each result field by its Shown rule, then the AMPFG fields. Reading stops at the
 * first text that is no number.
 */
#include "payroll/fields/calculation_fields.h"

#include <string>
#include <string_view>

#include "calc/field_value.h"
#include "calc/insurance/reduced_unemployment.h"
#include "payroll/fields/window_fields.h"
#include "platform/text/decimal.h"
#include "platform/text/number_conversion.h"

namespace payroll {
namespace {

using calc::GrossPayInput;
using calc::HourPays;
using calc::PayrollFields;
using calc::PayrollInput;

std::string Fixed(long double value) { return platform::FormatFixed(value, 2); }

// Reads every long double member of S that CalcFields lists from its control's text. It stops at
// the first text that is no number and returns its error, with the members before it already set.
template <typename S>
platform::Status ReadAmounts(const FormAccess& form, S& out) {
  for (const auto& f : CalcFields<S, long double>()) {
    const auto value = platform::FloatFromText(form.Text(f.control));
    if (!value) return value.status();
    out.*f.member = *value;
  }
  return platform::Status::Ok();
}

template <typename S>
void ReadBoxes(const FormAccess& form, S& out) {
  for (const auto& f : CalcFields<S, bool>()) out.*f.member = form.Checked(f.control);
}

// Fills the values before in order: the result fields, the two AMPFG groups as texts, then the
// hourly pays. The first text that is no number ends it with its error.
platform::Status ReadBefore(const FormAccess& form, PayrollFields& before) {
  for (const ResultField& f : ResultFields()) {
    const auto value = platform::FloatFromText(form.Text(f.control));
    if (!value) return value.status();
    before.*f.member = *value;
  }
  before.ampfg_group = form.Text("AMPFG_RueckVerrGruppeEdit");
  before.ampfg_special_group = form.Text("AMPFG_RueckVerrGruppe_SZEdit");
  return ReadAmounts(form, before.pays);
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
  // Three cases. By hand leaves every AMPFG field untouched, reset clears the two groups and sets
  // the four amounts to "0", and otherwise the calculated values are shown.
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
  // Example: gross 2000, benefits in kind 100 and SV-free 50 give 2050. A base before part-time
  // retirement of 2400 exceeds it, so the field shows the text of beitrGrundlVorAltZeilzEdit as
  // typed.
  const long double pay = calc::FixedField(f.gross + f.benefits_in_kind - f.sv_free_total);
  form.SetText("AMPFG_SVGrundlageEdit", in.base_before_part_time > pay
                                            ? form.Text("beitrGrundlVorAltZeilzEdit")
                                            : Fixed(f.ampfg_base));
  form.SetText("AMPFG_RueckVerrGruppeEdit", f.ampfg_group);
  form.SetText("AMPFG_RueckVerrBetragEdit", f.ampfg_group.empty() ? "0" : Fixed(f.ampfg_refund));
  // The same comparison for the special payment: the special payment less the excess above the SV
  // ceiling, set against the special payment before part-time retirement.
  const long double special = calc::FixedField(in.special_payment - f.excess_above_ceiling_sv);
  form.SetText("AMPFG_SVGrundlage_SZEdit", in.special_before_part_time > special
                                               ? form.Text("SA_SZ_AltersteilzeitEdit")
                                               : Fixed(f.ampfg_special_base));
  form.SetText("AMPFG_RueckVerrGruppe_SZEdit", f.ampfg_special_group);
  form.SetText("AMPFG_RueckVerrBetrag_SZEdit",
               f.ampfg_special_group.empty() ? "0" : Fixed(f.ampfg_special_refund));
}

void WriteField(const ResultField& field, const PayrollInput& in, const PayrollFields& f,
                FormAccess& form) {
  const long double value = f.*field.member;
  // changed compares with the value read before the run; only kTax and kWhenChanged use it.
  const bool changed = value != in.before.*field.member;
  switch (field.shown) {
    case Shown::kFixed:
      form.SetText(field.control, Fixed(value));
      break;
    case Shown::kGeneral:
      form.SetText(field.control, platform::FormatGeneral(value));
      break;
    case Shown::kSixth:
      if (!in.manual_sixth) form.SetText(field.control, platform::FormatGeneral(value));
      break;
    case Shown::kTax:
      if (in.calculate_wage_tax || changed) form.SetText(field.control, Fixed(value));
      break;
    case Shown::kWhenChanged:
      if (changed) form.SetText(field.control, Fixed(value));
      break;
    // Not applicable writes 0 with two decimals, and applicable and automatic writes four
    // decimals. Applicable but not automatic leaves the typed text.
    case Shown::kMv:
      if (!in.mv_applies) form.SetText(field.control, Fixed(0));
      if (in.mv_applies && in.mv_auto) form.SetText(field.control, platform::FormatFixed(value, 4));
      break;
    case Shown::kCopiedText:
      // Copies the text of SachbezuegeEdit as it stands, not the value in f.
      form.SetText(field.control, form.Text("SachbezuegeEdit"));
      break;
    case Shown::kAmpfg:
      break;
  }
}

}  // namespace

platform::Result<calc::PayrollInput> ReadPayrollInput(const FormAccess& form,
                                                      const calc::WageTypeTotals& wage_types,
                                                      const calc::PayrollFields& program_wide) {
  using R = platform::Result<PayrollInput>;
  PayrollInput in;
  // The braced list evaluates all three reads before any status is checked, so each read runs. The
  // first failed status in list order is the one reported.
  for (const platform::Status& s :
       {ReadAmounts(form, in.pay), ReadAmounts(form, in), ReadBefore(form, in.before)}) {
    if (!s) return R::Error(s.message());
  }
  // Integer members; the first text the integer conversion rejects ends the read with its message.
  for (const auto& f : CalcFields<PayrollInput, int>()) {
    const auto value = platform::IntFromText(form.Text(f.control));
    if (!value) return R::Error(value.message());
    in.*f.member = *value;
  }
  ReadBoxes(form, in.pay);
  ReadBoxes(form, in.boxes);
  ReadBoxes(form, in);
  for (const auto& f : CalcFields<PayrollInput, std::string>()) {
    in.*f.member = form.Text(f.control);
  }
  in.pay.wage_type_total = wage_types.total;
  in.wage_type_tax_free = wage_types.wage_tax_free;
  in.wage_type_sv_free = wage_types.sv_free;
  // Done after ReadBefore, so these five values in before come from the last calculation, whatever
  // the window held.
  TakeProgramWide(program_wide, in.before);
  return in;
}

void WritePayrollResult(const calc::PayrollInput& input, const calc::PayrollResult& result,
                        FormAccess& form) {
  const PayrollFields& f = result.fields;
  // When the result says the salary came from the overtime rate, the hourly wage text is copied
  // into the salary field as typed.
  if (result.salary_from_overtime_rate) form.SetText("GehaltEdit", form.Text("StundenlohnEdit"));
  for (const auto& pay : CalcFields<HourPays, long double>())
    form.SetText(pay.control, Fixed(f.pays.*pay.member));
  for (const ResultField& field : ResultFields()) WriteField(field, input, f, form);
  // Last, because the loop skips kAmpfg fields.
  WriteAmpfg(input, f, form);
}

}  // namespace payroll
