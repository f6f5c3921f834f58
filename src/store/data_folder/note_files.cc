#include "store/data_folder/note_files.h"

#include "platform/text/cp1252.h"

namespace store {
namespace {

constexpr std::size_t kPrefixLength = 14;
constexpr std::size_t kEmployeePrefixLength = 21;

std::string NoteFileName(const std::string& base, std::int32_t pers_nr, const char* suffix) {
  return platform::CharPrefix(base + "_", kPrefixLength) + std::to_string(pers_nr) + suffix;
}

std::string EmployeeStem(const std::string& base, std::int32_t pers_nr) {
  return platform::CharPrefix(base + "_PersNr_", kEmployeePrefixLength) + std::to_string(pers_nr);
}

}  // namespace

std::string ExpenseNoteFileName(const std::string& base, std::int32_t pers_nr) {
  return NoteFileName(base, pers_nr, "_Spesen.TXT");
}

std::string AdvanceNoteFileName(const std::string& base, std::int32_t pers_nr) {
  return NoteFileName(base, pers_nr, "_Vorschuss.TXT");
}

std::string EmployeeNotesFileName(const std::string& base, std::int32_t pers_nr) {
  return EmployeeStem(base, pers_nr) + "_Notizen.TXT";
}

std::string EmployeeFolderName(const std::string& base, std::int32_t pers_nr) {
  return EmployeeStem(base, pers_nr);
}

platform::Result<std::string> EnsureNoteFile(platform::FileSystem& fs, const std::string& name,
                                             std::string_view first_text) {
  // A look that fails is told as such, not as a file made meanwhile.
  auto there = fs.LookForFile(name);
  if (!there) return there.status();
  if (!*there) {
    if (auto created = fs.CreateNew(name, platform::ToCp1252(first_text)); !created) {
      return created;
    }
  }
  return fs.Find(name).value_or(name);
}

}  // namespace store
