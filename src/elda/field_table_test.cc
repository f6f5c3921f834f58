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

}  // namespace
}  // namespace elda
