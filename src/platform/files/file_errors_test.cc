/*
 * Pins the exact German wording. One table checks OsErrorReason for common errno values and the
 * numbered fallback. A second test checks the sentences that FileErrorText and FileAccessText
 * build for file, folder and availability cases.
 */
#include "platform/files/file_errors.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(FileErrorsTest, ReasonsOfTheErrorsAUserMeetsAreGerman) {
  const struct {
    int err;
    const char* reason;
  } kCases[] = {
      {ENOSPC, "Der Datenträger ist voll."},
      {EFBIG, "Die Datei hat die größte erlaubte Dateigröße erreicht."},
      {EDQUOT, "Der zugeteilte Speicherplatz auf dem Datenträger ist aufgebraucht."},
      {EACCES, "Der Zugriff wurde verweigert: es fehlt die Berechtigung."},
      {EROFS, "Der Datenträger ist schreibgeschützt."},
      {ENOENT, "Die Datei oder der Ordner existiert nicht."},
      {EBUSY, "Die Datei wird von einer anderen Anwendung verwendet."},
      {ESTALE, "Die Verbindung zum Netzlaufwerk ist unterbrochen."},
      {ELOOP, "Der Name bezeichnet eine Verknüpfung; ihr wird nicht gefolgt."},
      {12345, "Systemfehler Nr. 12345."},
  };
  // Streaming the number after EXPECT_EQ shows which table row failed.
  for (const auto& c : kCases) EXPECT_EQ(OsErrorReason(c.err), c.reason) << c.err;
}

TEST(FileErrorsTest, TextsNameTheFileTheStepAndTheReason) {
  EXPECT_EQ(FileErrorText(FileStep::kWrite, "ACME.ABR", ENOSPC),
            "Die Datei \"ACME.ABR\" konnte nicht gespeichert werden: Der Datenträger ist voll.");
  // Folder steps change the subject to "Der Ordner" while keeping the verb of the step.
  EXPECT_EQ(FileErrorText(FileStep::kMakeFolder, "AutoBackup", EROFS),
            "Der Ordner \"AutoBackup\" konnte nicht angelegt werden: Der Datenträger ist "
            "schreibgeschützt.");
  EXPECT_EQ(FileErrorText(FileStep::kRemoveFolder, "ACME_PersNr_1", EACCES),
            "Der Ordner \"ACME_PersNr_1\" konnte nicht gelöscht werden: Der Zugriff wurde "
            "verweigert: es fehlt die Berechtigung.");
  // The brace form sets only kind; error stays 0, which these kinds do not read.
  EXPECT_EQ(FileAccessText("ACME.PER", {Availability::kMissing}), "Die Datei \"ACME.PER\" fehlt.");
  EXPECT_EQ(FileAccessText("ACME.PER", {Availability::kReadOnly}),
            "Die Datei \"ACME.PER\" ist schreibgeschützt.");
  EXPECT_EQ(FileAccessText("ACME.PER", {Availability::kHeld}),
            "Die Datei \"ACME.PER\" wird von einer anderen Anwendung verwendet.");
  // kAvailable must give an empty string, not a sentence.
  EXPECT_EQ(FileAccessText("ACME.PER", {Availability::kAvailable}), "");
}

}  // namespace
}  // namespace platform
