// The record of the children file (base + ".KIN"): one child of an
// employee, in the employee layout with meanings of its own. Only the
// fields the children editor shows are members; the others keep the bytes
// of the loaded record (see module_record_layout.h).
#ifndef VODRIX_STORE_RECORDS_CHILD_RECORD_H_
#define VODRIX_STORE_RECORDS_CHILD_RECORD_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/record_files/record_bytes.h"

namespace store {

struct ChildRecord {
  // The bytes the record was decoded from; empty for a new child, whose
  // hidden fields then get their new-record values and gaps zero.
  RecordBytes raw;

  std::int32_t id = 0;              // +0 key, unique across all parents
  std::string sv_nr;                // +4 up to 10 digits
  std::string vorname;              // +66
  std::string fam_name;             // +117
  std::string half_bonus_begin;     // +168 month "" or 0 to 12
  std::string geburtsdatum;         // +224 DDMMYYYY
  std::string full_bonus_end;       // +377
  std::string staat = "A";          // +496 vehicle country code
  std::string half_bonus_end;       // +547
  bool staat_wechsel = true;        // +701 "Wohnsitzstaatwechsel"
  bool claim_recipient = false;     // +702 "Antragsteller Familienbeihilfenbezieher"
  bool claim_partner = false;       // +900 "Antragsteller Partner ..."
  bool claim_maintenance = false;   // +901 "Antragsteller Unterhaltszahler"
  std::int32_t parent_pers_nr = 0;  // +1192 personnel number of the parent
  std::string full_bonus_begin;     // +1552

  bool operator==(const ChildRecord&) const = default;
};

// Where a child's record keeps its parent's personnel number (an int32).
inline constexpr std::size_t kChildParentOffset = 1192;

// Reads a record of 2420 bytes (shorter input counts as zero-filled);
// never fails.
ChildRecord DecodeChildRecord(std::string_view bytes);
// As DecodeChildRecord into `record`, but leaving `raw` as it is, for
// readers that never write the record back: reusing one record for many
// reuses its texts' storage. `bytes` holds a whole record.
void DecodeChildFields(std::string_view bytes, ChildRecord& record);
// The parent's personnel number of a whole record, without the rest.
std::int32_t ChildParentOf(std::string_view bytes);

// The 2420 bytes to store: the shown fields at their offsets over `raw`
// (or the new-record bytes), the cleared areas zero. Texts are cut to 50
// characters and stored in Windows-1252.
RecordBytes EncodeChildRecord(const ChildRecord& record);

}  // namespace store

#endif  // VODRIX_STORE_RECORDS_CHILD_RECORD_H_
