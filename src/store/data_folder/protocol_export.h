// The export of an employer's data-protection protocol as a ';'-separated
// text file in the folder "CSVBerichte", which is then opened.
#ifndef VODRIX_STORE_DATA_FOLDER_PROTOCOL_EXPORT_H_
#define VODRIX_STORE_DATA_FOLDER_PROTOCOL_EXPORT_H_

#include <string>

#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "platform/result.h"
#include "platform/shell_launcher.h"
#include "store/record_files/record_file.h"

namespace store {

inline constexpr char kProtocolExportFolder[] = "CSVBerichte";
// Shown by the menu item before it exports.
inline constexpr char kProtocolExportHintText[] =
    "Klicken Sie auf OK und warten Sie bitte, bis der Ordner mit dem "
    "Protokoll geöffnet wird!";

// "CSVBerichte/" + base + "_Protokoll" + yyyyMMddHHmmss + ".csv", every
// part but the year with two digits, so that no two moments share a name;
// a `copy` above 1 adds "_" + copy before ".csv".
std::string ProtocolExportFileName(const std::string& base, const platform::DateTime& now,
                                   int copy = 1);

// The file's text (UTF-8) for the protocol's records: the heading line,
// then one line per entry in file order; lines end with CR LF, no field is
// quoted.
std::string ProtocolCsvText(const Records& records);

// Writes the export (Windows-1252) as a new file, never over an existing
// one: an export of the same second takes the next copy number. Then opens
// the folder through the shell, which reports its own failure. Does
// nothing when the protocol does not exist. Fails with the damaged-file
// text or the file system's error.
platform::Status ExportProtocolCsv(platform::FileSystem& fs, const platform::Clock& clock,
                                   platform::ShellLauncher& shell, const std::string& base);

}  // namespace store

#endif  // VODRIX_STORE_DATA_FOLDER_PROTOCOL_EXPORT_H_
