#include "store/data_folder/account_set_files.h"

#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>

#include "platform/files/file_names.h"
#include "platform/files/temporary_files.h"
#include "store/sharing/checked_bytes.h"

namespace store {

const char kAccountSetBeingSavedText[] =
    "Die Kontierung wird gerade von einem anderen Programm gespeichert. Bitte versuchen Sie es "
    "gleich noch einmal.";

namespace {

constexpr char kMark[] = "VXKSET01";
constexpr std::size_t kMarkSize = sizeof(kMark) - 1;

// A save replaces four small files; a reader that still finds one at work
// after this long finds one save after the other, or a disk far slower
// than any the program is used on.
constexpr auto kSaveWait = std::chrono::milliseconds(1500);
constexpr auto kPause = std::chrono::milliseconds(2);

using Stamped = platform::Result<std::optional<platform::FileStamp>>;

// The file's stamp; nothing when it is missing. A look that fails is its
// read error, not a missing file: a set read past a record would be half
// one save's.
Stamped StampIfThere(const platform::FileSystem& data, const std::string& name) {
  auto stamp = data.Stamp(name);
  if (stamp) return std::optional<platform::FileStamp>(*stamp);
  if (auto st = platform::FailedUnlessGone(data, name, stamp.status()); !st) return st;
  return std::optional<platform::FileStamp>();
}

// The set once; nothing when a save began, ended or replaced a file while
// it was read, which the stamps tell: each file is replaced under a new
// inode, and the record stands from before the first replacement to after
// the last.
platform::Result<std::optional<AccountSetFiles>> ReadOnce(const platform::FileSystem& data) {
  using Once = std::optional<AccountSetFiles>;
  const Stamped record = StampIfThere(data, kAccountSetRecord);
  if (!record) return record.status();
  if (*record) {
    auto bytes = data.Read(kAccountSetRecord);
    if (!bytes) {
      // Gone with its save just then, unless a look says otherwise.
      if (auto st = platform::FailedUnlessGone(data, kAccountSetRecord, bytes.status()); !st) {
        return st;
      }
      return Once();
    }
    // One cut short is still being written: the files are not touched yet.
    if (auto old = DecodeAccountSetRecord(*bytes)) return Once(std::move(*old));
  }
  AccountSetFiles files;
  std::array<std::optional<platform::FileStamp>, kAccountSetFileCount> stamps;
  for (int i = 0; i < kAccountSetFileCount; ++i) {
    const char* name = AccountSetFileName(i);
    const Stamped stamp = StampIfThere(data, name);
    if (!stamp) {
      files[i].failure = stamp.message();
      continue;
    }
    stamps[i] = *stamp;
    if (!stamps[i]) continue;
    if (auto bytes = data.Read(name)) {
      files[i].bytes = std::move(*bytes);
    } else {
      files[i].failure = bytes.message();
    }
  }
  const Stamped record_now = StampIfThere(data, kAccountSetRecord);
  if (!record_now) return record_now.status();
  if (*record_now != *record) return Once();
  for (int i = 0; i < kAccountSetFileCount; ++i) {
    if (!files[i].failure.empty() && !stamps[i]) continue;
    const Stamped now = StampIfThere(data, AccountSetFileName(i));
    if (!now) return now.status();
    if (*now != stamps[i]) return Once();
  }
  return Once(std::move(files));
}

// Puts one file back as the record holds it.
platform::Status Restore(platform::FileSystem& data, int index, const AccountSetFile& file) {
  const char* name = AccountSetFileName(index);
  if (file.bytes) return data.WriteAtomic(name, *file.bytes);
  auto there = data.LookForFile(name);
  if (!there || !*there) return there.status();
  return data.Remove(name);
}

// Puts the first `count` files back and removes the record; returns
// `failure` either way.
platform::Status PutBack(platform::FileSystem& data, platform::LockedFile& record,
                         const AccountSetFiles& old, int count, platform::Status failure) {
  for (int i = 0; i < count; ++i) {
    if (!Restore(data, i, old[i])) return failure;
  }
  // A record that stays holds what the files hold again.
  (void)record.Remove();
  return failure;
}

bool IsTemporaryOfTheSet(const std::string& name) {
  const auto owner = platform::ParseTemporaryName(name);
  if (!owner) return false;
  const std::string target = platform::FoldCase(owner->target);
  for (int i = 0; i < kAccountSetFileCount; ++i) {
    if (target == platform::FoldCase(AccountSetFileName(i))) return true;
  }
  return false;
}

}  // namespace

const char* AccountSetFileName(int index) {
  if (index == kAccountSetIniIndex) return kAccountIniFileName;
  return AccountNoteFileName(static_cast<AccountNote>(index));
}

std::string EncodeAccountSetRecord(const AccountSetFiles& files) {
  std::string out(kMark, kMarkSize);
  for (const AccountSetFile& file : files) {
    out += file.bytes ? '\1' : '\0';
    const std::string_view bytes = file.bytes ? std::string_view(*file.bytes) : "";
    PutU64(out, bytes.size());
    out += bytes;
  }
  PutU64(out, Checksum(out));
  return out;
}

std::optional<AccountSetFiles> DecodeAccountSetRecord(std::string_view in) {
  if (!EndsInItsChecksum(in, kMarkSize) || in.substr(0, kMarkSize) != kMark) return {};
  const std::size_t end = in.size() - kChecksumSize;
  AccountSetFiles files;
  std::size_t at = kMarkSize;
  for (AccountSetFile& file : files) {
    if (end - at < 9 || (in[at] != '\0' && in[at] != '\1')) return {};
    const bool stands = in[at] == '\1';
    const std::uint64_t size = GetU64(in, at + 1);
    at += 9;
    if (size > end - at || (!stands && size != 0)) return {};
    if (stands) file.bytes = std::string(in.substr(at, size));
    at += size;
  }
  if (at != end) return {};
  return files;
}

platform::Result<AccountSetFiles> ReadAccountSetFiles(const platform::FileSystem& data) {
  const auto give_up = std::chrono::steady_clock::now() + kSaveWait;
  for (;;) {
    auto once = ReadOnce(data);
    if (!once) return once.status();
    if (once->has_value()) return std::move(**once);
    if (std::chrono::steady_clock::now() >= give_up) {
      return platform::Status::Error(kAccountSetBeingSavedText);
    }
    std::this_thread::sleep_for(kPause);
  }
}

platform::Status SettleAccountSet(platform::FileSystem& data) {
  // A look that fails is no missing record: a killed save would stay
  // half done under the next one.
  auto there = data.LookForFile(kAccountSetRecord);
  if (!there) return there.status();
  if (*there) {
    auto record = data.TryLock(kAccountSetRecord);
    if (!record) {
      if (auto st = platform::FailedUnlessGone(data, kAccountSetRecord, record.status()); !st) {
        return st;
      }
    } else if (!*record) {
      return platform::Status::Error(kAccountSetBeingSavedText);
    } else {
      auto bytes = (*record)->Read();
      if (!bytes) return bytes.status();
      // One cut short was written before any file was touched.
      if (const auto old = DecodeAccountSetRecord(*bytes)) {
        for (int i = 0; i < kAccountSetFileCount; ++i) {
          if (auto put = Restore(data, i, (*old)[i]); !put) return put;
        }
      }
      if (auto removed = (*record)->Remove(); !removed) return removed;
    }
  }
  // No save of the set is at work beside the marker's holder: whatever
  // temporary of its files stands was left by one that was killed, on
  // this computer or another.
  for (const std::string& name : data.List("")) {
    if (IsTemporaryOfTheSet(name)) (void)data.Remove(name);
  }
  return platform::Status::Ok();
}

platform::Status ReplaceAccountSet(platform::FileSystem& data, const AccountSetFiles& old,
                                   const AccountSetBytes& bytes) {
  auto record = data.CreateLocked(kAccountSetRecord);
  if (!record) return record.status();
  if (auto kept = (*record)->Append(EncodeAccountSetRecord(old)); !kept) {
    return PutBack(data, **record, old, 0, kept);
  }
  for (int i = 0; i < kAccountSetFileCount; ++i) {
    if (auto written = data.WriteAtomic(AccountSetFileName(i), bytes[i]); !written) {
      return PutBack(data, **record, old, i, written);
    }
  }
  // The removal is the save: until it lasts, the record says the old set.
  if (auto removed = (*record)->Remove(); !removed) {
    return PutBack(data, **record, old, kAccountSetFileCount, removed);
  }
  return platform::Status::Ok();
}

}  // namespace store
