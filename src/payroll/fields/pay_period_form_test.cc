/*
 * Tests the copy of a stored pay period into a map-backed form and back, and what the save derives
 * on the way. ShownPeriod builds the window a test starts from: the employee's record first, then
 * the period, then the key and three levy boxes, which PayPeriodToForm does not fill. Extras
 * supplies what the save takes from elsewhere, and RaisedEmployee lays a differing month's
 * PeriodBasis over that window, as choosing a month does. The remaining tests check the
 * master-data listing and its coverage, ShowsSame, the notice texts, the derived bases, the info
 * line, the key check and the conversion error.
 */
#include "payroll/fields/pay_period_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "payroll/fields/window_fields.h"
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
  // The employee's record fills the master-data controls; PayPeriodToForm leaves those as they
  // are, so before any PeriodBasis is applied they show today's values.
  EmployeeRecordToForm(employee, form);
  PayPeriodToForm(record, form);
  // The key is set by hand because PayPeriodToForm does not show it; the partial number "0" keeps
  // CheckPayPeriodKey complete, since an empty one counts as incomplete.
  for (const auto& [field, text] : {std::pair{"MonatComboBox", "3"},
                                    {"JahrComboBox", "2020"},
                                    {"PersNrEdit", "7"},
                                    {"AbrechngComboBox", "0"}}) {
    form.SetText(field, text);
  }
  // KU, WF and IE are ticked as the window holds them; LK, SW and NB stay unticked unless a test
  // sets them, which the derivation test does.
  for (const char* levy : {"KU", "WF", "IE"}) form.SetChecked(levy, true);
  return form;
}

// Builds the extras shared by the save tests. The group rates give the total rates the first test
// expects (18,12 + 21,23 current, 17,12 + 20,73 special), and the levy-free 30 is the share of the
// wage-type rows that the save adds to the field's DB/DZ-free pay.
PayPeriodExtras Extras() {
  PayPeriodExtras x;
  x.rates = {18.12L, 21.23L, 17.12L, 20.73L};
  x.wage_type_levy_free = 30;
  // A single packed wage-type row, so the save's copy of the packed rows can be compared slot for
  // slot.
  x.wage_type_lines[0] =
      store::PackWageTypeLine({"63", "2", "Fahrtkostenersatz - frei", "15", false, false, false});
  return x;
}

TEST(PayPeriodFormTest, LoadingAndSavingAgainStoresTheSameRecord) {
  store::EmployeeRecord employee = testing_support::SampleEmployee(7);
  // The master field shows 100; the stored period holds 130, because the save adds the rows' 30
  // from Extras to it.
  employee.db_dz_komm_st_freier_betrag = 100;
  employee.deduction_codes[store::kCodeZ10] = true;
  store::PayrollRecord stored = testing_support::SamplePayroll(7, 3, 2020);
  stored.db_dz_komm_st_freier_betrag = 130;  // 100 of the field, 30 of the rows
  stored.deduction_codes[store::kCodeZ10] = true;
  const PayPeriodExtras extras = Extras();
  // Saving the loaded period must give back the stored DB/DZ-free pay, the summed rates, the
  // packed rows and the boxes.
  MapForm first = ShownPeriod(stored, employee);
  const auto saved = ReadPayPeriodForm(first, extras);
  ASSERT_TRUE(saved.ok()) << saved.message();
  EXPECT_EQ(saved->db_dz_komm_st_freier_betrag, 130);
  EXPECT_EQ(saved->total_rate_current_pay, 18.12L + 21.23L);
  EXPECT_EQ(saved->total_rate_special_payments, 17.12L + 20.73L);
  EXPECT_EQ(saved->wage_type_lines, extras.wage_type_lines);
  EXPECT_EQ(saved->gehalt, stored.gehalt);
  EXPECT_TRUE(saved->deduction_codes[store::kCodeZ10]);
  // Loading the saved record and saving again must give an identical record; anything added twice
  // or changed by the text round trip would show up here.
  MapForm second = ShownPeriod(*saved, employee);
  const auto again = ReadPayPeriodForm(second, extras);
  ASSERT_TRUE(again.ok()) << again.message();
  EXPECT_EQ(*again, *saved);
}

// Every master-data field of which a period holds a copy is shown either
// from the period or from the employee record; none is forgotten, none
// named twice, none that the record does not have.
TEST(PayPeriodFormTest, EveryMasterFieldAPeriodHoldsIsShownFromThePeriodOrTheRecord) {
  // Checks that StoredMasterFields names only master-data controls, each once and each with a
  // notice label.
  const std::vector<std::string_view> master = EmployeeFormControls();
  std::map<std::string_view, int> listed;
  for (const StoredMasterField& field : StoredMasterFields()) {
    ++listed[field.control];
    EXPECT_NE(std::find(master.begin(), master.end(), field.control), master.end())
        << field.control << " is no master-data field";
    EXPECT_FALSE(field.label.empty()) << field.control;
  }
  for (const auto& [control, times] : listed) EXPECT_EQ(times, 1) << control;
  // Every control the payroll record maps that is also a master-data control must be listed, so
  // none is shown from today by oversight.
  for (const FormRow<store::PayrollRecord>& row : RecordRows<store::PayrollRecord>()) {
    if (std::find(master.begin(), master.end(), row.control) == master.end()) continue;
    EXPECT_EQ(listed.count(row.control), 1u) << row.control << " is stored but not listed";
  }
  // The deduction-code boxes and the three sums with free pay are listed even though no record row
  // maps them one to one.
  for (const std::string_view box : DeductionCodeBoxes()) EXPECT_EQ(listed.count(box), 1u) << box;
  for (const char* within : {"DbDzKommStFreierBetragEdit", "SVFreibetrEdit", "SachbezuegeEdit"}) {
    EXPECT_EQ(listed.count(within), 1u) << within;
  }
}

// A master-data field the calculation reads is either held by the period
// or told from the month's result when a recalculation takes today's
// value; the family bonus is asked about.
TEST(PayPeriodFormTest, EveryMasterFieldTheCalculationReadsIsHeldOrToldFromTheResult) {
  // A master field that enters the calculation is covered if its value is told from the month's
  // result, is held by the period, or is one of the two handled elsewhere; any other one would
  // reach a recalculation from today without being named.
  std::vector<std::string_view> covered = UnstoredResultFields();
  for (const StoredMasterField& field : StoredMasterFields()) covered.push_back(field.control);
  covered.push_back("ArbeiterCheckBox");    // swapped with AngestellterCheckBox
  covered.push_back("FamBonusMonatlEdit");  // asked before a stored month is recalculated
  const std::vector<std::string_view> master = EmployeeFormControls();
  for (const WindowField& field : WindowFields()) {
    // Fields with no calculation part (monostate) cannot change a result and are skipped.
    if (std::holds_alternative<std::monostate>(field.calc)) continue;
    if (std::find(master.begin(), master.end(), field.name) == master.end()) continue;
    EXPECT_NE(std::find(covered.begin(), covered.end(), field.name), covered.end())
        << field.name << " enters the calculation from today unnamed";
  }
}

// Employee 7 today, after a raise, a move and new bank details, and their
// March as it was calculated: with other amounts, groups, days, boxes and
// names in every field the period holds.
struct RaisedEmployee {
  // Today's record differs from March in salary and in every deduction code, so each shown value
  // shows whether it came from the period or the record.
  store::EmployeeRecord employee = testing_support::SampleEmployee(7);
  store::PayrollRecord march = testing_support::SamplePayroll(7, 3, 2020);
  calc::WageTypeTotals rows;

  RaisedEmployee() {
    employee.gehalt = 2800;
    employee.deduction_codes = {};
    march.gehalt = 2500;
    march.stundenlohn = 20;
    march.mehrstd_satz = 15;
    march.mehrstd_zuschlag = 25;
    march.zulage = 100;
    march.sachbezuege_abre = 50;
    // PeriodBasis takes the rows' 10 (rows.sv_free) off, so the field shows 30.
    march.sv_freibetrag = 40;  // 30 of the field, 10 of the rows
    march.beitragsgruppe = "D2";
    march.m_bsgr = "B002";
    march.m_ergb = "E01";
    march.m_verg = "2";
    march.von_datum = 5;
    march.bis_datum = 20;
    march.freibetrag = 11;
    march.freibetr_lt_mitteilg = 12;
    march.norm_arbeitszeit = 13;
    march.landarb_frei = 14;
    march.sonst_steuerfr = 15;
    march.auslands_taet = 16;
    march.freiwill_beitr = 17;
    march.zukunftssicherung = 18;
    march.ausl_pens_dg = 19;
    march.teilentgelt = 21;
    march.tage_teilentgelt = 22;
    // Likewise 80 less rows.levy_free 50, so DbDzKommStFreierBetragEdit shows 30.
    march.db_dz_komm_st_freier_betrag = 80;  // 30 of the field, 50 of the rows
    march.komm_plus = 23;
    march.soziale_stellung = 2;
    // A nonzero location, so it is taken from the period and not skipped as in the location test.
    march.gehoert_zu_standort = 4;
    march.alleinverdiener = march.geschaefts_fuehrer = true;
    march.ueber_sechzig = march.halb_pv_beitrag = true;
    march.deduction_codes.fill(true);
    // Names, address, bank, remarks and cost centre differ in March, but the test expects today's
    // values shown and saved, as kRecord fields are.
    march.fam_name = "Altname";
    march.vorname = "Alt";
    march.ort = "Altort";
    march.bank = "ALTBIC";
    march.bank_kto_nr = "AT110000000000000001";
    march.bemerkungen = "alt";
    march.kostenstelle = 9;
    rows.sv_free = 10;
    rows.levy_free = 50;
  }

  // The window after choosing March: the period's fields, then its basis.
  MapForm Shown() const {
    // Applies the basis on top of the loaded window: boxes by their checked state, every other
    // kind by its text.
    MapForm form = ShownPeriod(march, employee);
    for (const BasisValue& value : PeriodBasis(march, rows)) {
      if (value.kind == BasisValue::Kind::kBox) {
        form.SetChecked(value.control, value.checked);
      } else {
        form.SetText(value.control, value.text);
      }
    }
    return form;
  }
};

// Checks that each period-held field shows March's value in the window's spelling (amounts with
// two decimals), and that every box March ticked shows ticked.
TEST(PayPeriodFormTest, AChosenMonthShowsWhatItWasCalculatedWithAndTodaysNames) {
  const RaisedEmployee raised;
  const MapForm shown = raised.Shown();
  const std::pair<const char*, const char*> from_period[] = {
      {"GehaltEdit", "2500,00"},
      {"StundenlohnEdit", "20,00"},
      {"MehrstdSatzEdit", "15,00"},
      {"MehrstdZuschlagEdit", "25,00"},
      {"ZulageEdit", "100,00"},
      {"SachbezuegeEdit", "50,00"},
      {"SVFreibetrEdit", "30,00"},
      {"BeitragsgruppeComboBox", "D2"},
      {"mBSGRedit", "B002"},
      {"mERGBedit", "E01"},
      {"mVERGedit", "2"},
      {"VonDatumEdit", "5"},
      {"BisDatumEdit", "20"},
      {"FreibetragEdit", "11,00"},
      {"FreibetrLtMitteilgEdit", "12,00"},
      {"NormArbeitszeitEdit", "13,00"},
      {"LandarbFreiEdit", "14,00"},
      {"SonstSteuerfrEdit", "15,00"},
      {"AuslandsTaetEdit", "16,00"},
      {"freiwillBeitrEdit", "17,00"},
      {"ZukunftssicherungEdit", "18,00"},
      {"AuslPensDGEdit", "19,00"},
      {"TeilentgeltEdit", "21,00"},
      {"TageTeilentgeltEdit", "22,00"},
      {"DbDzKommStFreierBetragEdit", "30,00"},
      {"KommPlusEdit", "23,00"},
      {"SozialeStellungEdit", "2"},
      {"gehoertZuStandortEdit", "4"},
  };
  for (const auto& [control, text] : from_period) EXPECT_EQ(shown.Text(control), text) << control;
  for (const char* box : {"Alleinverdiener", "GeschaeftsFuehrerCheckBox", "ueberSechzigCheckBox",
                          "HalbPvBeitragCB"}) {
    EXPECT_TRUE(shown.Checked(box)) << box;
  }
  for (const std::string_view box : DeductionCodeBoxes()) EXPECT_TRUE(shown.Checked(box)) << box;
  // A window filled only from today's record, to compare what must not come from the period.
  MapForm today;
  EmployeeRecordToForm(raised.employee, today);
  // kRecord fields show today's text although March holds other names and bank details.
  for (const StoredMasterField& field : StoredMasterFields()) {
    if (field.from != ShownFrom::kRecord) continue;
    EXPECT_EQ(shown.Text(field.control), today.Text(field.control)) << field.control;
  }
  // Nothing else of the record is touched.
  std::vector<std::string_view> listed;
  // Controls outside StoredMasterFields must keep both text and box state, since choosing a month
  // may change only listed fields.
  for (const StoredMasterField& field : StoredMasterFields()) listed.push_back(field.control);
  for (const std::string_view control : EmployeeFormControls()) {
    if (std::find(listed.begin(), listed.end(), control) != listed.end()) continue;
    EXPECT_EQ(shown.Text(control), today.Text(control)) << control;
    EXPECT_EQ(shown.Checked(control), today.Checked(control)) << control;
  }
}

// Recalculated unchanged, the month stores its own basis again; with
// today's names.
TEST(PayPeriodFormTest, AChosenMonthSavedAgainKeepsItsBasis) {
  const RaisedEmployee raised;
  PayPeriodExtras extras = Extras();
  // The shown DB/DZ-free field is 30, so with the rows' 50 the save stores March's 80 again.
  extras.wage_type_levy_free = raised.rows.levy_free;
  const auto saved = ReadPayPeriodForm(raised.Shown(), extras);
  ASSERT_TRUE(saved.ok()) << saved.message();
  const store::PayrollRecord& m = raised.march;
  EXPECT_EQ(saved->gehalt, m.gehalt);
  EXPECT_EQ(saved->stundenlohn, m.stundenlohn);
  EXPECT_EQ(saved->zulage, m.zulage);
  EXPECT_EQ(saved->m_bsgr, m.m_bsgr);
  EXPECT_EQ(saved->m_ergb, m.m_ergb);
  EXPECT_EQ(saved->m_verg, m.m_verg);
  EXPECT_EQ(saved->beitragsgruppe, m.beitragsgruppe);
  EXPECT_EQ(saved->von_datum, m.von_datum);
  EXPECT_EQ(saved->bis_datum, m.bis_datum);
  EXPECT_EQ(saved->komm_plus, m.komm_plus);
  EXPECT_EQ(saved->soziale_stellung, m.soziale_stellung);
  EXPECT_EQ(saved->gehoert_zu_standort, m.gehoert_zu_standort);
  EXPECT_EQ(saved->db_dz_komm_st_freier_betrag, 80);
  EXPECT_TRUE(saved->alleinverdiener);
  EXPECT_TRUE(saved->halb_pv_beitrag);
  EXPECT_EQ(saved->deduction_codes, m.deduction_codes);
  // Names, bank details and cost centre are saved as today's, since the window showed them from
  // the record.
  EXPECT_EQ(saved->fam_name, raised.employee.fam_name);
  EXPECT_EQ(saved->bank_kto_nr, raised.employee.bank_kto_nr);
  EXPECT_EQ(saved->kostenstelle, raised.employee.kostenstelle);
}

// A month calculated before the employee had a location shows today's.
TEST(PayPeriodFormTest, AMonthWithoutALocationShowsTheEmployeesLocation) {
  RaisedEmployee raised;
  // A location of 0 in the period is left out of PeriodBasis (kPeriodUnlessZero), so the window
  // keeps the employee's 2.
  raised.employee.gehoert_zu_standort = 2;
  raised.march.gehoert_zu_standort = 0;
  EXPECT_EQ(raised.Shown().Text("gehoertZuStandortEdit"), "2");
  for (const BasisValue& value : PeriodBasis(raised.march, raised.rows)) {
    EXPECT_NE(value.control, "gehoertZuStandortEdit");
  }
}

// Amounts and integers are the same when the window shows the same value
// in another spelling; an empty day is 0.
TEST(PayPeriodFormTest, ShowsSameComparesWhatTheWindowShows) {
  // Each case sets one control's text and compares it with a basis value.
  struct Case {
    BasisValue value;
    const char* shown;
    bool same;
  };
  // "2500" and "2500,001" both show as 2500,00, so they match 2500,00; "x" is no number and never
  // matches; an empty day reads as 0 and "05" as 5; texts match only exactly.
  const Case cases[] = {
      {{"GehaltEdit", "Gehalt", BasisValue::Kind::kAmount, "2500,00"}, "2500", true},
      {{"GehaltEdit", "Gehalt", BasisValue::Kind::kAmount, "2500,00"}, "2500,001", true},
      {{"GehaltEdit", "Gehalt", BasisValue::Kind::kAmount, "2500,00"}, "2800,00", false},
      {{"GehaltEdit", "Gehalt", BasisValue::Kind::kAmount, "2500,00"}, "x", false},
      {{"VonDatumEdit", "von Tag", BasisValue::Kind::kInteger, "0"}, "", true},
      {{"VonDatumEdit", "von Tag", BasisValue::Kind::kInteger, "5"}, "05", true},
      {{"VonDatumEdit", "von Tag", BasisValue::Kind::kInteger, "5"}, "6", false},
      {{"mBSGRedit", "Beschäftigtengruppe", BasisValue::Kind::kText, "B002"}, "B002", true},
      {{"mBSGRedit", "Beschäftigtengruppe", BasisValue::Kind::kText, "B002"}, "B001", false},
  };
  for (const Case& c : cases) {
    MapForm form;
    form.SetText(c.value.control, c.shown);
    EXPECT_EQ(ShowsSame(c.value, form), c.same) << c.value.text << " vs " << c.shown;
  }
}

TEST(PayPeriodFormTest, TheNoticeNamesEveryDifferenceWithBothValues) {
  // A single difference gives one sentence naming both values; two or more switch to a heading and
  // one line each, joined by CRLF, with the partial-number text kept in the period.
  EXPECT_EQ(MonthBasisNotice("1/2020", {{"Gehalt", "2.500,00", "2.800,00"}}),
            "Hinweis: 1/2020 wurde mit Gehalt 2.500,00 berechnet, in den Stammdaten steht "
            "2.800,00. Eine Neuberechnung verwendet die Werte dieses Monats.");
  EXPECT_EQ(MonthBasisNotice("3/2020 (Teilabrechnung 1)", {{"Gehalt", "2.500,00", "2.800,00"},
                                                           {"Alleinverdiener", "ja", "nein"}}),
            "Hinweis: 3/2020 (Teilabrechnung 1) wurde mit anderen Werten berechnet, als in den "
            "Stammdaten stehen:\r\nGehalt: 2.500,00 (Stammdaten: 2.800,00)\r\nAlleinverdiener: ja "
            "(Stammdaten: nein)\r\nEine Neuberechnung verwendet die Werte dieses Monats.");
  // What a recalculation takes from today comes after the month's values,
  // also alone.
  const std::vector<TodaysValue> todays = {{"AnzahlKinderEdit", "Kinder", "2"},
                                           {"grPendlPausch", "Alleinerzieher", "ja"}};
  // Values a recalculation takes from today follow the month's values under their own heading, and
  // they still use the list form when there is no difference.
  EXPECT_EQ(MonthBasisNotice("1/2020", {{"Gehalt", "2.500,00", "2.800,00"}}, todays),
            "Hinweis: 1/2020 wurde mit anderen Werten berechnet, als in den Stammdaten "
            "stehen:\r\nGehalt: 2.500,00 (Stammdaten: 2.800,00)\r\nEine Neuberechnung "
            "verwendet die Werte dieses Monats.\r\nNicht in der Abrechnung gespeichert; eine "
            "Neuberechnung verwendet die heutigen Stammdaten:\r\nKinder: 2\r\nAlleinerzieher: ja");
  EXPECT_EQ(MonthBasisNotice("1/2020", {}, {todays.front()}),
            "Hinweis: 1/2020 wurde mit anderen Werten berechnet, als in den Stammdaten "
            "stehen:\r\nNicht in der Abrechnung gespeichert; eine Neuberechnung verwendet die "
            "heutigen Stammdaten:\r\nKinder: 2");
  // Nothing to tell gives an empty text, so the caller can skip the notice.
  EXPECT_EQ(MonthBasisNotice("1/2020", {}, {}), "");
  // One kept value is named alone; with three, the last is joined with " und " and the others with
  // commas.
  EXPECT_EQ(MonthKeepsItsValuesText("1/2020", {"Gehalt 2.500,00"}),
            "Hinweis: Gespeichert wurde in den Stammdaten; die Abrechnung 1/2020 bleibt mit "
            "Gehalt 2.500,00 berechnet, bis Sie sie neu berechnen.");
  EXPECT_EQ(MonthKeepsItsValuesText("1/2020", {"Gehalt 2.500,00", "Zulagen 0,00", "BIC X"}),
            "Hinweis: Gespeichert wurde in den Stammdaten; die Abrechnung 1/2020 bleibt mit "
            "Gehalt 2.500,00, Zulagen 0,00 und BIC X berechnet, bis Sie sie neu berechnen.");
  // 12345,5 becomes 12.345,50, a ticked box is "ja", and an empty text is "(leer)".
  EXPECT_EQ(NoticeValue(BasisValue::Kind::kAmount, "12345,5", false), "12.345,50");
  EXPECT_EQ(NoticeValue(BasisValue::Kind::kBox, "", true), "ja");
  EXPECT_EQ(NoticeValue(BasisValue::Kind::kText, "", false), "(leer)");
}

// A value of the window's own controls is set against what the window
// shows, never against the master data it is no part of.
TEST(PayPeriodFormTest, TheNoticeSetsTheWindowsOwnValuesAgainstTheWindow) {
  // The days value has window set, so it is set against the window ("im Fenster steht 30") and not
  // against the master data.
  const BasisDifference days{"Tage HB", "15", "30", true};
  const BasisDifference salary{"Gehalt", "2.500,00", "2.800,00"};
  const TodaysValue todays_days{"TageMaxSV", "Tage HB", "30"};
  const TodaysValue todays_children{"AnzahlKinderEdit", "Kinder", "2"};
  const struct {
    std::vector<BasisDifference> differences;
    std::vector<TodaysValue> todays;
    UnclearValues unclear;
    // Mixed differences name both sources in the heading; a today's value of the window's own
    // controls switches its heading to "Werte im Fenster"; unclear values alone get the "nicht
    // eindeutig" heading, with the window's value in brackets because window is set.
    const char* notice;
  } cases[] = {
      {{days},
       {},
       {},
       "Hinweis: 1/2020 wurde mit Tage HB 15 berechnet, im Fenster steht 30. Eine "
       "Neuberechnung verwendet die Werte dieses Monats."},
      {{salary, days},
       {},
       {},
       "Hinweis: 1/2020 wurde mit anderen Werten berechnet, als in den Stammdaten und im "
       "Fenster stehen:\r\nGehalt: 2.500,00 (Stammdaten: 2.800,00)\r\nTage HB: 15 (Fenster: "
       "30)\r\nEine Neuberechnung verwendet die Werte dieses Monats."},
      {{days},
       {todays_days},
       {},
       "Hinweis: 1/2020 wurde mit anderen Werten berechnet, als im Fenster stehen:\r\nTage HB: 15 "
       "(Fenster: 30)\r\nEine Neuberechnung verwendet die Werte dieses Monats.\r\nNicht in der "
       "Abrechnung gespeichert; eine Neuberechnung verwendet die Werte im Fenster:\r\nTage HB: "
       "30"},
      {{},
       {todays_children, todays_days},
       {},
       "Hinweis: 1/2020 wurde mit anderen Werten berechnet, als in den Stammdaten und im "
       "Fenster stehen:\r\nNicht in der Abrechnung gespeichert; eine Neuberechnung verwendet die "
       "heutigen Stammdaten und die Werte im Fenster:\r\nKinder: 2\r\nTage HB: 30"},
      {{},
       {todays_days},
       {},
       "Hinweis: 1/2020 wurde mit anderen Werten berechnet, als im Fenster stehen:\r\nNicht in "
       "der Abrechnung gespeichert; eine Neuberechnung verwendet die Werte im Fenster:\r\nTage "
       "HB: 30"},
      {{},
       {},
       {{{"AMPFG automatisch berechnen", "nein", "ja", true}}},
       "Hinweis: 1/2020 wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert und "
       "aus ihrem Ergebnis nicht eindeutig zu ermitteln sind; eine Neuberechnung verwendet "
       "Werte, die dieses Ergebnis ergeben:\r\nAMPFG automatisch berechnen: nein (Fenster: ja)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MonthBasisNotice("1/2020", c.differences, c.todays, c.unclear), c.notice);
  }
}

// A value the month's result tells only by the input that comes nearest
// to it is named with the results as stored and as redone; values whose
// values the clerk's correction makes give different results, with what
// each gives, after the sentence that says so.
TEST(PayPeriodFormTest, TheNoticeNamesWhatNearestValuesAndDifferingValuesGive) {
  // The gives texts ("1 ergibt 228,02, ...") are printed after the label as they stand, behind the
  // sentence about values that give different results.
  const BasisDifference pay_kind{"Entlohnung", "Gehalt", "Std-Lohn (Zeitlohn)"};
  const BasisDifference box{"Alleinerzieher", "nein", "ja"};
  const ResultApart tax{"Lohnsteuer", "270,18", "269,18"};
  // month and record are equal here, so only the gives text carries information.
  const BasisDifference giving{"Alleinerzieher", "ja", "ja", false, "ja 228,02, nein 269,18"};
  const BasisDifference children{"Kinder", "1", "1", false, "1 ergibt 228,02, 0 ergibt 269,18"};
  const BasisDifference bmvg{"BMVG", "nein", "nein"};
  const BasisDifference same_pay_kind{"Entlohnung", "Gehalt", "Gehalt"};
  const BasisDifference days{"Tage HB", "30", "30", true};
  const ResultApart gross{"Brutto", "5.000,00", "2.500,00"};
  const struct {
    std::vector<BasisDifference> differences;
    UnclearValues unclear;
    // Case order: nearest values only; differences with results apart but no nearest value; values
    // with gives; a within-a-cent value with nearest values that the record or window holds alike
    // (named without brackets); and values with gives merged into a nearest notice.
    const char* notice;
  } cases[] = {
      {{},
       {{}, {}, {box}, {tax}},
       "Hinweis: 1/2020 wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert und "
       "aus ihrem Ergebnis nur annähernd zu ermitteln sind; eine Neuberechnung verwendet Werte, "
       "die diesem Ergebnis am nächsten kommen:\r\nAlleinerzieher: nein (Stammdaten: "
       "ja)\r\nLohnsteuer: gespeichert 270,18, Neuberechnung 269,18"},
      // Results apart though no value is named: the redo changes them.
      {{pay_kind},
       {{}, {}, {}, {tax}},
       "Hinweis: 1/2020 wurde mit anderen Werten berechnet, als in den Stammdaten "
       "stehen:\r\nEntlohnung: Gehalt (Stammdaten: Std-Lohn (Zeitlohn))\r\nEine Neuberechnung "
       "verwendet die Werte dieses Monats.\r\nNicht in der Abrechnung gespeichert und aus ihrem "
       "Ergebnis nur annähernd zu ermitteln; eine Neuberechnung verwendet Werte, die diesem "
       "Ergebnis am nächsten kommen:\r\nLohnsteuer: gespeichert 270,18, Neuberechnung 269,18"},
      {{},
       {{children, giving}, {}, {}, {}},
       "Hinweis: 1/2020 wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert und "
       "aus ihrem Ergebnis nicht eindeutig zu ermitteln sind; eine Neuberechnung verwendet Werte, "
       "die dieses Ergebnis ergeben:\r\nMit den eingegebenen Werten ergeben die Werte, die das "
       "Ergebnis von 1/2020 zulässt, verschiedene Ergebnisse; die Neuberechnung verwendet jeweils "
       "den ersten, einen anderen stellen Sie bitte im Fenster ein (Lohnsteuer gesamt, wo nicht "
       "anders angegeben):\r\nKinder: 1 ergibt 228,02, 0 ergibt 269,18\r\nAlleinerzieher: ja "
       "228,02, nein "
       "269,18"},
      // What the record or the window holds alike is named without it.
      {{},
       {{}, {{"Alleinerzieher", "nein", "nein"}}, {bmvg, same_pay_kind, days}, {gross}},
       "Hinweis: 1/2020 wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert und "
       "aus ihrem Ergebnis nur bis auf einen Cent zu ermitteln sind; eine Neuberechnung verwendet "
       "Werte, die dieses Ergebnis bis auf einen Cent ergeben:\r\nAlleinerzieher: "
       "nein\r\nNicht in der Abrechnung gespeichert und aus ihrem Ergebnis nur annähernd zu "
       "ermitteln; eine Neuberechnung verwendet Werte, die diesem Ergebnis am nächsten "
       "kommen:\r\nBMVG: nein\r\nEntlohnung: Gehalt\r\nTage HB: 30\r\nBrutto: gespeichert "
       "5.000,00, Neuberechnung 2.500,00"},
      // A month no value comes near is named so alone, never also "nicht
      // eindeutig": the values its result leaves open are named with those
      // it takes as nearest, and what each gives after them.
      {{},
       {{children, {"Tage HB", "15", "30", true}}, {}, {bmvg}, {gross}},
       "Hinweis: 1/2020 wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert und "
       "aus ihrem Ergebnis nur annähernd zu ermitteln sind; eine Neuberechnung verwendet Werte, "
       "die diesem Ergebnis am nächsten kommen:\r\nBMVG: nein\r\nTage HB: 15 (Fenster: "
       "30)\r\nBrutto: gespeichert 5.000,00, Neuberechnung 2.500,00\r\nMit den eingegebenen "
       "Werten ergeben die Werte, die das Ergebnis von 1/2020 zulässt, verschiedene Ergebnisse; "
       "die Neuberechnung verwendet jeweils den ersten, einen anderen stellen Sie bitte im "
       "Fenster ein (Lohnsteuer gesamt, wo nicht anders angegeben):\r\nKinder: 1 ergibt 228,02, "
       "0 ergibt 269,18"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MonthBasisNotice("1/2020", c.differences, {}, c.unclear), c.notice);
  }
}

// Each case sets the contribution bases and SV-free figures as texts and the LK and KU boxes, then
// reads the derived bases from the saved record.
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
      // The amounts go in as two-decimal texts, as the window shows them, so the save must read
      // them back as numbers.
      form.SetText(field, platform::FormatFixed(value, 2));
    }
    form.SetChecked("KU", c.ku);
    form.SetChecked("LK", c.lk);
    // SW and NB are ticked in every case; their bases below do not vary across the cases.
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
    // WF follows the same sum as the ticked KU basis: S + E - U - D plus whatever moved into the
    // current basis.
    EXPECT_EQ(r->wf_basis, 2000 + 50 - 300 - 20 + (c.current - 2000)) << c.name;
    // S + Z stays 2500 whether or not X moved, since the move only shifts pay between the two
    // bases.
    EXPECT_EQ(r->sw_basis, 2500) << c.name;
    EXPECT_EQ(r->ie_basis, 2500) << c.name;
    EXPECT_EQ(r->nb_basis, 2250) << c.name;
    // The special-payment excess moved into the current basis is stored as G, 30, in every case.
    EXPECT_EQ(r->special_excess_in_current_basis, 30) << c.name;
  }
}

TEST(PayPeriodFormTest, NegativeSpecialBasisIsShownInTheCurrentOne) {
  store::PayrollRecord stored = testing_support::SamplePayroll(7, 3, 2020);
  stored.sv_beitragsgrundlage = 2000;
  // A negative special basis is not shown as such: 2000 + (-120) gives 1880,00 in the current
  // basis and the special basis shows 0,00.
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
  // Group, supplement, settlement basis and days are separated by spaces; both total rates have
  // two decimals, right-aligned after their tags; the ticked codes show as 1 among twelve 0/1
  // digits.
  EXPECT_EQ(PayPeriodInfoText(r),
            "B001 E01 VG: 1 von Tag 1 bis 31 %LFD  39,35 %SZ   7,50 AbZu 000100000001");
}

TEST(PayPeriodFormTest, KeyCheck) {
  struct Case {
    const char *month, *year, *pers_nr, *partial;
    bool ok;
    KeyCheck check;
  };
  // Month 0 and personnel number -1 are below 1, and an empty partial number is incomplete, all
  // without error; an empty year is a conversion error instead, so an empty key number is not read
  // as 0.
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
      // The key check is compared only when the conversion succeeded.
      EXPECT_EQ(*check, c.check) << c.month << c.year << c.pers_nr << c.partial;
    }
  }
}

TEST(PayPeriodFormTest, TextThatIsNoNumberStopsTheSave) {
  MapForm form = ShownPeriod(testing_support::SamplePayroll(7, 3, 2020));
  // Any amount field that is no number, even one outside the bases, stops the whole save with that
  // field's conversion error naming the text.
  form.SetText("SpesenersatzEdit", "12a");
  const auto r = ReadPayPeriodForm(form, Extras());
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.message(), "'12a' ist kein gültiger Gleitkommawert");
}

}  // namespace
}  // namespace payroll
