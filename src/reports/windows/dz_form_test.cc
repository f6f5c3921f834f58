/*
 * Opens the DZ window the way the options window's DZ button does and checks that the rate copied
 * by a click follows the tax year. Each case builds its own fixture for its year, so windows and
 * fields start fresh.
 */
#include "reports/windows/dz_form.h"

#include <gtest/gtest.h>

#include "reports/windows/dru_opt_form.h"
#include "testing/program_fixture.h"

namespace reports {
namespace {

TEST(DZFormTest, StateClickCopiesTheRateOfTheTaxYearAndCloses) {
  struct Case {
    const calc::TaxYear* year;
    int state;  // index in the table
    const char* rate;
  };
  // The same state gives different rates in 2019 and 2020; rows 0 and 7 of 2020 are covered as
  // well.
  const Case cases[] = {{&calc::TaxYear2020(), 4, "0,39"},
                        {&calc::TaxYear2019(), 4, "0,40"},
                        {&calc::TaxYear2020(), 0, "0,42"},
                        {&calc::TaxYear2020(), 7, "0,37"}};
  for (const Case& c : cases) {
    testing_support::ProgramFixture f(*c.year);
    TDruOptForm& options = *f.context().windows().DruOptForm;
    options.Show();
    options.DZedit.SetVisible(true);
    options.DZButton.SetVisible(true);
    options.DZButton.UserClick();
    TDZForm& dz = f.Window<TDZForm>("DZForm");
    EXPECT_EQ(dz.states[4].caption(), "Salzburg");
    // Captions are the table's text as it stands, trailing space included.
    EXPECT_EQ(dz.states[7].caption(), "Vorarlberg ");
    EXPECT_EQ(dz.rates[c.state].caption(), std::string(c.rate) + " %");
    dz.rates[c.state].UserClick();  // the rate label does nothing
    EXPECT_TRUE(dz.visible());
    // The field starts at 0,42 in both years, so the case for row 0 of 2020 shows the same text
    // before and after its click.
    EXPECT_EQ(options.DZedit.Text(), "0,42");
    dz.states[c.state].UserClick();
    EXPECT_FALSE(dz.visible());
    EXPECT_EQ(options.DZedit.Text(), c.rate) << c.year->year;
  }
}

TEST(DZFormTest, SearchLineOpensAWebSearchAndStaysOpen) {
  testing_support::ProgramFixture f;
  TDZForm& dz = *f.context().windows().DZForm;
  dz.Show();
  dz.Label23.UserClick();
  ASSERT_EQ(f.launcher().calls().size(), 1u);
  EXPECT_TRUE(f.launcher().calls()[0].open);
  EXPECT_EQ(f.launcher().calls()[0].program, kDzSearchAddress);
  EXPECT_TRUE(dz.visible());
  dz.Button1.UserClick();
  EXPECT_FALSE(dz.visible());
}

}  // namespace
}  // namespace reports
