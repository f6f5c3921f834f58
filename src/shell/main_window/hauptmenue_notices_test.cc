/*
 * Checks the pure notice functions against a table of tax years and dates, and against the exact
 * question text and edition values for 2020 and 2019.
 */
#include "shell/main_window/hauptmenue_notices.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(MonthNoticesTest, NoticesByDateAndYear) {
  struct Case {
    int tax_year, year, month, day;
    MonthNotices expected;  // ask_update, panel_yellow, check_corrections
  };
  // The cases sit on each rule's edges. A December before the tax year gives nothing, a later
  // December (2022) still asks, and months 1, 4, 5, 6, 9 and 11 mark where yellow and the
  // corrections reminder start and stop. Tax year 2019 shows that the same rules shift with the
  // year.
  const Case cases[] = {
      {2020, 2020, 12, 31, {true, false, false}},  {2020, 2021, 1, 15, {true, true, false}},
      {2020, 2020, 1, 15, {false, true, false}},   {2020, 2022, 12, 1, {true, false, false}},
      {2020, 2021, 2, 1, {false, true, true}},     {2020, 2020, 3, 10, {false, true, true}},
      {2020, 2020, 4, 30, {false, true, true}},    {2020, 2020, 5, 2, {false, true, false}},
      {2020, 2020, 6, 15, {false, false, false}},  {2020, 2020, 9, 15, {false, true, false}},
      {2020, 2020, 11, 30, {false, false, false}}, {2020, 2019, 12, 31, {false, false, false}},
      {2019, 2019, 12, 1, {true, false, false}},   {2019, 2020, 1, 1, {true, true, false}},
      {2019, 2019, 1, 31, {false, true, false}},
  };
  for (const Case& c : cases) {
    // Only year, month and day are set, since MonthNoticesFor reads no more than month and year.
    platform::DateTime today;
    today.year = c.year;
    today.month = c.month;
    today.day = c.day;
    // The streamed text names a failing case as tax year followed by day.month.year.
    EXPECT_EQ(MonthNoticesFor(today, c.tax_year), c.expected)
        << c.tax_year << ": " << c.day << "." << c.month << "." << c.year;
  }
}

TEST(MonthNoticesTest, TheQuestionNamesTheNextYear) {
  // The question names tax_year + 1, so 2020 must produce 2021.
  EXPECT_EQ(UpdateQuestionText(2020),
            "HINWEIS: Aufgrund gesetzlicher Bestimmungen haben sich die "
            "Berechnungsgrundlagen und Datenformate für das Abrechnungs-Jahr 2021 "
            "geändert. Wollen Sie sich jetzt über ein Update informieren?");
}

// Both sides of kCurrentTaxYear are checked: the title suffix, the page name and the current_year
// flag all switch together.
TEST(MainWindowEditionTest, TitleAndUpdatePageOfEachYear) {
  const MainWindowEdition current = MainWindowEditionFor(2020);
  EXPECT_EQ(current.title, "tarvello Lohnverrechnung - Version 2020 - Lst");
  EXPECT_EQ(current.update_page, "Updates_Vodrix_202007.htm");
  EXPECT_TRUE(current.current_year);
  const MainWindowEdition previous = MainWindowEditionFor(2019);
  EXPECT_EQ(previous.title, "tarvello Lohnverrechnung - Version 2019");
  EXPECT_EQ(previous.update_page, "Updates_Vodrix_2019.htm");
  EXPECT_FALSE(previous.current_year);
}

}  // namespace
}  // namespace shell
