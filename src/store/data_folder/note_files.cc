/*
 * Builds the names of an employee's note files, insurance-registration file and document folder
 * from the employer base and the personnel number, and lists them with his children records as the
 * removals that follow his deletion. ProposeEmployeeNumber starts at the employee file's next free
 * id and walks forward with NextKeyAfter. The children file is read once before that walk, and
 * FormerEmployeeStands checks each number against those records and against every named file or
 * folder. EnsureNoteFile creates a missing note in Windows-1252 and returns the spelling the disk
 * holds.
 */
#include "store/data_folder/note_files.h"

#include <utility>

#include "platform/text/cp1252.h"
#include "store/record_files/module_record_file.h"
#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/record_files/record_store.h"
#include "store/records/child_record.h"
#include "store/records/employee_file.h"
#include "store/records/employee_store.h"

namespace store {
namespace {

// Caps on the prefix before the number: base + "_" is cut to at most 14 characters, and base +
// "_PersNr_" to at most 21. The number and the suffix are appended after the cut and are never
// shortened.
constexpr std::size_t kPrefixLength = 14;
constexpr std::size_t kEmployeePrefixLength = 21;

// For example, base "ACME", number 7 and suffix "_Spesen.TXT" give "ACME_7_Spesen.TXT".
std::string NoteFileName(const std::string& base, std::int32_t pers_nr, const char* suffix) {
  return platform::CharPrefix(base + "_", kPrefixLength) + std::to_string(pers_nr) + suffix;
}

// For example, "ACME" and 7 give "ACME_PersNr_7". This is both the folder name and the stem of the
// notes file.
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

// Unlike the other names, the base here is used uncut.
std::string EmployeeEldaFileName(const std::string& base, std::int32_t pers_nr) {
  return base + "_EldaVM_" + std::to_string(pers_nr) + ".DAT";
}

std::vector<FollowingRemoval> EmployeeFollowingRemovals(const std::string& base,
                                                        std::int32_t pers_nr) {
  using Kind = FollowingRemoval::Kind;
  // The kRecords step carries the record size and the offset of the parent field, so that the
  // children whose parent is this number can be found in the children file. The others are single
  // names looked up on disk.
  return {
      {Kind::kRecords, "Kinder", RecordFileName(base, kChildrenExtension), kEmployeeRecordSize,
       kChildParentOffset},
      {Kind::kFile, "Versichertenmeldungsdaten", EmployeeEldaFileName(base, pers_nr)},
      {Kind::kFile, "Notizen", EmployeeNotesFileName(base, pers_nr)},
      {Kind::kFile, "Text für den Lohnzettel (Spesenersatz)", ExpenseNoteFileName(base, pers_nr)},
      {Kind::kFile, "Text für den Lohnzettel (Vorschuss)", AdvanceNoteFileName(base, pers_nr)},
      {Kind::kFolder, "Ordner für Dokumente", EmployeeFolderName(base, pers_nr)}};
}

namespace {

// Whether something of a former employee stands under `pers_nr`: a child
// of his in `children` (nothing when there is no children file) or a file
// or folder named for him. A look that fails tells nothing.
platform::Result<bool> FormerEmployeeStands(const platform::FileSystem& fs, const std::string& base,
                                            std::int32_t pers_nr, const EmployeeFile* children) {
  // children is null when there is no children file, so only files and folders are checked.
  if (children) {
    for (std::size_t i = 0; i < children->size(); ++i) {
      // Any child whose parent field equals the number blocks it.
      if (ChildParentOf(children->RecordAt(i)) == pers_nr) return true;
    }
  }
  for (const FollowingRemoval& step : EmployeeFollowingRemovals(base, pers_nr)) {
    // The children were already checked above, and the children file exists regardless of this
    // number, so its step is skipped here.
    if (step.kind == FollowingRemoval::Kind::kRecords) continue;
    // One look for anything of the name, file or folder.
    const platform::FileAccess access = fs.Access(step.name);
    // A failed look is reported rather than read as a free number.
    if (access.kind == platform::Availability::kFailed) {
      return platform::Status::Error(UnavailableText(access, step.name));
    }
    // Anything other than kMissing counts, so a folder, or a name spelled in other case, blocks
    // the number too.
    if (access.kind != platform::Availability::kMissing) return true;
  }
  return false;
}

}  // namespace

StoreReply<std::int32_t> ProposeEmployeeNumber(platform::FileSystem& fs, const std::string& base) {
  auto next = RecordFileNextId(fs, base, kEmployeeExtension);
  // A reply that is not done is passed on unchanged, with its status and messages.
  if (!next.done()) return next;
  // A missing children file holds no child; a look or read that fails
  // tells nothing.
  const std::string children_name = RecordFileName(base, kChildrenExtension);
  auto there = fs.LookForFile(children_name);
  // The look itself failed: the reply is kFailed with value 0 and the look's message.
  if (!there) return Reply(StoreStatus::kFailed, std::int32_t{0}, {there.message()});
  StoreReply<EmployeeFile> children;
  if (*there) {
    children = ReadModuleRecords(fs, base, kChildrenFileKind);
    if (!children.done()) {
      // Guarantees exactly one message naming the children file when the read gave none.
      if (children.messages.empty())
        children.messages.push_back(UnavailableText(fs, children_name));
      return Reply(StoreStatus::kFailed, std::int32_t{0}, std::move(children.messages));
    }
  }
  // The loop has no bound. It ends at the first free number or at the first failure. For example,
  // with employees 1 and 2 the start is 3. If ACME_3_Spesen.TXT and the folder ACME_PersNr_4
  // exist, 3 and 4 stand and 5 is proposed.
  for (std::int32_t number = next.value;; number = NextKeyAfter(number)) {
    auto stands = FormerEmployeeStands(fs, base, number, *there ? &children.value : nullptr);
    if (!stands) return Reply(StoreStatus::kFailed, std::int32_t{0}, {stands.message()});
    if (!*stands) {
      // Only the value is replaced, so the status and messages of RecordFileNextId are kept.
      next.value = number;
      return next;
    }
  }
}

std::string EmployeeFilesLeftText(std::int32_t pers_nr, const std::vector<std::string>& left) {
  const std::string number = "Personal Nr. " + std::to_string(pers_nr);
  std::string text =
      "Der Dienstnehmer mit " + number + " ist gelöscht, diese Daten von ihm aber nicht:";
  // Each remaining item becomes its own CRLF-separated line between the opening and closing
  // sentences.
  for (const std::string& line : left) text += "\r\n" + line;
  return text + "\r\nLöschen oder verschieben Sie sie bitte, bevor ein neuer Dienstnehmer die " +
         number + " erhält; sonst fände er sie als seine vor.";
}

platform::Result<std::string> EnsureNoteFile(platform::FileSystem& fs, const std::string& name,
                                             std::string_view first_text) {
  // A look that fails is told as such, not as a file made meanwhile.
  auto there = fs.LookForFile(name);
  // A failed look returns its error before any creation is tried.
  if (!there) return there.status();
  if (!*there) {
    // The first text is converted to Windows-1252 before it is written, so "für" is stored with a
    // single byte for ü.
    if (auto created = fs.CreateNew(name, platform::ToCp1252(first_text)); !created) {
      return created;
    }
  }
  // Gives the name as spelled on disk, so an existing "acme_7_spesen.txt" is returned for
  // "ACME_7_Spesen.TXT". It falls back to the requested name when Find yields nothing.
  return fs.Find(name).value_or(name);
}

}  // namespace store
