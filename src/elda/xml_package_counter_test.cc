#include "elda/xml_package_counter.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/file_errors.h"
#include "store/sharing/lock_marker.h"
#include "testing/failing_file_system.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace elda {
namespace {

using testing_support::TempDataDir;

TEST(XmlPackageCounterTest, StartsAtOneWhenTheFileIsMissingAndCountsOn) {
  TempDataDir dir;
  auto first = NextXmlPackageNumber(dir.fs());
  ASSERT_TRUE(first) << first.message();
  EXPECT_EQ(*first, 1);
  EXPECT_EQ(dir.Read("PaketNr.dat"), "1");
  auto second = NextXmlPackageNumber(dir.fs());
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, 2);
  EXPECT_EQ(dir.Read("PaketNr.dat"), "2");
}

TEST(XmlPackageCounterTest, IgnoresBlanksAndLineEndsAroundTheNumber) {
  TempDataDir dir;
  dir.Write("PaketNr.dat", " 41\r\n");
  auto next = NextXmlPackageNumber(dir.fs());
  ASSERT_TRUE(next) << next.message();
  EXPECT_EQ(*next, 42);
  EXPECT_EQ(dir.Read("PaketNr.dat"), "42");
}

TEST(XmlPackageCounterTest, RefusesWhatIsNoCounterAndLeavesTheFile) {
  const struct {
    const char* stored;
    const char* message;
  } cases[] = {
      {"", kPackageCounterNoNumberText},
      {"\r\n", kPackageCounterNoNumberText},
      {"12a", kPackageCounterNoNumberText},
      {"-3", kPackageCounterNoNumberText},
      {"4 2", kPackageCounterNoNumberText},
      {"99999999", kPackageCounterExhaustedText},
      {"1234567890123456789012", kPackageCounterExhaustedText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    TempDataDir dir;
    dir.Write("PaketNr.dat", c.stored);
    auto next = NextXmlPackageNumber(dir.fs());
    ASSERT_FALSE(next);
    EXPECT_EQ(next.message(), c.message);
    EXPECT_EQ(dir.Read("PaketNr.dat"), c.stored);
  }
}

TEST(XmlPackageCounterTest, LargestCounterStillFits) {
  TempDataDir dir;
  dir.Write("PaketNr.dat", "99999998");
  auto next = NextXmlPackageNumber(dir.fs());
  ASSERT_TRUE(next);
  EXPECT_EQ(*next, kLargestPackageCounter);
}

TEST(XmlPackageCounterTest, HeldFileIsNotResetButRefused) {
  TempDataDir dir;
  dir.Write("PaketNr.dat", "7");
  {
    testing_support::HeldFile held(dir.fs(), "PaketNr.dat");
    auto next = NextXmlPackageNumber(dir.fs());
    ASSERT_FALSE(next);
    EXPECT_EQ(next.message(), kPackageCounterInUseText);
  }
  EXPECT_EQ(dir.Read("PaketNr.dat"), "7");
}

// A read-only counter is not "in use": the message says what it is.
TEST(XmlPackageCounterTest, ReadOnlyFileIsRefusedAsSuch) {
  TempDataDir dir;
  dir.Write("PaketNr.dat", "7");
  ::chmod((dir.path() / "PaketNr.dat").c_str(), 0444);
  auto next = NextXmlPackageNumber(dir.fs());
  ASSERT_FALSE(next);
  EXPECT_EQ(
      next.message(),
      "Die Datei \"PaketNr.dat\" ist schreibgeschützt. Daher wurde keine XML-Datei erstellt.");
  EXPECT_EQ(dir.Read("PaketNr.dat"), "7");
}

TEST(XmlPackageCounterTest, FailedWriteKeepsTheStoredCounter) {
  TempDataDir dir;
  dir.Write("PaketNr.dat", "7");
  testing_support::ReplaceFailingFileSystem failing(dir.path());
  auto next = NextXmlPackageNumber(failing);
  ASSERT_FALSE(next);
  EXPECT_EQ(dir.Read("PaketNr.dat"), "7");
}

// A look for the counter or a read of it that fails (a read error of the
// disk or share, refused access) never starts the count anew: numbers
// already sent would be handed out again.
TEST(XmlPackageCounterTest, AFailedLookOrReadNeverStartsTheCountAnew) {
  const auto draw = [](int err, int fail_at, int& reads, std::string& after) {
    TempDataDir dir;
    dir.Write("PaketNr.dat", "41");
    testing_support::LookFailingFileSystem fs(dir.path());
    fs.ArmReads("PaketNr.dat", err, fail_at);
    auto next = NextXmlPackageNumber(fs);
    reads = fs.steps();
    after = dir.Read("PaketNr.dat");
    return next;
  };
  int reads = 0;
  std::string after;
  auto clean = draw(EIO, std::numeric_limits<int>::max(), reads, after);
  ASSERT_TRUE(clean) << clean.message();
  ASSERT_EQ(*clean, 42);
  for (const int err : {EIO, EACCES}) {
    for (int fail_at = 1; fail_at <= reads; ++fail_at) {
      SCOPED_TRACE("read " + std::to_string(fail_at) + ": " + platform::OsErrorReason(err));
      int ignored = 0;
      auto next = draw(err, fail_at, ignored, after);
      if (next) {
        EXPECT_EQ(*next, 42);
        EXPECT_EQ(after, "42");
      } else {
        EXPECT_EQ(after, "41");
        EXPECT_NE(next.message().find("\"PaketNr.dat\""), std::string::npos) << next.message();
      }
    }
  }
}

// Two programs making municipal-tax files at once: every number is drawn
// once, and the counter ends at the count of numbers drawn. On a loaded
// machine one program can hold the counter for longer than the other
// waits; that draw is refused as "in use", which is what the user would
// see, and it must not cost a number.
TEST(XmlPackageCounterTest, TwoProgramsDrawingAtOnceNeverShareANumber) {
  constexpr int kPrograms = 2;
  constexpr int kDraws = 150;
  TempDataDir dir;
  std::vector<int> pipes;
  std::vector<pid_t> programs;
  for (int p = 0; p < kPrograms; ++p) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(ends[0]);
      platform::LocalFileSystem own(dir.path());
      std::string drawn;
      for (int i = 0; i < kDraws; ++i) {
        auto next = NextXmlPackageNumber(own);
        drawn += (next ? std::to_string(*next) : "-" + next.message()) + "\n";
        // A program makes one file at a time and writes it between two
        // draws, which takes milliseconds: back to back within half a
        // millisecond, one program kept the other out for longer than the
        // wait on a loaded machine.
        ::usleep(5000);
      }
      (void)!::write(ends[1], drawn.data(), drawn.size());
      ::_exit(0);
    }
    ::close(ends[1]);
    pipes.push_back(ends[0]);
    programs.push_back(pid);
  }
  std::multiset<std::string> numbers;
  for (int fd : pipes) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(fd);
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
      numbers.insert(text.substr(at, end - at));
    }
  }
  for (pid_t pid : programs) ::waitpid(pid, nullptr, 0);
  ASSERT_EQ(numbers.size(), std::size_t{kPrograms * kDraws});
  const std::string refused = std::string("-") + kPackageCounterInUseText;
  const std::size_t refusals = numbers.count(refused);
  numbers.erase(refused);
  for (const auto& number : numbers) ASSERT_NE(number[0], '-') << number;
  EXPECT_LT(refusals, std::size_t{kDraws / 10}) << "the other program's draw was not waited out";
  EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), numbers.size())
      << "a number was drawn twice";
  EXPECT_EQ(dir.Read("PaketNr.dat"), std::to_string(numbers.size()));
  EXPECT_FALSE(dir.Exists(kPackageCounterMarker));
}

// Another program's draw that ends while this one waits is waited out.
TEST(XmlPackageCounterTest, MarkerReleasedWhileWaitingGivesTheNextNumber) {
  TempDataDir dir;
  dir.Write("PaketNr.dat", "7");
  auto drawing = dir.fs().CreateLockedWith(kPackageCounterMarker, "XML-Paketnummer");
  ASSERT_TRUE(drawing) << drawing.message();
  std::thread other([&drawing] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    (void)(*drawing)->Discard();
  });
  auto next = NextXmlPackageNumber(dir.fs());
  other.join();
  ASSERT_TRUE(next) << next.message();
  EXPECT_EQ(*next, 8);
  EXPECT_EQ(dir.Read("PaketNr.dat"), "8");
  EXPECT_FALSE(dir.Exists(kPackageCounterMarker));
}

// A marker that stays (another program drawing, or one that died while
// drawing) refuses the draw: no number, the counter as it was.
TEST(XmlPackageCounterTest, HeldMarkerRefusesTheDraw) {
  TempDataDir dir;
  dir.Write("PaketNr.dat", "7");
  dir.Write(kPackageCounterMarker, "");
  auto next = NextXmlPackageNumber(dir.fs());
  ASSERT_FALSE(next);
  EXPECT_EQ(next.message(), kPackageCounterInUseText);
  EXPECT_EQ(dir.Read("PaketNr.dat"), "7");
  EXPECT_TRUE(dir.Exists(kPackageCounterMarker)) << "another program's marker stays";
}

// A folder of the marker's name is named, not taken for a draw at work.
TEST(XmlPackageCounterTest, AFolderInTheMarkersPlaceIsNamed) {
  TempDataDir dir;
  dir.Write("PaketNr.dat", "7");
  std::filesystem::create_directory(dir.path() / kPackageCounterMarker);
  auto next = NextXmlPackageNumber(dir.fs());
  ASSERT_FALSE(next);
  EXPECT_EQ(next.message(),
            store::MarkerInTheWayText(kPackageCounterMarker, store::MarkerState::kFolder,
                                      store::kPayrollMarkerTexts));
  EXPECT_EQ(dir.Read("PaketNr.dat"), "7");
}

}  // namespace
}  // namespace elda
