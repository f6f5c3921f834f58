#include "elda/field_table.h"

#include <gtest/gtest.h>

#include <optional>

namespace elda {
namespace {

// The field's text, or nothing when the value does not fit.
std::optional<std::string> Render(FieldKind kind, int width, const FieldValue& value) {
  std::string out;
  if (!AppendField(out, kind, width, value)) return std::nullopt;
  return out;
}

TEST(FieldTableTest, AmountsCarryTheirSignOrABlankBeforeTheDigits) {
  using K = FieldKind;
  EXPECT_EQ(Render(K::kAmount, 11, std::int64_t{123450}), "+0000123450");
  EXPECT_EQ(Render(K::kAmount, 11, std::int64_t{-5}), "-0000000005");
  EXPECT_EQ(Render(K::kAmount, 11, std::int64_t{0}), " 0000000000");
  EXPECT_EQ(Render(K::kAmount, 11, std::int64_t{9999999999}), "+9999999999");
  // 100,000,000.00 and more: refused, never a sign followed by blanks.
  EXPECT_EQ(Render(K::kAmount, 11, std::int64_t{10000000000}), std::nullopt);
  EXPECT_EQ(Render(K::kAmount, 11, std::int64_t{-10000000000}), std::nullopt);
}

TEST(FieldTableTest, ZeroFilledCodesAreFilledBehindAndNeverCut) {
  using K = FieldKind;
  EXPECT_EQ(Render(K::kCodeZeroFilled, 10, std::string_view("12340101")), "1234010100");
  EXPECT_EQ(Render(K::kCodeZeroFilled, 8, std::string_view("")), "00000000");
  EXPECT_EQ(Render(K::kCodeZeroFilled, 10, std::string_view("12340101801")), std::nullopt);
}

// Each control character is one blank, so a text is cut or padded by the
// characters the user sees, and a record never breaks at a pasted line end.
TEST(FieldTableTest, ControlCharactersOfATextAreWrittenAsBlanks) {
  using K = FieldKind;
  const struct {
    FieldKind kind;
    int width;
    const char* text;
    std::optional<std::string> field;
  } cases[] = {
      {K::kText, 12, "Huber\r\nGmbH", "Huber  GmbH "},
      {K::kText, 6, "\tGärtnerei", " Gärtn"},
      {K::kCode, 4, "1\n2", "1 2 "},
      {K::kCode, 2, "1\n2", std::nullopt},
      {K::kCodeZeroFilled, 5, "12\t", "12 00"},
      {K::kDigits, 4, "7\r", "007 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Render(c.kind, c.width, std::string_view(c.text)), c.field) << c.text;
  }
}

}  // namespace
}  // namespace elda
