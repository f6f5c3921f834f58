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
#include <utility>
#include <vector>

#include "platform/files/file_errors.h"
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

// A disk that refuses one file every time with a read or write error: its
// removal, or (`reads`) every opening of it, the look at its lock
// included.
class RefusingFileSystem : public platform::LocalFileSystem {
 public:
  RefusingFileSystem(std::filesystem::path root, std::string refused, bool reads = false)
      : LocalFileSystem(std::move(root)), refused_(std::move(refused)), reads_(reads) {}

  platform::Result<std::unique_ptr<platform::LockedFile>> TryLock(
      const std::string& name) override {
    if (reads_ && name == refused_) {
      return platform::Status::Error(platform::FileErrorText(platform::FileStep::kRead, name, EIO));
    }
    return LocalFileSystem::TryLock(name);
  }

 protected:
  int OpenStep(int folder, const std::string& name, int flags, unsigned mode) override {
    if (reads_ && name == refused_) return Refused();
    return LocalFileSystem::OpenStep(folder, name, flags, mode);
  }
  int RemoveStep(int folder, const std::string& name) override {
    if (!reads_ && name == refused_) return Refused();
    return LocalFileSystem::RemoveStep(folder, name);
  }

 private:
  static int Refused() {
    errno = EIO;
    return -1;
  }

  std::string refused_;
  bool reads_;
};

TEST(DataReleaseTest, FailedDeletionIsReportedAndTheOthersAreDeleted) {
  testing_support::TempDataDir dir;
  for (const char* name : {"ACME.SAB", "ACME.SAD", "ACME.SDP"}) dir.Write(name, "x");
  RefusingFileSystem fs(dir.path(), "ACME.SAD");
  const store::MarkersReleased released = DeleteEmployerMarkers(fs, "ACME");
  EXPECT_FALSE(released.all_gone());
  EXPECT_EQ(released.messages,
            std::vector<std::string>{
                "Die Datei \"ACME.SAD\" konnte nicht gelöscht werden: Der Datenträger meldet "
                "einen Lese- oder Schreibfehler. Solange diese Sperrdatei dort steht, kann "
                "nichts gespeichert werden, was sie schützt."});
  EXPECT_FALSE(dir.Exists("ACME.SAB"));
  EXPECT_TRUE(dir.Exists("ACME.SAD"));
  EXPECT_FALSE(dir.Exists("ACME.SDP"));
}

// Each step of the release that fails is told with its file and cause,
// never as another program's work, and "Daten wurden freigegeben." comes
// only when every step went.
TEST(DataReleaseTest, EveryFailedStepIsToldAndTheDataAreReleasedOnlyWhenAllWent) {
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const std::string temporary =
      "DEMO.PER.~" + std::to_string(ended) + "~" + platform::ThisHost() + "~0123456789abcdef.tmp";
  const std::string disk_error = "Der Datenträger meldet einen Lese- oder Schreibfehler.";
  const std::string stays_blocking =
      " Solange diese Sperrdatei dort steht, kann nichts gespeichert werden, was sie schützt.";
  const struct {
    const char* what;
    std::string left;  // a file an ended program left
    bool reads;        // its reading fails, else its removal
    std::string told;
  } cases[] = {
      {"a left marker", "DEMO.SAB", false,
       "Die Datei \"DEMO.SAB\" konnte nicht gelöscht werden: " + disk_error + stays_blocking},
      {"a left employee marker", "DEMO.SPE", false,
       "Die Datei \"DEMO.SPE\" konnte nicht gelöscht werden: " + disk_error + stays_blocking},
      {"an ended save's journal", "DEMO.PER.JNL", true,
       "Die Datei \"DEMO.PER.JNL\" konnte nicht gelesen werden: " + disk_error},
      {"an ended rewrite's temporary", temporary, false,
       "Die Datei \"" + temporary + "\" konnte nicht gelöscht werden: " + disk_error},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<RefusingFileSystem> fs;  // outlives the program
    ProgramFixture f;
    fs = std::make_unique<RefusingFileSystem>(f.dir().path(), c.left, c.reads);
    f.UseFileSystem(fs.get());
    f.ShowMainWindow();
    f.dir().Write(c.left, "");
    const auto texts = Release(f, "DEMO", 2);
    EXPECT_EQ(texts, (std::vector<std::string>{kReleaseRequestText, c.told}));
    EXPECT_TRUE(f.dir().Exists(c.left));
  }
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
