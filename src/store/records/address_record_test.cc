/*
 * Checks the address codec against a hand-built byte image and the file operations against a
 * temporary data folder. The round-trip test places each text at its offset as a length byte
 * followed by Windows-1252 characters, decodes the image, and expects re-encoding to give the same
 * bytes. The later tests go through the save, insert and replace functions, then read the file
 * back in 4136-byte steps with Contents to check which numbers and names remain and in what order.
 */
#include "store/records/address_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "store/sharing/lock_marker.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::TempDataDir;

// A stored text: length byte, then the Windows-1252 characters.
void PutRaw(std::string& bytes, std::size_t offset, const std::string& cp1252) {
  // The length goes into a single byte ahead of the characters, so every text here stays within
  // the 80-character limit of the field.
  bytes[offset] = static_cast<char>(cp1252.size());
  std::memcpy(bytes.data() + offset + 1, cp1252.data(), cp1252.size());
}

TEST(AddressRecordTest, BytesRoundTripThroughTheLayout) {
  struct Field {
    std::size_t offset;
    std::string AddressRecord::*member;
    std::string cp1252;
  };
  const std::vector<Field> fields = {
      {4, &AddressRecord::salutation, "Firma"},
      {166, &AddressRecord::name, "M\xFCller & S\xF6hne GmbH"},
      {409, &AddressRecord::street,
       "Hauptstra\xDF"
       "e 1"},
      {490, &AddressRecord::country_code, "A"},
      {576, &AddressRecord::town, "Wien"},
      {657, &AddressRecord::phone, "01/234"},
      {738, &AddressRecord::email, "a@b.at"},
      {819, &AddressRecord::sv_account_no, "123456"},
      {1062, &AddressRecord::tax_no, "1234567"},
      {1143, &AddressRecord::sv_carrier_name, "\xD6GK Wien"},
      {1224, &AddressRecord::sv_carrier_code, "19"},
      {1872, &AddressRecord::dvr_no, "0987654"},
      {1953, &AddressRecord::municipality_code, "90001"},
      {2034, &AddressRecord::transmitter_tax_id, "071234567"},
      {3087, &AddressRecord::tax_office_no, std::string(80, '7')},
  };
  // The image starts all zero because the encoder writes zero into every byte it does not know,
  // and the re-encoding can equal this image only if those gaps are zero.
  std::string bytes(4136, '\0');
  for (const auto& f : fields) PutRaw(bytes, f.offset, f.cp1252);
  // The postcode is a little-endian int32: 0xF2 + 0x03 * 256 = 242 + 768 = 1010.
  std::memcpy(bytes.data() + 572, "\xF2\x03\x00\x00", 4);  // 1010
  // The record number is a little-endian int16 at 3574; here it is 1, the employer.
  std::memcpy(bytes.data() + 3574, "\x01\x00", 2);

  const AddressRecord record = DecodeAddressRecord(bytes);
  // The Windows-1252 bytes of the image come back as the UTF-8 texts the record holds.
  EXPECT_EQ(record.name, "Müller & Söhne GmbH");
  EXPECT_EQ(record.sv_carrier_name, "ÖGK Wien");
  EXPECT_EQ(record.postcode, 1010);
  EXPECT_EQ(record.number, 1);
  EXPECT_EQ(EncodeAddressRecord(record), bytes);

  AddressRecord longer = record;
  // The stored field is already full at 80 characters, so the two extra ones are dropped and the
  // bytes match the original image.
  longer.tax_office_no += "89";  // 82 characters are stored as 80
  EXPECT_EQ(EncodeAddressRecord(longer), bytes);
  // All texts are empty (length byte 0) and both numbers are 0, so nothing nonzero is written.
  EXPECT_EQ(EncodeAddressRecord(ResetAddressTemplate()), std::string(4136, '\0'));
}

// Only the number and the name are set, so records in a file differ in nothing else.
AddressRecord Numbered(std::int16_t number, const std::string& name) {
  AddressRecord r;
  r.number = number;
  r.name = name;
  return r;
}

std::vector<std::pair<int, std::string>> Contents(TempDataDir& dir) {
  std::vector<std::pair<int, std::string>> out;
  const std::string bytes = dir.Read("ACME.ADR");
  for (std::size_t pos = 0; pos < bytes.size(); pos += 4136) {
    const AddressRecord r = DecodeAddressRecord(bytes.substr(pos, 4136));
    out.emplace_back(r.number, r.name);
  }
  return out;
}

// The zeroed record decodes with number 0. The first save finds no record 1, so it inserts one
// behind record 0 because 0 < 1. The second save finds record 1 and replaces it, so there are
// still two records.
TEST(AddressRecordTest, SaveInsertsBehindTheTemplateThenReplaces) {
  TempDataDir dir;
  dir.Write("ACME.ADR", std::string(4136, '\0'));  // a new employer's file
  ASSERT_TRUE(SaveEmployerAddress(dir.fs(), "ACME", Numbered(1, "Erste")));
  ASSERT_TRUE(SaveEmployerAddress(dir.fs(), "ACME", Numbered(1, "Zweite")));
  using Row = std::pair<int, std::string>;
  EXPECT_EQ(Contents(dir), (std::vector<Row>{{0, ""}, {1, "Zweite"}}));
  auto read = ReadEmployerAddress(dir.fs(), "ACME");
  ASSERT_TRUE(read.ok());
  ASSERT_TRUE(read->has_value());
  EXPECT_EQ((*read)->name, "Zweite");
  // The save removes its ".SAD" marker once it is done.
  EXPECT_FALSE(dir.Exists("ACME.SAD"));
}

// With no file, the insert path creates the file holding only the saved record.
TEST(AddressRecordTest, SaveWithoutFileCreatesIt) {
  TempDataDir dir;
  ASSERT_TRUE(SaveEmployerAddress(dir.fs(), "ACME", Numbered(1, "Neu")));
  using Row = std::pair<int, std::string>;
  EXPECT_EQ(Contents(dir), (std::vector<Row>{{1, "Neu"}}));
}

// A marker that already exists stops the save before anything is written, and the marker's own
// contents are neither removed nor overwritten.
TEST(AddressRecordTest, MarkerRefusesTheSaveAndLeavesTheFile) {
  TempDataDir dir;
  const std::string before = EncodeAddressRecord(Numbered(1, "Alt"));
  dir.Write("ACME.ADR", before);
  dir.Write("ACME.SAD", "fremd");
  const platform::Status st = SaveEmployerAddress(dir.fs(), "ACME", Numbered(1, "Neu"));
  ASSERT_FALSE(st);
  EXPECT_EQ(st.message(), kMarkerRefusalText);
  EXPECT_EQ(dir.Read("ACME.ADR"), before);
  EXPECT_EQ(dir.Read("ACME.SAD"), "fremd");
}

// Taken unsigned, -1 is 65535, so it sorts behind 3 and the new record 3 goes between 1 and -1.
// The second 3 succeeds but writes nothing, and 0 is refused.
TEST(AddressRecordTest, InsertOrdersUnsignedAndRefusesZeroAndDuplicates) {
  TempDataDir dir;
  dir.Write("ACME.ADR",
            EncodeAddressRecord(Numbered(1, "a")) + EncodeAddressRecord(Numbered(-1, "z")));
  ASSERT_TRUE(AddressRecordInsert(dir.fs(), "ACME", Numbered(3, "c")));
  ASSERT_TRUE(AddressRecordInsert(dir.fs(), "ACME", Numbered(3, "doppelt")));
  const platform::Status zero = AddressRecordInsert(dir.fs(), "ACME", Numbered(0, "0"));
  EXPECT_EQ(zero.message(), kAddressNumberZeroText);
  using Row = std::pair<int, std::string>;
  EXPECT_EQ(Contents(dir), (std::vector<Row>{{1, "a"}, {3, "c"}, {-1, "z"}}));

  TempDataDir empty;
  // Unlike an insert, a replace does not create a missing file; it fails with the missing-file
  // text.
  EXPECT_EQ(AddressRecordReplace(empty.fs(), "ACME", Numbered(1, "x")).message(),
            kAddressFileMissingText);
}

}  // namespace
}  // namespace store
