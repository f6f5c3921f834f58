#include "store/record_files/following_removal.h"

#include <optional>

#include "platform/files/file_names.h"
#include "store/record_files/record_bytes.h"
#include "store/record_files/record_file.h"
#include "store/records/employee_store.h"

namespace store {
namespace {

// The entries of the data directory spelled as `name` without regard to
// case, as spelled there; listed once, and only once something is found.
class Spellings {
 public:
  explicit Spellings(const platform::FileSystem& fs) : fs_(fs) {}

  std::vector<std::string> Files(const std::string& name) { return Of(name, files_, false); }
  std::vector<std::string> Folders(const std::string& name) { return Of(name, folders_, true); }

 private:
  std::vector<std::string> Of(const std::string& name,
                              std::optional<std::vector<std::string>>& listed, bool folders) {
    if (!listed) listed = folders ? fs_.ListFolders("") : fs_.List("");
    const std::string folded = platform::FoldCase(name);
    std::vector<std::string> found;
    for (const std::string& entry : *listed) {
      if (platform::FoldCase(entry) == folded) found.push_back(entry);
    }
    return found;
  }

  const platform::FileSystem& fs_;
  std::optional<std::vector<std::string>> files_;
  std::optional<std::vector<std::string>> folders_;
};

std::vector<std::string> RemoveFileSpellings(platform::FileSystem& fs, Spellings& spellings,
                                             const std::string& name) {
  // The look tells a failure, the listing of the folder does not: what it
  // lists goes whatever the look said, and only where it lists nothing a
  // failed look is the answer.
  auto there = fs.LookForFile(name);
  if (there && !*there) return {};
  std::vector<std::string> found = spellings.Files(name);
  if (found.empty()) {
    if (!there) return {there.message()};
    found.push_back(fs.Find(name).value_or(name));
  }
  std::vector<std::string> failures;
  for (const std::string& spelling : found) {
    if (auto removed = platform::RemoveIfThere(fs, spelling); !removed) {
      failures.push_back(removed.message());
    }
  }
  return failures;
}

// The documents of a folder are the clerk's: only an empty one goes.
std::vector<std::string> RemoveEmptyFolderSpellings(platform::FileSystem& fs, Spellings& spellings,
                                                    const std::string& name) {
  std::vector<std::string> found = spellings.Folders(name);
  if (found.empty()) found.push_back(name);
  std::vector<std::string> left;
  for (const std::string& spelling : found) {
    const auto gone = fs.RemoveEmptyFolder(spelling);
    if (!gone) {
      left.push_back(gone.message());
    } else if (!*gone) {
      left.push_back("Der Ordner \"" + spelling +
                     "\" enthält Dateien und wird nicht mit dem Dienstnehmer gelöscht.");
    }
  }
  return left;
}

std::vector<std::string> RemoveRecordsOfKey(platform::FileSystem& fs, const FollowingRemoval& step,
                                            std::int32_t key) {
  // A file that is not there holds none; a look that fails is no such file.
  auto there = fs.LookForFile(step.name);
  if (!there) return {there.message()};
  if (!*there) return {};
  const std::size_t dot = step.name.rfind('.');
  const std::size_t offset = static_cast<std::size_t>(step.key_offset);
  auto deleted = RecordFileDeleteWhere(
      fs, step.name.substr(0, dot), dot == std::string::npos ? "" : step.name.substr(dot + 1),
      [&](std::string_view record) { return GetInt32(record, offset) == key; });
  if (deleted.done()) return {};
  if (deleted.messages.empty()) return {UnavailableText(fs, step.name)};
  return deleted.messages;
}

}  // namespace

std::vector<std::string> RemoveFollowing(platform::FileSystem& fs, std::int32_t key,
                                         const std::vector<FollowingRemoval>& following) {
  Spellings spellings(fs);
  std::vector<std::string> left;
  for (const FollowingRemoval& step : following) {
    std::vector<std::string> why;
    switch (step.kind) {
      case FollowingRemoval::Kind::kRecords:
        why = RemoveRecordsOfKey(fs, step, key);
        break;
      case FollowingRemoval::Kind::kFile:
        why = RemoveFileSpellings(fs, spellings, step.name);
        break;
      case FollowingRemoval::Kind::kFolder:
        why = RemoveEmptyFolderSpellings(fs, spellings, step.name);
        break;
    }
    for (const std::string& reason : why) left.push_back(step.what + ": " + reason);
  }
  return left;
}

}  // namespace store
