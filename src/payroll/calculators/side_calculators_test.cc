#include "payroll/calculators/side_calculators.h"

#include <gtest/gtest.h>

#include "payroll/calculators/sonderzahlung_form.h"
#include "payroll/fields/pay_period_form.h"
#include "payroll/window/pers_form_layout.h"
#include "platform/text/number_conversion.h"
#include "testing/map_form.h"
#include "testing/program_fixture.h"

namespace payroll {
namespace {

using testing_support::MapForm;
using testing_support::ProgramFixture;

// The save stores the handed value where it read the text before: the two
// must be the same number, ties and binary noise included.
TEST(SideCalculatorsTest, AHandedValueIsWhatItsTextReads) {
  const struct {
    long double value;
    const char* text;
  } kCases[] = {
      {509.625L, "509,63"},  {-0.125L, "-0,13"},     {2066.6666666L, "2066,67"},
      {0.005L, "0,01"},      {1234.565L, "1234,57"}, {99999999.995L, "100000000,00"},
      {0.1L + 0.2L, "0,30"}, {-1e-9L, "0,00"},       {63.075L, "63,08"},
  };
  for (const auto& c : kCases) {
    const TakenAmount amount = CalculatedAmount(c.value);
    EXPECT_EQ(amount.text, c.text);
    ASSERT_TRUE(amount.value.has_value());
    EXPECT_EQ(*amount.value, *platform::FloatFromText(amount.text)) << amount.text;
  }
}

// A value travels with its text only: a text typed over the calculator's
// result or over the window's field is read as text again.
TEST(SideCalculatorsTest, AValueStaysOnlyWithItsText) {
  ProgramFixture f;
  TSonderzahlungForm& calculator = *f.context().windows().SonderzahlungForm;
  ShownAmount shown;
  shown.Show(calculator.SonderZahlungEdit, 1234.565L);
  const TakenAmount taken = shown.Take(calculator.SonderZahlungEdit);
  EXPECT_EQ(taken.text, "1234,57");
  EXPECT_EQ(taken.value, 1234.57L);
  calculator.SonderZahlungEdit.SetText("1000");
  EXPECT_EQ(shown.Take(calculator.SonderZahlungEdit).value, std::nullopt);

  MapForm window;
  TakenAmounts amounts;
  window.SetText("SonderzahlungEdit", taken.text);
  amounts.Remember(window, "SonderzahlungEdit", taken);
  window.SetText("ZulageEdit", "50");
  amounts.Remember(window, "ZulageEdit", {"50", std::nullopt});
  EXPECT_EQ(amounts.StillShown(window).size(), 1u);
  EXPECT_EQ(amounts.StillShown(window).at("SonderzahlungEdit"), 1234.57L);
  window.SetText("SonderzahlungEdit", "1234,570");
  EXPECT_TRUE(amounts.StillShown(window).empty());
}

// The window hands the save only values whose fields still show them;
// the save then takes the value and leaves the text unread. (A value
// unlike its text is only possible here, to tell the two apart.)
TEST(SideCalculatorsTest, ThePeriodIsSavedFromTheHandedValue) {
  const struct {
    std::map<std::string, long double, std::less<>> calculated;
    long double stored;
  } kCases[] = {{{}, 1234.57L}, {{{"SonderzahlungEdit", 7.0L}}, 7.0L}};
  for (const auto& c : kCases) {
    MapForm window;
    for (const ControlDef& def : PersFormLayout()) window.SetText(def.name, "1");
    window.SetText("SonderzahlungEdit", "1234,57");
    PayPeriodExtras extras;
    extras.calculated = c.calculated;
    const auto record = ReadPayPeriodForm(window, extras);
    ASSERT_TRUE(record.ok()) << record.message();
    EXPECT_EQ(record->sonderzahlung, c.stored);
  }
}

}  // namespace
}  // namespace payroll
