#include "reports/pay/wage_type_slot.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/text/number_conversion.h"
#include "store/records/payroll_wage_type_line.h"

namespace reports {
namespace {

// Whether the slot read directly equals the general unpacking and parse:
// the same texts and the same long double values, bit for bit.
void ExpectAsGeneral(const std::string& slot) {
  PlainWageTypeSlot plain;
  if (!ReadPlainWageTypeSlot(slot, plain)) return;
  const store::WageTypeLine line = store::UnpackWageTypeLine(slot);
  const auto quantity = platform::FloatFromText(line.quantity);
  const auto rate = platform::FloatFromText(line.rate);
  ASSERT_TRUE(quantity && rate) << slot;
  EXPECT_EQ(plain.code, line.code) << slot;
  EXPECT_EQ(plain.text, line.text) << slot;
  EXPECT_EQ(plain.quantity, *quantity) << slot;
  EXPECT_EQ(plain.rate, *rate) << slot;
}

std::string Slot(const std::string& code, const std::string& quantity, const std::string& rate,
                 const std::string& text = "Schmutzzulage") {
  return store::PackWageTypeLine({code, quantity, text, rate, true, false, true});
}

TEST(WageTypeSlotTest, PlainSlotsAreReadAsTheGeneralPathReadsThem) {
  const struct {
    std::string slot;
    bool plain;
  } cases[] = {
      {Slot("5", "10", "12,5"), true},
      {Slot("123", "0,42", "1234,567"), true},
      {Slot("7", "99999999", "0,000001"), true},
      {Slot("7", "3", "1", "  Kilometergeld "), true},
      {Slot("7", "3", "1", ""), true},
      // Left to the general path: what it rewrites or rejects.
      {Slot("7", "1.5", "0,42"), false},
      {Slot("7", "-3", "2"), false},
      {Slot("7", "3-", "2"), false},
      {Slot("7", ",5", "2"), false},
      {Slot("7", "5,", "2"), false},
      {Slot("7", "1,2,3", "2"), false},
      {Slot("7", "", "2"), false},
      {Slot("7", "3 4", "2"), false},
      {Slot("", "3", "2"), false},
      {Slot("A7", "3", "2"), false},
      {Slot("7", "3", "2", "Überstunden"), false},
      {Slot("7", "3", "2").substr(0, 43), false},
  };
  for (const auto& c : cases) {
    PlainWageTypeSlot plain;
    EXPECT_EQ(ReadPlainWageTypeSlot(c.slot, plain), c.plain) << c.slot;
    ExpectAsGeneral(c.slot);
  }
}

// Values that are no binary fraction must round as the parse rounds them.
TEST(WageTypeSlotTest, DecimalsRoundAsTheParse) {
  for (int whole : {0, 1, 7, 12, 99, 1234, 99999}) {
    for (int cents = 0; cents < 1000; ++cents) {
      std::string fraction = std::to_string(cents);
      fraction.insert(0, 3 - fraction.size(), '0');
      ExpectAsGeneral(Slot("1", std::to_string(whole) + "," + fraction,
                           std::to_string(cents % 100) + "," + fraction.substr(1)));
    }
  }
}

}  // namespace
}  // namespace reports
