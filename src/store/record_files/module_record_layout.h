// What the children and locations records share: both are records of the
// employee layout of which their editors show a few fields. The fields the
// editor does not show keep the bytes of the loaded record; a new record
// gets their new-record values; a fixed set of areas is cleared on every
// save. The codecs (child_record.cc, location_record.cc) name the shown
// fields.
#ifndef VODRIX_STORE_RECORD_FILES_MODULE_RECORD_LAYOUT_H_
#define VODRIX_STORE_RECORD_FILES_MODULE_RECORD_LAYOUT_H_

#include <span>
#include <string_view>

#include "store/record_files/record_bytes.h"
#include "store/record_files/record_field_map.h"
#include "store/record_files/record_sizes.h"

namespace store {

// Areas every save of a module record writes as zeros: the flag at 703,
// five texts from 934, 24 int32 from 1196, 31 Real6 from 1346, the bytes
// 1541 to 1551 and 16 texts from 1603.
inline constexpr ZeroRun kModuleRecordCleared[] = {
    {703, 1}, {934, 255}, {1196, 96}, {1346, 186}, {1541, 11}, {1603, 816},
};

// Zero bytes with the new-record values of the employee-layout fields that
// neither editor shows: contribution group "D1" at 716, the flags KU, WF
// and IE at 767, 768 and 772, leave entitlement 25 at 780.
RecordBytes NewModuleRecordBytes();

// Decodes the shown fields; the record keeps the bytes as `raw`.
template <typename R>
R DecodeModuleRecord(std::span<const FieldRow<R>> shown, std::string_view bytes) {
  R record;
  record.raw.assign(bytes.substr(0, kEmployeeRecordSize));
  record.raw.resize(kEmployeeRecordSize, '\0');
  DecodeFields<R>(shown, record.raw, record);
  return record;
}

// The bytes to store: `base` (the loaded bytes, or the new-record bytes
// when `raw` is empty), the shown fields written over it (no Real6 among
// them, so this cannot fail), then the cleared areas.
template <typename R>
RecordBytes EncodeModuleRecord(std::span<const FieldRow<R>> shown, const R& record,
                               RecordBytes base) {
  RecordBytes bytes = record.raw.empty() ? std::move(base) : record.raw;
  bytes.resize(kEmployeeRecordSize, '\0');
  (void)EncodeFields<R>(shown, record, bytes);
  ZeroFill(kModuleRecordCleared, bytes);
  return bytes;
}

}  // namespace store

#endif  // VODRIX_STORE_RECORD_FILES_MODULE_RECORD_LAYOUT_H_
