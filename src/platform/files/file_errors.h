// The German texts of failed file operations, made in one place: the
// operating system's error numbers (a full disk, a size limit, missing
// rights) become reasons a user understands, and a file that cannot be
// opened says why (missing, read-only, held by another program, no
// ordinary file).
#ifndef VODRIX_PLATFORM_FILES_FILE_ERRORS_H_
#define VODRIX_PLATFORM_FILES_FILE_ERRORS_H_

#include <string>

namespace platform {

// What was done to the file when the operating system refused.
enum class FileStep { kRead, kWrite, kCreate, kRemove, kRename, kMakeFolder, kRemoveFolder };

// The reason of an errno value as one German sentence ("Der Datenträger
// ist voll."); an unknown number gives "Systemfehler Nr. N.".
std::string OsErrorReason(int err);

// "Die Datei "NAME" konnte nicht gespeichert werden: " + OsErrorReason,
// with the verb of the step (a folder for kMakeFolder and kRemoveFolder).
std::string FileErrorText(FileStep step, const std::string& name, int err);

// Whether a file can be opened for reading and writing, and if not, why.
enum class Availability {
  kAvailable,
  kMissing,     // no file of that name
  kReadOnly,    // no write permission for anyone
  kHeld,        // held without sharing by another program
  kNotRegular,  // a link, a folder, a pipe or a device
  kFailed,      // any other refusal of the operating system (see error)
};

struct FileAccess {
  Availability kind = Availability::kMissing;
  int error = 0;  // the errno of kFailed

  bool available() const { return kind == Availability::kAvailable; }
};

// Why the file cannot be used, as one sentence that names it: "Die Datei
// "NAME" fehlt.", "... ist schreibgeschützt.", "... wird von einer
// anderen Anwendung verwendet.", "... ist keine gewöhnliche Datei ...".
// Empty for kAvailable.
std::string FileAccessText(const std::string& name, const FileAccess& access);

// "Der Ordner "NAME" ist eine Verknüpfung und wird nicht verwendet.": a
// link in place of a folder of the data directory is not followed.
std::string FolderLinkText(const std::string& folder);
// Whether a failure's text is FolderLinkText of some folder, for a caller
// that says that instead of its own, more general text.
bool IsFolderLinkText(const std::string& text);
// "Die Datei "NAME" ist eine Verknüpfung und wird nicht verwendet.", for
// a caller that found a link in place of a file it writes.
std::string FileLinkText(const std::string& file);

}  // namespace platform

#endif  // VODRIX_PLATFORM_FILES_FILE_ERRORS_H_
