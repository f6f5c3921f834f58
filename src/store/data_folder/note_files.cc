#include "store/data_folder/note_files.h"

#include "platform/text/cp1252.h"

namespace store {
namespace {

constexpr std::size_t kPrefixLength = 14;
constexpr std::size_t kEmployeePrefixLength = 21;
constexpr char kFolderWhat[] = "Ordner für Dokumente";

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

std::vector<EmployeeOwnFile> EmployeeNoteFiles(const std::string& base, std::int32_t pers_nr) {
  return {{"Notizen", EmployeeNotesFileName(base, pers_nr)},
          {"Text für den Lohnzettel (Spesenersatz)", ExpenseNoteFileName(base, pers_nr)},
          {"Text für den Lohnzettel (Vorschuss)", AdvanceNoteFileName(base, pers_nr)}};
}

std::vector<std::string> RemoveEmployeeFiles(platform::FileSystem& fs, const std::string& base,
                                             std::int32_t pers_nr,
                                             const std::vector<EmployeeOwnFile>& files) {
  std::vector<std::string> left;
  for (const EmployeeOwnFile& file : files) {
    if (auto removed = platform::RemoveIfThere(fs, file.name); !removed) {
      left.push_back(file.what + ": " + removed.message());
    }
  }
  const std::string folder = EmployeeFolderName(base, pers_nr);
  const auto gone = fs.RemoveEmptyFolder(folder);
  if (!gone) {
    left.push_back(std::string(kFolderWhat) + ": " + gone.message());
  } else if (!*gone) {
    left.push_back(std::string(kFolderWhat) + ": Der Ordner \"" + folder +
                   "\" enthält Dateien und wird nicht mit dem Dienstnehmer gelöscht.");
  }
  return left;
}

std::string EmployeeFilesLeftText(std::int32_t pers_nr, const std::vector<std::string>& left) {
  const std::string number = "Personal Nr. " + std::to_string(pers_nr);
  std::string text =
      "Der Dienstnehmer mit " + number + " ist gelöscht, diese Daten von ihm aber nicht:";
  for (const std::string& line : left) text += "\r\n" + line;
  return text + "\r\nLöschen oder verschieben Sie sie bitte, bevor ein neuer Dienstnehmer die " +
         number + " erhält; sonst fände er sie als seine vor.";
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
