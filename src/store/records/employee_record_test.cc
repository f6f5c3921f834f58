/*
 * Tests the employee codec against kLayout, a separate field-by-field description of the record.
 * The tests check that a decode and re-encode keeps every byte and maps each field to its
 * documented offset. They check that EmployeeFieldReader matches the full decoder on several kinds
 * of record bytes, and that the constructor zeroes the amounts whatever the memory held. They also
 * check the stored forms of a blank settlement basis, a ticked code, an over-long text and an
 * out-of-range amount.
 */
#include "store/records/employee_record.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "store/record_files/real6.h"
#include "store/record_files/record_sizes.h"
#include "testing/record_fixtures.h"

namespace store {
namespace {

using testing_support::LayoutFlag;
using testing_support::LayoutInt32;
using testing_support::LayoutReal6;
using testing_support::LayoutRun;
using testing_support::LayoutText;
using Slot = testing_support::LayoutSlot;

// The record as documented, field by field.
const LayoutRun kLayout[] = {
    {0, Slot::kInt32},
    {4, Slot::kText},
    {55, Slot::kKept, 11},
    {66, Slot::kText, 3},
    {219, Slot::kKept, 1},
    {220, Slot::kInt32},
    {224, Slot::kText, 5},
    {479, Slot::kText, 1, 10},
    {490, Slot::kKept, 2},
    {492, Slot::kInt32},
    {496, Slot::kText, 2},
    {598, Slot::kFlag},
    {599, Slot::kText, 2},
    {701, Slot::kFlag, 2},
    {703, Slot::kAlwaysZero, 1},
    {704, Slot::kReal6, 2},
    {716, Slot::kText},
    {767, Slot::kFlag, 7},
    {774, Slot::kReal6, 4},
    {798, Slot::kText, 1, 100},
    {899, Slot::kFlag, 4},
    {903, Slot::kKept, 1},
    {904, Slot::kReal6, 5},
    {934, Slot::kAlwaysZero, 51},
    {985, Slot::kText},
    {1036, Slot::kAlwaysZero, 153},
    {1189, Slot::kKept, 3},
    {1192, Slot::kInt32, 4},
    {1208, Slot::kAlwaysZero, 4},
    {1212, Slot::kInt32, 5},
    {1232, Slot::kAlwaysZero, 60},
    {1292, Slot::kReal6, 17},
    {1394, Slot::kAlwaysZero, 6},
    {1400, Slot::kReal6},
    {1406, Slot::kAlwaysZero, 6},
    {1412, Slot::kReal6},
    {1418, Slot::kAlwaysZero, 114},
    {1532, Slot::kFlag, 15},
    {1547, Slot::kAlwaysZero, 5},
    {1552, Slot::kText, 10},
    {2062, Slot::kAlwaysZero, 357},
    {2419, Slot::kKept, 1},
};

// The first twelve characters are the codes in stored order, so A07, A09, A10, A13, A14, Z05 and
// Z10 are ticked. The 38 zeros pad the text to the field's 50 characters.
const std::string kCodes = "101100110011" + std::string(38, '0');
// Puts the codes text at offset 2011, the place kCodesOffset uses in the codec.
const std::pair<std::size_t, std::string> kCodesText[] = {{2011, kCodes}};

// Compares both the re-saved bytes and the bytes of a fresh record with what the fixture expects
// for them.
TEST(EmployeeRecordTest, RoundTripKeepsEveryByteAndMapsEveryField) {
  const auto run = testing_support::RunLayoutCodec<EmployeeRecord>(
      kEmployeeRecordSize, kLayout, kCodesText, DecodeEmployeeRecord, EncodeEmployeeRecord);
  EXPECT_EQ(run.saved, run.fixture.saved);
  EXPECT_EQ(run.created, run.fixture.new_record);
  const EmployeeRecord& e = run.decoded;

  // Each expectation ties a member to the offset that kLayout gives it, so a wrong offset in
  // kFields fails here by name.
  EXPECT_EQ(e.pers_nr, LayoutInt32(0));
  EXPECT_EQ(e.sv_nr, LayoutText(4, 50));
  EXPECT_EQ(e.vorname, LayoutText(66, 50));
  EXPECT_EQ(e.fam_name, LayoutText(117, 50));
  EXPECT_EQ(e.plz, LayoutInt32(220));
  EXPECT_EQ(e.geburtsdaten, LayoutText(428, 50));
  // fam_stand is the one 10-character text in the layout; a width of 50 here would read the wrong
  // bytes.
  EXPECT_EQ(e.fam_stand, LayoutText(479, 10));
  EXPECT_EQ(e.soziale_stellung, LayoutInt32(492));
  EXPECT_EQ(e.exekution, LayoutFlag(598));
  EXPECT_EQ(e.arbeiter, LayoutFlag(702));
  EXPECT_EQ(e.gehalt, LayoutReal6(704));
  EXPECT_EQ(e.nb, LayoutFlag(773));
  EXPECT_EQ(e.zeit_konto, LayoutReal6(792));
  EXPECT_EQ(e.bemerkungen, LayoutText(798, 100));
  EXPECT_EQ(e.kaernten, LayoutFlag(902));
  EXPECT_EQ(e.freibetr_lt_mitteilg, LayoutReal6(928));
  EXPECT_EQ(e.adresse_land, LayoutText(985, 50));
  EXPECT_EQ(e.kostenstelle, LayoutInt32(1200));
  EXPECT_EQ(e.werk, LayoutInt32(1212));
  EXPECT_EQ(e.kfabo, LayoutInt32(1228));
  EXPECT_EQ(e.beitr_grundl_vor_alt_zeilz, LayoutReal6(1292));
  EXPECT_EQ(e.bpend, LayoutReal6(1388));
  EXPECT_EQ(e.bsrol, LayoutReal6(1400));
  EXPECT_EQ(e.fam_bonus_monatl, LayoutReal6(1412));
  EXPECT_EQ(e.arbeiter_neu, LayoutFlag(1533));
  EXPECT_EQ(e.dn_abgemeldet, LayoutFlag(1542));
  EXPECT_EQ(e.ervab, LayoutFlag(1546));
  EXPECT_EQ(e.sv_traeger, LayoutText(1552, 50));
  EXPECT_EQ(e.m_bsgr, LayoutText(1603, 50));
  EXPECT_EQ(e.m_verg, LayoutText(1807, 50));
  EXPECT_EQ(e.str_reserve022, LayoutText(1960, 50));
  // Turning the decoded codes back into text must reproduce the stored 50 characters exactly.
  EXPECT_EQ(DeductionCodesText(e.deduction_codes), kCodes);
  // Checks one ticked code at each end of the order and one unticked code.
  EXPECT_TRUE(e.deduction_codes[kCodeA07]);
  EXPECT_FALSE(e.deduction_codes[kCodeA08]);
  EXPECT_TRUE(e.deduction_codes[kCodeZ10]);
}

// Reports that print a name and an address read just those: each must come
// out as the whole decoder gives it, into a reused record, the rest left.
TEST(EmployeeRecordTest, FieldReaderReadsTheNamedMembersAsTheCodecDoes) {
  using E = EmployeeRecord;
  // The list covers all four member-pointer kinds the variant allows: int32, string, bool and long
  // double.
  const EmployeeFieldReader::Member members[] = {&E::pers_nr, &E::fam_name,    &E::vorname,
                                                 &E::ort,     &E::plz,         &E::weiblich,
                                                 &E::gehalt,  &E::adresse_land};
  const EmployeeFieldReader reader(members);
  EmployeeRecord odd = testing_support::SampleEmployee(17);
  // Text outside the ASCII range, and an ort longer than 50 bytes in UTF-8. Whatever the encoder
  // stores for these, the reader and the decoder must agree on it.
  odd.fam_name = "Größenwahn-Müßiggänger";
  odd.ort = "Pöchlarn an der Ybbs, Außenstelle Süd, Ölhafen 12";
  odd.weiblich = true;
  // Three kinds of input: the layout fixture, an edited sample record, and a new record whose
  // fields are all zero or empty.
  const std::vector<RecordBytes> stored = {
      testing_support::BuildLayoutFixture(kEmployeeRecordSize, kLayout, kCodesText).loaded,
      *EncodeEmployeeRecord(odd), *EncodeEmployeeRecord(EmployeeRecord())};
  // Reused without a reset, so every named member must be overwritten on each pass, including with
  // the zeros and falses of the new record.
  EmployeeRecord some;
  for (const RecordBytes& bytes : stored) {
    const EmployeeRecord full = DecodeEmployeeRecord(bytes);
    // strasse is not a named member, so it is set before each Read to show that Read leaves it
    // alone.
    some.strasse = "unberührt";
    reader.Read(bytes, some);
    EXPECT_EQ(some.pers_nr, full.pers_nr);
    EXPECT_EQ(some.fam_name, full.fam_name);
    EXPECT_EQ(some.vorname, full.vorname);
    EXPECT_EQ(some.ort, full.ort);
    EXPECT_EQ(some.plz, full.plz);
    EXPECT_EQ(some.weiblich, full.weiblich);
    EXPECT_EQ(some.gehalt, full.gehalt);
    EXPECT_EQ(some.adresse_land, full.adresse_land);
    EXPECT_EQ(some.strasse, "unberührt");
  }
  // raw has no row in kFields, so the constructor must throw.
  const EmployeeFieldReader::Member no_field[] = {&E::raw};
  EXPECT_THROW(EmployeeFieldReader{no_field}, std::invalid_argument);
}

// The amounts are zeroed by the constructor, not by initializers: one left
// out would keep whatever the memory held before.
TEST(EmployeeRecordTest, ANewRecordIsZeroWhateverItsMemoryHeld) {
  // The storage is filled with 0xFF before placement new, so any amount the constructor skipped
  // would keep those bytes and make the comparison fail.
  alignas(EmployeeRecord) unsigned char storage[sizeof(EmployeeRecord)];
  std::memset(storage, 0xFF, sizeof storage);
  auto* e = new (storage) EmployeeRecord;
  EXPECT_EQ(*e, EmployeeRecord());
  // The encoded bytes must match as well, so stray amount bytes cannot reach a file.
  EXPECT_EQ(*EncodeEmployeeRecord(*e), *EncodeEmployeeRecord(EmployeeRecord()));
  // Needed because the object was built by placement new in local storage.
  e->~EmployeeRecord();
}

TEST(EmployeeRecordTest, StoredFormsOfANewRecord) {
  EmployeeRecord e;
  // A blank settlement basis must be stored as "1".
  e.m_verg = "  ";
  // Longer than the field's capacity of 10; the stored text reads back as "Österreich".
  e.fam_stand = "Österreich-Ungarn";
  e.deduction_codes[kCodeA09] = true;
  auto bytes = EncodeEmployeeRecord(e);
  ASSERT_TRUE(bytes.ok());
  ASSERT_EQ(bytes->size(), kEmployeeRecordSize);
  EXPECT_EQ(GetShortText(*bytes, 1807, 50), "1");
  // A09 is the third code, so the text is "001" followed by 47 zeros.
  EXPECT_EQ(GetShortText(*bytes, 2011, 50), "001" + std::string(47, '0'));
  EXPECT_EQ(GetShortText(*bytes, 479, 10), "Österreich");

  // Far outside what a Real6 can hold, so the whole encode fails with the overflow text instead of
  // storing bytes.
  e.gehalt = 1e39L;
  EXPECT_EQ(EncodeEmployeeRecord(e).message(), kReal6OverflowText);
}

}  // namespace
}  // namespace store
