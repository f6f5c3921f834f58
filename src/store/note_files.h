// The two free-text notes of an employee that the payslip prints in its
// expense and advance lines; the employee window creates and opens them.
#ifndef VODRIX_STORE_NOTE_FILES_H_
#define VODRIX_STORE_NOTE_FILES_H_

#include <cstdint>
#include <string>

namespace store {

// base + "_" (together at most 14 characters) + the personnel number in
// decimal + "_Spesen.TXT" or "_Vorschuss.TXT".
std::string ExpenseNoteFileName(const std::string& base, std::int32_t pers_nr);
std::string AdvanceNoteFileName(const std::string& base, std::int32_t pers_nr);

}  // namespace store

#endif  // VODRIX_STORE_NOTE_FILES_H_
