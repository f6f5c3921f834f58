// Deleting an employer from the employer window: which employers may go,
// and which of their files go with them (the data files only; protocol,
// children, options, documents and backups stay).
#ifndef VODRIX_SHELL_EMPLOYER_DELETE_H_
#define VODRIX_SHELL_EMPLOYER_DELETE_H_

#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/result.h"

namespace shell {

inline constexpr char kSelectEmployerFirstText[] = "Bitte selektieren Sie vorher einen Dienstgeber";
inline constexpr char kDemoNotDeletableText[] = "DEMO-Dienstgeber kann nicht gelöscht werden!";
inline constexpr char kCurrentNotDeletableText[] =
    "Derzeit ausgewählter Dienstgeber kann nicht gelöscht werden!";

// "Dienstgeber " + name + " wirklich löschen?"
std::string DeleteEmployerQuestion(const std::string& name);

// Nothing when `name` may be deleted; else the refusal: "DEMO" and the
// current employer, each compared without regard to case, since file
// names ignore case and "demo" names the files of "DEMO".
std::optional<std::string> EmployerDeletionRefusal(const std::string& name,
                                                   const std::string& current);

// Erases, each when present and in this order, name + ".PER", ".ABR",
// ".ADR" and ".STO". A failure to erase one of the first three stops with
// the file system's error; the locations file is erased without a check.
platform::Status DeleteEmployerFiles(platform::FileSystem& fs, const std::string& name);

}  // namespace shell

#endif  // VODRIX_SHELL_EMPLOYER_DELETE_H_
