#include "shell/employer/data_release.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/temporary_files.h"
#include "shell/main_window/hauptmenue.h"
#include "shell/start/program.h"
#include "store/data_folder/protocol.h"
#include "store/record_files/incomplete_record.h"
#include "store/record_files/record_file.h"
#include "store/sharing/lock_marker.h"
#include "store/sharing/record_journal.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace shell {
namespace {

using testing_support::ProgramFixture;

// Releases the data of `base` through the menu item of the shown main
// window; the texts shown.
std::vector<std::string> Release(ProgramFixture& f, const std::string& base, int answers) {
  f.program().state().employer_base_name = base;
  for (int i = 0; i < answers; ++i) f.dialogs().Queue("ok");
  f.program().windows().Hauptmenue->Lohndatenfreigeben1.UserClick();
  return f.dialogs().Texts();
}

TEST(DataReleaseTest, TenCharacterNameReleasesTheMarkersUnderTheWritersNames) {
  ProgramFixture f;
  f.ShowMainWindow();
  const std::string base = "KLEINFIRMA";
  // What the writers leave: the suffix cut to 13 characters in all.
  for (const char* name : {"KLEINFIRMA.SA", "KLEINFIRMA.SP", "KLEINFIRMA.SS", "KLEINFIRMA.SK",
                           "KLEINFIRMA.SD", "PaketNr.SPN", "K_Vodrix.SKT"}) {
    f.dir().Write(name, "x");
  }
  f.dir().Write("KLEINFIRMA.PER", "");
  EXPECT_EQ(Release(f, base, 2), (std::vector<std::string>{kReleaseRequestText, kReleasedText}));
  for (const char* name : {"KLEINFIRMA.SA", "KLEINFIRMA.SP", "KLEINFIRMA.SS", "KLEINFIRMA.SK",
                           "KLEINFIRMA.SD", "PaketNr.SPN", "K_Vodrix.SKT"}) {
    EXPECT_FALSE(f.dir().Exists(name)) << name;
  }
  EXPECT_TRUE(f.dir().fs().DirectoryExists("AutoBackup")) << "backed up first";
  // The writers work again, the protocol included.
  auto marker =
      store::TakeMarkers(f.dir().fs(), base, {store::kMarkerEmployee}, store::kMarkerTextData);
  EXPECT_TRUE(marker.ok());
  ASSERT_TRUE(store::AppendProtocolEntryWithMarker(f.dir().fs(), f.clock(), base, "x").ok());
  EXPECT_EQ(testing_support::ProtocolActions(f.dir().fs(), base).size(), 1u);
}

// What programs killed in a rewrite or in taking a marker leave goes with
// the release, in the data directory and the folders the program writes
// into; the temporary of a program still running stays.
TEST(DataReleaseTest, TemporariesOfEndedProgramsGoWithTheRelease) {
  ProgramFixture f;
  f.ShowMainWindow();
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const auto temporary = [](const std::string& target, long pid) {
    return target + ".~" + std::to_string(pid) + "~" + platform::ThisHost() +
           "~0123456789abcdef.tmp";
  };
  for (const std::string& left : {temporary("DEMO.PER", ended), temporary("DEMO.SPE", ended),
                                  temporary("ELDA/DEMO.mBGM", ended)}) {
    f.dir().Write(left, "x");
  }
  const std::string running = temporary("DEMO.ABR", ::getpid());
  f.dir().Write(running, "being written");
  EXPECT_EQ(Release(f, "DEMO", 2), (std::vector<std::string>{kReleaseRequestText, kReleasedText}));
  std::vector<std::string> temporaries;
  for (const char* folder : {"", "ELDA"}) {
    for (const std::string& name : f.dir().fs().List(folder)) {
      if (platform::ParseTemporaryName(name)) temporaries.push_back(name);
    }
  }
  EXPECT_EQ(temporaries, std::vector<std::string>{running});
}

TEST(DataReleaseTest, NoMarkerStillTellsReleased) {
  ProgramFixture f;
  f.ShowMainWindow();
  EXPECT_EQ(Release(f, "DEMO", 2), (std::vector<std::string>{kReleaseRequestText, kReleasedText}));
}

// A payroll file that ends in part of a record is cut only when the user
// agrees, and only after a copy of the whole file is kept beside it.
TEST(DataReleaseTest, IncompleteLastRecordIsCutOnlyAfterConsent) {
  ProgramFixture f;
  f.ShowMainWindow();
  const std::string whole = std::string(2236, 'a');
  f.dir().Write("DEMO.ABR", whole + "angefangen");
  const auto found = store::FindIncompleteRecordFiles(f.dir().fs(), "DEMO");
  ASSERT_EQ(found.size(), 1u);
  const std::string copy = store::WholeFileCopyName("DEMO.ABR", f.clock().Now());
  const std::string question = store::CutIncompleteRecordQuestion(found[0], copy);

  for (const char* answer : {"ok", "ok", "no"}) f.dialogs().Queue(answer);
  EXPECT_EQ(Release(f, "DEMO", 0),
            (std::vector<std::string>{kReleaseRequestText, kReleasedText, question}));
  EXPECT_EQ(f.dir().Read("DEMO.ABR"), whole + "angefangen");
  EXPECT_FALSE(f.dir().Exists(copy));

  f.dialogs().ClearShown();
  for (const char* answer : {"ok", "ok", "yes", "ok"}) f.dialogs().Queue(answer);
  EXPECT_EQ(Release(f, "DEMO", 0),
            (std::vector<std::string>{kReleaseRequestText, kReleasedText, question,
                                      store::IncompleteRecordCutText(found[0], copy)}));
  EXPECT_EQ(f.dir().Read("DEMO.ABR"), whole);
  EXPECT_EQ(f.dir().Read(copy), whole + "angefangen");
}

// A new period cut short by a crash leaves its journal and part of the
// record: the release cuts the addition back by its journal before it
// looks for incomplete records, so nobody is asked about it.
TEST(DataReleaseTest, AnAdditionCutShortByACrashIsUndoneWithoutAQuestion) {
  ProgramFixture f;
  f.ShowMainWindow();
  const std::string whole = std::string(2236, 'a');
  const std::string added = std::string(2236, 'b');
  f.dir().Write("DEMO.ABR", whole + added.substr(0, 100));
  store::JournalEntry addition;
  addition.kind = store::JournalKind::kAddition;
  addition.inode = f.dir().fs().Stamp("DEMO.ABR")->inode;
  addition.file_size = addition.offset = whole.size();
  addition.record_size = whole.size();
  addition.new_bytes = added;
  f.dir().Write("DEMO.ABR.JNL", store::EncodeJournal(addition));
  EXPECT_EQ(Release(f, "DEMO", 2), (std::vector<std::string>{kReleaseRequestText, kReleasedText}));
  EXPECT_EQ(f.dir().Read("DEMO.ABR"), whole);
  EXPECT_FALSE(f.dir().Exists("DEMO.ABR.JNL"));
}

// Refuses to delete one file, as a file held by another user would.
class StubbornFileSystem : public platform::LocalFileSystem {
 public:
  StubbornFileSystem(std::filesystem::path root, std::string stubborn)
      : LocalFileSystem(std::move(root)), stubborn_(std::move(stubborn)) {}

 protected:
  int RemoveStep(int folder, const std::string& name) override {
    if (name == stubborn_) {
      errno = EACCES;
      return -1;
    }
    return LocalFileSystem::RemoveStep(folder, name);
  }

 private:
  std::string stubborn_;
};

TEST(DataReleaseTest, FailedDeletionIsReportedAndTheOthersAreDeleted) {
  testing_support::TempDataDir dir;
  for (const char* name : {"ACME.SAB", "ACME.SAD", "ACME.SDP"}) dir.Write(name, "x");
  StubbornFileSystem fs(dir.path(), "ACME.SAD");
  const store::MarkersReleased released = DeleteEmployerMarkers(fs, "ACME");
  EXPECT_FALSE(released.all_gone);
  EXPECT_TRUE(released.messages.empty()) << "a failed deletion is not told";
  EXPECT_FALSE(dir.Exists("ACME.SAB"));
  EXPECT_TRUE(dir.Exists("ACME.SAD"));
  EXPECT_FALSE(dir.Exists("ACME.SDP"));
}

// What a running program holds, and a folder, stay and are named; a link
// and what an ended program left go. "Daten wurden freigegeben." only when
// nothing stays.
TEST(DataReleaseTest, ReleasesOnlyWhatNoRunningProgramHoldsAndNamesTheRest) {
  struct Case {
    const char* what;
    std::function<void(ProgramFixture&)> put;
    std::vector<std::string> told;  // between the request and the end
    std::vector<std::string> staying;
  };
  std::optional<store::MarkerGuard> marker;
  std::unique_ptr<platform::LockedFile> journal;
  const Case cases[] = {
      {"a marker of a running program",
       [&marker](ProgramFixture& f) {
         auto taken = store::TakeMarkers(f.dir().fs(), "DEMO", {store::kMarkerEmployee},
                                         store::kMarkerTextData);
         ASSERT_TRUE(taken.ok());
         marker.emplace(std::move(*taken));
       },
       {store::MarkerStaysText("DEMO.SPE", store::MarkerState::kHeld)},
       {"DEMO.SPE"}},
      {"a folder of a marker's name",
       [](ProgramFixture& f) { std::filesystem::create_directory(f.dir().path() / "DEMO.SAB"); },
       {store::MarkerStaysText("DEMO.SAB", store::MarkerState::kFolder)},
       {"DEMO.SAB"}},
      {"a link of a marker's name",
       [](ProgramFixture& f) {
         f.dir().Write("Ziel.txt", "bleibt");
         std::filesystem::create_symlink(f.dir().path() / "Ziel.txt", f.dir().path() / "DEMO.SDP");
       },
       {kReleasedText},
       {"Ziel.txt"}},
      {"a save of a running program",
       [&journal](ProgramFixture& f) {
         auto held = f.dir().fs().CreateLocked(store::JournalName("DEMO.PER"));
         ASSERT_TRUE(held.ok());
         journal = std::move(*held);
       },
       {store::FileBeingSavedText("DEMO.PER")},
       {"DEMO.PER.JNL"}},
      {"the journal of an ended save",
       [](ProgramFixture& f) { f.dir().Write(store::JournalName("DEMO.ABR"), ""); },
       {kReleasedText},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFixture f;
    f.ShowMainWindow();
    c.put(f);
    std::vector<std::string> texts = {kReleaseRequestText};
    texts.insert(texts.end(), c.told.begin(), c.told.end());
    EXPECT_EQ(Release(f, "DEMO", static_cast<int>(texts.size())), texts);
    for (const std::string& name : c.staying) {
      std::error_code ec;
      EXPECT_TRUE(
          std::filesystem::exists(std::filesystem::symlink_status(f.dir().path() / name, ec)))
          << name;
    }
    EXPECT_FALSE(std::filesystem::is_symlink(f.dir().path() / "DEMO.SDP"));
    EXPECT_FALSE(f.dir().Exists(store::JournalName("DEMO.ABR")));
    marker.reset();
    journal.reset();
  }
}

}  // namespace
}  // namespace shell
