/*
 * Checks that FillEmptyAmountFields fills only exactly empty texts of table fields, each with its
 * own zero text.
 */
#include "payroll/fields/field_preparation.h"

#include <gtest/gtest.h>

#include <map>

namespace payroll {
namespace {

// A control missing from the map reads as "", and SetText inserts it. The std::less<> comparator
// lets find take a string_view without building a string.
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

// " " stays because only "" counts as empty. FamNameEdit stays empty because the table gives it no
// zero text. Each filled field gets its own text, for example "0,00", "0" and "01".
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

}  // namespace
}  // namespace payroll
