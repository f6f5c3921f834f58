// The side calculators of the employee window in the running program,
// driven by uidrive scripts: each one's result goes into the pay period,
// the period is calculated and stored with it, and the next month starts
// from the employee's unchanged master data, in the same session and after
// the window is opened again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calculate_payroll.h"
#include "calc/tax/side_calculations.h"
#include "payroll/fields/stored_earlier_periods.h"
#include "platform/text/decimal.h"
#include "testing/uidrive_run.h"
#include "tests/pay_periods/scenario_steps.h"

namespace {

using namespace pay_period_scenarios;
using testing_support::UidriveSession;

// Builds two script lines, year 2020 and then the month, each ending in a line break so the result
// can be joined directly with further steps.
std::string ChooseMonth(int month) {
  return "choose PersForm.JahrComboBox 2020\nchoose PersForm.MonatComboBox " +
         std::to_string(month) + "\n";
}

// The employee's periods of 2020 as the next calculation reads them.
std::vector<calc::EarlierPeriod> Earlier(UidriveSession& s) {
  // Reads employee 1's stored periods of 2020 from "DEMO" in the session's files. It must be
  // called after `s.Run`, so that the months the script calculated are already stored.
  auto periods = payroll::StoredEarlierPeriods(s.data().fs(), "DEMO").OfYear(1, 2020);
  // A failed read marks the test failed but does not stop it. The empty list lets the following
  // comparisons still run and report their differences.
  EXPECT_TRUE(periods.ok()) << periods.message();
  return periods.ok() ? *periods : std::vector<calc::EarlierPeriod>{};
}

// The partial-salary calculator: the 3000,00 monthly salary over 30 days, with 15 days entered,
// gives 3000 / 30 x 15 = 1500,00. That goes into March with 15 SV days. April is expected back at
// the master salary with 0 days, both in the same window and after reopening it.
TEST(SideCalculatorScenarioTest, PartialSalary) {
  UidriveSession s;
  PrepareDemo(s, {Clerk(1, 3000)});
  const auto r =
      s.Run({"--today", kToday}, InEmployeeWindow(ChooseMonth(3) +
                                                  "click PersForm.SpeedButton30\n"
                                                  "expect TeilGehaltForm.MonatsGehaltEdit 3000,00\n"
                                                  "expect TeilGehaltForm.TageEdit 30\n"
                                                  "type TeilGehaltForm.TageEdit 15\n"
                                                  "click TeilGehaltForm.BerechnenButton\n"
                                                  "expect TeilGehaltForm.GehaltEdit 1500,00\n"
                                                  "click TeilGehaltForm.Button1\n"
                                                  "expect PersForm.GehaltEdit 1500,00\n"
                                                  "click PersForm.BerechnenButon\n"
                                                  "expect PersForm.BruttoEdit 1500,00\n"
                                                  "expect PersForm.SV_Lohn_TageEdit 15\n"
                                                  "choose PersForm.MonatComboBox 4\n"
                                                  "expect PersForm.GehaltEdit 3000,00\n"
                                                  "expect PersForm.SV_Lohn_TageEdit 0\n" +
                                                  ReopenEmployeeWindow() + ChooseMonth(4) +
                                                  "expect PersForm.GehaltEdit 3000,00\n"
                                                  "click PersForm.BerechnenButon\n"
                                                  "expect PersForm.BruttoEdit 3000,00\n"));
  // A failed `expect` or unexpected dialog in the script ends the run with a nonzero code, and
  // `r.output` shows which step it was.
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const auto stored = StoredPeriods(s);
  // Only the two calculated months are expected. Choosing April in the first window without
  // calculating it adds no period.
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(Two(stored[0].gehalt), "1500,00");
  EXPECT_EQ(stored[0].sv_lohn_tage, 15);
  // March is the first stored month, so its expected fields come from an empty list of earlier
  // periods.
  ExpectStoredAsCalculated(
      stored[0], calc::CalculatePayroll(calc::TaxYear2020(), ClerkInput(3, 1500, 0, {})).fields);
  EXPECT_EQ(Two(stored[1].gehalt), "3000,00");
  EXPECT_EQ(stored[1].sv_lohn_tage, 0);
  // April is compared with a calculation given the stored months as they are read after the run,
  // the way the window passes them to the next calculation.
  ExpectStoredAsCalculated(
      stored[1],
      calc::CalculatePayroll(calc::TaxYear2020(), ClerkInput(4, 3000, 0, Earlier(s))).fields);
  // The partial salary reached only the period; the master record keeps 3000.
  EXPECT_EQ(StoredEmployee(s, 1).gehalt, 3000);
}

// Leaving at the end of June with 5 of 25 days taken: 25 / 365 x 181 =
// 12,40 days earned, 7,40 left; 3100 / 22 x 7,40 as current pay and
// 6200 / 12 / 22 x 7,40 as special payment.
TEST(SideCalculatorScenarioTest, HolidayCompensation) {
  // Worked numbers from the form: monthly pay 3100 / 22 x 7,40 = 1042,73, and special 6200 / 12 /
  // 22 x 7,40 = 173,79, together 1216,52. The window then shows 1142,73 as allowance (100 +
  // 1042,73) and a gross of 3000 + 1142,73 = 4142,73, with the special payment outside
  // `BruttoEdit`.
  UidriveSession s;
  store::EmployeeRecord clerk = Clerk(1, 3000);
  // The allowance of 100 makes the calculator's monthly pay 3100 rather than 3000. Its
  // special-payment base, 6200, is twice that.
  clerk.zulage = 100;
  PrepareDemo(s, {clerk});
  const auto r = s.Run(
      {"--today", kToday},
      InEmployeeWindow(ChooseMonth(6) +
                       "click PersForm.Button4\n"
                       "expect UrlaubsAbfindungForm.MonatsentgeltEdit 3100,00\n"
                       "expect UrlaubsAbfindungForm.Sonderzahlung12telEdit 6200,00\n"
                       "expect UrlaubsAbfindungForm.KalenderTageEdit 181\n"
                       "expect UrlaubsAbfindungForm.TageEdit 22\n"
                       "expect UrlaubsAbfindungForm.verbrauchterUrlaubEdit 20,00\n"
                       "type UrlaubsAbfindungForm.verbrauchterUrlaubEdit 5\n"
                       "click UrlaubsAbfindungForm.Button1\n"
                       "expect UrlaubsAbfindungForm.AliquoterUrlaubEdit 12,40\n"
                       "expect UrlaubsAbfindungForm.aliqResturlaubLabel 7,40\n"
                       "expect UrlaubsAbfindungForm.ErsatzleistungLfdEdit 1042,73\n"
                       "expect UrlaubsAbfindungForm.ErsatzleistungSZEdit 173,79\n"
                       "expect UrlaubsAbfindungForm.ErsatzleistungGesEdit 1216,52\n"
                       "click UrlaubsAbfindungForm.Button3\n"
                       "expect-dialog Die Berechneten Werte wurden in das Abrechnungsformular "
                       "übernommen!*\n"
                       "answer ok\n"
                       "expect PersForm.ZulageEdit 1142,73\n"
                       "expect PersForm.SonderzahlungEdit 173,79\n"
                       "expect PersForm.Button4.enabled 0\n"
                       "click PersForm.BerechnenButon\n"
                       "expect PersForm.BruttoEdit 4142,73\n"
                       "choose PersForm.MonatComboBox 7\n"
                       "expect PersForm.ZulageEdit 100,00\n"
                       "expect PersForm.Button4.enabled 1\n" +
                       ReopenEmployeeWindow() + ChooseMonth(7) +
                       "expect PersForm.ZulageEdit 100,00\n"
                       "click PersForm.BerechnenButon\n"
                       "expect PersForm.BruttoEdit 3100,00\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const auto stored = StoredPeriods(s);
  ASSERT_EQ(stored.size(), 2u);
  const store::PayrollRecord& june = stored[0];
  EXPECT_EQ(Two(june.zulage), "1142,73");
  EXPECT_EQ(Two(june.sonderzahlung), "173,79");
  // 1042,73 x 1/3 - 1042,73 x 1/6.
  EXPECT_EQ(Two(june.j6_reduktion), "173,79");
  // June's input repeats what the window stored: special payment 173,79, allowance 1142,73 and the
  // same sixth reduction. This lets the library calculation and the stored period be compared
  // field by field.
  calc::PayrollInput june_input = ClerkInput(6, 3000, 173.79L, {});
  june_input.pay.allowances = 1142.73L;
  june_input.sixth_reduction = 173.79L;
  ExpectStoredAsCalculated(june, calc::CalculatePayroll(calc::TaxYear2020(), june_input).fields);
  const store::PayrollRecord& july = stored[1];
  // July starts again from the master data: allowance 100, no reduction, so gross 3000 + 100 =
  // 3100.
  EXPECT_EQ(Two(july.zulage), "100,00");
  EXPECT_EQ(Two(july.j6_reduktion), "0,00");
  // `Earlier(s)` is read after the run, so July's expected calculation sees June as stored.
  calc::PayrollInput july_input = ClerkInput(7, 3000, 0, Earlier(s));
  july_input.pay.allowances = 100;
  ExpectStoredAsCalculated(july, calc::CalculatePayroll(calc::TaxYear2020(), july_input).fields);
  // The holiday compensation went only into June's period; the master record keeps its allowance
  // of 100.
  EXPECT_EQ(Two(StoredEmployee(s, 1).zulage), "100,00");
}

// Three days' wages from the period's wage-tax base: the tax replaces the
// calculated one in May; June calculates its own again.
TEST(SideCalculatorScenarioTest, WageTaxOfDailyWages) {
  UidriveSession s;
  PrepareDemo(s, {Clerk(1, 3000)});
  // May is calculated in the test first, because its wage-tax base is the gross the daily-wage
  // form shows. The tax computed from that base is the text the script must then find in the form
  // and in the window.
  const calc::PayrollFields may =
      calc::CalculatePayroll(calc::TaxYear2020(), ClerkInput(5, 3000, 0, {})).fields;
  const auto daily =
      calc::CalculateDailyWageTax(calc::TaxYear2020(), may.wage_tax_base, 3, false, 0);
  ASSERT_TRUE(daily.ok());
  // Formatted once with two decimals, the same string serves the script's expectations and the
  // check of the stored tax.
  const std::string tax = Two(daily->tax);
  const auto r = s.Run(
      {"--today", kToday},
      InEmployeeWindow(ChooseMonth(5) +
                       "click PersForm.BerechnenButon\n"
                       "click PersForm.TageslohnButton\n"
                       "expect TagesLohnsteuerForm.BruttoBezugEdit " +
                       Two(may.wage_tax_base) +
                       "\n"
                       "type TagesLohnsteuerForm.TageEdit 3\n"
                       "click TagesLohnsteuerForm.BerechnenButton\n"
                       "expect TagesLohnsteuerForm.TagesLohnsteuerEdit " +
                       tax +
                       "\n"
                       "click TagesLohnsteuerForm.UebernehmenButton\n"
                       "expect-dialog Tages-Lohnsteuer wurde in Abrechnungsformular übernommen*\n"
                       "answer ok\n"
                       "expect-dialog Klicken Sie bitte im Abrechnungsformular*\n"
                       "answer ok\n"
                       "expect PersForm.LstBerechnen.checked 0\n"
                       "click PersForm.BerechnenButon\n"
                       "expect PersForm.LohnsteuerBetragEdit " +
                       tax +
                       "\n"
                       "choose PersForm.MonatComboBox 6\n"
                       "expect PersForm.LstBerechnen.checked 1\n"
                       "expect PersForm.GehaltEdit 3000,00\n"
                       "click PersForm.BerechnenButon\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const auto stored = StoredPeriods(s);
  ASSERT_EQ(stored.size(), 2u);
  const store::PayrollRecord& m = stored[0];
  // Taking over the daily tax unticks automatic wage-tax calculation, so May is stored with the
  // taken-over tax instead of a calculated one.
  EXPECT_FALSE(m.lst_berechnen);
  EXPECT_EQ(Two(m.lohnsteuer_betrag), tax);
  // The base stays the calculated one; only the tax is replaced.
  EXPECT_EQ(Two(m.grundlage_lst), Two(may.wage_tax_base));
  // The net follows from the replaced tax: gross total less SV deductions less the daily-wage tax.
  EXPECT_EQ(Two(m.netto_betrag), Two(may.gross_total - may.sv_deductions - daily->tax));
  const store::PayrollRecord& june = stored[1];
  // June has the box ticked again, so its tax is calculated and must match the library's result in
  // full.
  EXPECT_TRUE(june.lst_berechnen);
  ExpectStoredAsCalculated(
      june, calc::CalculatePayroll(calc::TaxYear2020(), ClerkInput(6, 3000, 0, Earlier(s))).fields);
  EXPECT_EQ(StoredEmployee(s, 1).gehalt, 3000);
}

// Half a year's twelfths of June's gross as special payment; July has
// none.
TEST(SideCalculatorScenarioTest, SpecialPayment) {
  // The special-payment form shows June's gross 3000 as both current and average. With 6 instead
  // of 12 months it gives 3000 x 6 / 12 = 1500,00. The dialog answered "yes" stores June before
  // the form opens.
  UidriveSession s;
  PrepareDemo(s, {Clerk(1, 3000)});
  const auto r =
      s.Run({"--today", kToday},
            InEmployeeWindow(ChooseMonth(6) +
                             "click PersForm.SpeedButton31\n"
                             "expect-dialog Zur Berechnung der Sonderzahlung muss die akutelle "
                             "Abrechnung berechnet und gespeichert werden.*\n"
                             "answer yes\n"
                             "expect SonderzahlungForm.BruttoLfdEdit 3000,00\n"
                             "expect SonderzahlungForm.BruttoDurchschnittEdit 3000,00\n"
                             "expect SonderzahlungForm.AnzahlMonateEdit 12\n"
                             "type SonderzahlungForm.AnzahlMonateEdit 6\n"
                             "click SonderzahlungForm.BerechnenButton\n"
                             "expect SonderzahlungForm.SonderZahlungEdit 1500,00\n"
                             "click SonderzahlungForm.Button2\n"
                             "expect PersForm.SonderzahlungEdit 1500,00\n"
                             "click PersForm.BerechnenButon\n"
                             "choose PersForm.MonatComboBox 7\n"
                             "expect PersForm.SonderzahlungEdit 0\n"
                             "expect PersForm.GehaltEdit 3000,00\n"
                             "click PersForm.BerechnenButon\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const auto stored = StoredPeriods(s);
  ASSERT_EQ(stored.size(), 2u);  // June, stored again with its special payment, and July
  EXPECT_EQ(Two(stored[0].sonderzahlung), "1500,00");
  // June is compared with a calculation including the 1500 special payment and, as the first
  // stored month, no earlier periods.
  ExpectStoredAsCalculated(
      stored[0], calc::CalculatePayroll(calc::TaxYear2020(), ClerkInput(6, 3000, 1500, {})).fields);
  // July takes no special payment from June; the field starts at 0 and is stored as 0,00.
  EXPECT_EQ(Two(stored[1].sonderzahlung), "0,00");
  ExpectStoredAsCalculated(
      stored[1],
      calc::CalculatePayroll(calc::TaxYear2020(), ClerkInput(7, 3000, 0, Earlier(s))).fields);
  // The special payment did not touch the master record; the salary stays 3000.
  EXPECT_EQ(StoredEmployee(s, 1).gehalt, 3000);
}

}  // namespace
