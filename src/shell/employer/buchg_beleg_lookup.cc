/*
 * Finds an employee's document file in an employer's documents folder. It tries the name with the
 * preferred extension first, then each fixed extension in order, and returns the first path the
 * file system finds. BareName and Offered screen the two caller-given parts before they are joined
 * into a path.
 */
#include "shell/employer/buchg_beleg_lookup.h"

#include <algorithm>

namespace shell {
namespace {

// True only for a non-empty name without "/", "\", ":" or a control character; a char with a
// negative value passes the control test.
bool BareName(const std::string& name) {
  if (name.empty()) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == '/' || c == '\\' || c == ':' || (c >= 0 && c < ' ');
  });
}

// Both sides go through platform::FoldCase, so "pdf" counts as offered; an empty type matches
// none.
bool Offered(const std::string& type) {
  const auto& types = OfferedDocumentTypes();
  const std::string folded = platform::FoldCase(type);
  return std::any_of(types.begin(), types.end(), [&](const std::string& offered) {
    return platform::FoldCase(offered) == folded;
  });
}

}  // namespace

std::string DocumentsFolder(const std::string& base) { return "Vodrix-DOKUMENTE_" + base; }

const std::vector<std::string>& OfferedDocumentTypes() {
  static const std::vector<std::string> kTypes = {"BMP", "CSV", "DOC", "GIF", "HTM", "JPG", "PCX",
                                                  "PDF", "PNG", "PPT", "TIF", "XLS", "ZIP"};
  return kTypes;
}

const std::vector<std::string>& DocumentLookupExtensions() {
  static const std::vector<std::string> kExtensions = {
      "gif", "jpg", "jp2", "jpeg", "jpe", "jfif", "bmp", "tif", "tiff", "png",
      "emf", "fsh", "ldf", "lwf",  "pcx", "pbm",  "pgm", "ppm", "raw",  "tga",
      "pdf", "doc", "xls", "csv",  "htm", "html", "ppt", "zip"};
  return kExtensions;
}

std::optional<std::string> FindEmployeeDocument(const platform::FileSystem& fs,
                                                const std::string& base, const std::string& name,
                                                const std::string& preferred_type) {
  if (!BareName(name)) return std::nullopt;
  // The dot is part of the stem, so the name "12" never matches "120.gif".
  const std::string stem = DocumentsFolder(base) + "/" + name + ".";
  // An unoffered type, such as "" or "DOCX", is skipped without a word, and the fixed order
  // decides.
  if (Offered(preferred_type)) {
    if (auto found = fs.Find(stem + preferred_type)) return found;
  }
  for (const std::string& extension : DocumentLookupExtensions()) {
    if (auto found = fs.Find(stem + extension)) return found;
  }
  return std::nullopt;
}

}  // namespace shell
