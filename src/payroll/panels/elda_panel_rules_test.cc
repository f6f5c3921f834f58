/*
 * Checks the notification panel's window-free rules: date normalization against a table of typed
 * texts with 2020 as the current year, the day-zero step of ADAT, the codes of list items, and the
 * comma and today texts.
 */
#include "payroll/panels/elda_panel_rules.h"

#include <gtest/gtest.h>

namespace payroll {
namespace {

TEST(EldaPanelRulesTest, DateTextsOnLeavingAField) {
  struct Case {
    const char* typed;
    const char* shown;  // nullptr: the conversion error
  };
  // With 2020, "1.5.69" lands in 2069 and "1.5.70" in 1970, the two ends of the fifty-year window;
  // a null shown expects the conversion error quoting the typed text.
  const Case cases[] = {
      {"", ""},
      {"0", ""},
      {" ", ""},
      {"1.5.2020", "01.05.2020"},
      {"01.05.2020", "01.05.2020"},
      {" 29.2.2020 ", "29.02.2020"},
      {"1.5.20", "01.05.2020"},
      {"1.5.69", "01.05.2069"},
      {"1.5.70", "01.05.1970"},
      {"3.4", "03.04.2020"},
      {"29.2.2019", nullptr},
      {"00.05.2020", nullptr},
      {"31.04.2020", nullptr},
      {"1.13.2020", nullptr},
      {"1.5.2020x", nullptr},
      {"1.5.20201", nullptr},
      {"1,5,2020", nullptr},
      {"1..2020", nullptr},
      {"heute", nullptr},
  };
  for (const Case& c : cases) {
    const auto shown = NormalizeDateText(c.typed, 2020);
    if (c.shown == nullptr) {
      ASSERT_FALSE(shown.ok()) << c.typed;
      EXPECT_EQ(shown.message(), "'" + std::string(c.typed) + "' ist kein gültiges Datum");
    } else {
      ASSERT_TRUE(shown.ok()) << c.typed << ": " << shown.message();
      EXPECT_EQ(*shown, c.shown) << c.typed;
    }
  }
}

TEST(EldaPanelRulesTest, RegistrationDateDayZeroIsTheFirst) {
  EXPECT_EQ(DayZeroToFirst("00.05.2020"), "01.05.2020");
  EXPECT_EQ(DayZeroToFirst("00.5.2020"), "01.5.2020");
  EXPECT_EQ(DayZeroToFirst("0"), "0");
  EXPECT_EQ(DayZeroToFirst(""), "");
  EXPECT_EQ(DayZeroToFirst("10.05.2020"), "10.05.2020");
}

TEST(EldaPanelRulesTest, ItemsGiveTheirCodes) {
  EXPECT_EQ(NotificationKindOfItem("M4 Abmeldung"), "M4");
  EXPECT_EQ(NotificationKindOfItem(""), std::nullopt);
  // Five characters are not enough for a kind.
  EXPECT_EQ(NotificationKindOfItem("M4 Ab"), std::nullopt);
  EXPECT_EQ(CodeOfItem("00 - sonstiger Grund mit Ende des Beschäftigungsverhältnisses"), "00");
  EXPECT_EQ(CodeOfItem(""), "  ");
}

TEST(EldaPanelRulesTest, TextsAndToday) {
  EXPECT_EQ(SemicolonToComma("Kündigung; siehe; Akt"), "Kündigung, siehe, Akt");
  // The first three values are year, month and day: 2020, 3, 5 gives "05.03.2020".
  EXPECT_EQ(TodayDotted({2020, 3, 5, 9, 0, 0, 0, 4}), "05.03.2020");
}

}  // namespace
}  // namespace payroll
