#include "store/records/child_record.h"

#include <gtest/gtest.h>

#include <string_view>

#include "store/record_files/record_sizes.h"
#include "testing/record_fixtures.h"

namespace store {
namespace {

using namespace std::string_literals;
using testing_support::LayoutFlag;
using testing_support::LayoutInt32;
using testing_support::LayoutText;
using Slot = testing_support::LayoutSlot;

// The children record: the fields the editor shows, the employee-layout
// fields it hides (kept), the areas every save clears.
const testing_support::LayoutRun kLayout[] = {
    {0, Slot::kInt32},
    {4, Slot::kText},
    {55, Slot::kKept, 11},
    {66, Slot::kText, 3},
    {219, Slot::kKept, 1},
    {220, Slot::kKept, 4},
    {224, Slot::kText},
    {275, Slot::kKept, 102},
    {377, Slot::kText},
    {428, Slot::kKept, 68},
    {496, Slot::kText, 2},
    {598, Slot::kKept, 103},
    {701, Slot::kFlag, 2},
    {703, Slot::kAlwaysZero, 1},
    {704, Slot::kKept, 196},
    {900, Slot::kFlag, 2},
    {902, Slot::kKept, 32},
    {934, Slot::kAlwaysZero, 255},
    {1189, Slot::kKept, 3},
    {1192, Slot::kInt32},
    {1196, Slot::kAlwaysZero, 96},
    {1292, Slot::kKept, 54},
    {1346, Slot::kAlwaysZero, 186},
    {1532, Slot::kKept, 9},
    {1541, Slot::kAlwaysZero, 11},
    {1552, Slot::kText},
    {1603, Slot::kAlwaysZero, 816},
    {2419, Slot::kKept, 1},
};

void Put(std::string& bytes, std::size_t at, std::string_view value) {
  bytes.replace(at, value.size(), value);
}

// The hidden fields of a new record: "D1", the flags KU, WF and IE, and
// the leave entitlement 25 as Real6 (exponent 129 + 4, fraction .1001).
void PutHiddenDefaults(std::string& bytes) {
  Put(bytes, 716,
      "\x02"
      "D1");
  Put(bytes, 767, "\x01\x01\x00\x00\x00\x01"s);
  Put(bytes, 780, "\x85\x00\x00\x00\x00\x48"s);
}

TEST(ChildRecordTest, LoadedRecordKeepsHiddenBytesAndClearsTheClearedAreas) {
  const auto run = testing_support::RunLayoutCodec<ChildRecord>(
      kEmployeeRecordSize, kLayout, {}, DecodeChildRecord,
      [](const ChildRecord& c) { return std::optional<RecordBytes>(EncodeChildRecord(c)); });
  EXPECT_EQ(run.saved, run.fixture.saved);

  const ChildRecord& c = run.decoded;
  EXPECT_EQ(c.id, LayoutInt32(0));
  EXPECT_EQ(c.sv_nr, LayoutText(4, 50));
  EXPECT_EQ(c.vorname, LayoutText(66, 50));
  EXPECT_EQ(c.fam_name, LayoutText(117, 50));
  EXPECT_EQ(c.half_bonus_begin, LayoutText(168, 50));
  EXPECT_EQ(c.geburtsdatum, LayoutText(224, 50));
  EXPECT_EQ(c.full_bonus_end, LayoutText(377, 50));
  EXPECT_EQ(c.staat, LayoutText(496, 50));
  EXPECT_EQ(c.half_bonus_end, LayoutText(547, 50));
  EXPECT_EQ(c.staat_wechsel, LayoutFlag(701));
  EXPECT_EQ(c.claim_recipient, LayoutFlag(702));
  EXPECT_EQ(c.claim_partner, LayoutFlag(900));
  EXPECT_EQ(c.claim_maintenance, LayoutFlag(901));
  EXPECT_EQ(c.parent_pers_nr, LayoutInt32(1192));
  EXPECT_EQ(c.full_bonus_begin, LayoutText(1552, 50));

  // The same fields as a new child: hidden fields get their new-record
  // values, gaps are zero.
  std::string created = run.fixture.new_record;
  PutHiddenDefaults(created);
  EXPECT_EQ(run.created, created);
}

TEST(ChildRecordTest, NewChildIsStoredByteForByte) {
  ChildRecord c;
  c.id = 7;
  c.fam_name = "Muster";
  c.vorname = "Anna";
  c.parent_pers_nr = 12;
  c.full_bonus_begin = "3";
  c.full_bonus_end = "12";

  std::string golden(kEmployeeRecordSize, '\0');
  Put(golden, 0, "\x07\x00\x00\x00"s);
  Put(golden, 66,
      "\x04"
      "Anna");
  Put(golden, 117,
      "\x06"
      "Muster");
  Put(golden, 377,
      "\x02"
      "12");
  Put(golden, 496,
      "\x01"
      "A");
  Put(golden, 701, "\x01");
  Put(golden, 1192, "\x0C\x00\x00\x00"s);
  Put(golden, 1552,
      "\x01"
      "3");
  PutHiddenDefaults(golden);
  EXPECT_EQ(EncodeChildRecord(c), golden);
}

TEST(ChildRecordTest, TextsAreWindows1252AndCutToFiftyCharacters) {
  ChildRecord c;
  c.fam_name = "Größ" + std::string(60, 'x');
  const RecordBytes bytes = EncodeChildRecord(c);
  EXPECT_EQ(bytes.substr(117, 5), "\x32Gr\xF6\xDF");
  EXPECT_EQ(DecodeChildRecord(bytes).fam_name, "Größ" + std::string(46, 'x'));
  // An emptied text leaves nothing of the earlier one behind its length.
  ChildRecord loaded = DecodeChildRecord(bytes);
  loaded.fam_name = "Li";
  EXPECT_EQ(EncodeChildRecord(loaded).substr(117, 51), "\x02Li" + std::string(48, '\0'));
}

// A reader of many records reuses one: what it reads of each is what the
// whole decode gives, nothing of the record before it left behind.
TEST(ChildRecordTest, FieldsReadIntoAReusedRecordAreThoseOfTheWholeDecode) {
  ChildRecord first;
  first.id = 3;
  first.parent_pers_nr = 12;
  first.vorname = "Jürgen";
  first.fam_name = "Größenwahn-Müller";
  first.staat_wechsel = false;
  first.claim_partner = true;
  first.half_bonus_end = "12";
  ChildRecord second;
  second.id = 4;
  second.parent_pers_nr = -7;
  second.sv_nr = "1234010180";
  ChildRecord reused;
  for (const ChildRecord& child : {first, second}) {
    const RecordBytes bytes = EncodeChildRecord(child);
    DecodeChildFields(bytes, reused);
    ChildRecord whole = DecodeChildRecord(bytes);
    whole.raw = reused.raw;
    EXPECT_EQ(reused, whole) << child.id;
    EXPECT_EQ(ChildParentOf(bytes), child.parent_pers_nr);
  }
  EXPECT_TRUE(reused.raw.empty());
}

}  // namespace
}  // namespace store
