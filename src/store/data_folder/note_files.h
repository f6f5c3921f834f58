// The free-text notes and the documents folder of an employee: the two
// notes the payslip prints in its expense and advance lines, the notes of
// the employee window and the folder for the employee's documents, and
// their removal with the employee. Every name is built from the personnel
// number as a number, so no text of a field reaches a path.
#ifndef VODRIX_STORE_DATA_FOLDER_NOTE_FILES_H_
#define VODRIX_STORE_DATA_FOLDER_NOTE_FILES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"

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

// A file of an employee beside his records: what it holds, as the clerk
// calls it, and its name.
struct EmployeeOwnFile {
  std::string what;
  std::string name;
};

// The notes of the employee window and the two notes the payslip prints.
std::vector<EmployeeOwnFile> EmployeeNoteFiles(const std::string& base, std::int32_t pers_nr);

// Removes `files` of a deleted employee, and his documents folder where it
// holds nothing, so that a later employee given his number finds none of
// them as his; what is not there is no failure. One line per what stays:
// what it holds and why, the failed look or removal naming the file and
// the cause, or the folder that holds documents, which go with no
// employee unasked.
std::vector<std::string> RemoveEmployeeFiles(platform::FileSystem& fs, const std::string& base,
                                             std::int32_t pers_nr,
                                             const std::vector<EmployeeOwnFile>& files);

// "Der Dienstnehmer mit Personal Nr. N ist gelöscht, diese Daten von ihm
// aber nicht:", the lines of what stays (RemoveEmployeeFiles), and what
// the clerk is to do before the number is given again.
std::string EmployeeFilesLeftText(std::int32_t pers_nr, const std::vector<std::string>& left);

}  // namespace store

#endif  // VODRIX_STORE_DATA_FOLDER_NOTE_FILES_H_
