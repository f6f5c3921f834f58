#include "payroll/fields/period_only_values.h"

#include <gtest/gtest.h>

#include "testing/map_form.h"

namespace payroll {
namespace {

using testing_support::MapForm;

TEST(PeriodOnlyValuesTest, TheRecordReadsTheTextBeforeTheFirstWrite) {
  MapForm form;
  form.SetText("GehaltEdit", "2000,00");
  form.SetText("ZulageEdit", "100,00");
  PeriodOnlyValues values;
  values.Write(form, "GehaltEdit", "1000,00");
  values.Write(form, "GehaltEdit", "500,00");
  EXPECT_EQ(form.Text("GehaltEdit"), "500,00");
  const MasterDataView view(form, values);
  EXPECT_EQ(view.Text("GehaltEdit"), "2000,00");
  EXPECT_EQ(view.Text("ZulageEdit"), "100,00");

  // What the user types over the calculator's text is a master text.
  form.SetText("GehaltEdit", "2500,00");
  EXPECT_EQ(view.Text("GehaltEdit"), "2500,00");
  values.Restore(form);
  EXPECT_EQ(form.Text("GehaltEdit"), "2500,00");
}

TEST(PeriodOnlyValuesTest, RestoreAndForgetEndThePeriod) {
  MapForm form;
  form.SetText("GehaltEdit", "2000,00");
  PeriodOnlyValues values;
  values.Write(form, "GehaltEdit", "1000,00");
  values.Restore(form);
  EXPECT_EQ(form.Text("GehaltEdit"), "2000,00");
  values.Restore(form);  // nothing kept any more
  EXPECT_EQ(form.Text("GehaltEdit"), "2000,00");

  values.Write(form, "GehaltEdit", "1000,00");
  values.Forget();
  EXPECT_EQ(values.MasterText(form, "GehaltEdit"), "1000,00");
  values.Restore(form);
  EXPECT_EQ(form.Text("GehaltEdit"), "1000,00");
}

// A chosen month's basis belongs to the period: what the user types over
// it corrects the month, never the record, and is gone with the period.
TEST(PeriodOnlyValuesTest, AMonthsBasisBelongsToThePeriodEvenWhenTypedOver) {
  MapForm form;
  form.SetText("GehaltEdit", "2800,00");
  form.SetText("ZulageEdit", "100,00");
  form.SetChecked("Alleinverdiener", false);
  PeriodOnlyValues values;
  values.WriteBasis(form, "GehaltEdit", "2500,00");
  values.WriteBasisChecked(form, "Alleinverdiener", true);
  const MasterDataView view(form, values);
  EXPECT_EQ(form.Text("GehaltEdit"), "2500,00");
  EXPECT_TRUE(form.Checked("Alleinverdiener"));
  EXPECT_EQ(view.Text("GehaltEdit"), "2800,00");
  EXPECT_FALSE(view.Checked("Alleinverdiener"));
  EXPECT_EQ(view.Text("ZulageEdit"), "100,00");
  EXPECT_EQ(values.BasisText(form, "GehaltEdit"), "2500,00");

  form.SetText("GehaltEdit", "2600,00");
  form.SetChecked("Alleinverdiener", false);
  form.SetChecked("Alleinverdiener", true);
  EXPECT_EQ(view.Text("GehaltEdit"), "2800,00");
  EXPECT_FALSE(view.Checked("Alleinverdiener"));
  EXPECT_EQ(values.BasisText(form, "GehaltEdit"), "2600,00");

  // A partial salary over the corrected one keeps the correction as the
  // month's salary.
  values.Write(form, "GehaltEdit", "1300,00");
  EXPECT_EQ(values.BasisText(form, "GehaltEdit"), "2600,00");
  EXPECT_EQ(view.Text("GehaltEdit"), "2800,00");

  values.Restore(form);
  EXPECT_EQ(form.Text("GehaltEdit"), "2800,00");
  EXPECT_FALSE(form.Checked("Alleinverdiener"));
  EXPECT_EQ(view.Text("GehaltEdit"), "2800,00");
}

// Typed between two calculator writes, a salary is the record's: the
// second write does not bring back the text before the first.
TEST(PeriodOnlyValuesTest, TextTypedBetweenTwoCalculatorWritesStaysTheMasterText) {
  MapForm form;
  form.SetText("GehaltEdit", "2000,00");
  PeriodOnlyValues values;
  values.Write(form, "GehaltEdit", "1000,00");
  form.SetText("GehaltEdit", "3000,00");
  values.Write(form, "GehaltEdit", "1500,00");
  EXPECT_EQ(values.MasterText(form, "GehaltEdit"), "3000,00");
  EXPECT_EQ(values.BasisText(form, "GehaltEdit"), "3000,00");
  values.Restore(form);
  EXPECT_EQ(form.Text("GehaltEdit"), "3000,00");
}

}  // namespace
}  // namespace payroll
