/*
 * Tests both preparation steps over a FieldTexts kept in a std::map. Only exactly empty listed
 * fields get their zero text. Clearing keeps the hand-entered sixth, and keeps the special wage
 * tax while the wage tax is not calculated.
 */
#include "payroll/calc/field_preparation.h"

#include <gtest/gtest.h>

#include <map>

namespace calc {
namespace {

// Answers an unknown field with an empty text, and SetText adds missing keys. std::less<> lets
// find take the string_view without building a string.
class MapFieldTexts : public FieldTexts {
 public:
  explicit MapFieldTexts(std::map<std::string, std::string, std::less<>> t)
      : texts_(std::move(t)) {}
  std::string Text(std::string_view field) const override {
    const auto it = texts_.find(field);
    return it == texts_.end() ? "" : it->second;
  }
  void SetText(std::string_view field, std::string text) override {
    texts_[std::string(field)] = std::move(text);
  }
  const auto& texts() const { return texts_; }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

// Each listed field gets its own zero text, such as 0,00, 0 or 01. GehaltEdit keeps its value, and
// the single blank of SonstSZEdit counts as text. FamNameEdit stays empty, so it is not among the
// listed fields.
TEST(FieldPreparationTest, EmptyFieldsGetTheirZeroTextOthersStay) {
  MapFieldTexts fields({{"ZulageEdit", ""},
                        {"AnzahlKinderEdit", ""},
                        {"ArtDesLohnzettelsEdit", ""},
                        {"GehaltEdit", "2000"},
                        {"SonstSZEdit", " "},
                        {"FamNameEdit", ""}});
  FillEmptyAmountFields(fields);
  EXPECT_EQ(fields.Text("ZulageEdit"), "0,00");
  EXPECT_EQ(fields.Text("AnzahlKinderEdit"), "0");
  EXPECT_EQ(fields.Text("ArtDesLohnzettelsEdit"), "01");
  EXPECT_EQ(fields.Text("GehaltEdit"), "2000");
  EXPECT_EQ(fields.Text("SonstSZEdit"), " ");
  EXPECT_EQ(fields.Text("FamNameEdit"), "");
}

// The same values are cleared twice. The automatic run zeroes the sixth and the special tax base
// and tax. The manual run without wage-tax calculation keeps them, while the special allowance and
// within_sixth are zeroed in both.
TEST(FieldPreparationTest, ManualSixthAndManualTaxSurviveTheClearing) {
  ClearableResultFields filled;
  filled.within_sixth = 1;
  filled.sixth = 4321;
  filled.special_tax_allowance = 620;
  filled.special_tax_base = 380;
  filled.special_tax = 22.8L;
  filled.fictitious_base = 7;

  ClearableResultFields automatic = filled;
  ClearResultFields(automatic, /*manual_sixth=*/false, /*tax_calculated=*/true);
  EXPECT_EQ(automatic.sixth, 0);
  EXPECT_EQ(automatic.special_tax_base, 0);
  EXPECT_EQ(automatic.special_tax, 0);
  EXPECT_EQ(automatic.within_sixth, 0);
  EXPECT_EQ(automatic.fictitious_base, 0);

  ClearableResultFields manual = filled;
  ClearResultFields(manual, /*manual_sixth=*/true, /*tax_calculated=*/false);
  EXPECT_EQ(manual.sixth, 4321);
  EXPECT_EQ(manual.special_tax_base, 380);
  EXPECT_EQ(manual.special_tax, 22.8L);
  EXPECT_EQ(manual.special_tax_allowance, 0);
  EXPECT_EQ(manual.within_sixth, 0);
}

}  // namespace
}  // namespace calc
