/*
 * Decodes and encodes location records through one table, kShown, of the ten shown fields and
 * their offsets in the employee-sized record. DecodeLocationRecord keeps the raw bytes, while
 * DecodeLocationFields fills only the fields. Encoding lays the fields over the loaded bytes or,
 * for a new location, over NewLocationBytes.
 */
#include "store/records/location_record.h"

#include <cassert>

#include "store/record_files/module_record_layout.h"

namespace store {
namespace {

using L = LocationRecord;

const FieldRow<L> kShown[] = {
    Int32At(0, &L::number),       TextAt(66, &L::geschaeftsfuehrer),
    TextAt(117, &L::name),        TextAt(168, &L::strasse),
    Int32At(220, &L::plz),        TextAt(224, &L::ort),
    TextAt(326, &L::komm_st_nr),  TextAt(377, &L::haus_nr),
    TextAt(650, &L::gemeinde_nr), Int32At(1192, &L::beschaeftigte),
};

// The locations editor hides two fields the children editor shows.
RecordBytes NewLocationBytes() {
  RecordBytes bytes = NewModuleRecordBytes();
  PutShortText(bytes, 496, 50, "A");
  PutFlag(bytes, 701, true);
  return bytes;
}

}  // namespace

LocationRecord DecodeLocationRecord(std::string_view bytes) {
  return DecodeModuleRecord<L>(kShown, bytes);
}

void DecodeLocationFields(std::string_view bytes, LocationRecord& record) {
  // Built from kShown on the first call and reused by every later one.
  static const FieldDecoder<L> kDecoder(kShown);
  assert(bytes.size() >= kEmployeeRecordSize);
  kDecoder.Decode(bytes, record);
}

RecordBytes EncodeLocationRecord(const LocationRecord& record) {
  return EncodeModuleRecord<L>(kShown, record, NewLocationBytes());
}

}  // namespace store
