/*
 * One table maps each shown field of the children record to its offset and kind, and the generic
 * module-record helpers use that table both to decode and to encode. DecodeChildFields reuses a
 * decoder that is built once from the same table. ChildParentOf reads only the int32 at
 * kChildParentOffset.
 */
#include "store/records/child_record.h"

#include <cassert>

#include "store/record_files/module_record_layout.h"

namespace store {
namespace {

using C = ChildRecord;

// Fields that are not listed here are not members; encoding carries them over from the record's
// bytes.
const FieldRow<C> kShown[] = {
    Int32At(0, &C::id),
    TextAt(4, &C::sv_nr),
    TextAt(66, &C::vorname),
    TextAt(117, &C::fam_name),
    TextAt(168, &C::half_bonus_begin),
    TextAt(224, &C::geburtsdatum),
    TextAt(377, &C::full_bonus_end),
    TextAt(496, &C::staat),
    TextAt(547, &C::half_bonus_end),
    FlagAt(701, &C::staat_wechsel),
    FlagAt(702, &C::claim_recipient),
    FlagAt(900, &C::claim_partner),
    FlagAt(901, &C::claim_maintenance),
    Int32At(kChildParentOffset, &C::parent_pers_nr),
    TextAt(1552, &C::full_bonus_begin),
};

}  // namespace

ChildRecord DecodeChildRecord(std::string_view bytes) {
  return DecodeModuleRecord<C>(kShown, bytes);
}

void DecodeChildFields(std::string_view bytes, ChildRecord& record) {
  // The decoder is built on the first call and shared by every later call.
  static const FieldDecoder<C> kDecoder(kShown);
  // Only checked in debug builds; callers must pass a whole record.
  assert(bytes.size() >= kEmployeeRecordSize);
  kDecoder.Decode(bytes, record);
}

std::int32_t ChildParentOf(std::string_view bytes) { return GetInt32(bytes, kChildParentOffset); }

RecordBytes EncodeChildRecord(const ChildRecord& record) {
  return EncodeModuleRecord<C>(kShown, record, NewModuleRecordBytes());
}

}  // namespace store
