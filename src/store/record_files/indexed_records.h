// The records of a file as the session keeps them (session_files.h), with
// their order by key: the content the employee and payroll file objects
// share. It follows the program's own appends and in-place writes;
// `KeyOf` reads a record's key.
//
// The entries are the records ascending by key, equal keys in file order.
// A file whose keys never descend (the employee files: they are written in
// key order) needs nothing more: the position is the entry. Any other file
// keeps the positions of its records in key order. Either way the keys are
// read from the records when searched, but for the key of every 16th entry
// kept to start the search with, so the order costs at most five bytes a
// record. A payroll file grows by appends, a month of every employee after
// the other, so it consists of a few runs in key order; they are merged
// without a sort.
//
// The order is built when a lookup first needs it, not when the file is
// read: a report that goes through every record in file order
// (ForEachRecordIn) needs none. Lookups may come from several threads at
// once; the program's own changes (Appended, Overwritten) never run beside
// them.
#ifndef VODRIX_STORE_RECORD_FILES_INDEXED_RECORDS_H_
#define VODRIX_STORE_RECORD_FILES_INDEXED_RECORDS_H_

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "store/record_files/record_pages.h"
#include "store/sharing/session_files.h"

namespace store {

// `kSecondKeyLine`: where in a record the rest of its key lies (0 when it
// all lies at the start), so that reading the keys of a large file can
// fetch it early.
template <typename Key, Key (*KeyOf)(std::string_view), std::size_t kSecondKeyLine = 0>
class IndexedRecords : public SessionFile {
 public:
  explicit IndexedRecords(RecordPages pages) : records_(std::move(pages)) {}

  // The records of `name` as kept for the session, read when it changed;
  // `inode` as ReadSessionFile gives it.
  static platform::Result<std::shared_ptr<IndexedRecords>> Read(platform::FileSystem& fs,
                                                                const std::string& name,
                                                                std::size_t record_size,
                                                                const char* kind,
                                                                std::uint64_t* inode = nullptr) {
    auto file = ReadSessionFile(
        fs, name, record_size, kind,
        [](RecordPages pages) -> std::shared_ptr<SessionFile> {
          return std::make_shared<IndexedRecords>(std::move(pages));
        },
        inode);
    if (!file) return file.status();
    return std::static_pointer_cast<IndexedRecords>(*file);
  }

  const RecordPages& records() const { return records_; }
  std::size_t byte_size() const override { return records_.byte_size(); }
  // Whether the keys never descend in file order (the position is the
  // entry).
  bool in_key_order() const {
    Order();
    return order_.empty();
  }

  // Entry `i` (0 = smallest key) of the records().count() entries: the
  // position of its record and its key.
  std::size_t PositionAt(std::size_t i) const {
    Order();
    return EntryPosition(i);
  }
  Key KeyAt(std::size_t i) const { return KeyOf(records_.at(PositionAt(i))); }
  // The first entry for which `before(key, position)` is false; `before`
  // must hold for all entries up to some point and for none after it.
  template <typename Before>
  std::size_t PartitionPoint(Before before) const {
    Order();
    return OrderedPartitionPoint(before);
  }

  // Calls `visit(position, record)` for the records from `first` to before
  // `last` in file order, without the order by key; the records further on
  // are fetched meanwhile.
  template <typename Visit>
  void ForEachRecordIn(std::size_t first, std::size_t last, Visit visit) const {
    for (std::size_t i = first; i < last; ++i) {
      if (i + kPrefetchDistance < last) Prefetch(i + kPrefetchDistance);
      visit(i, records_.at(i));
    }
  }

  void Appended(std::string_view record) override {
    // An order not built yet is built with the record in it.
    if (!ordered_.load(std::memory_order_acquire)) {
      records_.Append(record);
      return;
    }
    const Key key = KeyOf(record);
    const auto position = static_cast<std::uint32_t>(records_.count());
    if (order_.empty() && (position == 0 || !(key < KeyOf(records_.at(position - 1))))) {
      records_.Append(record);
      MarkFrom(position);
      return;
    }
    if (order_.empty()) {
      order_.resize(position);
      for (std::uint32_t i = 0; i < position; ++i) order_[i] = i;
    }
    // Behind every entry of the same key.
    const std::size_t at =
        OrderedPartitionPoint([&key](const Key& k, std::size_t) { return !(key < k); });
    records_.Append(record);
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), position);
    MarkFrom(at);
  }

  bool Overwritten(std::size_t position, std::string_view record) override {
    // The key stays, so does the order.
    if (position >= records_.count() || KeyOf(record) != KeyOf(records_.at(position))) {
      return false;
    }
    records_.Overwrite(position, record);
    return true;
  }

 private:
  // Builds the order at its first use; the first thread builds it, any
  // other waits for it.
  void Order() const {
    if (ordered_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(order_mutex_);
    if (ordered_.load(std::memory_order_relaxed)) return;
    const std::vector<std::uint32_t> starts = RunStarts();
    if (starts.size() > 1) Merge(starts);
    MarkFrom(0);
    ordered_.store(true, std::memory_order_release);
  }

  std::size_t EntryPosition(std::size_t i) const { return order_.empty() ? i : order_[i]; }
  Key EntryKey(std::size_t i) const { return KeyOf(records_.at(EntryPosition(i))); }

  // PartitionPoint with the order built.
  template <typename Before>
  std::size_t OrderedPartitionPoint(Before before) const {
    // The marks narrow it to the entries between two of them.
    std::size_t low = 0;
    std::size_t high = marks_.size();
    while (low < high) {
      const std::size_t middle = low + (high - low) / 2;
      if (before(marks_[middle], EntryPosition(middle * kMarkEvery))) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    if (low == 0) return 0;
    std::size_t first = (low - 1) * kMarkEvery + 1;
    std::size_t count = std::min(records_.count(), low * kMarkEvery) - first;
    while (count > 0) {
      const std::size_t half = count / 2;
      const std::size_t middle = first + half;
      const std::size_t position = EntryPosition(middle);
      if (before(KeyOf(records_.at(position)), position)) {
        first = middle + 1;
        count -= half + 1;
      } else {
        count = half;
      }
    }
    return first;
  }

  // A large file is no longer in the cache when its keys are read: the key
  // of a record further on is fetched while this one is read.
  static constexpr std::size_t kPrefetchDistance = 8;
  void Prefetch(std::size_t position) const {
    if (position < records_.count()) {
      const char* ahead = records_.at(position).data();
      __builtin_prefetch(ahead);
      if constexpr (kSecondKeyLine != 0) __builtin_prefetch(ahead + kSecondKeyLine);
    }
  }

  // The keys of every kMarkEvery-th entry, so that a search reads few
  // records: they are in memory while the records are far apart.
  static constexpr std::size_t kMarkEvery = 16;
  // Sets the marks of the entries from `entry` on.
  void MarkFrom(std::size_t entry) const {
    marks_.reserve((records_.count() + kMarkEvery - 1) / kMarkEvery);
    marks_.resize((entry + kMarkEvery - 1) / kMarkEvery);
    for (std::size_t i = marks_.size() * kMarkEvery; i < records_.count(); i += kMarkEvery) {
      marks_.push_back(EntryKey(i));
    }
  }

  // The first position of every run of keys that never descend.
  std::vector<std::uint32_t> RunStarts() const {
    std::vector<std::uint32_t> starts;
    const std::size_t count = records_.count();
    if (count == 0) return starts;
    starts.push_back(0);
    Key last = KeyOf(records_.at(0));
    for (std::size_t i = 1; i < count; ++i) {
      Prefetch(i + kPrefetchDistance);
      const Key key = KeyOf(records_.at(i));
      if (key < last) starts.push_back(static_cast<std::uint32_t>(i));
      last = key;
    }
    return starts;
  }

  // The positions of all runs merged by (key, position): the next record
  // of each run waits in a heap whose top is the smallest.
  void Merge(const std::vector<std::uint32_t>& starts) const {
    struct Head {
      Key key;
      std::uint32_t position;
      std::uint32_t end;
      bool operator<(const Head& other) const {
        return key < other.key || (!(other.key < key) && position < other.position);
      }
    };
    std::vector<Head> heads;
    heads.reserve(starts.size());
    for (std::size_t r = 0; r < starts.size(); ++r) {
      const std::uint32_t end =
          r + 1 < starts.size() ? starts[r + 1] : static_cast<std::uint32_t>(records_.count());
      heads.push_back({KeyOf(records_.at(starts[r])), starts[r], end});
    }
    std::make_heap(heads.begin(), heads.end(), [](const Head& a, const Head& b) { return b < a; });
    order_.reserve(records_.count());
    while (!heads.empty()) {
      Head top = heads.front();
      order_.push_back(top.position);
      if (++top.position == top.end) {
        top = heads.back();
        heads.pop_back();
        if (heads.empty()) break;
      } else {
        if (top.position + kPrefetchDistance < top.end) Prefetch(top.position + kPrefetchDistance);
        top.key = KeyOf(records_.at(top.position));
      }
      // The new top sinks to its place.
      std::size_t i = 0;
      for (;;) {
        std::size_t child = 2 * i + 1;
        if (child >= heads.size()) break;
        if (child + 1 < heads.size() && heads[child + 1] < heads[child]) ++child;
        if (!(heads[child] < top)) break;
        heads[i] = heads[child];
        i = child;
      }
      heads[i] = top;
    }
  }

  RecordPages records_;
  // Whether order_ and marks_ are built (Order).
  mutable std::atomic<bool> ordered_{false};
  mutable std::mutex order_mutex_;
  // The positions by key; empty while the keys never descend.
  mutable std::vector<std::uint32_t> order_;
  mutable std::vector<Key> marks_;
};

}  // namespace store

#endif  // VODRIX_STORE_RECORD_FILES_INDEXED_RECORDS_H_
