/*
 * Implements the deletion rules: the question text, the refusal of the fallback employer and of
 * the current one, and the erasure of the data files.
 */
#include "shell/employer_delete.h"

#include "store/settings.h"

namespace shell {

std::string DeleteEmployerQuestion(const std::string& name) {
  return "Dienstgeber " + name + " wirklich löschen?";
}

std::optional<std::string> EmployerDeletionRefusal(const std::string& name,
                                                   const std::string& current) {
  const std::string folded = platform::FoldCase(name);
  // The fallback employer is checked first, so "Demo" wins over the current "demo" and gets the
  // demo text.
  if (folded == platform::FoldCase(store::kFallbackEmployer)) return kDemoNotDeletableText;
  if (folded == platform::FoldCase(current)) return kCurrentNotDeletableText;
  return std::nullopt;
}

platform::Status DeleteEmployerFiles(platform::FileSystem& fs, const std::string& name) {
  for (const char* extension : {".PER", ".ABR", ".ADR"}) {
    const std::string file = name + extension;
    // A missing file is no failure and is skipped.
    if (!fs.Exists(file)) continue;
    if (auto removed = fs.Remove(file); !removed) return removed;
  }
  // The removal result is discarded, so a failure here still returns Ok.
  if (fs.Exists(name + ".STO")) (void)fs.Remove(name + ".STO");
  return platform::Status::Ok();
}

}  // namespace shell
