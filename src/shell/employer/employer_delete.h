// Deleting an employer from the employer window: which employers may go,
// and what the user is told afterwards (the deletion itself is
// store::DeleteEmployer).
#ifndef VODRIX_SHELL_EMPLOYER_EMPLOYER_DELETE_H_
#define VODRIX_SHELL_EMPLOYER_EMPLOYER_DELETE_H_

#include <optional>
#include <string>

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

// Told after a deletion that moved the employer's other files and folders
// into `folder`.
std::string DeletedEmployerMovedText(const std::string& name, const std::string& folder);

}  // namespace shell

#endif  // VODRIX_SHELL_EMPLOYER_EMPLOYER_DELETE_H_
