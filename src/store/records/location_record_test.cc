/*
 * Checks the location codec against a byte layout of the whole record: which runs are decoded
 * fields, which hidden bytes a save keeps and which areas it zeroes. A golden record then pins a
 * new location byte for byte, and further tests cover the 50-character cut and decoding into a
 * reused record.
 */
#include "store/records/location_record.h"

#include <gtest/gtest.h>

#include <string_view>

#include "store/record_files/record_sizes.h"
#include "testing/record_fixtures.h"

namespace store {
namespace {

using namespace std::string_literals;
using testing_support::LayoutInt32;
using testing_support::LayoutText;
using Slot = testing_support::LayoutSlot;

// The locations record: the ten fields the editor shows, the
// employee-layout fields it hides (kept), the areas every save clears.
const testing_support::LayoutRun kLayout[] = {
    {0, Slot::kInt32},
    {4, Slot::kKept, 62},
    {66, Slot::kText, 3},
    {219, Slot::kKept, 1},
    {220, Slot::kInt32},
    {224, Slot::kText},
    {275, Slot::kKept, 51},
    {326, Slot::kText, 2},
    {428, Slot::kKept, 222},
    {650, Slot::kText},
    {701, Slot::kKept, 2},
    {703, Slot::kAlwaysZero, 1},
    {704, Slot::kKept, 230},
    {934, Slot::kAlwaysZero, 255},
    {1189, Slot::kKept, 3},
    {1192, Slot::kInt32},
    {1196, Slot::kAlwaysZero, 96},
    {1292, Slot::kKept, 54},
    {1346, Slot::kAlwaysZero, 186},
    {1532, Slot::kKept, 9},
    {1541, Slot::kAlwaysZero, 11},
    {1552, Slot::kKept, 51},
    {1603, Slot::kAlwaysZero, 816},
    {2419, Slot::kKept, 1},
};

// Overwrites value.size() bytes from `at`, so the record keeps its length as long as the value
// fits inside it.
void Put(std::string& bytes, std::size_t at, std::string_view value) {
  bytes.replace(at, value.size(), value);
}

// The hidden fields of a new location: country "A" and the flag at 701,
// "D1", the flags KU, WF and IE, the leave entitlement 25 as Real6.
void PutHiddenDefaults(std::string& bytes) {
  Put(bytes, 496,
      "\x01"
      "A");
  Put(bytes, 701, "\x01");
  Put(bytes, 716,
      "\x02"
      "D1");
  // The s suffix makes these std::string literals, so the embedded zero bytes are kept; a plain
  // literal would end at the first zero.
  Put(bytes, 767, "\x01\x01\x00\x00\x00\x01"s);
  Put(bytes, 780, "\x85\x00\x00\x00\x00\x48"s);
}

TEST(LocationRecordTest, LoadedRecordKeepsHiddenBytesAndClearsTheClearedAreas) {
  // RunLayoutCodec decodes and re-encodes the record described by kLayout, and run.saved is
  // compared with the bytes the fixture expects from that layout.
  const auto run = testing_support::RunLayoutCodec<LocationRecord>(
      kEmployeeRecordSize, kLayout, {}, DecodeLocationRecord,
      [](const LocationRecord& l) { return std::optional<RecordBytes>(EncodeLocationRecord(l)); });
  EXPECT_EQ(run.saved, run.fixture.saved);

  const LocationRecord& l = run.decoded;
  EXPECT_EQ(l.number, LayoutInt32(0));
  EXPECT_EQ(l.geschaeftsfuehrer, LayoutText(66, 50));
  EXPECT_EQ(l.name, LayoutText(117, 50));
  EXPECT_EQ(l.strasse, LayoutText(168, 50));
  EXPECT_EQ(l.plz, LayoutInt32(220));
  EXPECT_EQ(l.ort, LayoutText(224, 50));
  EXPECT_EQ(l.komm_st_nr, LayoutText(326, 50));
  EXPECT_EQ(l.haus_nr, LayoutText(377, 50));
  EXPECT_EQ(l.gemeinde_nr, LayoutText(650, 50));
  EXPECT_EQ(l.beschaeftigte, LayoutInt32(1192));

  // The created record must match the fixture's new-record bytes with the hidden new-location
  // defaults added.
  std::string created = run.fixture.new_record;
  PutHiddenDefaults(created);
  EXPECT_EQ(run.created, created);
}

TEST(LocationRecordTest, NewLocationIsStoredByteForByte) {
  LocationRecord l;
  l.number = 2;
  l.name = "Filiale Wien";
  l.geschaeftsfuehrer = "Jürgen Öller";
  l.strasse = "Mariahilfer Straße";
  l.haus_nr = "12a";
  l.plz = 1060;
  l.ort = "Wien";
  l.gemeinde_nr = "90601";
  l.komm_st_nr = "KS-4711";
  l.beschaeftigte = 12;

  // The golden starts zero-filled at the full record size, so every byte not put below must be
  // saved as zero.
  std::string golden(kEmployeeRecordSize, '\0');
  Put(golden, 0, "\x02\x00\x00\x00"s);
  // Texts are a length byte and then the characters in Windows-1252, one byte each, so "Jürgen
  // Öller" has 12 characters and length byte 12.
  Put(golden, 66, "\x0CJ\xFCrgen \xD6ller");
  Put(golden, 117,
      "\x0C"
      "Filiale Wien");
  Put(golden, 168,
      "\x12Mariahilfer Stra\xDF"
      "e");
  Put(golden, 220, "\x24\x04\x00\x00"s);
  Put(golden, 224, "\x04Wien");
  Put(golden, 326, "\x07KS-4711");
  Put(golden, 377,
      "\x03"
      "12a");
  Put(golden, 650,
      "\x05"
      "90601");
  Put(golden, 1192, "\x0C\x00\x00\x00"s);
  PutHiddenDefaults(golden);
  EXPECT_EQ(EncodeLocationRecord(l), golden);
}

TEST(LocationRecordTest, NameOfSixtyCharactersIsStoredAsItsFirstFifty) {
  LocationRecord l;
  l.name = std::string(50, 'N') + std::string(10, 'x');
  // Only what was stored can be read back, so the decoded name shows the encoder kept the first 50
  // characters.
  EXPECT_EQ(DecodeLocationRecord(EncodeLocationRecord(l)).name, std::string(50, 'N'));
}

// A reader of many records reuses one: what it reads of each is what the
// whole decode gives, nothing of the record before it left behind.
TEST(LocationRecordTest, FieldsReadIntoAReusedRecordAreThoseOfTheWholeDecode) {
  LocationRecord first;
  first.number = 2;
  first.name = "Filiale Währinger Straße";
  first.geschaeftsfuehrer = "Grete Öller";
  first.plz = 1090;
  first.gemeinde_nr = "90001";
  first.beschaeftigte = 17;
  LocationRecord second;
  second.number = 5;
  second.ort = "Graz";
  LocationRecord reused;
  for (const LocationRecord& location : {first, second}) {
    const RecordBytes bytes = EncodeLocationRecord(location);
    DecodeLocationFields(bytes, reused);
    LocationRecord whole = DecodeLocationRecord(bytes);
    // raw is meant to differ, because DecodeLocationFields leaves it untouched; it is copied over
    // so that only the fields are compared.
    whole.raw = reused.raw;
    EXPECT_EQ(reused, whole) << location.number;
  }
  // reused was never given raw bytes, so it stays empty after every read.
  EXPECT_TRUE(reused.raw.empty());
}

}  // namespace
}  // namespace store
