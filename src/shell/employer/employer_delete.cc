/*
 * Builds the employer window's deletion messages and decides, comparing case-folded names, whether
 * an employer may be deleted.
 */
#include "shell/employer/employer_delete.h"

#include "platform/files/file_system.h"
#include "store/data_folder/settings.h"

namespace shell {

std::string DeleteEmployerQuestion(const std::string& name) {
  return "Dienstgeber " + name + " wirklich löschen?";
}

std::optional<std::string> EmployerDeletionRefusal(const std::string& name,
                                                   const std::string& current) {
  const std::string folded = platform::FoldCase(name);
  // DEMO is checked first, so it gets its own refusal even when it is also the current employer.
  if (folded == platform::FoldCase(store::kFallbackEmployer)) return kDemoNotDeletableText;
  if (folded == platform::FoldCase(current)) return kCurrentNotDeletableText;
  return std::nullopt;
}

// The folder name is quoted in the message.
std::string DeletedEmployerMovedText(const std::string& name, const std::string& folder) {
  return "Die übrigen Dateien und Ordner des Dienstgebers " + name +
         " (Protokoll, Optionen, Notizen, Dokumente und andere) wurden in den Ordner \"" + folder +
         "\" verschoben.";
}

}  // namespace shell
