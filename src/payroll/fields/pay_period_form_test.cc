#include "payroll/fields/pay_period_form.h"

#include <gtest/gtest.h>

#include "platform/text/decimal.h"
#include "store/records/payroll_wage_type_line.h"
#include "testing/map_form.h"
#include "testing/record_fixtures.h"

namespace payroll {
namespace {

using testing_support::MapForm;

// A window showing employee 7 and a stored period of theirs, March 2020,
// with the key and the levy boxes filled in as the window holds them.
MapForm ShownPeriod(const store::PayrollRecord& record,
                    const store::EmployeeRecord& employee = testing_support::SampleEmployee(7)) {
  MapForm form;
  EmployeeRecordToForm(employee, form);
  PayPeriodToForm(record, form);
  for (const auto& [field, text] : {std::pair{"MonatComboBox", "3"},
                                    {"JahrComboBox", "2020"},
                                    {"PersNrEdit", "7"},
                                    {"AbrechngComboBox", "0"}}) {
    form.SetText(field, text);
  }
  for (const char* levy : {"KU", "WF", "IE"}) form.SetChecked(levy, true);
  return form;
}

PayPeriodExtras Extras() {
  PayPeriodExtras x;
  x.rates = {18.12L, 21.23L, 17.12L, 20.73L};
  x.wage_type_levy_free = 30;
  x.wage_type_lines[0] =
      store::PackWageTypeLine({"63", "2", "Fahrtkostenersatz - frei", "15", false, false, false});
  return x;
}

TEST(PayPeriodFormTest, LoadingAndSavingAgainStoresTheSameRecord) {
  store::EmployeeRecord employee = testing_support::SampleEmployee(7);
  employee.db_dz_komm_st_freier_betrag = 100;
  employee.deduction_codes[store::kCodeZ10] = true;
  store::PayrollRecord stored = testing_support::SamplePayroll(7, 3, 2020);
  stored.db_dz_komm_st_freier_betrag = 130;  // 100 of the field, 30 of the rows
  stored.deduction_codes[store::kCodeZ10] = true;
  const PayPeriodExtras extras = Extras();
  MapForm first = ShownPeriod(stored, employee);
  const auto saved = ReadPayPeriodForm(first, extras);
  ASSERT_TRUE(saved.ok()) << saved.message();
  EXPECT_EQ(saved->db_dz_komm_st_freier_betrag, 130);
  EXPECT_EQ(saved->total_rate_current_pay, 18.12L + 21.23L);
  EXPECT_EQ(saved->total_rate_special_payments, 17.12L + 20.73L);
  EXPECT_EQ(saved->wage_type_lines, extras.wage_type_lines);
  EXPECT_EQ(saved->gehalt, stored.gehalt);
  EXPECT_TRUE(saved->deduction_codes[store::kCodeZ10]);
  MapForm second = ShownPeriod(*saved, employee);
  const auto again = ReadPayPeriodForm(second, extras);
  ASSERT_TRUE(again.ok()) << again.message();
  EXPECT_EQ(*again, *saved);
}

// A period calculated before the employee was moved to location 2, given
// a raise and new bank details shows its own amounts but the employee's
// master data, every one of them; saved again it takes those.
TEST(PayPeriodFormTest, LoadingAPeriodLeavesEveryMasterDataFieldAsTheEmployeesRecordHasIt) {
  store::EmployeeRecord employee = testing_support::SampleEmployee(7);
  employee.gehoert_zu_standort = 2;
  employee.gehalt = 3000;
  employee.bank_kto_nr = "AT220000000000000002";
  employee.kostenstelle = 4;
  employee.alleinverdiener = true;
  employee.db_dz_komm_st_freier_betrag = 100;
  employee.deduction_codes[store::kCodeA10] = true;
  store::PayrollRecord stored = testing_support::SamplePayroll(7, 3, 2020);
  stored.gehoert_zu_standort = 0;
  stored.bank_kto_nr = "AT110000000000000001";
  stored.kostenstelle = 0;
  stored.brutto = 1234;
  stored.db_dz_komm_st_freier_betrag = 7;
  stored.deduction_codes[store::kCodeZ10] = true;
  MapForm employee_only;
  EmployeeRecordToForm(employee, employee_only);
  const MapForm shown = ShownPeriod(stored, employee);
  for (const std::string_view control : EmployeeFormControls()) {
    EXPECT_EQ(shown.Text(control), employee_only.Text(control)) << control;
    EXPECT_EQ(shown.Checked(control), employee_only.Checked(control)) << control;
  }
  EXPECT_EQ(shown.Text("BruttoEdit"), "1234,00");
  const auto saved = ReadPayPeriodForm(shown, Extras());
  ASSERT_TRUE(saved.ok()) << saved.message();
  EXPECT_EQ(saved->gehoert_zu_standort, 2);
  EXPECT_EQ(saved->gehalt, 3000);
  EXPECT_EQ(saved->bank_kto_nr, "AT220000000000000002");
  EXPECT_EQ(saved->kostenstelle, 4);
  EXPECT_TRUE(saved->alleinverdiener);
  EXPECT_EQ(saved->db_dz_komm_st_freier_betrag, 130);
  EXPECT_TRUE(saved->deduction_codes[store::kCodeA10]);
  EXPECT_FALSE(saved->deduction_codes[store::kCodeZ10]);
  EXPECT_EQ(saved->brutto, 1234);
}

TEST(PayPeriodFormTest, SaveDerivesTheBasesFromTheWindowAndTheLastCalculation) {
  struct Case {
    const char* name;
    long double sv_free, lk_special;  // SZSVfreiEdit, DN_LK_SZ_Edit
    bool ku, lk;
    long double current, special, ku_basis, lk_basis;
  };
  // S 2000, Z 500, U 300, SV-free within the sixth 100, E 50, D 20, G 30.
  const Case cases[] = {
      // X = 400 - 100 - 50 = 250 moves to the current basis.
      {"above the sixth", 400, 0, true, true, 2250, 250, 1980, 1750},
      {"nothing above", 100, 0, true, true, 2000, 500, 1730, 1750},
      {"unticked levies", 100, 0, false, false, 2000, 500, 0, 0},
      {"LK on special payments", 100, 5, false, false, 2000, 500, 0, 500},
  };
  for (const Case& c : cases) {
    MapForm form = ShownPeriod(testing_support::SamplePayroll(7, 3, 2020));
    for (const auto& [field, value] : {std::pair{"SVBeitragsgrundlageEdit", 2000.0L},
                                       {"SVBeitragsGrundlageSonderzahlungEdit", 500.0L},
                                       {"SueberschreitungEdit", 300.0L},
                                       {"SZSVfreiEdit", c.sv_free},
                                       {"InnerhSechstelSVfreiEdit", 100.0L},
                                       {"DN_LK_SZ_Edit", c.lk_special}}) {
      form.SetText(field, platform::FormatFixed(value, 2));
    }
    form.SetChecked("KU", c.ku);
    form.SetChecked("LK", c.lk);
    form.SetChecked("SW", true);
    form.SetChecked("NB", true);
    PayPeriodExtras x = Extras();
    x.excess_above_ceiling = 50;
    x.excess_ceiling_difference = 20;
    x.excess_above_ceiling_sv = 30;
    const auto r = ReadPayPeriodForm(form, x);
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(r->sv_beitragsgrundlage, c.current) << c.name;
    EXPECT_EQ(r->sv_beitrags_grundlage_sonderzahlung, c.special) << c.name;
    EXPECT_EQ(r->ku_basis, c.ku_basis) << c.name;
    EXPECT_EQ(r->lk_basis, c.lk_basis) << c.name;
    EXPECT_EQ(r->wf_basis, 2000 + 50 - 300 - 20 + (c.current - 2000)) << c.name;
    EXPECT_EQ(r->sw_basis, 2500) << c.name;
    EXPECT_EQ(r->ie_basis, 2500) << c.name;
    EXPECT_EQ(r->nb_basis, 2250) << c.name;
    EXPECT_EQ(r->special_excess_in_current_basis, 30) << c.name;
  }
}

TEST(PayPeriodFormTest, NegativeSpecialBasisIsShownInTheCurrentOne) {
  store::PayrollRecord stored = testing_support::SamplePayroll(7, 3, 2020);
  stored.sv_beitragsgrundlage = 2000;
  stored.sv_beitrags_grundlage_sonderzahlung = -120;
  MapForm form;
  PayPeriodToForm(stored, form);
  EXPECT_EQ(form.Text("SVBeitragsgrundlageEdit"), "1880,00");
  EXPECT_EQ(form.Text("SVBeitragsGrundlageSonderzahlungEdit"), "0,00");
}

TEST(PayPeriodFormTest, InfoTextOfALoadedPeriod) {
  store::PayrollRecord r;
  r.m_bsgr = "B001";
  r.m_ergb = "E01";
  r.m_verg = "1";
  r.von_datum = 1;
  r.bis_datum = 31;
  r.total_rate_current_pay = 39.35L;
  r.total_rate_special_payments = 7.5L;
  r.deduction_codes[store::kCodeA10] = true;
  r.deduction_codes[store::kCodeZ10] = true;
  EXPECT_EQ(PayPeriodInfoText(r),
            "B001 E01 VG: 1 von Tag 1 bis 31 %LFD  39,35 %SZ   7,50 AbZu 000100000001");
}

TEST(PayPeriodFormTest, KeyCheck) {
  struct Case {
    const char *month, *year, *pers_nr, *partial;
    bool ok;
    KeyCheck check;
  };
  const Case cases[] = {
      {"3", "2020", "7", "0", true, KeyCheck::kComplete},
      {"0", "2020", "7", "0", true, KeyCheck::kIncomplete},
      {"3", "2020", "-1", "1", true, KeyCheck::kIncomplete},
      {"3", "2020", "7", "", true, KeyCheck::kIncomplete},
      {"3", "", "7", "0", false, KeyCheck::kComplete},
  };
  for (const Case& c : cases) {
    MapForm form;
    form.SetText("MonatComboBox", c.month);
    form.SetText("JahrComboBox", c.year);
    form.SetText("PersNrEdit", c.pers_nr);
    form.SetText("AbrechngComboBox", c.partial);
    const auto check = CheckPayPeriodKey(form);
    ASSERT_EQ(check.ok(), c.ok) << c.month << c.year << c.pers_nr << c.partial;
    if (c.ok) {
      EXPECT_EQ(*check, c.check) << c.month << c.year << c.pers_nr << c.partial;
    }
  }
}

TEST(PayPeriodFormTest, TextThatIsNoNumberStopsTheSave) {
  MapForm form = ShownPeriod(testing_support::SamplePayroll(7, 3, 2020));
  form.SetText("SpesenersatzEdit", "12a");
  const auto r = ReadPayPeriodForm(form, Extras());
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.message(), "'12a' ist kein gültiger Gleitkommawert");
}

}  // namespace
}  // namespace payroll
