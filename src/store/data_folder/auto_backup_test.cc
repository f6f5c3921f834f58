/*
 * Tests the automatic backup: how the folder name and the prefix are derived, which files are
 * copied and where, and how each failure is reported. Every test works in a fresh TempDataDir with
 * a FixedClock, so the folder name of a run is known in advance. The failing cases check both the
 * exact message and what was left on disk.
 */
#include "store/data_folder/auto_backup.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "store/sharing/record_journal.h"
#include "testing/failing_file_system.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using platform::DateTime;
using platform::FixedClock;
using testing_support::TempDataDir;

// Every backup here falls at 2020-03-05 08:04:09, so only the milliseconds tell two folder names
// apart.
DateTime At(int millisecond) { return DateTime{2020, 3, 5, 8, 4, 9, millisecond, 4}; }

TEST(AutoBackupTest, FolderNameKeepsTheMillisecondsWhole) {
  struct Case {
    std::string prefix;
    int millisecond;
    std::string folder;
  };
  // The milliseconds are padded to three digits right after the two of the seconds: 7 gives "09" +
  // "007" = "09007". A prefix's backslashes become slashes.
  const Case cases[] = {
      {"", 7, "AutoBackup/Vodrix-ACME-20200305-0804-09007"},
      {"", 250, "AutoBackup/Vodrix-ACME-20200305-0804-09250"},
      {"", 251, "AutoBackup/Vodrix-ACME-20200305-0804-09251"},
      {"/media/sicherung/", 0, "/media/sicherung/AutoBackup/Vodrix-ACME-20200305-0804-09000"},
      {"D:\\Sicherung\\", 999, "D:/Sicherung/AutoBackup/Vodrix-ACME-20200305-0804-09999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BackupFolderName(c.prefix, "ACME", At(c.millisecond)), c.folder);
  }
}

TEST(AutoBackupTest, PrefixIsTheLastPieceTrimmedOfLineEndsAndBlanks) {
  // The text is cut at ";" and the last piece that is not empty after trimming wins: in "  /alt/ ;
  // /neu/ \n" that is "/neu/". A text of only "\r\n" trims to nothing, so the prefix is empty.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"/media/sicherung/;", "/media/sicherung/"},
      {"/media/sicherung/;\r\n", "/media/sicherung/"},
      {"/media/sicherung/\r\n", "/media/sicherung/"},
      {"  /alt/ ; /neu/ \n", "/neu/"},
      {"\r\n", ""},
  };
  for (const auto& [text, prefix] : cases) EXPECT_EQ(BackupPrefix(text), prefix) << text;
}

TEST(AutoBackupTest, CopiesTheEmployerFilesAndSettingsOnly) {
  TempDataDir dir;
  // ACME.KIN, ACME.SPE, ACMEDruOpt.dat and OTHER.PER are written only to show that they are left
  // out. "acme.dsp" is expected under its own lower-case name, because the target takes the file
  // name that Find returns.
  for (const char* name : {"ACME.PER", "ACME.ABR", "ACME.ADR", "acme.dsp", "Dezuvir.LOA",
                           "ACME.KIN", "ACME.SPE", "ACMEDruOpt.dat", "OTHER.PER"}) {
    dir.Write(name, std::string("Inhalt von ") + name);
  }
  FixedClock clock(At(7));
  ASSERT_TRUE(AutoBackup(dir.fs(), clock, "ACME"));

  const std::string folder = "AutoBackup/Vodrix-ACME-20200305-0804-09007";
  const std::vector<std::string> copied = {"ACME.ABR", "ACME.ADR", "ACME.PER", "Dezuvir.LOA",
                                           "acme.dsp"};
  EXPECT_EQ(dir.fs().List(folder), copied);
  for (const auto& name : copied) {
    EXPECT_EQ(dir.Read(folder + "/" + name), dir.Read(name));
  }

  // One millisecond later the name ends in "09008", so the second backup gets a folder of its own
  // beside the first.
  clock.Set(At(8));  // a second backup within the same second
  ASSERT_TRUE(AutoBackup(dir.fs(), clock, "ACME"));
  EXPECT_EQ(dir.fs().List("AutoBackup/Vodrix-ACME-20200305-0804-09008"), copied);
}

TEST(AutoBackupTest, PrefixFromTheConfigurationChoosesTheTarget) {
  TempDataDir dir;
  TempDataDir target;
  dir.Write("ACME.PER", "p");
  // The trailing ";\r\n" is trimmed away by BackupPrefix, which leaves the other directory's path
  // with a final "/".
  dir.Write(kBackupPathFile, target.path().string() + "/;\r\n");
  FixedClock clock(At(7));
  ASSERT_TRUE(AutoBackup(dir.fs(), clock, "ACME"));
  EXPECT_EQ(target.Read("AutoBackup/Vodrix-ACME-20200305-0804-09007/ACME.PER"), "p");
  EXPECT_FALSE(dir.fs().DirectoryExists("AutoBackup"));
}

TEST(AutoBackupTest, StopSwitchSkipsWithoutFolderOrMessage) {
  TempDataDir dir;
  dir.Write("ACME.PER", "p");
  // With the switch on, AutoBackup returns success before it reads the configuration or creates
  // any folder.
  dir.Write("stopAutoBackup.cfg", "Autobackup ausgeschaltet!");
  FixedClock clock(At(7));
  EXPECT_TRUE(AutoBackup(dir.fs(), clock, "ACME"));
  EXPECT_FALSE(dir.fs().DirectoryExists("AutoBackup"));
}

TEST(AutoBackupTest, MissingTargetFailsWithTheMessageAndCreatesNothing) {
  TempDataDir dir;
  dir.Write("ACME.PER", "p");
  const std::string prefix = (dir.path() / "Laufwerk-fehlt").string() + "/";
  dir.Write(kBackupPathFile, prefix + ";");
  FixedClock clock(At(7));
  const platform::Status st = AutoBackup(dir.fs(), clock, "ACME");
  ASSERT_FALSE(st);
  // The folder that must exist is the parent of "AutoBackup". The path takes it as the parent of
  // the parent of the backup folder, so it is named without the prefix's final "/".
  EXPECT_EQ(st.message(),
            "Autobackup konnte keine Sicherungskopien erstellen! Prüfen Sie bitte "
            "die Verfügbarkeit des Datenträgers " +
                prefix + "AutoBackup\nDer Ordner \"" + (dir.path() / "Laufwerk-fehlt").string() +
                "\" existiert nicht.");
  EXPECT_FALSE(dir.fs().DirectoryExists("Laufwerk-fehlt"));
}

// A link in place of a backup folder is no missing disk: the message says
// that it is a link, and nothing reaches where the link points.
TEST(AutoBackupTest, LinkInPlaceOfAFolderIsNamedAsSuch) {
  const struct {
    const char* link;
    const char* prefix;  // "AutoBackupPfad.cfg", null: none
  } cases[] = {{"AutoBackup", nullptr}, {"autobackup", nullptr}, {"Sicherung", "Sicherung/;"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    TempDataDir dir;
    TempDataDir outside;
    dir.Write("ACME.PER", "p");
    if (c.prefix) dir.Write(kBackupPathFile, c.prefix);
    std::filesystem::create_directory_symlink(outside.path(), dir.path() / c.link);
    FixedClock clock(At(7));
    const platform::Status st = AutoBackup(dir.fs(), clock, "ACME");
    EXPECT_EQ(st.message(), std::string("Autobackup konnte keine Sicherungskopien erstellen! ") +
                                "Der Ordner \"" + c.link +
                                "\" ist eine Verknüpfung und wird nicht verwendet.");
    // An empty target shows that nothing was created or copied through the link.
    EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
  }
}

// A save cut short leaves its journal: the copy holds the file as the next
// reader will find it, while the file and the journal stay for that
// reader, which alone may roll back.
TEST(AutoBackupTest, ASaveCutShortIsCopiedRolledBackAndLeftAsItIs) {
  TempDataDir dir;
  const std::string old_record(2236, 'b');
  const std::string new_record(2236, 'n');
  dir.Write("ACME.ABR", std::string(2236, 'a') + old_record);
  const platform::FileStamp stamp = *dir.fs().Stamp("ACME.ABR");
  const std::string journal =
      EncodeJournal({stamp.inode, stamp.size, 2236, 2236, old_record, new_record});
  dir.Write("ACME.ABR.JNL", journal);
  // The second record is torn: its first 1000 bytes are already new, the rest still old, which is
  // what the journal describes as a save cut short.
  const std::string torn =
      std::string(2236, 'a') + new_record.substr(0, 1000) + old_record.substr(1000);
  ASSERT_TRUE(dir.fs().WriteAt("ACME.ABR", 2236, torn.substr(2236)));
  FixedClock clock(At(7));
  ASSERT_TRUE(AutoBackup(dir.fs(), clock, "ACME"));
  // The copy must hold the old record, as a reader would find it after the rollback. The file
  // itself and its journal must stay exactly as they were.
  EXPECT_EQ(dir.Read("AutoBackup/Vodrix-ACME-20200305-0804-09007/ACME.ABR"),
            std::string(2236, 'a') + old_record);
  EXPECT_EQ(dir.Read("ACME.ABR"), torn);
  EXPECT_EQ(dir.Read("ACME.ABR.JNL"), journal);
}

// The disk fills up while the payroll file is copied: the copies made
// before stay whole, the failed one leaves nothing, and the message says
// which file could not be saved and why.
TEST(AutoBackupTest, FailedCopyNamesTheFileAndLeavesNoPartOfIt) {
  TempDataDir dir;
  dir.Write("ACME.PER", "Dienstnehmer");
  dir.Write("ACME.ABR", std::string(5000, 'a'));
  // Steps of the first copy: write, flush, rename; the next write fails.
  testing_support::FailingFileSystem failing(dir.path(), 4);
  FixedClock clock(At(7));
  const platform::Status st = AutoBackup(failing, clock, "ACME");
  const std::string folder = "AutoBackup/Vodrix-ACME-20200305-0804-09007";
  // With no "AutoBackupPfad.cfg" the prefix is empty, and the detail names the copy's target path
  // and ENOSPC.
  EXPECT_EQ(st.message(),
            AutoBackupFailedText("", platform::FileErrorText(platform::FileStep::kWrite,
                                                             folder + "/ACME.ABR", ENOSPC)));
  // Only the copy made before the failure stays, whole; the failed copy of ACME.ABR leaves no file
  // in the folder.
  EXPECT_EQ(dir.fs().List(folder), std::vector<std::string>{"ACME.PER"});
  EXPECT_EQ(dir.Read(folder + "/ACME.PER"), "Dienstnehmer");
}

}  // namespace
}  // namespace store
