// The automatic backup of an employer: its data files and the program
// settings are copied into a new time-stamped folder below "AutoBackup"
// (or below the path prefix the user put into "AutoBackupPfad.cfg").
// Nothing reads the backups back.
#ifndef VODRIX_STORE_DATA_FOLDER_AUTO_BACKUP_H_
#define VODRIX_STORE_DATA_FOLDER_AUTO_BACKUP_H_

#include <string>

#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "platform/result.h"

namespace store {

inline constexpr char kBackupPathFile[] = "AutoBackupPfad.cfg";

// The prefix held by the text of "AutoBackupPfad.cfg": the text is cut at
// every ";" and each piece trimmed of CR, LF and blanks; the last piece
// that is not empty counts. Empty for an empty text.
std::string BackupPrefix(const std::string& cfg_text);

// prefix + "AutoBackup/Vodrix-" + base + "-" + yyyyMMdd + "-" + HHmm + "-"
// + ss + the milliseconds with three digits; the prefix's "\" become "/".
std::string BackupFolderName(const std::string& prefix, const std::string& base,
                             const platform::DateTime& now);

// "Autobackup konnte keine Sicherungskopien erstellen! ..." + prefix +
// "AutoBackup", then, on a line of its own, `detail` (what failed) when
// there is one.
std::string AutoBackupFailedText(const std::string& prefix, const std::string& detail = "");

// Unless "stopAutoBackup.cfg" exists, creates the backup folder of the
// clock's now (and "AutoBackup", but not the prefix's folder) and copies
// into it, each when it exists, base + ".PER", ".ABR", ".ADR", ".STO",
// ".KOR", ".DSP" and "Dezuvir.LOA"; each copy is streamed into a
// temporary file and renamed, so it is complete or absent, and holds the
// file as a reader would read it (CopyJournaled), while the file and a
// journal beside it stay as they are. Any failure
// (also an unreadable "AutoBackupPfad.cfg") stops the copying and fails
// with AutoBackupFailedText and the file system's text of what failed
// (naming the file); a link in place of a folder instead with
// "Autobackup konnte keine Sicherungskopien erstellen! " and the file
// system's text that names the link. What was copied stays. The caller
// goes on.
platform::Status AutoBackup(platform::FileSystem& fs, const platform::Clock& clock,
                            const std::string& base);

}  // namespace store

#endif  // VODRIX_STORE_DATA_FOLDER_AUTO_BACKUP_H_
