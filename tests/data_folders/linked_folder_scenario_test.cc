// Each folder of the data directory that a program writes or moves into,
// with a link planted in its place that points out of the data directory:
// the writer refuses with the message naming the link, and nothing
// arrives at the folder the link points to.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "elda/submission_file.h"
#include "platform/clock.h"
#include "platform/shell_launcher.h"
#include "shell/employer/buchg_beleg_lookup.h"
#include "store/data_folder/auto_backup.h"
#include "store/data_folder/employer_deletion.h"
#include "store/data_folder/note_files.h"
#include "store/data_folder/protocol.h"
#include "store/data_folder/protocol_export.h"
#include "testing/failing_file_system.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace {

using ::testing::HasSubstr;
using testing_support::TempDataDir;

// The employer base name that every written file and folder name is built from.
constexpr char kBase[] = "ACME";
// A fixed clock, so every writer that stamps a time sees the same moment.
const platform::FixedClock kClock({2020, 6, 15, 9, 0, 0, 0, 0});

TEST(LinkedFolderScenarioTest, ALinkInPlaceOfAFolderIsRefusedAndNothingLeavesTheDataDirectory) {
  using Write = std::function<platform::Status(platform::FileSystem&)>;
  // Each case pairs a folder with the writer that writes into it or moves into it.
  const struct {
    std::string folder;
    Write write;
  } cases[] = {
      {elda::kEldaFolder,
       [](platform::FileSystem& fs) {
         return elda::WriteSubmissionFile(fs, elda::kEldaFolder, "ACME20200112.LF", "L16");
       }},
      {elda::kXmlFolder,
       [](platform::FileSystem& fs) {
         return elda::WriteSubmissionFile(fs, elda::kXmlFolder, "ACME_KommSt20200.XML", "XML");
       }},
      {store::kProtocolExportFolder,
       [](platform::FileSystem& fs) {
         platform::RecordingShellLauncher shell;
         return store::ExportProtocolCsv(fs, kClock, shell, kBase);
       }},
      {store::kDeletedEmployersFolder,
       [](platform::FileSystem& fs) {
         // Only the status of the deletion's result is compared.
         return store::DeleteEmployer(fs, kBase, kClock.Now()).status();
       }},
      {"AutoBackup", [](platform::FileSystem& fs) { return store::AutoBackup(fs, kClock, kBase); }},
      {store::EmployeeFolderName(kBase, 7),
       [](platform::FileSystem& fs) {
         return fs.MakeDirectories(store::EmployeeFolderName(kBase, 7));
       }},
      {shell::DocumentsFolder(kBase),
       [](platform::FileSystem& fs) { return fs.MakeDirectories(shell::DocumentsFolder(kBase)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    // Two fresh directories per case: the data directory, and an outside one that the link points
    // to.
    TempDataDir dir;
    TempDataDir outside;
    // An employee, a protocol entry, a children file and a note give each writer something to
    // write, move or delete.
    testing_support::WriteEmployeeFile(dir.fs(), kBase, {{testing_support::SampleEmployee(7)}});
    ASSERT_TRUE(store::AppendProtocolEntryWithMarker(dir.fs(), kClock, kBase, "Bericht"));
    dir.Write("ACME.KIN", "");
    dir.Write("ACME_7_Spesen.TXT", "Notiz");
    // The link takes the folder's name before the writer runs, so the writer finds a link where it
    // expects a folder.
    std::filesystem::create_directory_symlink(outside.path(), dir.path() / c.folder);
    // A snapshot of everything below the data directory, compared after the write to prove the
    // refusal changed nothing.
    const std::map<std::string, std::string> before = testing_support::FilesBelow(dir.path());

    const platform::Status written = c.write(dir.fs());
    EXPECT_FALSE(written.ok());
    // The failure message must contain FolderLinkText for that folder, so the link is named.
    EXPECT_THAT(written.message(), HasSubstr(platform::FolderLinkText(c.folder)));
    EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
    // The link itself must survive: the writer neither removes it nor replaces it.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / c.folder));
    EXPECT_EQ(testing_support::FilesBelow(dir.path()), before);
  }
}

}  // namespace
