#include "payroll/fields/pay_period_form.h"

#include <algorithm>

#include "payroll/fields/field_numbers.h"
#include "payroll/fields/window_fields.h"
#include "payroll/window/form_rows.h"
#include "platform/text/decimal.h"
#include "platform/text/number_conversion.h"
#include "store/record_files/field_format.h"
#include "store/record_files/filters.h"

namespace payroll {
namespace {

using P = store::PayrollRecord;
using Row = FormRow<P>;

constexpr char kCurrentBase[] = "SVBeitragsgrundlageEdit";
constexpr char kSpecialBase[] = "SVBeitragsGrundlageSonderzahlungEdit";
constexpr char kLevyFreePay[] = "DbDzKommStFreierBetragEdit";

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
  const long double moved = std::max(0.0L, sv_free - sv_free_within - e);
  record.sv_beitragsgrundlage = s + moved;
  record.sv_beitrags_grundlage_sonderzahlung = z - moved;
  auto levy = [&form](const char* box, long double basis) { return form.Checked(box) ? basis : 0; };
  record.ku_basis = levy("KU", s + e - u - d + moved);
  record.wf_basis = levy("WF", s + e - u - d + moved);
  record.lk_basis = levy("LK", s + e - u);
  record.sw_basis = levy("SW", s + z);
  record.ie_basis = levy("IE", s + z);
  record.nb_basis = levy("NB", s + z + e - u);
  if (lk_special > 0) record.lk_basis += z;
  record.special_excess_in_current_basis = x.excess_above_ceiling_sv;
  return platform::Status::Ok();
}

// An amount handed over by a side calculator is stored as it is.
bool TakeCalculated(const Row& row,
                    const std::map<std::string, long double, std::less<>>& calculated, P& record) {
  const auto* amount = std::get_if<long double P::*>(&row.member);
  if (amount == nullptr) return false;
  const auto it = calculated.find(row.control);
  if (it == calculated.end()) return false;
  record.*(*amount) = it->second;
  return true;
}

}  // namespace

std::string PayPeriodInfoText(const store::PayrollRecord& r) {
  auto rate = [](long double v) {
    return store::PadOrCut(platform::FormatFixed(v, 2), 6, false, ' ');
  };
  return r.m_bsgr + " " + r.m_ergb + " VG: " + r.m_verg + " von Tag " +
         std::to_string(r.von_datum) + " bis " + std::to_string(r.bis_datum) + " %LFD " +
         rate(r.total_rate_current_pay) + " %SZ " + rate(r.total_rate_special_payments) + " AbZu " +
         store::TextField(store::DeductionCodesText(r.deduction_codes), 12);
}

void PayPeriodToForm(const store::PayrollRecord& record, FormAccess& form) {
  const std::vector<std::string_view> master = EmployeeFormControls();
  for (const Row& row : RecordRows<P>()) {
    if (std::find(master.begin(), master.end(), row.control) == master.end()) {
      ShowFormRow(row, record, form);
    }
  }
  const long double special = record.sv_beitrags_grundlage_sonderzahlung;
  if (special < 0) {
    form.SetText(kCurrentBase, FormAmountText(record.sv_beitragsgrundlage + special));
    form.SetText(kSpecialBase, FormAmountText(0));
  } else {
    form.SetText(kCurrentBase, FormAmountText(record.sv_beitragsgrundlage));
    form.SetText(kSpecialBase, FormAmountText(special));
  }
}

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
  P record;
  if (auto status = ReadKey(form, record); !status) return R::Error(status.message());
  for (const Row& row : RecordRows<P>()) {
    if (TakeCalculated(row, extras.calculated, record)) continue;
    if (auto status = ReadFormRow(row, form, record); !status) return R::Error(status.message());
  }
  if (auto status = DeriveBases(form, extras, record); !status) {
    return R::Error(status.message());
  }
  long double levy_free_pay = 0;
  if (auto status = ReadFieldNumbers({{form.Text(kLevyFreePay), &levy_free_pay}}); !status) {
    return R::Error(status.message());
  }
  record.db_dz_komm_st_freier_betrag = levy_free_pay + extras.wage_type_levy_free;
  record.total_rate_current_pay = extras.rates.employee_current + extras.rates.employer_current;
  record.total_rate_special_payments =
      extras.rates.employee_special + extras.rates.employer_special;
  const auto boxes = DeductionCodeBoxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    record.deduction_codes[i] = form.Checked(boxes[i]);
  }
  record.wage_type_lines = extras.wage_type_lines;
  return record;
}

}  // namespace payroll
