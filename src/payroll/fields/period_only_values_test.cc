#include "payroll/fields/period_only_values.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <vector>

#include "testing/map_form.h"

namespace payroll {
namespace {

using testing_support::MapForm;

// The window's own boxes starting a period as `form` shows them.
std::vector<WindowValue> AsShown(const MapForm& form, std::span<const std::string_view> boxes) {
  std::vector<WindowValue> shown;
  for (std::string_view box : boxes) shown.push_back({box, true, "", form.Checked(box)});
  return shown;
}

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

// The window's own controls: what the clerk set for the period is his, what
// a month's basis wrote is not, and neither is master data; the end of the
// period puts back what was written, and only a box the clerk set goes on
// to the next period.
TEST(PeriodOnlyValuesTest, TheWindowsOwnControlsAreTypedAndOnlyASetBoxGoesOn) {
  constexpr std::string_view kTexts[] = {"TageMaxSV"};
  constexpr std::string_view kBoxes[] = {"CheckBox32", "AMPFGautoCheckBox"};
  MapForm form;
  form.SetText("TageMaxSV", "30");
  form.SetChecked("CheckBox32", false);
  form.SetChecked("AMPFGautoCheckBox", true);
  PeriodOnlyValues values;
  values.StartWindowOnly(form, kTexts, AsShown(form, kBoxes));
  EXPECT_TRUE(values.TypedWindowOnly(form).empty());

  values.WriteBasisValues(form, {{"CheckBox32", true, "", true}, {"TageMaxSV", false, "15"}});
  EXPECT_TRUE(values.TypedWindowOnly(form).empty());
  form.SetChecked("AMPFGautoCheckBox", false);
  form.SetText("TageMaxSV", "20");
  EXPECT_THAT(values.TypedWindowOnly(form),
              ::testing::UnorderedElementsAre("TageMaxSV", "AMPFGautoCheckBox"));
  EXPECT_TRUE(values.TypedFields(form).empty());

  values.RestoreKeepingTyped(form, 2020);
  EXPECT_EQ(form.Text("TageMaxSV"), "30");
  EXPECT_FALSE(form.Checked("CheckBox32"));
  EXPECT_FALSE(form.Checked("AMPFGautoCheckBox"));
  EXPECT_TRUE(values.CarriedFields(form).empty());
  values.StartWindowOnly(form, kTexts,
                         {{"CheckBox32", true, "", true}, {"AMPFGautoCheckBox", true, "", true}});
  EXPECT_TRUE(form.Checked("CheckBox32"));
  EXPECT_FALSE(form.Checked("AMPFGautoCheckBox"));
  EXPECT_THAT(values.TypedWindowOnly(form), ::testing::ElementsAre("AMPFGautoCheckBox"));
  EXPECT_TRUE(values.TypedFields(form).empty());
}

// A box the clerk set stays as he set it for each period of the employee,
// over what the period starts with and over a month's own value, which a
// run without him would take; named as carried with the year of the month
// it was set on, once it was set on one. A run takes it for its month, and
// another employee (Restore) ends it.
TEST(PeriodOnlyValuesTest, ABoxTheClerkSetGoesOnUntilARunTakesItOrTheEmployeeChanges) {
  const std::vector<WindowValue> start{{"CheckBox32", true, "", false},
                                       {"AMPFGautoCheckBox", true, "", true}};
  MapForm form;
  PeriodOnlyValues values;
  values.StartWindowOnly(form, {}, start);
  form.SetChecked("CheckBox32", true);
  values.RestoreKeepingTyped(form, 0);
  values.StartWindowOnly(form, {}, start);
  EXPECT_TRUE(form.Checked("CheckBox32"));
  EXPECT_TRUE(form.Checked("AMPFGautoCheckBox"));
  EXPECT_FALSE(values.UntypedChecked(form, "CheckBox32"));
  EXPECT_THAT(values.TypedWindowOnly(form), ::testing::ElementsAre("CheckBox32"));
  EXPECT_TRUE(values.CarriedWindowOnly(form).empty());  // set on no month

  values.RestoreKeepingTyped(form, 2020);
  values.StartWindowOnly(form, {}, start);
  values.KeepTypedOverBasis(form, {"CheckBox32", true, "", false});  // a stored month's own
  EXPECT_TRUE(form.Checked("CheckBox32"));
  EXPECT_FALSE(values.UntypedChecked(form, "CheckBox32"));
  const std::vector<PeriodOnlyValues::Carried> carried = values.CarriedWindowOnly(form);
  ASSERT_EQ(carried.size(), 1u);
  EXPECT_EQ(carried[0].control, "CheckBox32");
  EXPECT_EQ(carried[0].year, 2020);
  EXPECT_TRUE(values.CarriedFields(form).empty());

  values.PeriodStored(form, /*record_kept=*/true);
  EXPECT_TRUE(values.TypedWindowOnly(form).empty());
  values.RestoreKeepingTyped(form, 2020);
  values.StartWindowOnly(form, {}, start);
  EXPECT_FALSE(form.Checked("CheckBox32"));

  form.SetChecked("AMPFGautoCheckBox", false);
  values.RestoreKeepingTyped(form, 2020);
  values.Restore(form);
  values.StartWindowOnly(form, {}, start);
  EXPECT_TRUE(form.Checked("AMPFGautoCheckBox"));
  EXPECT_TRUE(values.TypedWindowOnly(form).empty());
}

// What the clerk sets in a window's own control is taken as he set it,
// also where it is the value the control held before the month's was
// written, and after a run what the run took is what he changes from.
TEST(PeriodOnlyValuesTest, AWindowsOwnValueChangedByTheClerkIsHisWhateverItWasBefore) {
  constexpr std::string_view kTexts[] = {"TageMaxSV"};
  constexpr std::string_view kBoxes[] = {"AMPFGautoCheckBox"};
  MapForm form;
  form.SetText("TageMaxSV", "30");
  form.SetChecked("AMPFGautoCheckBox", true);
  PeriodOnlyValues values;
  values.StartWindowOnly(form, kTexts, AsShown(form, kBoxes));
  values.WriteBasisValues(form,
                          {{"AMPFGautoCheckBox", true, "", false}, {"TageMaxSV", false, "15"}});
  form.SetText("TageMaxSV", "30");
  form.SetChecked("AMPFGautoCheckBox", true);
  EXPECT_THAT(values.TypedWindowOnly(form),
              ::testing::UnorderedElementsAre("TageMaxSV", "AMPFGautoCheckBox"));

  values.PeriodStored(form, /*record_kept=*/false);
  EXPECT_TRUE(values.TypedWindowOnly(form).empty());
  form.SetText("TageMaxSV", "15");
  form.SetChecked("AMPFGautoCheckBox", false);
  EXPECT_THAT(values.TypedWindowOnly(form),
              ::testing::UnorderedElementsAre("TageMaxSV", "AMPFGautoCheckBox"));

  // Neither written for the month: what the run took stands as noted.
  PeriodOnlyValues fresh;
  fresh.StartWindowOnly(form, kTexts, AsShown(form, kBoxes));
  form.SetText("TageMaxSV", "20");
  fresh.PeriodStored(form, /*record_kept=*/true);
  EXPECT_TRUE(fresh.TypedWindowOnly(form).empty());
  form.SetText("TageMaxSV", "15");
  EXPECT_THAT(fresh.TypedWindowOnly(form), ::testing::ElementsAre("TageMaxSV"));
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

constexpr std::string_view kTexts[] = {"GehaltEdit", "ZulageEdit", "BankKtoNrEdit"};
constexpr std::string_view kBoxes[] = {"Alleinverdiener", "BMVGcheckBox"};

MapForm RecordShown() {
  MapForm form;
  form.SetText("GehaltEdit", "2500,00");
  form.SetText("ZulageEdit", "100,00");
  form.SetText("BankKtoNrEdit", "AT11");
  return form;
}

// Run on an older month, which leaves the record as it is: what was typed
// for it since it was shown is the month's, gone with the period, and not
// what a later save takes; what is typed after the run is.
TEST(PeriodOnlyValuesTest, TypedForAnOlderMonthBelongsToItOnceItIsStored) {
  MapForm form = RecordShown();
  PeriodOnlyValues values;
  values.NoteRecord(form, kTexts, kBoxes);
  form.SetText("GehaltEdit", "2600");
  form.SetChecked("BMVGcheckBox", true);
  values.PeriodStored(form, /*record_kept=*/true);
  const MasterDataView typed(form, values, MasterDataView::Takes::kTyped);
  EXPECT_EQ(values.MasterText(form, "GehaltEdit"), "2500,00");
  EXPECT_FALSE(values.MasterChecked(form, "BMVGcheckBox"));
  EXPECT_EQ(typed.Text("GehaltEdit"), "2500,00");
  EXPECT_FALSE(typed.Checked("BMVGcheckBox"));

  form.SetText("BankKtoNrEdit", "AT22");
  EXPECT_EQ(typed.Text("BankKtoNrEdit"), "AT22");
  EXPECT_EQ(values.StoredText(form, "BankKtoNrEdit"), "AT11");
  values.Restore(form);
  EXPECT_EQ(form.Text("GehaltEdit"), "2500,00");
  EXPECT_FALSE(form.Checked("BMVGcheckBox"));
  EXPECT_EQ(form.Text("BankKtoNrEdit"), "AT22");  // typed, not saved: still the clerk's
}

// Run on the newest month, the record took what was typed; only the
// month's own basis stays the month's.
TEST(PeriodOnlyValuesTest, TypedForTheNewestMonthIsTheRecords) {
  MapForm form = RecordShown();
  PeriodOnlyValues values;
  values.NoteRecord(form, kTexts, kBoxes);
  values.WriteBasis(form, "ZulageEdit", "50,00");
  form.SetText("GehaltEdit", "2600");
  form.SetText("ZulageEdit", "60,00");
  values.RecordStoredFromMaster(form);
  values.PeriodStored(form, /*record_kept=*/false);
  EXPECT_EQ(values.StoredText(form, "GehaltEdit"), "2600");
  EXPECT_EQ(values.StoredText(form, "ZulageEdit"), "100,00");
  EXPECT_EQ(values.TypedText(form, "ZulageEdit"), "100,00");  // the run's correction
  values.Restore(form);
  EXPECT_EQ(form.Text("GehaltEdit"), "2600");
  EXPECT_EQ(form.Text("ZulageEdit"), "100,00");
}

// Saving the employee takes what the clerk typed, whatever the month
// shows: the record has it from then on, and the month keeps its basis.
TEST(PeriodOnlyValuesTest, SavingTakesWhatWasTypedOverTheMonthsBasis) {
  MapForm form = RecordShown();
  PeriodOnlyValues values;
  values.NoteRecord(form, kTexts, kBoxes);
  values.WriteBasis(form, "GehaltEdit", "2400,00");
  values.WriteBasis(form, "ZulageEdit", "0,00");
  values.WriteBasisChecked(form, "Alleinverdiener", true);
  const MasterDataView typed(form, values, MasterDataView::Takes::kTyped);
  EXPECT_EQ(typed.Text("GehaltEdit"), "2500,00");
  EXPECT_FALSE(typed.Checked("Alleinverdiener"));

  form.SetText("GehaltEdit", "3000,00");
  form.SetChecked("BMVGcheckBox", true);
  EXPECT_EQ(typed.Text("GehaltEdit"), "3000,00");
  EXPECT_EQ(typed.Text("ZulageEdit"), "100,00");
  EXPECT_TRUE(typed.Checked("BMVGcheckBox"));
  EXPECT_EQ(values.MasterText(form, "GehaltEdit"), "2500,00");  // a run corrects the month
  EXPECT_THAT(values.RecordStoredAsTyped(form),
              ::testing::UnorderedElementsAre("GehaltEdit", "BMVGcheckBox"));
  EXPECT_EQ(values.StoredText(form, "GehaltEdit"), "3000,00");
  EXPECT_TRUE(values.StoredChecked(form, "BMVGcheckBox"));
  EXPECT_EQ(values.MasterText(form, "GehaltEdit"), "3000,00");
  EXPECT_TRUE(values.RecordStoredAsTyped(form).empty());
  values.Restore(form);
  EXPECT_EQ(form.Text("GehaltEdit"), "3000,00");
  EXPECT_EQ(form.Text("ZulageEdit"), "100,00");
  EXPECT_FALSE(form.Checked("Alleinverdiener"));
  EXPECT_TRUE(form.Checked("BMVGcheckBox"));
}

// A value typed and neither saved nor taken by a run goes with the window
// to the next month, still typed against the record: the next month shows
// it, the record keeps its own, and saving takes it.
TEST(PeriodOnlyValuesTest, AnUntakenValueStaysTypedIntoTheNextMonth) {
  MapForm form = RecordShown();
  PeriodOnlyValues values;
  values.NoteRecord(form, kTexts, kBoxes);
  values.WriteBasis(form, "GehaltEdit", "2400,00");  // the month's own
  form.SetText("GehaltEdit", "2600,00");             // typed over it
  form.SetText("ZulageEdit", "150,00");              // typed over the record's
  form.SetChecked("BMVGcheckBox", true);
  EXPECT_THAT(values.TypedFields(form),
              ::testing::ElementsAre("GehaltEdit", "ZulageEdit", "BMVGcheckBox"));

  values.RestoreKeepingTyped(form, 2020);
  EXPECT_EQ(form.Text("GehaltEdit"), "2600,00");
  EXPECT_EQ(form.Text("ZulageEdit"), "150,00");
  EXPECT_TRUE(form.Checked("BMVGcheckBox"));
  values.NoteRecord(form, kTexts, kBoxes);
  EXPECT_EQ(values.StoredText(form, "GehaltEdit"), "2500,00");
  EXPECT_EQ(values.StoredText(form, "ZulageEdit"), "100,00");
  EXPECT_FALSE(values.StoredChecked(form, "BMVGcheckBox"));
  EXPECT_EQ(values.UntypedText(form, "ZulageEdit"), "100,00");

  // The next month has its own salary: the typed one corrects it, the
  // record keeps its own for a run.
  values.KeepTypedOverBasis(form, {"GehaltEdit", false, "2450,00"});
  EXPECT_EQ(form.Text("GehaltEdit"), "2600,00");
  EXPECT_EQ(values.MasterText(form, "GehaltEdit"), "2500,00");
  EXPECT_EQ(values.UntypedText(form, "GehaltEdit"), "2450,00");
  EXPECT_EQ(values.TypedText(form, "GehaltEdit"), "2600,00");
  EXPECT_THAT(values.RecordStoredAsTyped(form),
              ::testing::ElementsAre("GehaltEdit", "ZulageEdit", "BMVGcheckBox"));
  EXPECT_TRUE(values.CarriedFields(form).empty());

  // A plain Restore (another employee) drops nothing it need not keep.
  form.SetText("ZulageEdit", "175,00");
  values.Restore(form);
  EXPECT_EQ(form.Text("ZulageEdit"), "175,00");
  EXPECT_EQ(form.Text("GehaltEdit"), "2600,00");
}

std::vector<std::string> Carried(const PeriodOnlyValues& values, const MapForm& form) {
  std::vector<std::string> carried;
  for (const PeriodOnlyValues::Carried& c : values.CarriedFields(form)) {
    carried.push_back(c.control + " " + std::to_string(c.year));
  }
  return carried;
}

// What was typed while one period was shown and went with the window is
// told from what is typed for the period shown: it keeps the year it was
// typed in while it goes on unchanged, and typed over it is this period's.
TEST(PeriodOnlyValuesTest, ACarriedValueKeepsTheYearItWasTypedIn) {
  MapForm form = RecordShown();
  PeriodOnlyValues values;
  values.NoteRecord(form, kTexts, kBoxes);
  form.SetText("GehaltEdit", "2600,00");
  form.SetChecked("BMVGcheckBox", true);
  EXPECT_TRUE(values.CarriedFields(form).empty());

  values.RestoreKeepingTyped(form, 2020);
  values.NoteRecord(form, kTexts, kBoxes);
  EXPECT_THAT(Carried(values, form),
              ::testing::ElementsAre("BMVGcheckBox 2020", "GehaltEdit 2020"));
  form.SetText("ZulageEdit", "150,00");  // typed for this period
  values.RestoreKeepingTyped(form, 2021);
  values.NoteRecord(form, kTexts, kBoxes);
  EXPECT_THAT(Carried(values, form),
              ::testing::ElementsAre("BMVGcheckBox 2020", "GehaltEdit 2020", "ZulageEdit 2021"));
  form.SetText("GehaltEdit", "2700,00");
  form.SetChecked("BMVGcheckBox", false);  // back to the record's
  EXPECT_THAT(Carried(values, form), ::testing::ElementsAre("ZulageEdit 2021"));
}

// Several boxes written as one month's value are each remembered before
// any is set: a handler that unticks the other leaves the record's state.
TEST(PeriodOnlyValuesTest, BoxesWrittenTogetherKeepTheRecordsStateOfEach) {
  MapForm form = RecordShown();
  form.SetChecked("AngestellterCheckBox", false);
  form.SetChecked("ArbeiterCheckBox", true);
  PeriodOnlyValues values;
  values.NoteRecord(form, kTexts, kBoxes);
  values.WriteBasisValues(form, {{"AngestellterCheckBox", true, "", true},
                                 {"ArbeiterCheckBox", true, "", false},
                                 {"AnzahlKinderEdit", false, "1"}});
  EXPECT_TRUE(form.Checked("AngestellterCheckBox"));
  EXPECT_FALSE(form.Checked("ArbeiterCheckBox"));
  EXPECT_EQ(form.Text("AnzahlKinderEdit"), "1");
  EXPECT_FALSE(values.MasterChecked(form, "AngestellterCheckBox"));
  EXPECT_TRUE(values.MasterChecked(form, "ArbeiterCheckBox"));
  EXPECT_TRUE(values.TypedFields(form).empty());
  values.Restore(form);
  EXPECT_FALSE(form.Checked("AngestellterCheckBox"));
  EXPECT_TRUE(form.Checked("ArbeiterCheckBox"));
}

}  // namespace
}  // namespace payroll
