/*
 * Tests the byte helpers of record fields: little-endian integers, one-byte flags, length-prefixed
 * Windows-1252 short texts and six-byte real fields.
 */
#include "store/record_files/record_bytes.h"

#include <gtest/gtest.h>

namespace store {
namespace {

TEST(RecordBytesTest, IntegersAreLittleEndian) {
  RecordBytes r(8, '\0');
  PutInt32(r, 0, -2);
  PutInt16(r, 4, 0x1234);
  // -2 is stored as FE FF FF FF, and 0x1234 is stored low byte first.
  EXPECT_EQ(r.substr(0, 6), std::string("\xFE\xFF\xFF\xFF\x34\x12", 6));
  EXPECT_EQ(GetInt32(r, 0), -2);
  EXPECT_EQ(GetInt16(r, 4), 0x1234);
}

TEST(RecordBytesTest, FlagsReadAnyNonZeroAsTrue) {
  RecordBytes r("\x00\x01\x7F", 3);
  EXPECT_FALSE(GetFlag(r, 0));
  EXPECT_TRUE(GetFlag(r, 1));
  EXPECT_TRUE(GetFlag(r, 2));
  PutFlag(r, 2, true);
  EXPECT_EQ(r[2], 1);
}

TEST(RecordBytesTest, ShortTextIsWindows1252AndCutToCapacity) {
  RecordBytes r(14, 'Z');
  // The 24-character text is cut to the capacity of 13, so the length byte holds 13 and each ü
  // takes the single byte FC.
  PutShortText(r, 0, 13, "Müller-Lüdenscheidt GmbH");
  EXPECT_EQ(r[0], 13);
  EXPECT_EQ(r.substr(1, 13),
            "M\xFCller-L\xFC"
            "dens");
  EXPECT_EQ(GetShortText(r, 0, 13), "Müller-Lüdens");
  PutShortText(r, 0, 13, "Ö");
  // A shorter text zeroes the rest of the capacity, so none of the old 'Z' bytes remain behind Ö
  // (D6).
  EXPECT_EQ(r, std::string("\x01\xD6", 2) + std::string(12, '\0'));
}

TEST(RecordBytesTest, ShortTextLengthAboveCapacityReadsAsCapacity) {
  // A length byte of 0x63 (99) is above the capacity of 10 and reads as 10, so "tail" is never
  // read.
  RecordBytes r = std::string(1, '\x63') + "abcdefghij" + "tail";
  EXPECT_EQ(GetShortText(r, 0, 10), "abcdefghij");
  r[0] = 0;
  EXPECT_EQ(GetShortText(r, 0, 10), "");
}

TEST(RecordBytesTest, Real6FieldOverflowLeavesBytesUnchanged) {
  RecordBytes r(6, '\x11');
  // The out-of-range value returns false before any of the six bytes is written.
  EXPECT_FALSE(PutReal6(r, 0, 1e39L));
  EXPECT_EQ(r, std::string(6, '\x11'));
  ASSERT_TRUE(PutReal6(r, 0, 100));
  EXPECT_EQ(GetReal6(r, 0), 100.0L);
}

}  // namespace
}  // namespace store
