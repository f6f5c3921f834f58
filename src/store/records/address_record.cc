/*
 * Encodes and decodes employer address records of kAddressRecordSize bytes: fifteen texts of
 * capacity 80 at fixed offsets, a 32-bit postcode and a 16-bit number. It keeps the address file
 * ordered by that number. Each write loads the whole file, where a missing file counts as empty
 * except for AddressRecordReplace, changes the records in memory and rewrites the whole file.
 * SaveEmployerAddress does its replace-or-insert while holding the address marker and releases the
 * marker afterwards.
 */
#include "store/records/address_record.h"

#include <cstddef>
#include <utility>

#include "platform/text/cp1252.h"
#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/sharing/lock_marker.h"

namespace store {

const char kAddressFileMissingText[] = "Dienstgeber-Daten nicht verfügbar!";
const char kAddressNumberZeroText[] = "Adresse mit Nummer: 0 kann nicht angelegt werden!";

namespace {

constexpr std::size_t kTextCapacity = 80;
// The postcode's four bytes, 572 to 575, end just before town at 576.
constexpr std::size_t kPostcodeOffset = 572;
constexpr std::size_t kNumberOffset = 3574;

// The texts of the record and where they lie.
const std::pair<std::string AddressRecord::*, std::size_t> kTextFields[] = {
    {&AddressRecord::salutation, 4},
    {&AddressRecord::name, 166},
    {&AddressRecord::street, 409},
    {&AddressRecord::country_code, 490},
    {&AddressRecord::town, 576},
    {&AddressRecord::phone, 657},
    {&AddressRecord::email, 738},
    {&AddressRecord::sv_account_no, 819},
    {&AddressRecord::tax_no, 1062},
    {&AddressRecord::sv_carrier_name, 1143},
    {&AddressRecord::sv_carrier_code, 1224},
    {&AddressRecord::dvr_no, 1872},
    {&AddressRecord::municipality_code, 1953},
    {&AddressRecord::transmitter_tax_id, 2034},
    {&AddressRecord::tax_office_no, 3087},
};

// Record numbers order as unsigned 16-bit values.
std::int32_t NumberOf(const RecordBytes& bytes) {
  // A stored -1 reads as 65535 here, so it sorts after 1 and never matches key 1.
  return static_cast<std::uint16_t>(GetInt16(bytes, kNumberOffset));
}

RecordFile AddressFile(platform::FileSystem& fs, const std::string& base) {
  return RecordFile(fs, AddressFileName(base), kAddressRecordSize);
}

// The records of the file; none when it is missing. A look that fails is
// no missing file: the records would be written back without the stored.
platform::Result<Records> LoadIfExists(const RecordFile& file) {
  auto there = file.LookFor();
  if (!there) return there.status();
  if (!*there) return Records();
  return file.Load();
}

// The insert of AddressRecordInsert into the loaded `records`.
platform::Status InsertInto(RecordFile& file, Records records, const AddressRecord& record) {
  if (record.number == 0) return platform::Status::Error(kAddressNumberZeroText);
  // Any outcome other than kInserted leaves the file unwritten and still returns Ok.
  if (InsertSorted(records, EncodeAddressRecord(record), NumberOf) != InsertOutcome::kInserted) {
    return platform::Status::Ok();
  }
  return file.Rewrite(records);
}

// The save of SaveEmployerAddress under its marker. One read serves the
// lookup and the write.
platform::Status ReplaceOrInsert(RecordFile file, const AddressRecord& record) {
  auto records = LoadIfExists(file);
  if (!records) return records.status();
  if (ReplaceLast(*records, EncodeAddressRecord(record), NumberOf)) {
    return file.Rewrite(*records);
  }
  // Here no record has the number, so it is inserted; InsertInto still refuses number 0.
  return InsertInto(file, std::move(*records), record);
}

}  // namespace

AddressRecord ResetAddressTemplate() { return AddressRecord{}; }

RecordBytes EncodeAddressRecord(const AddressRecord& record) {
  // The buffer starts zeroed, so bytes outside the listed fields are written as zeros.
  RecordBytes bytes(kAddressRecordSize, '\0');
  for (const auto& [field, offset] : kTextFields) {
    PutShortText(bytes, offset, kTextCapacity, record.*field);
  }
  PutInt32(bytes, kPostcodeOffset, record.postcode);
  PutInt16(bytes, kNumberOffset, record.number);
  return bytes;
}

AddressRecord DecodeAddressRecord(const RecordBytes& bytes) {
  AddressRecord record;
  for (const auto& [field, offset] : kTextFields) {
    record.*field = GetShortText(bytes, offset, kTextCapacity);
  }
  record.postcode = GetInt32(bytes, kPostcodeOffset);
  // The number is decoded signed, while NumberOf reads the same bytes unsigned for ordering and
  // lookups.
  record.number = GetInt16(bytes, kNumberOffset);
  return record;
}

std::string AddressFileName(const std::string& base) {
  return platform::CharPrefix(base, 13) + ".ADR";
}

platform::Result<bool> AddressRecordExists(platform::FileSystem& fs, const std::string& base,
                                           std::int16_t number) {
  auto records = LoadIfExists(AddressFile(fs, base));
  if (!records) return records.status();
  // The number is cast to unsigned 16-bit to match NumberOf's keys, so -1 looks for 65535.
  return FindLastKey(*records, static_cast<std::uint16_t>(number), NumberOf).has_value();
}

platform::Status AddressRecordReplace(platform::FileSystem& fs, const std::string& base,
                                      const AddressRecord& record) {
  RecordFile file = AddressFile(fs, base);
  auto there = file.LookFor();
  if (!there) return there.status();
  // Unlike the insert and the lookups, a replace treats a missing file as an error, because there
  // is nothing to replace.
  if (!*there) return platform::Status::Error(kAddressFileMissingText);
  auto records = file.Load();
  if (!records) return records.status();
  // When no record has the number, nothing is written and the result is still Ok.
  if (!ReplaceLast(*records, EncodeAddressRecord(record), NumberOf)) {
    return platform::Status::Ok();
  }
  return file.Rewrite(*records);
}

platform::Status AddressRecordInsert(platform::FileSystem& fs, const std::string& base,
                                     const AddressRecord& record) {
  // Checking number 0 before loading spares the read; InsertInto checks it again for the save
  // path.
  if (record.number == 0) return platform::Status::Error(kAddressNumberZeroText);
  RecordFile file = AddressFile(fs, base);
  auto records = LoadIfExists(file);
  if (!records) return records.status();
  return InsertInto(file, std::move(*records), record);
}

platform::Result<std::optional<AddressRecord>> ReadEmployerAddress(platform::FileSystem& fs,
                                                                   const std::string& base) {
  auto records = LoadIfExists(AddressFile(fs, base));
  if (!records) return records.status();
  for (const auto& bytes : *records) {
    // The first record numbered 1 in file order is returned, while the replace in a save targets
    // the last record with the number.
    if (NumberOf(bytes) == 1) return std::optional(DecodeAddressRecord(bytes));
  }
  return std::optional<AddressRecord>();
}

platform::Status SaveEmployerAddress(platform::FileSystem& fs, const std::string& base,
                                     const AddressRecord& record, std::string* marker_left) {
  auto marker = TakeMarkers(fs, base, {kMarkerAddress}, kMarkerTextAddress);
  if (!marker) return marker.status();
  const platform::Status saved = ReplaceOrInsert(AddressFile(fs, base), record);
  // The marker is released whether the save succeeded or not, and the save's status is returned
  // unchanged.
  ReleaseNamingLeft(*marker, kPayrollMarkerTexts, marker_left);
  return saved;
}

}  // namespace store
