#include "store/record_journal.h"

#include <cstring>

#include "store/record_file.h"

namespace store {
namespace {

constexpr char kMark[] = "VXJNL001";
constexpr std::size_t kMarkSize = sizeof(kMark) - 1;
constexpr std::size_t kHeaderSize = kMarkSize + 16;
constexpr std::size_t kChecksumSize = 8;

void PutU64(std::string& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint64_t GetU64(std::string_view in, std::size_t at) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[at + i]);
  return value;
}

// FNV-1a: enough to tell a journal cut short or half-flushed from a
// complete one; it guards against crashes, not against forgery.
std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::string JournalName(const std::string& name) { return name + ".JNL"; }

std::string EncodeJournal(std::uint64_t offset, std::string_view old_bytes) {
  std::string out(kMark, kMarkSize);
  PutU64(out, offset);
  PutU64(out, old_bytes.size());
  out += old_bytes;
  PutU64(out, Checksum(out));
  return out;
}

platform::Status WriteThroughJournal(platform::FileSystem& fs, const std::string& name,
                                     std::uint64_t offset, std::string_view old_bytes,
                                     std::string_view new_bytes, platform::ChangeStamps* stamps) {
  const std::string journal = JournalName(name);
  // A journal still there from an earlier crash belongs to other bytes;
  // Append would add to it.
  if (auto rolled = RollBackJournal(fs, name); !rolled) return rolled;
  // Append flushes and, when it fails, removes the journal it created.
  if (auto st = fs.Append(journal, EncodeJournal(offset, old_bytes)); !st) return st;
  platform::Status written = fs.WriteAt(name, offset, std::string(new_bytes), stamps);
  if (written) written = fs.Remove(journal);
  if (written) return written;
  // The file must not keep half of the new record, nor the new one after
  // a failure is reported: a journal left now would undo it later.
  if (fs.WriteAt(name, offset, std::string(old_bytes))) (void)fs.Remove(journal);
  return written;
}

platform::Status RollBackJournal(platform::FileSystem& fs, const std::string& name) {
  const std::string journal = JournalName(name);
  if (!fs.Exists(journal)) return platform::Status::Ok();
  auto bytes = fs.Read(journal);
  if (!bytes) return bytes.status();
  const std::string_view in = *bytes;
  const bool complete =
      in.size() >= kHeaderSize + kChecksumSize && in.substr(0, kMarkSize) == kMark &&
      GetU64(in, kMarkSize + 8) == in.size() - kHeaderSize - kChecksumSize &&
      GetU64(in, in.size() - kChecksumSize) == Checksum(in.substr(0, in.size() - kChecksumSize));
  if (complete) {
    const std::uint64_t offset = GetU64(in, kMarkSize);
    const std::string_view old_bytes =
        in.substr(kHeaderSize, in.size() - kHeaderSize - kChecksumSize);
    auto size = fs.Size(name);
    if (!size) return size.status();
    if (offset > *size) {
      return platform::Status::Error(DamagedFileText(
          name, "die Wiederherstellungsdatei \"" + journal + "\" zeigt hinter ihr Ende."));
    }
    if (auto st = fs.WriteAt(name, offset, std::string(old_bytes)); !st) return st;
  }
  return fs.Remove(journal);
}

}  // namespace store
