/*
 * Turns errno values and file access outcomes into German sentences for users. OsErrorReason maps
 * each error number to one reason, with related numbers sharing a sentence. FileErrorText and
 * FileAccessText wrap that reason with the file's name and the failed step or availability. The
 * link texts share their head and tail constants, so IsFolderLinkText can recognise a
 * FolderLinkText result by its two ends alone.
 */
#include "platform/files/file_errors.h"

#include <cerrno>
#include <string_view>

namespace platform {

std::string OsErrorReason(int err) {
  switch (err) {
    case ENOSPC:
      return "Der Datenträger ist voll.";
    case EDQUOT:
      return "Der zugeteilte Speicherplatz auf dem Datenträger ist aufgebraucht.";
    case EFBIG:
      return "Die Datei hat die größte erlaubte Dateigröße erreicht.";
    case EACCES:
    case EPERM:
      return "Der Zugriff wurde verweigert: es fehlt die Berechtigung.";
    case EROFS:
      return "Der Datenträger ist schreibgeschützt.";
    case ENOENT:
      return "Die Datei oder der Ordner existiert nicht.";
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK:
      return "Die Datei wird von einer anderen Anwendung verwendet.";
    case EEXIST:
      return "Eine Datei dieses Namens existiert bereits.";
    case EIO:
      return "Der Datenträger meldet einen Lese- oder Schreibfehler.";
    case ELOOP:
      return "Der Name bezeichnet eine Verknüpfung; ihr wird nicht gefolgt.";
    case EISDIR:
      return "Der Name bezeichnet einen Ordner.";
    case ENOTDIR:
      return "Ein Teil des Pfads ist kein Ordner.";
    case ENAMETOOLONG:
      return "Der Name ist zu lang.";
    case EMFILE:
    case ENFILE:
      return "Es sind zu viele Dateien geöffnet.";
    case ENXIO:
    case ENODEV:
      return "Der Name bezeichnet keine gewöhnliche Datei.";
    case ENOTCONN:
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
      return "Die Verbindung zum Netzlaufwerk ist unterbrochen.";
    default:
      // Unlisted numbers still give a sentence: for example, 12345 yields "Systemfehler Nr.
      // 12345.".
      return "Systemfehler Nr. " + std::to_string(err) + ".";
  }
}

std::string FileErrorText(FileStep step, const std::string& name, int err) {
  // These defaults serve the file steps; only the two folder steps replace the subject, and each
  // listed step sets its own verb.
  const char* what = "Die Datei \"";
  const char* verb = "";
  switch (step) {
    case FileStep::kRead:
      verb = "gelesen";
      break;
    case FileStep::kWrite:
      verb = "gespeichert";
      break;
    case FileStep::kCreate:
      verb = "angelegt";
      break;
    case FileStep::kRemove:
      verb = "gelöscht";
      break;
    case FileStep::kRename:
      verb = "umbenannt";
      break;
    case FileStep::kMakeFolder:
      what = "Der Ordner \"";
      verb = "angelegt";
      break;
    case FileStep::kRemoveFolder:
      what = "Der Ordner \"";
      verb = "gelöscht";
      break;
  }
  // For example, kWrite with "ACME.ABR" and ENOSPC gives: Die Datei "ACME.ABR" konnte nicht
  // gespeichert werden: Der Datenträger ist voll.
  return what + name + "\" konnte nicht " + verb + " werden: " + OsErrorReason(err);
}

std::string FileAccessText(const std::string& name, const FileAccess& access) {
  const std::string file = "Die Datei \"" + name + "\" ";
  switch (access.kind) {
    case Availability::kAvailable:
      // An available file has no reason, so the empty string marks that there is nothing to
      // report.
      return {};
    case Availability::kMissing:
      return file + "fehlt.";
    case Availability::kReadOnly:
      return file + "ist schreibgeschützt.";
    case Availability::kHeld:
      return file + "wird von einer anderen Anwendung verwendet.";
    case Availability::kNotRegular:
      return file +
             "ist keine gewöhnliche Datei (sondern eine Verknüpfung, ein Ordner oder ein "
             "Gerät) und wird nicht verwendet.";
    case Availability::kFailed:
      // Only kFailed reads access.error; the other kinds ignore it.
      return file + "kann nicht geöffnet werden: " + OsErrorReason(access.error);
  }
  // This line is reached only for a value outside the listed enumerators, which gets an empty text
  // like kAvailable.
  return {};
}

namespace {

constexpr std::string_view kFolderLinkHead = "Der Ordner \"";
constexpr std::string_view kLinkTail = "\" ist eine Verknüpfung und wird nicht verwendet.";

}  // namespace

std::string FolderLinkText(const std::string& folder) {
  return std::string(kFolderLinkHead) + folder + std::string(kLinkTail);
}

bool IsFolderLinkText(const std::string& text) {
  // The length must exceed head plus tail, so at least one character of folder name lies between
  // them; the bare head and tail joined together are rejected.
  return text.size() > kFolderLinkHead.size() + kLinkTail.size() &&
         text.starts_with(kFolderLinkHead) && text.ends_with(kLinkTail);
}

std::string FileLinkText(const std::string& file) {
  // This text shares its tail with FolderLinkText, but IsFolderLinkText rejects it because its
  // head differs.
  return "Die Datei \"" + file + std::string(kLinkTail);
}

}  // namespace platform
