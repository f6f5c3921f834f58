/*
 * Runs the payroll calculation for the input and copies the amounts of its result into a fresh
 * payroll record one field at a time; record fields not assigned here keep their default values.
 */
#include "testing/calculated_period.h"

#include "calc/calculate_payroll.h"
#include "calc/insurance/rate_table.h"

namespace testing_support {

store::PayrollRecord CalculatedPeriod(const calc::TaxYear& tax_year, const calc::PayrollInput& in) {
  const calc::PayrollFields f = calc::CalculatePayroll(tax_year, in).fields;
  store::PayrollRecord p;
  p.brutto = f.gross;
  p.brutto_gesamt = f.gross_total;
  p.innerh_sechstel = f.within_sixth;
  p.sueberschreitung = f.above_sixth;
  p.sv_beitragsgrundlage = f.sv_base;
  p.sv_dn_gesamt = f.sv_employee_total;
  p.sv_dn_sz_gesamt = f.sv_employee_special_total;
  p.fiktive_bmg = f.fictitious_base;
  p.freibetr = f.tax_free_total;
  p.grundlage_lst = f.wage_tax_base;
  p.lohnsteuer_betrag = f.wage_tax;
  p.lst_sz = f.special_tax;
  p.sonst_sz_lst = f.other_wage_tax;
  p.fabo_betrag = f.family_bonus;
  p.lst_gesamt = f.total_wage_tax;
  p.netto_betrag = f.net;
  p.bmvg_betrag = f.mv_contribution;
  p.sv_freibetrag = f.sv_free_total;
  p.sachbezuege_abre = f.benefits_in_kind;
  // The rates come from the same input's group, supplements and carinthia flag for the tax year;
  // each total adds employee and employer share, so shares of 0.18 and 0.21 would store 0.39.
  const calc::EmploymentGroupRates r =
      calc::LookupEmploymentGroupRates(in.employment_group, in.supplements, in.carinthia, tax_year)
          .rates;
  p.total_rate_current_pay = r.employee_current + r.employer_current;
  p.total_rate_special_payments = r.employee_special + r.employer_special;
  return p;
}

}  // namespace testing_support
