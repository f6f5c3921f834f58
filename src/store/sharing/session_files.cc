#include "store/sharing/session_files.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <utility>

#include "store/sharing/journaled_read.h"
#include "store/sharing/record_journal.h"

namespace store {
namespace {

// Enough for both files of one employer with 10,000 employees several
// times over; beyond it the least recently used files are dropped.
constexpr std::size_t kBudgetBytes = std::size_t{1} << 30;

// A file changed by another writer within this time before it was read
// may change again within the same tick of the file system's clock without
// changing its stamp (a network drive's clock may also run ahead): such a
// file is read again at its next use, until its last change is older.
constexpr std::int64_t kSettleNanoseconds = 2'000'000'000;

std::int64_t NowNanoseconds() {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Kept {
  platform::FileStamp stamp;
  std::shared_ptr<SessionFile> file;
  std::uint64_t last_use = 0;
  // Whether the stamp tells every later change (see kSettleNanoseconds).
  bool settled = false;
};

// (data directory + name without regard to case, kind).
using Key = std::pair<std::string, std::string>;

struct Cache {
  std::mutex mutex;
  std::map<Key, Kept> files;
  std::uint64_t uses = 0;
};

Cache& TheCache() {
  static Cache* cache = new Cache;
  return *cache;
}

std::string PathKey(const platform::FileSystem& fs, const std::string& name) {
  return fs.Root().generic_string() + '\0' + platform::FoldCase(name);
}

// Every kind the name is kept as.
template <typename Visit>
void ForEachKind(Cache& cache, const std::string& path, Visit visit) {
  for (auto it = cache.files.lower_bound({path, std::string()});
       it != cache.files.end() && it->first.first == path;) {
    it = visit(it) ? std::next(it) : cache.files.erase(it);
  }
}

void KeepWithinBudget(Cache& cache, const Key& newest) {
  for (;;) {
    std::size_t total = 0;
    auto oldest = cache.files.end();
    for (auto it = cache.files.begin(); it != cache.files.end(); ++it) {
      total += it->second.file->byte_size();
      if (it->first != newest &&
          (oldest == cache.files.end() || it->second.last_use < oldest->second.last_use)) {
        oldest = it;
      }
    }
    if (total <= kBudgetBytes || oldest == cache.files.end()) return;
    cache.files.erase(oldest);
  }
}

}  // namespace

platform::Result<std::shared_ptr<SessionFile>> ReadSessionFile(
    platform::FileSystem& fs, const std::string& name, std::size_t record_size, const char* kind,
    const MakeSessionFile& make, std::uint64_t* inode) {
  if (auto st = RollBackJournal(fs, name, record_size); !st) return st;
  auto stamp = fs.Stamp(name);
  if (!stamp) return stamp.status();
  Cache& cache = TheCache();
  const Key key{PathKey(fs, name), kind};
  {
    std::lock_guard lock(cache.mutex);
    auto it = cache.files.find(key);
    if (it != cache.files.end()) {
      if (it->second.settled && it->second.stamp == *stamp) {
        it->second.last_use = ++cache.uses;
        if (inode) *inode = stamp->inode;
        return it->second.file;
      }
      cache.files.erase(it);
    }
  }
  const std::int64_t read_at = NowNanoseconds();
  auto journaled = ReadJournaled(fs, name, record_size);
  if (!journaled) return journaled.status();
  platform::StampedBytes& bytes = journaled->read;
  if (bytes.size % record_size != 0) {
    return platform::Status::Error(DamagedFileText(name, record_size));
  }
  const platform::FileStamp read_stamp = bytes.stamp;
  if (inode) *inode = read_stamp.inode;
  std::shared_ptr<SessionFile> file =
      make(RecordPages(record_size, std::move(bytes.data), bytes.size / record_size));
  std::lock_guard lock(cache.mutex);
  // Read around another program's save: the content is the file before
  // it, whose stamp will not show the save's end.
  const bool settled = journaled->whole && read_stamp.modified_ns < read_at - kSettleNanoseconds;
  cache.files[key] = Kept{read_stamp, file, ++cache.uses, settled};
  KeepWithinBudget(cache, key);
  return file;
}

void NoteSessionAppend(const platform::FileSystem& fs, const std::string& name,
                       const platform::ChangeStamps& stamps, std::string_view record) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  ForEachKind(cache, PathKey(fs, name), [&](auto it) {
    Kept& kept = it->second;
    if (!kept.settled || !stamps.precise || kept.stamp != stamps.before ||
        stamps.after.inode != stamps.before.inode ||
        stamps.after.size != stamps.before.size + record.size()) {
      return false;
    }
    kept.file->Appended(record);
    kept.stamp = stamps.after;
    return true;
  });
}

void NoteSessionOverwrite(const platform::FileSystem& fs, const std::string& name,
                          const platform::ChangeStamps& stamps, std::size_t position,
                          std::string_view record) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  ForEachKind(cache, PathKey(fs, name), [&](auto it) {
    Kept& kept = it->second;
    if (!kept.settled || !stamps.precise || kept.stamp != stamps.before ||
        stamps.after.inode != stamps.before.inode || stamps.after.size != stamps.before.size ||
        !kept.file->Overwritten(position, record)) {
      return false;
    }
    kept.stamp = stamps.after;
    return true;
  });
}

void ForgetSessionFile(const platform::FileSystem& fs, const std::string& name) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  ForEachKind(cache, PathKey(fs, name), [](auto) { return false; });
}

void ForgetSessionFiles() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.files.clear();
}

}  // namespace store
