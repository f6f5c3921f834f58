// The employer's master data: the address file base + ".ADR" of 4136-byte
// records ordered by their 16-bit record number, of which number 1 is the
// employer. The codec knows the fields the employer window edits; every
// other byte is written as zero.
#ifndef VODRIX_STORE_RECORDS_ADDRESS_RECORD_H_
#define VODRIX_STORE_RECORDS_ADDRESS_RECORD_H_

#include <cstdint>
#include <optional>
#include <string>

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "store/record_files/record_bytes.h"

namespace store {

// Shown when the address file is missing for a replacement.
extern const char kAddressFileMissingText[];
// Shown when a record numbered 0 is to be inserted.
extern const char kAddressNumberZeroText[];

// Every text holds at most 80 characters in the file.
struct AddressRecord {
  std::string salutation;  // "Anrede, Titel"
  std::string name;
  std::string street;
  std::string country_code;  // vehicle country code
  std::int32_t postcode = 0;
  std::string town;
  std::string phone;  // telephone / fax
  std::string email;
  std::string sv_account_no;  // social-insurance contribution account
  std::string tax_no;         // 7 digits, without the tax office
  std::string sv_carrier_name;
  std::string sv_carrier_code;  // 2 characters, for ELDA
  std::string dvr_no;           // DVR or ELDA serial number
  std::string municipality_code;
  std::string transmitter_tax_id;  // tax office and tax number, 9 digits
  std::string tax_office_no;       // 2 digits
  std::int16_t number = 0;         // 1 = the employer

  bool operator==(const AddressRecord&) const = default;
};

// The empty template: every text empty, postcode and record number 0.
AddressRecord ResetAddressTemplate();

RecordBytes EncodeAddressRecord(const AddressRecord& record);
AddressRecord DecodeAddressRecord(const RecordBytes& bytes);

// The base cut to 13 characters, then ".ADR".
std::string AddressFileName(const std::string& base);

// Whether any record carries `number`; false when the file is missing.
platform::Result<bool> AddressRecordExists(platform::FileSystem& fs, const std::string& base,
                                           std::int16_t number);

// Overwrites the last record with the record's number, atomically. Fails
// with kAddressFileMissingText when the file is missing; does nothing when
// no record carries the number.
platform::Status AddressRecordReplace(platform::FileSystem& fs, const std::string& base,
                                      const AddressRecord& record);

// Inserts the record behind the last one with a smaller number (compared
// unsigned), atomically; a missing file is created holding the record. An
// existing number writes nothing and succeeds; number 0 fails with
// kAddressNumberZeroText.
platform::Status AddressRecordInsert(platform::FileSystem& fs, const std::string& base,
                                     const AddressRecord& record);

// The first record numbered 1, read from the start; nothing when there is
// none or the file is missing. Fails for a damaged file.
platform::Result<std::optional<AddressRecord>> ReadEmployerAddress(platform::FileSystem& fs,
                                                                   const std::string& base);

// The save of the employer window: under the ".SAD" marker (refused with
// the marker text when it exists, nothing written), replaces record 1 when
// it exists and inserts it otherwise. `record` carries number 1.
// `marker_left`, when given, receives store::MarkerLeftText where the
// marker could not be removed after the save, whatever became of it.
platform::Status SaveEmployerAddress(platform::FileSystem& fs, const std::string& base,
                                     const AddressRecord& record,
                                     std::string* marker_left = nullptr);

}  // namespace store

#endif  // VODRIX_STORE_RECORDS_ADDRESS_RECORD_H_
