// The records of a file as the session keeps them (session_files.h), with
// an index of (key, position) ascending by key, equal keys in file order:
// the content the employee and payroll file objects share. It follows the
// program's own appends and in-place writes; `KeyOf` reads a record's key.
#ifndef VODRIX_STORE_INDEXED_RECORDS_H_
#define VODRIX_STORE_INDEXED_RECORDS_H_

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/result.h"
#include "store/record_pages.h"
#include "store/session_files.h"

namespace store {

// `kSecondKeyLine`: where in a record the rest of its key lies (0 when it
// all lies at the start), so that indexing a large file can fetch it early.
template <typename Key, Key (*KeyOf)(std::string_view), std::size_t kSecondKeyLine = 0>
struct IndexedRecords : SessionFile {
  struct Entry {
    Key key;
    std::uint32_t position;
    auto operator<=>(const Entry&) const = default;
  };

  explicit IndexedRecords(RecordPages pages) : records(std::move(pages)) {
    constexpr std::size_t kPrefetchDistance = 8;
    const std::size_t count = records.count();
    index.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      // A large file is no longer in the cache when it is indexed: fetch
      // the key of a record further on while this one is read.
      if (i + kPrefetchDistance < count) {
        const char* ahead = records.at(i + kPrefetchDistance).data();
        __builtin_prefetch(ahead);
        if constexpr (kSecondKeyLine != 0) __builtin_prefetch(ahead + kSecondKeyLine);
      }
      index.push_back({KeyOf(records.at(i)), static_cast<std::uint32_t>(i)});
    }
    std::sort(index.begin(), index.end());
  }

  // The records of `name` as kept for the session, read when it changed.
  static platform::Result<std::shared_ptr<IndexedRecords>> Read(platform::FileSystem& fs,
                                                                const std::string& name,
                                                                std::size_t record_size,
                                                                const char* kind) {
    auto file = ReadSessionFile(fs, name, record_size, kind,
                                [](RecordPages pages) -> std::shared_ptr<SessionFile> {
                                  return std::make_shared<IndexedRecords>(std::move(pages));
                                });
    if (!file) return file.status();
    return std::static_pointer_cast<IndexedRecords>(*file);
  }

  std::size_t byte_size() const override { return records.byte_size(); }

  void Appended(std::string_view record) override {
    const Entry entry{KeyOf(record), static_cast<std::uint32_t>(records.count())};
    records.Append(record);
    index.insert(std::upper_bound(index.begin(), index.end(), entry), entry);
  }

  bool Overwritten(std::size_t position, std::string_view record) override {
    if (position >= records.count() || KeyOf(record) != KeyOf(records.at(position))) return false;
    records.Overwrite(position, record);
    return true;
  }

  RecordPages records;
  std::vector<Entry> index;
};

}  // namespace store

#endif  // VODRIX_STORE_INDEXED_RECORDS_H_
