/*
 * Checks the chooser's item text, its sort order and the reading of numbers back from items.
 */
#include "payroll/window/employee_chooser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace payroll {
namespace {

using ::testing::ElementsAre;

// Oberer sorts before Öller because the folded keys compare "ob" with "ol"; the two Muster items
// compare "1" with "2".
TEST(EmployeeChooserTest, ItemsAreSortedWithTheEmptyItemFirst) {
  const ChooserEntry entries[] = {
      {"Muster", 12}, {"Öller", 3}, {"berger", 7}, {"Oberer", 4}, {"Muster", 2}};
  EXPECT_THAT(EmployeeChooserItems(entries),
              ElementsAre("", "berger | Nr. 7", "Muster | Nr. 12", "Muster | Nr. 2",
                          "Oberer | Nr. 4", "Öller | Nr. 3"));
}

// 49 letters plus the name's last characters and the seven-character mark: 57 characters keep the
// mark whole, while 58 lose its final blank.
TEST(EmployeeChooserTest, NameAndMarkAreCutToFiftySevenCharacters) {
  const std::string name(49, 'x');
  EXPECT_EQ(EmployeeChooserItem(name + "ä", 5), name + "ä | Nr. 5");
  EXPECT_EQ(EmployeeChooserItem(name + "äö", 5), name + "äö | Nr.5");
}

TEST(EmployeeChooserTest, NumberOfAnItem) {
  struct Case {
    const char* item;
    std::optional<std::int32_t> pers_nr;
  };
  const Case cases[] = {
      {"Muster | Nr. 12", 12},
      {"A|B | Nr. 5", 5},
      {"", std::nullopt},
      {"Muster | Nr. ", std::nullopt},
      {"Muster | Nr5", std::nullopt},
      {"A| Nr. 3 | Nr. 5", std::nullopt},  // not a number: nothing selected
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PersNrFromChooserItem(c.item), c.pers_nr) << c.item;
  }
  // The largest int32_t value makes a round trip through an item.
  EXPECT_EQ(PersNrFromChooserItem(EmployeeChooserItem("Huber", 2147483647)), 2147483647);
}

}  // namespace
}  // namespace payroll
