// The files of an employee beside his records, named by his personnel
// number: the free-text notes (the two notes the payslip prints in its
// expense and advance lines, the notes of the employee window), his
// insurance-registration data and the folder for his documents; what goes
// with him when he is deleted, and the number a new employee is given so
// that he finds none of a former one's. Every name is built from the
// personnel number as a number, so no text of a field reaches a path.
#ifndef VODRIX_STORE_DATA_FOLDER_NOTE_FILES_H_
#define VODRIX_STORE_DATA_FOLDER_NOTE_FILES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "store/record_files/store_reply.h"
#include "store/sharing/removal_intent.h"

namespace store {

// base + "_" (together at most 14 characters) + the personnel number in
// decimal + "_Spesen.TXT" or "_Vorschuss.TXT".
std::string ExpenseNoteFileName(const std::string& base, std::int32_t pers_nr);
std::string AdvanceNoteFileName(const std::string& base, std::int32_t pers_nr);

// base + "_PersNr_" (together at most 21 characters) + the personnel
// number + "_Notizen.TXT"; the folder is the same stem without suffix.
std::string EmployeeNotesFileName(const std::string& base, std::int32_t pers_nr);
std::string EmployeeFolderName(const std::string& base, std::int32_t pers_nr);

// The name of note file `name` as spelled on disk, after creating it with
// `first_text` (stored in Windows-1252) when there is none; an existing
// note keeps its content. Fails with the error of the creation.
platform::Result<std::string> EnsureNoteFile(platform::FileSystem& fs, const std::string& name,
                                             std::string_view first_text);

// base + "_EldaVM_" + the personnel number + ".DAT": the insurance-
// registration data the employee window keeps for him.
std::string EmployeeEldaFileName(const std::string& base, std::int32_t pers_nr);

// What goes with an employee once his records are gone (FollowingRemoval,
// removed by the deletion or whoever finishes it): his children in the
// children file (base + ".KIN"), his insurance-registration data, his
// notes, the two notes his payslip prints, and his documents folder while
// it holds nothing; each with what it holds, as the clerk calls it.
std::vector<FollowingRemoval> EmployeeFollowingRemovals(const std::string& base,
                                                        std::int32_t pers_nr);

// The number to propose for a new employee: the next free one of the
// employee file (RecordFileNextId, with its replies), passing every number
// under which something of a former employee still stands (what
// EmployeeFollowingRemovals names, in any spelling, the folder with or
// without documents: left by an earlier version, or named because it
// could not be removed), so that the new employee finds none of it as
// his. A look or read that fails is kFailed with its failure and gives 0,
// which no save accepts as a number.
StoreReply<std::int32_t> ProposeEmployeeNumber(platform::FileSystem& fs, const std::string& base);

// "Der Dienstnehmer mit Personal Nr. N ist gelöscht, diese Daten von ihm
// aber nicht:", the lines of what stays (RemoveFollowing), and what the
// clerk is to do before the number is given again.
std::string EmployeeFilesLeftText(std::int32_t pers_nr, const std::vector<std::string>& left);

}  // namespace store

#endif  // VODRIX_STORE_DATA_FOLDER_NOTE_FILES_H_
