// The record of the locations file (base + ".STO"): one location of the
// employer, in the employee layout with meanings of its own. Only the
// fields the locations editor shows are members; the others keep the bytes
// of the loaded record (see module_record_layout.h).
#ifndef VODRIX_STORE_RECORDS_LOCATION_RECORD_H_
#define VODRIX_STORE_RECORDS_LOCATION_RECORD_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "store/record_files/record_bytes.h"

namespace store {

struct LocationRecord {
  // The bytes the record was decoded from; empty for a new location, whose
  // hidden fields then get their new-record values and gaps zero.
  RecordBytes raw;

  std::int32_t number = 0;         // +0 key
  std::string geschaeftsfuehrer;   // +66 managing director
  std::string name;                // +117 "Standortname"
  std::string strasse;             // +168
  std::int32_t plz = 0;            // +220
  std::string ort;                 // +224
  std::string komm_st_nr;          // +326 municipal-tax number
  std::string haus_nr;             // +377
  std::string gemeinde_nr;         // +650 municipality code
  std::int32_t beschaeftigte = 0;  // +1192 staff count

  bool operator==(const LocationRecord&) const = default;
};

// Reads a record of 2420 bytes (shorter input counts as zero-filled);
// never fails.
LocationRecord DecodeLocationRecord(std::string_view bytes);
// As DecodeLocationRecord into `record`, but leaving `raw` as it is, for
// readers that never write the record back: reusing one record for many
// reuses its texts' storage. `bytes` holds a whole record.
void DecodeLocationFields(std::string_view bytes, LocationRecord& record);

// The 2420 bytes to store: the shown fields at their offsets over `raw`
// (or the new-record bytes, which add country "A" at 496 and the flag at
// 701), the cleared areas zero. Texts are cut to 50 characters and stored
// in Windows-1252.
RecordBytes EncodeLocationRecord(const LocationRecord& record);

}  // namespace store

#endif  // VODRIX_STORE_RECORDS_LOCATION_RECORD_H_
