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

}  // namespace
}  // namespace payroll
