// The employer's documents folder and the lookup of an employee's document
// by its name (the personnel number) and a list of file types.
#ifndef VODRIX_SHELL_EMPLOYER_BUCHG_BELEG_LOOKUP_H_
#define VODRIX_SHELL_EMPLOYER_BUCHG_BELEG_LOOKUP_H_

#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_system.h"

namespace shell {

inline constexpr char kNoDocumentText[] = "Kein Dokument mit dieser Personalnummer verfügbar!";
inline constexpr char kSelectDocumentFirstText[] = "Selektieren Sie bitte zuerst ein Dokument!";

// "Vodrix-DOKUMENTE_" + base, relative to the data directory.
std::string DocumentsFolder(const std::string& base);

// The preferred types the window offers ("BMP" ... "ZIP").
const std::vector<std::string>& OfferedDocumentTypes();
// The extensions tried in this order when the preferred type is absent.
const std::vector<std::string>& DocumentLookupExtensions();

// The document `name` of base's documents folder, as a name relative to
// the data directory spelled as on disk: name + "." + the preferred type
// when that exists, else name + "." + the first extension of
// DocumentLookupExtensions that exists; file names match without regard
// to case. Nothing when none exists. Only a bare name is looked up (not
// empty, no "/", "\" or ":"), and the preferred type only when it is one
// of OfferedDocumentTypes, so no entry reaches a file outside the folder.
std::optional<std::string> FindEmployeeDocument(const platform::FileSystem& fs,
                                                const std::string& base, const std::string& name,
                                                const std::string& preferred_type);

}  // namespace shell

#endif  // VODRIX_SHELL_EMPLOYER_BUCHG_BELEG_LOOKUP_H_
