/*
 * Tests the window-free run rules against fixed cases: which group texts are refused and with what
 * exact wording, when the update notice is due, and the notice's full text.
 */
#include "payroll/fields/calculation_run_rules.h"

#include <gtest/gtest.h>

namespace payroll {
namespace {

TEST(CalculationRunRulesTest, GroupsThatStopTheRun) {
  struct Case {
    const char* group;
    const char* refusal;  // nullptr: the run goes on
  };
  // "d1 angest" shows that a difference in case does not match, and short codes such as "D1" pass.
  const Case cases[] = {
      {"D1", nullptr},
      {"A1", nullptr},
      {"D1 Angest",
       "Die Beitragsgruppe \"D1 Angest\" wird nicht mehr verwendet. Wählen Sie bitte eine "
       "Beitragsgruppe aus der Liste und berechnen Sie dann erneut; die Abrechnung wurde "
       "nicht gespeichert."},
      {"A7x Lehrling",
       "Die Beitragsgruppe \"A7x Lehrling\" wird nicht mehr verwendet. Wählen Sie bitte eine "
       "Beitragsgruppe aus der Liste und berechnen Sie dann erneut; die Abrechnung wurde "
       "nicht gespeichert."},
      {"",
       "Es ist keine Beitragsgruppe ausgewählt. Wählen Sie bitte eine Beitragsgruppe aus "
       "der Liste und berechnen Sie dann erneut; die Abrechnung wurde nicht gespeichert."},
      {"d1 angest", nullptr},
  };
  for (const Case& c : cases) {
    const auto refusal = OutdatedGroupRefusal(c.group);
    if (c.refusal == nullptr) {
      EXPECT_FALSE(refusal.has_value()) << c.group;
    } else {
      // value_or("") turns a missing refusal into a mismatch with the expected text instead of an
      // exception.
      EXPECT_EQ(refusal.value_or(""), c.refusal) << c.group;
    }
  }
}

TEST(CalculationRunRulesTest, UpdateNoticeOnlyWhenTheYearAndTodayLieBeyondTheTables) {
  struct Case {
    int selected, today, tax_year;
    bool due;
  };
  // The boundary rows: when the selected year or today's year equals the tax year, the notice is
  // not due.
  const Case cases[] = {
      {2021, 2021, 2020, true}, {2021, 2020, 2020, false}, {2020, 2021, 2020, false},
      {2020, 2020, 2019, true}, {2019, 2020, 2019, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpdateNoticeDue(c.selected, c.today, c.tax_year), c.due)
        << c.selected << " " << c.today << " " << c.tax_year;
  }
  // Pins the full notice text for one year and web address.
  EXPECT_EQ(UpdateNoticeText(2021, "www.tarvello.at"),
            "Beachten Sie bitte, dass es aufgrund geänderter Berechnungsgrundlagen ab dem "
            "Jahr2021 ohne entsprechendes Update Ihrer Software zu falschen Abrechnungen "
            "kommt. Informieren Sie sich bitte bei www.tarvello.at über verfügbare Updates!");
}

}  // namespace
}  // namespace payroll
