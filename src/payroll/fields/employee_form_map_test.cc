/*
 * Checks that EmployeeRecordToForm and ReadEmployeeForm carry an employee record through the
 * window and back unchanged. It also checks the rules the read applies to certain texts, and that
 * the first field holding no number fails the read with the platform's conversion message. Every
 * test fills a MapForm from the same loaded record before it reads.
 */
#include "payroll/fields/employee_form_map.h"

#include <gtest/gtest.h>

#include "testing/map_form.h"
#include "testing/record_fixtures.h"

namespace payroll {
namespace {

using testing_support::MapForm;

// Sample employee 7 with two deduction boxes set, a day range of 3 to 17, and fixed texts. Both
// the round trip and the rule test build on these values.
store::EmployeeRecord Loaded() {
  store::EmployeeRecord e = testing_support::SampleEmployee(7);
  e.deduction_codes[store::kCodeA09] = true;
  e.deduction_codes[store::kCodeZ10] = true;
  e.von_datum = 3;
  e.bis_datum = 17;
  e.landarb_frei = 0;
  e.geburtsdaten = "4711";
  e.m_verg = "2";
  return e;
}

TEST(EmployeeFormMapTest, RecordSurvivesTheWindow) {
  MapForm form;
  const store::EmployeeRecord record = Loaded();
  EmployeeRecordToForm(record, form);
  EXPECT_EQ(form.Text("GehaltEdit"), "2362,50");
  EXPECT_EQ(form.Text("PersNrEdit"), "7");
  EXPECT_TRUE(form.Checked("A09_CB"));
  EXPECT_TRUE(form.Checked("Z10_CB"));
  // The loaded record is passed in as well, so the read can start from it for members the form
  // does not hold.
  const auto reading = ReadEmployeeForm(form, record);
  ASSERT_TRUE(reading.ok()) << reading.message();
  // The whole record must compare equal. The two flags stay false because none of the loaded
  // values triggers a rule.
  EXPECT_EQ(reading->record, record);
  EXPECT_FALSE(reading->reference_filled);
  EXPECT_FALSE(reading->farm_allowance_reset);
}

TEST(EmployeeFormMapTest, RulesAroundTheCopy) {
  MapForm form;
  EmployeeRecordToForm(Loaded(), form);
  // A birth-data text of "0" reads back as "7", which is the text PersNrEdit shows, and it raises
  // reference_filled. A farm allowance of "12,00" reads as 0 and raises farm_allowance_reset. A
  // blank m_verg reads as "1", and "1." reads as day 1.
  form.SetText("GeburtsdatenEdit", "0");
  form.SetText("LandarbFreiEdit", "12,00");
  form.SetText("mVERGedit", "  ");
  form.SetText("VonDatumEdit", "1.");
  const auto reading = ReadEmployeeForm(form, Loaded());
  ASSERT_TRUE(reading.ok()) << reading.message();
  EXPECT_EQ(reading->record.geburtsdaten, "7");
  EXPECT_TRUE(reading->reference_filled);
  EXPECT_EQ(reading->record.landarb_frei, 0);
  EXPECT_TRUE(reading->farm_allowance_reset);
  EXPECT_EQ(reading->record.m_verg, "1");
  EXPECT_EQ(reading->record.von_datum, 1);
  EXPECT_EQ(form.Text("GeburtsdatenEdit"), "0");  // the window applies it
}

TEST(EmployeeFormMapTest, FirstFieldThatIsNoNumberFails) {
  struct Case {
    const char* control;
    const char* text;
    const char* message;
  };
  // Each case breaks one field: a decimal point where a comma is expected, an empty integer, and a
  // digit string that still fails to convert. The message names the offending text.
  const Case cases[] = {
      {"GehaltEdit", "2.500,50", "'2.500,50' ist kein gültiger Gleitkommawert"},
      {"PLZEdit", "", "'' ist kein gültiger Integerwert"},
      {"BisDatumEdit", "99999999999", "'99999999999' ist kein gültiger Integerwert"},
  };
  for (const Case& c : cases) {
    MapForm form;
    EmployeeRecordToForm(Loaded(), form);
    form.SetText(c.control, c.text);
    const auto reading = ReadEmployeeForm(form, Loaded());
    // ASSERT stops the loop at the first case that wrongly succeeds, naming its control.
    ASSERT_FALSE(reading.ok()) << c.control;
    EXPECT_EQ(reading.message(), c.message);
  }
}

}  // namespace
}  // namespace payroll
