// The intent of a change that removes one key's records from two record
// files as one unit (paired_removal.h), as it stands in both files'
// journals while the change rewrites them: for each file its name, where
// its records keep the key, and how many records of the key it removes
// with their checksum. These tell, from the files alone, how far the
// change got: a file still holding those records is to be rewritten, one
// holding none is done, and one holding other records of the key was
// changed by someone else since. What goes with the key once both files
// are done (FollowingRemoval) stands in the intent too, so that whoever
// finishes the change removes it.
#ifndef VODRIX_STORE_SHARING_REMOVAL_INTENT_H_
#define VODRIX_STORE_SHARING_REMOVAL_INTENT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// One file of the two, with the records of the key it holds.
struct KeyedRemoval {
  std::string name;
  std::uint64_t record_size = 0;
  std::uint64_t key_offset = 0;  // of the key, an int32, within each record
  std::uint64_t count = 0;
  std::uint64_t checksum = 0;  // of the records, one after the other in file order
  friend bool operator==(const KeyedRemoval&, const KeyedRemoval&) = default;
};

// Something that goes with the key once its records are gone from both
// files, each on its own: what fails of it stays, named, and never undoes
// the change.
struct FollowingRemoval {
  enum class Kind : std::uint8_t {
    kRecords = 1,  // the key's records in a further record file
    kFile = 2,     // a file, in every spelling
    kFolder = 3,   // a folder while it holds nothing, in every spelling
  };
  Kind kind = Kind::kFile;
  std::string what;  // what it holds, as the clerk calls it
  std::string name;
  std::uint64_t record_size = 0;  // kRecords: as KeyedRemoval's
  std::uint64_t key_offset = 0;
  friend bool operator==(const FollowingRemoval&, const FollowingRemoval&) = default;
};

// The files in the order the change rewrites them.
struct RemovalIntent {
  std::int32_t key = 0;
  std::array<KeyedRemoval, 2> files;
  std::vector<FollowingRemoval> following;
  friend bool operator==(const RemovalIntent&, const RemovalIntent&) = default;
};

// A mark of its own ("VXJNR001"), the key, each file's name, record size,
// key offset, count and checksum (numbers little-endian 64 bits, a name
// behind its length), and a checksum of all before. An intent with
// following removals has the mark "VXJNR002" and, before the checksum,
// their count and each one's kind, what, name, record size and key
// offset; one without is written as the earlier version wrote it.
// Programs that know only the in-place and the addition journals (or
// only the first mark) take it for a journal cut short: they read the
// file as it stands, and remove it once its writer is gone without
// touching the file.
std::string EncodeRemovalIntent(const RemovalIntent& intent);
// Nothing for bytes that are no complete intent.
std::optional<RemovalIntent> DecodeRemovalIntent(std::string_view bytes);

// The records of `key` in whole records of `record_size` bytes, at
// `data` of `size` bytes (a part of a record at the end is no record).
struct KeyedRecords {
  std::uint64_t count = 0;
  std::uint64_t checksum = 0;
};
KeyedRecords FindKeyedRecords(const char* data, std::size_t size, std::size_t record_size,
                              std::size_t key_offset, std::int32_t key);

// How far the change got in one file.
enum class RemovalState {
  kDue,      // it holds the records the intent removes: not rewritten yet
  kDone,     // it holds no record of the key
  kForeign,  // it holds other records of the key: changed by another program since
};
RemovalState StateOf(const KeyedRemoval& file, const KeyedRecords& found);

// Removes the records of `key` from `data` in place, keeping the order of
// the others and a part of a record at the end; returns the size left.
std::size_t RemoveKeyedRecords(char* data, std::size_t size, std::size_t record_size,
                               std::size_t key_offset, std::int32_t key);

// The index in `intent` of the file `name` (names compared without regard
// to case, as the files are found); nothing when it is neither.
std::optional<std::size_t> IndexOf(const RemovalIntent& intent, const std::string& name);

}  // namespace store

#endif  // VODRIX_STORE_SHARING_REMOVAL_INTENT_H_
