#include "store/sharing/lock_marker.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/files/file_errors.h"
#include "store/data_folder/protocol.h"
#include "store/record_files/module_record_file.h"
#include "store/records/address_record.h"
#include "testing/failing_file_system.h"
#include "testing/held_step.h"
#include "testing/kill_point_file_system.h"
#include "testing/momentary_marker_file_system.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::MomentaryMarkerFileSystem;
using testing_support::TempDataDir;

TEST(LockMarkerTest, NamesAreCutToThirteenCharacters) {
  EXPECT_EQ(MarkerName("ACME", kMarkerEmployee), "ACME.SPE");
  EXPECT_EQ(MarkerName("ABCDEFGHI", kMarkerEmployee), "ABCDEFGHI.SPE");
  EXPECT_EQ(MarkerName("ABCDEFGHIJ", kMarkerEmployee), "ABCDEFGHIJ.SP");
  EXPECT_EQ(MarkerName("ABCDEFGHIJKL", kMarkerEmployee), "ABCDEFGHIJKL.");
  EXPECT_EQ(MarkerName("ABCDEFGHIJKL", kMarkerPayroll), "ABCDEFGHIJKL.");
  EXPECT_EQ(MarkerName("Größenwahn", kMarkerEmployee), "Größenwahn.SP");
}

TEST(LockMarkerTest, TakesBothMarkersWithTextAndRemovesThemAfterwards) {
  TempDataDir dir;
  {
    auto guard = TakeMarkers(dir.fs(), "ACME", {kMarkerPayroll, kMarkerEmployee}, kMarkerTextData);
    ASSERT_TRUE(guard.ok());
    EXPECT_EQ(dir.Read("ACME.SAB"), "Daten (Typ) bearbeiten");
    EXPECT_TRUE(dir.Exists("ACME.SPE"));
    // Held while the work runs: another program tells it from one left.
    EXPECT_EQ(dir.fs().LookAtLockFile("ACME.SAB").state, platform::LockFileState::kHeld);
    EXPECT_EQ(dir.fs().LookAtLockFile("ACME.SPE").state, platform::LockFileState::kHeld);
  }
  EXPECT_FALSE(dir.Exists("ACME.SAB"));
  EXPECT_FALSE(dir.Exists("ACME.SPE"));
}

TEST(LockMarkerTest, MarkerTextIsWindows1252) {
  TempDataDir dir;
  auto guard = TakeMarkers(dir.fs(), "ACME", {kMarkerAddress}, kMarkerTextAddress);
  ASSERT_TRUE(guard.ok());
  EXPECT_EQ(dir.Read("ACME.SAD"), "Konto anlegen / \xB4\xE4ndern");
}

TEST(LockMarkerTest, ExistingSecondMarkerRefusesAndCreatesNothing) {
  TempDataDir dir;
  dir.Write("ACME.SPE", "fremd");
  auto guard = TakeMarkers(dir.fs(), "ACME", {kMarkerPayroll, kMarkerEmployee}, kMarkerTextData);
  ASSERT_FALSE(guard.ok());
  EXPECT_EQ(guard.message(), kMarkerRefusalText);
  EXPECT_FALSE(dir.Exists("ACME.SAB"));
  EXPECT_EQ(dir.Read("ACME.SPE"), "fremd");  // someone else's, left alone
}

TEST(LockMarkerTest, GuardRemovesOnlyWhatItCreatedAlsoWhenWorkFails) {
  TempDataDir dir;
  auto work = [&]() -> platform::Status {
    auto guard =
        TakeMarkers(dir.fs(), "ABCDEFGHIJKL", {kMarkerPayroll, kMarkerEmployee}, kMarkerTextData);
    if (!guard) return guard.status();
    EXPECT_TRUE(dir.Exists("ABCDEFGHIJKL."));  // both names coincide
    return platform::Status::Error("Fehler mitten in der Arbeit");
  };
  EXPECT_FALSE(work());
  EXPECT_FALSE(dir.Exists("ABCDEFGHIJKL."));
}

TEST(LockMarkerTest, ReleaseDeletesTheGivenMarkersOnly) {
  TempDataDir dir;
  for (const char* name : {"ACME.SAB", "ACME.SDP", "ACME.SKO"}) dir.Write(name, "x");
  const auto deleted = ReleaseMarkers(
      dir.fs(), "ACME",
      {kMarkerPayroll, kMarkerAddress, kMarkerEmployee, kMarkerLocations, kMarkerCostCentres});
  EXPECT_EQ(deleted, (std::vector<std::string>{"ACME.SAB", "ACME.SKO"}));
  EXPECT_TRUE(dir.Exists("ACME.SDP"));
}

TEST(LockMarkerTest, AMarkerRemovedJustAsItsCreationFailedIsTakenAfterAll) {
  TempDataDir dir;
  MomentaryMarkerFileSystem fs(dir.path(), "ACME.SPE", 0, /*gone_at_creation=*/true);
  auto guard = TakeMarkers(fs, "ACME", {kMarkerEmployee}, kMarkerTextData);
  ASSERT_TRUE(guard.ok()) << guard.message();
  EXPECT_EQ(dir.Read("ACME.SPE"), "Daten (Typ) bearbeiten");
}

// A marker held for a moment is waited out; one that stays past the wait
// is left alone and nothing is created.
TEST(LockMarkerTest, WaitingTakesAMarkerOnlyOnceItsHolderLetItGo) {
  const struct {
    int lookups;  // how often the other program's marker is still seen
    bool taken;
  } cases[] = {{3, true}, {1000000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lookups);
    TempDataDir dir;
    MomentaryMarkerFileSystem fs(dir.path(), "PaketNr.SPN", c.lookups);
    auto taken = WaitForMarkerFiles(fs, {"PaketNr.SPN"}, "XML-Paketnummer",
                                    std::chrono::milliseconds(c.taken ? 10000 : 20));
    ASSERT_TRUE(taken.ok()) << taken.message();
    EXPECT_EQ(taken->guard.has_value(), c.taken);
    EXPECT_EQ(taken->state, c.taken ? MarkerState::kTaken : MarkerState::kHeld);
    EXPECT_EQ(dir.Read("PaketNr.SPN"), c.taken ? "XML-Paketnummer" : "fremd");
  }
}

// The real file system, counting the looks at markers: a marker that is
// waited for is looked at again and again, one that is not only once.
class LookCountingFileSystem : public platform::LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;
  platform::LockFileLook LookAtLockFile(const std::string& name) const override {
    ++looks;
    return LocalFileSystem::LookAtLockFile(name);
  }
  mutable int looks = 0;
};

// What stands under the second marker's name decides the refusal: one
// held by a running program is waited for and then refused without a word
// of the release, one whose holder has ended is refused at once with it,
// one found empty at both looks (left so by a power failure, or by a maker
// that ended or is stopped before its lock) asks to try again before the
// release, and a folder or link is named as such. Nothing is created
// either way.
TEST(LockMarkerTest, WhatStandsInAMarkersPlaceDecidesTheWaitAndTheRefusal) {
  enum class Put { kHeld, kLeft, kLeftEmpty, kFolder, kLink, kDanglingLink };
  const std::string link_text =
      "Anstelle der Sperrdatei \"ACME.SPE\" steht im Datenverzeichnis eine Verknüpfung dieses "
      "Namens. Solange sie dort steht, kann nichts gespeichert werden, was diese Sperrdatei "
      "schützt. Um sie zu entfernen, wählen Sie bitte im Hauptmenü: \"Extras / Lohndaten "
      "freigeben\".";
  const struct {
    Put put;
    MarkerState state;
    bool waited;
    std::string refusal;
  } cases[] = {
      {Put::kHeld, MarkerState::kHeld, true, kMarkerHeldText},
      {Put::kLeft, MarkerState::kLeft, false, kMarkerRefusalText},
      {Put::kLeftEmpty, MarkerState::kEmptyUnheld, false,
       "Die Daten sind durch die leere Sperrdatei \"ACME.SPE\" gesperrt: Ein anderes Programm "
       "legt sie gerade an, oder ein beendetes Programm hat sie zurückgelassen. Bitte versuchen "
       "Sie es gleich noch einmal. Wenn diese Meldung bleibt, wählen Sie bitte im Hauptmenü: "
       "\"Extras / Lohndaten freigeben\"."},
      {Put::kFolder, MarkerState::kFolder, false,
       "Anstelle der Sperrdatei \"ACME.SPE\" steht im Datenverzeichnis ein Ordner dieses Namens. "
       "Solange er dort steht, kann nichts gespeichert werden, was diese Sperrdatei schützt. "
       "Löschen Sie bitte den Ordner \"ACME.SPE\" oder benennen Sie ihn um."},
      {Put::kLink, MarkerState::kLink, false, link_text},
      {Put::kDanglingLink, MarkerState::kLink, false, link_text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.put));
    TempDataDir dir;
    dir.Write("Ziel.txt", "bleibt");
    const std::filesystem::path marker = dir.path() / "ACME.SPE";
    std::optional<MarkerGuard> other;
    switch (c.put) {
      case Put::kHeld: {
        auto taken = TakeMarkers(dir.fs(), "ACME", {kMarkerEmployee}, kMarkerTextData);
        ASSERT_TRUE(taken.ok());
        other.emplace(std::move(*taken));
        break;
      }
      case Put::kLeft:
        dir.Write("ACME.SPE", "Daten (Typ) bearbeiten");
        break;
      case Put::kLeftEmpty:
        dir.Write("ACME.SPE", "");
        break;
      case Put::kFolder:
        std::filesystem::create_directory(marker);
        break;
      case Put::kLink:
        std::filesystem::create_symlink(dir.path() / "Ziel.txt", marker);
        break;
      case Put::kDanglingLink:
        std::filesystem::create_symlink(dir.path() / "fehlt", marker);
        break;
    }
    LookCountingFileSystem fs(dir.path());
    auto attempt = WaitForMarkerFiles(fs, {"ACME.SAB", "ACME.SPE"}, kMarkerTextData,
                                      std::chrono::milliseconds(30));
    ASSERT_TRUE(attempt.ok()) << attempt.message();
    EXPECT_FALSE(attempt->guard.has_value());
    EXPECT_EQ(attempt->state, c.state);
    EXPECT_EQ(attempt->name, "ACME.SPE");
    // Not waited for: at most two attempts of a look at each marker.
    EXPECT_EQ(fs.looks > 4, c.waited) << fs.looks << " looks";
    EXPECT_EQ(MarkerRefusalText(*attempt, kPayrollMarkerTexts), c.refusal);
    EXPECT_FALSE(dir.Exists("ACME.SAB"));
    EXPECT_EQ(dir.Read("Ziel.txt"), "bleibt");
  }
}

// A program killed while it takes its marker, before the marker holds its
// text: where the marker gets its name held and with its text, nothing is
// in the way of the next take (at most a temporary of the ended program,
// which the release removes). On a share without hard links it leaves an
// empty marker that nobody holds, which is refused after one more look,
// not waited for as one being made.
TEST(LockMarkerTest, AMarkerWhoseProgramWasKilledTakingItIsTakenOrRefusedAtOnce) {
  using testing_support::FileSystemKind;
  using testing_support::KillPoint;
  const struct {
    FileSystemKind kind;
    KillPoint point;
    MarkerState state;  // what the next take finds
  } cases[] = {
      {FileSystemKind::kLocalDisk, KillPoint::kAfterOpening, MarkerState::kTaken},
      {FileSystemKind::kLocalDisk, KillPoint::kBeforeWriting, MarkerState::kTaken},
      {FileSystemKind::kNoUnnamedFiles, KillPoint::kAfterOpening, MarkerState::kTaken},
      {FileSystemKind::kNoUnnamedFiles, KillPoint::kBeforeWriting, MarkerState::kTaken},
      {FileSystemKind::kNoHardLinks, KillPoint::kAfterOpening, MarkerState::kEmptyUnheld},
      {FileSystemKind::kNoHardLinks, KillPoint::kBeforeWriting, MarkerState::kEmptyUnheld},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind) * 10 + static_cast<int>(c.point));
    TempDataDir dir;
    // The program took a marker before, so it knows the ways of the share.
    ASSERT_TRUE(testing_support::KillAt(
        dir.path(), c.kind, "ACME.SPE", c.point, [](platform::FileSystem& fs) {
          (void)TakeMarkers(fs, "ACME", {kMarkerPayroll}, kMarkerTextData);
          (void)TakeMarkers(fs, "ACME", {kMarkerEmployee}, kMarkerTextData);
        }));
    LookCountingFileSystem fs(dir.path());
    auto attempt = WaitForMarkerFiles(fs, {"ACME.SPE"}, kMarkerTextData);
    ASSERT_TRUE(attempt.ok()) << attempt.message();
    EXPECT_EQ(attempt->state, c.state);
    EXPECT_LE(fs.looks, c.state == MarkerState::kEmptyUnheld ? 2 : 1)
        << "waited for a marker whose holder has ended";
    if (c.state == MarkerState::kEmptyUnheld) {
      EXPECT_EQ(MarkerRefusalText(*attempt, kPayrollMarkerTexts),
                EmptyMarkerText("ACME.SPE", kPayrollMarkerTexts));
    } else {
      EXPECT_EQ(dir.Read("ACME.SPE"), "Daten (Typ) bearbeiten");
    }
  }
}

// Another program that takes the marker `name` on a share without hard
// links, in a child process stopped once between creating the marker and
// locking it: there the marker stands empty and unheld. Let go, it takes
// the marker and holds it until this test ends, and says whether it then
// found its own marker under the name, held and with its text.
class MakerStoppedBeforeTheLock {
 public:
  MakerStoppedBeforeTheLock(const std::filesystem::path& root, const std::string& name) {
    int told[2];
    int go[2];
    if (::pipe(told) != 0 || ::pipe(go) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(told[0]);
      ::close(go[1]);
      StoppingFileSystem fs(root, name, testing_support::HeldStep(told[1], go[0]));
      auto taken = TakeMarkerFiles(fs, {name}, kMarkerTextData, kPayrollMarkerTexts);
      const auto text = fs.Read(name);
      const bool named = taken && fs.LookAtLockFile(name).state == platform::LockFileState::kHeld &&
                         text && *text == kMarkerTextData;
      char byte = named ? 'y' : 'n';
      if (::write(told[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(5);
      ::_exit(0);
    }
    ::close(told[1]);
    ::close(go[0]);
    told_ = told[0];
    go_ = go[1];
    char byte = 0;
    stopped_ = ::read(told_, &byte, 1) == 1 && byte == 's';
  }
  ~MakerStoppedBeforeTheLock() {
    LetGo();
    ::close(go_);
    ::close(told_);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }

  bool stopped() const { return stopped_; }
  // Lets it lock the marker; returns once it holds the marker.
  void LetGo() {
    if (let_go_ || !stopped_) return;
    let_go_ = true;
    char byte = 'g';
    if (::write(go_, &byte, 1) == 1 && ::read(told_, &byte, 1) == 1) holds_named_ = byte == 'y';
  }
  // Whether, let go, it held its own marker under the name.
  bool HoldsItsNamedMarker() const { return holds_named_; }

 private:
  // A share without hard links that stops the program once just after it
  // created the marker under its name.
  class StoppingFileSystem : public testing_support::ShareLikeFileSystem {
   public:
    StoppingFileSystem(const std::filesystem::path& root, std::string name,
                       testing_support::HeldStep held)
        : ShareLikeFileSystem(root, testing_support::FileSystemKind::kNoHardLinks),
          name_(std::move(name)),
          held_(held) {}

   protected:
    int OpenStep(int folder, const std::string& name, int flags, unsigned mode) override {
      const int fd = ShareLikeFileSystem::OpenStep(folder, name, flags, mode);
      if (fd >= 0 && name == name_) held_.Hold();
      return fd;
    }

   private:
    std::string name_;
    testing_support::HeldStep held_;
  };

  pid_t child_ = -1;
  int told_ = -1;
  int go_ = -1;
  bool stopped_ = false;
  bool let_go_ = false;
  bool holds_named_ = false;
};

// The real file system, letting the stopped maker go on once the first
// look at its marker has found it empty and unheld: another program's
// decision falls between the maker's creation and its lock.
class LetsTheMakerGoAfterTheFirstLook : public platform::LocalFileSystem {
 public:
  LetsTheMakerGoAfterTheFirstLook(const std::filesystem::path& root,
                                  MakerStoppedBeforeTheLock& maker)
      : LocalFileSystem(root), maker_(maker) {}
  platform::LockFileLook LookAtLockFile(const std::string& name) const override {
    const platform::LockFileLook look = LocalFileSystem::LookAtLockFile(name);
    maker_.LetGo();
    return look;
  }

 private:
  MakerStoppedBeforeTheLock& maker_;
};

// A marker found empty and unheld may be one a program on a share without
// hard links is just making: looked at again after a short pause, it is
// the maker's, held, and waited for, not refused as one left.
TEST(LockMarkerTest, AMarkerBeingMadeOnAShareWithoutLinksIsWaitedForNotCalledLeft) {
  TempDataDir dir;
  MakerStoppedBeforeTheLock maker(dir.path(), "ACME.SPE");
  ASSERT_TRUE(maker.stopped());
  LetsTheMakerGoAfterTheFirstLook fs(dir.path(), maker);
  auto attempt =
      WaitForMarkerFiles(fs, {"ACME.SPE"}, kMarkerTextData, std::chrono::milliseconds(30));
  ASSERT_TRUE(attempt.ok()) << attempt.message();
  EXPECT_EQ(attempt->state, MarkerState::kHeld);
  EXPECT_EQ(MarkerRefusalText(*attempt, kPayrollMarkerTexts), kMarkerHeldText);
  EXPECT_TRUE(maker.HoldsItsNamedMarker());
}

// A maker that the machine stops between making its marker and locking
// it for longer than the second look waits cannot be told from one that
// ended there: its marker is refused as fast as a left one, but the
// clerk is asked to try again and to release it only where it stays,
// never to end the program that is at work. Let go, the maker works on
// under its own marker.
TEST(LockMarkerTest, AMakerStalledBeforeItsLockIsNeverToBeEnded) {
  TempDataDir dir;
  MakerStoppedBeforeTheLock maker(dir.path(), "ACME.SPE");
  ASSERT_TRUE(maker.stopped());
  LookCountingFileSystem fs(dir.path());
  auto attempt = WaitForMarkerFiles(fs, {"ACME.SPE"}, kMarkerTextData);
  ASSERT_TRUE(attempt.ok()) << attempt.message();
  EXPECT_FALSE(attempt->guard.has_value());
  EXPECT_EQ(attempt->state, MarkerState::kEmptyUnheld);
  EXPECT_LE(fs.looks, 2) << "waited as for a holder";
  for (const MarkerTexts* texts : {&kPayrollMarkerTexts, &kModuleMarkerTexts}) {
    const std::string refusal = MarkerRefusalText(*attempt, *texts);
    EXPECT_EQ(refusal, EmptyMarkerText("ACME.SPE", *texts));
    EXPECT_EQ(refusal.find("beenden"), std::string::npos) << refusal;
  }
  maker.LetGo();
  EXPECT_TRUE(maker.HoldsItsNamedMarker());
}

// The data modules' wording of that refusal, with their own release.
TEST(LockMarkerTest, TheDataModulesAskToTryAgainBeforeTheirRelease) {
  TempDataDir dir;
  dir.Write("ACME.SKI", "");
  LookCountingFileSystem fs(dir.path());
  EXPECT_EQ(ModuleRecordFile(fs, "ACME", kChildrenFileKind).TakeMarker(kMarkerTextSave).message(),
            "Die Daten sind durch die leere Sperrdatei \"ACME.SKI\" gesperrt: Ein anderes "
            "Programm legt sie gerade an, oder ein beendetes Programm hat sie zurückgelassen. "
            "Bitte versuchen Sie es gleich noch einmal. Wenn diese Meldung bleibt, klicken Sie "
            "bitte auf den Button \"Daten freigeben\".");
  EXPECT_LE(fs.looks, 2) << "waited as for a holder";
}

// When something happened, on the clock that all processes share.
std::int64_t SharedClockNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A stretch of time on SharedClockNs.
struct Span {
  std::int64_t from_ns = 0;
  std::int64_t to_ns = 0;
  bool Overlaps(const Span& other) const {
    return from_ns <= other.to_ns && other.from_ns <= to_ns;
  }
  bool LastsAtLeast(std::chrono::milliseconds length) const {
    return to_ns - from_ns >= std::chrono::nanoseconds(length).count();
  }
};

// A share without hard links on which a marker stands empty and unheld
// for 2 ms between its creation and its lock, as a round trip or two to
// the server leave it. It notes when the last marker it made began.
class SlowLockingShare : public testing_support::ShareLikeFileSystem {
 public:
  explicit SlowLockingShare(const std::filesystem::path& root)
      : ShareLikeFileSystem(root, testing_support::FileSystemKind::kNoHardLinks) {}

  // When the first marker made since the last call began, or 0.
  std::int64_t TakeMakingBegun() { return std::exchange(making_begun_ns_, 0); }

 protected:
  int OpenStep(int folder, const std::string& name, int flags, unsigned mode) override {
    const std::int64_t begun = SharedClockNs();
    const int fd = ShareLikeFileSystem::OpenStep(folder, name, flags, mode);
    if (fd >= 0 && (flags & O_EXCL) != 0 && name == "ACME.SPE") {
      if (making_begun_ns_ == 0) making_begun_ns_ = begun;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return fd;
  }

 private:
  std::int64_t making_begun_ns_ = 0;
};

// Two programs saving again and again on such a share meet each other's
// markers in the making over and over, also more than once in one wait:
// none of their saves is refused as if a marker had been left. A marker
// whose maker the machine stopped for longer than the second look waits
// (another process, a busy host) cannot be told from one left empty:
// that is the price of telling left markers apart at all, so a refusal is
// a fault only where no making of the other program lasted that long
// meanwhile, and wherever it comes it asks to try again, never to end the
// programs at work.
TEST(LockMarkerTest, TwoWritersOnASlowShareNeverTakeAMarkerInTheMakingForALeftOne) {
  constexpr int kRounds = 200;
  // What each writer noted: the spans from the beginning of each marker
  // it made to its holding it, and the waits that it ended refused as
  // left, with what they found.
  struct Noted {
    int makings = 0;
    Span making[kRounds];
    int refusals = 0;
    Span refused[kRounds];
    MarkerState refused_as[kRounds];
    char failure[256] = {};
  };
  void* shared =
      ::mmap(nullptr, 2 * sizeof(Noted), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  Noted* noted = new (shared) Noted[2];
  TempDataDir dir;
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] != 0) continue;
    Noted& mine = noted[w];
    SlowLockingShare fs(dir.path());
    for (int round = 0; round < kRounds; ++round) {
      const std::int64_t began = SharedClockNs();
      auto attempt = WaitForMarkerFiles(fs, {"ACME.SPE"}, kMarkerTextData);
      const std::int64_t ended = SharedClockNs();
      if (const std::int64_t making = fs.TakeMakingBegun(); making != 0) {
        mine.making[mine.makings++] = {making, ended};
      }
      if (!attempt) {
        std::snprintf(mine.failure, sizeof mine.failure, "%s", attempt.message().c_str());
        break;
      }
      if (!attempt->guard && attempt->state != MarkerState::kHeld) {
        mine.refused_as[mine.refusals] = attempt->state;
        mine.refused[mine.refusals++] = {began, ended};
      }
      if (attempt->guard) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        (void)attempt->guard->Release();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::_exit(0);
  }
  for (const pid_t writer : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status));
  }
  for (int w = 0; w < 2; ++w) {
    const Noted& other = noted[1 - w];
    EXPECT_STREQ(noted[w].failure, "") << "a marker could not be made";
    for (int r = 0; r < noted[w].refusals; ++r) {
      const Span& wait = noted[w].refused[r];
      const bool stalled = std::any_of(
          other.making, other.making + other.makings,
          [&](const Span& m) { return m.LastsAtLeast(kMakingPause) && m.Overlaps(wait); });
      EXPECT_TRUE(stalled) << "a save refused as left while every marker was made within "
                           << kMakingPause.count() << " ms";
      EXPECT_EQ(noted[w].refused_as[r], MarkerState::kEmptyUnheld)
          << "a marker in the making refused as one whose holder has ended";
    }
  }
  ::munmap(shared, 2 * sizeof(Noted));
  EXPECT_FALSE(dir.Exists("ACME.SPE"));
}

// "Lohndaten freigeben" while a program on a share without hard links is
// between creating its marker and locking it: a marker its maker locks
// after a short pause stays (the release says it is held); one the
// release removed the maker takes anew. Either way the maker never works
// without its marker under the name, so other programs stay kept out.
TEST(LockMarkerTest, TheReleaseNeverLeavesAProgramWorkingWithoutItsMarker) {
  for (const bool goes_on_during_the_release : {false, true}) {
    SCOPED_TRACE(goes_on_during_the_release ? "locked during the release" : "locked after it");
    TempDataDir dir;
    MakerStoppedBeforeTheLock maker(dir.path(), "ACME.SPE");
    ASSERT_TRUE(maker.stopped());
    LetsTheMakerGoAfterTheFirstLook hooked(dir.path(), maker);
    platform::FileSystem& fs = goes_on_during_the_release
                                   ? static_cast<platform::FileSystem&>(hooked)
                                   : static_cast<platform::FileSystem&>(dir.fs());
    const MarkersReleased released = ReleaseMarkerFiles(fs, {"ACME.SPE"});
    maker.LetGo();
    EXPECT_TRUE(maker.HoldsItsNamedMarker());
    EXPECT_EQ(dir.fs().LookAtLockFile("ACME.SPE").state, platform::LockFileState::kHeld);
    if (goes_on_during_the_release) {
      EXPECT_FALSE(released.all_gone());
      EXPECT_EQ(released.messages,
                std::vector<std::string>{MarkerStaysText("ACME.SPE", MarkerState::kHeld)});
    } else {
      EXPECT_TRUE(released.all_gone());
    }
  }
}

// The release removes a marker only when its holder has ended, and a link
// in a marker's place; it names what stays. The marker of a running
// program works on as before.
TEST(LockMarkerTest, ReleaseRemovesOnlyWhatNoRunningProgramHolds) {
  TempDataDir dir;
  auto held = TakeMarkers(dir.fs(), "ACME", {kMarkerEmployee}, kMarkerTextData);
  ASSERT_TRUE(held.ok());
  dir.Write("ACME.SAB", "Daten (Typ) bearbeiten");
  std::filesystem::create_directory(dir.path() / "ACME.SAD");
  std::filesystem::create_symlink(dir.path() / "fehlt", dir.path() / "ACME.SST");
  const MarkersReleased released =
      ReleaseMarkerFiles(dir.fs(), {"ACME.SAB", "ACME.SAD", "ACME.SPE", "ACME.SST", "ACME.SKO"});
  EXPECT_FALSE(released.all_gone());
  EXPECT_EQ(released.messages,
            (std::vector<std::string>{
                "Anstelle der Sperrdatei \"ACME.SAD\" steht im Datenverzeichnis ein Ordner "
                "dieses Namens; er wurde nicht gelöscht. Löschen Sie bitte den Ordner "
                "\"ACME.SAD\" oder benennen Sie ihn um.",
                "Die Sperrdatei \"ACME.SPE\" wird von einem laufenden Programm verwendet und "
                "wurde nicht gelöscht. Warten Sie bitte, bis es seine Arbeit beendet hat, oder "
                "beenden Sie dieses Programm, und geben Sie die Daten dann nochmals frei."}));
  EXPECT_FALSE(dir.Exists("ACME.SAB"));
  EXPECT_TRUE(dir.fs().DirectoryExists("ACME.SAD"));
  EXPECT_EQ(dir.Read("ACME.SPE"), "Daten (Typ) bearbeiten");
  std::error_code ec;
  EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "ACME.SST", ec));

  EXPECT_TRUE(held->Release().empty());
  std::filesystem::remove(dir.path() / "ACME.SAD");
  EXPECT_TRUE(ReleaseMarkerFiles(dir.fs(), {"ACME.SAB", "ACME.SAD", "ACME.SPE"}).all_gone());
}

// Every action that takes a marker, with the marker it takes and the
// texts of its program.
struct MarkerAction {
  const char* marker;
  const MarkerTexts* texts;
  std::function<std::string(platform::FileSystem&)> act;
};

std::vector<MarkerAction> MarkerActions(const platform::Clock& clock) {
  return {
      {"ACME.SDP", &kPayrollMarkerTexts,
       [&clock](platform::FileSystem& fs) {
         return AppendProtocolEntryWithMarker(fs, clock, "ACME", "Bericht").message();
       }},
      {"ACME.SAD", &kPayrollMarkerTexts,
       [](platform::FileSystem& fs) {
         AddressRecord employer;
         employer.number = 1;
         return SaveEmployerAddress(fs, "ACME", employer).message();
       }},
      {"ACME.SPE", &kPayrollMarkerTexts,
       [](platform::FileSystem& fs) {
         return TakeMarkers(fs, "ACME", {kMarkerEmployee}, kMarkerTextData).message();
       }},
      {"ACME.SAB", &kPayrollMarkerTexts,
       [](platform::FileSystem& fs) {
         return TakeMarkers(fs, "ACME", {kMarkerPayroll, kMarkerEmployee}, kMarkerTextData)
             .message();
       }},
      {"ACME.SKI", &kModuleMarkerTexts,
       [](platform::FileSystem& fs) {
         return ModuleRecordFile(fs, "ACME", kChildrenFileKind)
             .TakeMarker(kMarkerTextSave)
             .message();
       }},
      {"ACME.SST", &kModuleMarkerTexts,
       [](platform::FileSystem& fs) {
         return ModuleRecordFile(fs, "ACME", kLocationsFileKind)
             .TakeMarker(kMarkerTextSave)
             .message();
       }},
  };
}

// Every action that takes a marker names a folder or a link in the
// marker's place, with the way out of its own program.
TEST(LockMarkerTest, EveryActionNamesAFolderOrLinkInItsMarkersPlace) {
  const platform::FixedClock clock({2020, 3, 5, 9, 7, 3, 0, 0});
  for (const MarkerAction& action : MarkerActions(clock)) {
    for (const MarkerState state : {MarkerState::kFolder, MarkerState::kLink}) {
      SCOPED_TRACE(std::string(action.marker) + (state == MarkerState::kLink ? " link" : ""));
      TempDataDir dir;
      const std::filesystem::path marker = dir.path() / action.marker;
      if (state == MarkerState::kFolder) {
        std::filesystem::create_directory(marker);
      } else {
        std::filesystem::create_symlink(dir.path() / "fehlt", marker);
      }
      EXPECT_EQ(action.act(dir.fs()), MarkerInTheWayText(action.marker, state, *action.texts));
      EXPECT_EQ(testing_support::FilesBelow(dir.path()).size(), 0u) << "a file was written";
    }
  }
}

// A marker left in its place whose look keeps failing: the failed look is
// told with the marker and its cause, never taken for a missing marker,
// whose making would then fail as "exists already", nor for one left.
TEST(LockMarkerTest, AFailedLookAtAMarkerIsToldAsItself) {
  const platform::FixedClock clock({2020, 3, 5, 9, 7, 3, 0, 0});
  for (const MarkerAction& action : MarkerActions(clock)) {
    for (const int err : {EIO, EACCES}) {
      SCOPED_TRACE(std::string(action.marker) + " " + platform::OsErrorReason(err));
      TempDataDir dir;
      dir.Write(action.marker, "fremd");
      testing_support::FileFailingFileSystem fs(dir.path());
      fs.ArmLooks(action.marker, err, 1, /*lasting=*/true);
      const std::string told = action.act(fs);
      EXPECT_NE(told.find("\"" + std::string(action.marker) + "\""), std::string::npos) << told;
      EXPECT_NE(told.find(platform::OsErrorReason(err)), std::string::npos) << told;
      EXPECT_EQ(told.find("existiert bereits"), std::string::npos) << told;
      EXPECT_EQ(dir.Read(action.marker), "fremd");
    }
  }
}

// A marker whose removal failed is this program's: the next attempt that
// meets it says so, with the way to the release. Only that file counts: a
// marker another program left under the name after it was removed, and
// one left under the same name in another data folder, are refused as
// before.
TEST(LockMarkerTest, AMarkerThisProgramLeftIsToldAsItsOwnWhileItIsTheSameFile) {
  TempDataDir dir;
  TempDataDir other_folder;
  testing_support::FileFailingFileSystem fs(dir.path());
  {
    auto guard = TakeMarkers(fs, "ACME", {kMarkerEmployee}, kMarkerTextData);
    ASSERT_TRUE(guard.ok());
    fs.Arm("ACME.SPE", EIO, 1, /*lasting=*/true);
    EXPECT_EQ(guard->Release().size(), 1u);
    fs.Disarm();
  }
  ASSERT_TRUE(dir.Exists("ACME.SPE"));
  const auto left_here = TakeMarkers(fs, "ACME", {kMarkerEmployee}, kMarkerTextData);
  EXPECT_EQ(left_here.message(),
            "Die Sperrdatei \"ACME.SPE\", die dieses Programm nicht löschen konnte, steht noch "
            "im Datenverzeichnis. Solange diese Sperrdatei dort steht, kann nichts gespeichert "
            "werden, was sie schützt. Um sie zu entfernen, wählen Sie bitte im Hauptmenü: "
            "\"Extras / Lohndaten freigeben\".");
  const auto module =
      TakeMarkerFiles(fs, {"ACME.SPE"}, kMarkerTextData, kModuleMarkerTexts).status().message();
  EXPECT_NE(module.find("klicken Sie bitte auf den Button \"Daten freigeben\"."), std::string::npos)
      << module;

  // The same name in another folder is another program's.
  other_folder.Write("ACME.SPE", "Daten (Typ) bearbeiten");
  EXPECT_EQ(TakeMarkers(other_folder.fs(), "ACME", {kMarkerEmployee}, kMarkerTextData).message(),
            kMarkerRefusalText);
  // Released and left anew by another program: no longer this program's.
  ASSERT_TRUE(ReleaseMarkerFiles(fs, {"ACME.SPE"}).all_gone());
  dir.Write("ACME.SPE", "Daten (Typ) bearbeiten");
  EXPECT_EQ(TakeMarkers(fs, "ACME", {kMarkerEmployee}, kMarkerTextData).message(),
            kMarkerRefusalText);
  // Taken by this program after its release, the marker is its own again.
  ASSERT_TRUE(ReleaseMarkerFiles(fs, {"ACME.SPE"}).all_gone());
  EXPECT_TRUE(TakeMarkers(fs, "ACME", {kMarkerEmployee}, kMarkerTextData).ok());
  EXPECT_FALSE(dir.Exists("ACME.SPE"));
}

}  // namespace
}  // namespace store
