// The rollback journal of a record written in place. Before a record file
// is overwritten at one position, the bytes there and their position are
// written to the journal beside it (JournalName) and flushed; then the new
// bytes are written and flushed; then the journal is removed. A journal
// found later means the write may be torn: the old bytes go back to their
// position (RollBackJournal), which every access to the file does first.
#ifndef VODRIX_STORE_RECORD_JOURNAL_H_
#define VODRIX_STORE_RECORD_JOURNAL_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/result.h"

namespace store {

// name + ".JNL".
std::string JournalName(const std::string& name);

// The journal's bytes: a fixed mark, the position and length of `old_bytes`
// (little-endian 64-bit each), the old bytes and a checksum of all before.
std::string EncodeJournal(std::uint64_t offset, std::string_view old_bytes);

// Overwrites `name` from `offset` on with `new_bytes`, where the file held
// `old_bytes` (of the same length), through the journal. On a failure the
// old bytes are put back at once and the journal removed; what of that
// fails too is left to RollBackJournal at the next access. The reason of
// the first failure is returned. `stamps`, when given, receives the stamps
// around the write of the new bytes.
platform::Status WriteThroughJournal(platform::FileSystem& fs, const std::string& name,
                                     std::uint64_t offset, std::string_view old_bytes,
                                     std::string_view new_bytes,
                                     platform::ChangeStamps* stamps = nullptr);

// Rolls back a journal left beside `name`, if any, and removes it. A
// journal cut short or failing its checksum was never complete, so the
// file was not yet touched: it is only removed. A complete journal whose
// position lies beyond the file's end fails with DamagedFileText and is
// kept.
platform::Status RollBackJournal(platform::FileSystem& fs, const std::string& name);

}  // namespace store

#endif  // VODRIX_STORE_RECORD_JOURNAL_H_
