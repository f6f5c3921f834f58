/*
 * Tests the protocol file ACME.DSP, made of 252-byte records, and its marker ACME.SDP. The file
 * systems used are real temporary folders and test file systems that fail, flush slowly or show
 * the marker briefly. Helpers build records either byte by byte from the layout offsets or through
 * EncodeProtocolRecord, and read their dates back. The cases cover the stored layout, how the
 * marker makes an entry wait, skip or fail, and the purge that keeps one year and logs itself.
 * They also check that a failed or damaged purge leaves the file untouched, and that two forked
 * processes appending at once lose no entry.
 */
#include "store/data_folder/protocol.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include "store/data_folder/protocol_actions.h"
#include "store/sharing/lock_marker.h"
#include "testing/failing_file_system.h"
#include "testing/momentary_marker_file_system.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using platform::DateTime;
using platform::FixedClock;
using testing_support::TempDataDir;

// The defaults give 9:07:03; the last two fields stay zero.
DateTime At(int y, int mo, int d, int h = 9, int mi = 7, int s = 3) {
  return DateTime{y, mo, d, h, mi, s, 0, 0};
}

// bytes must already reach offset + raw.size(), since memcpy does not grow the string.
void Put(std::string& bytes, std::size_t offset, const std::string& raw) {
  std::memcpy(bytes.data() + offset, raw.data(), raw.size());
}

// One stored entry, built from the layout table byte by byte.
std::string StoredEntry(const std::string& action_cp1252, const std::string& when,
                        const std::string& yyyymmdd_le, char user) {
  // Each text is written as one length byte followed by its characters: the action at 4 and the
  // date-time text at 106. The date goes at 128 as four little-endian bytes, and the user is one
  // byte at 212; all other bytes stay zero.
  std::string bytes(252, '\0');
  Put(bytes, 4, std::string(1, static_cast<char>(action_cp1252.size())) + action_cp1252);
  Put(bytes, 106, std::string(1, static_cast<char>(when.size())) + when);
  Put(bytes, 128, yyyymmdd_le);
  bytes[212] = user;
  return bytes;
}

TEST(ProtocolTest, AppendCreatesTheFileAndStoresTheLayout) {
  TempDataDir dir;
  FixedClock clock(At(2020, 3, 5));
  ASSERT_TRUE(AppendProtocolEntry(dir.fs(), clock, "ACME", kActionOpenEmployer, 1, 0, 0));
  clock.Set(At(2020, 12, 24, 18, 30, 59));
  // A 60-character action whose expected record below holds only 50 x, so the stored action is cut
  // to 50 characters.
  ASSERT_TRUE(AppendProtocolEntry(dir.fs(), clock, "ACME", std::string(60, 'x'), 1, 7, 9));

  // 20200305 = 0x01343B71, 20201224 = 0x01343F08
  std::string second =
      StoredEntry(std::string(50, 'x'), "24.12.2020 18:30:59", "\x08\x3F\x34\x01", 1);
  // The personnel id 7 and the payroll id 9 passed above land at offsets 216 and 220.
  second[216] = 7;
  second[220] = 9;
  // The literal is split after \xF6 because a hex escape would otherwise swallow the following
  // "ff" as hex digits.
  EXPECT_EQ(dir.Read("ACME.DSP"), StoredEntry("Dienstgeber \xF6"
                                              "ffnen ",
                                              "5.3.2020 9:7:3", "\x71\x3B\x34\x01", 1) +
                                      second);
}

std::string ProtocolOn(const std::vector<int>& dates) {
  std::string bytes;
  for (int date : dates) {
    // Every record shares the action, the time text and user 1; only the date differs, and the
    // date is what the purge compares.
    bytes += EncodeProtocolRecord({"Bericht X", "1.1.2000 0:0:0", date, 1, 0, 0});
  }
  return bytes;
}

std::vector<int> DatesIn(const std::string& bytes) {
  std::vector<int> dates;
  // Steps through the file one 252-byte record at a time.
  for (std::size_t pos = 0; pos < bytes.size(); pos += 252) {
    dates.push_back(DecodeProtocolRecord(bytes.substr(pos, 252)).date);
  }
  return dates;
}

TEST(ProtocolTest, MarkerSkipsTheEntryUntilItIsReleased) {
  TempDataDir dir;
  FixedClock clock(At(2020, 3, 5));
  // With no marker present, the entry is written and no marker is left behind.
  auto entry = AppendProtocolEntryWithMarker(dir.fs(), clock, "ACME", kActionQueryProtocol);
  ASSERT_TRUE(entry.ok());
  EXPECT_EQ(*entry, ProtocolEntry::kWritten);
  EXPECT_EQ(dir.Size("ACME.DSP"), 252);
  EXPECT_FALSE(dir.Exists("ACME.SDP"));

  // Left by an interrupted entry: nobody holds it, so it is not waited for.
  dir.Write("ACME.SDP", "DSGVO-Protokoll");
  entry = AppendProtocolEntryWithMarker(dir.fs(), clock, "ACME", kActionQueryProtocol);
  ASSERT_TRUE(entry.ok());
  // An existing marker makes the entry skipped, not failed; the protocol keeps its one record and
  // the marker stays.
  EXPECT_EQ(*entry, ProtocolEntry::kSkippedLeft);
  EXPECT_EQ(dir.Size("ACME.DSP"), 252);
  EXPECT_TRUE(dir.Exists("ACME.SDP"));

  // Once the marker is removed, the next entry is written again and the file grows to two records,
  // 504 bytes.
  EXPECT_TRUE(ReleaseProtocolMarker(dir.fs(), "ACME"));
  EXPECT_FALSE(dir.Exists("ACME.SDP"));
  entry = AppendProtocolEntryWithMarker(dir.fs(), clock, "ACME", kActionQueryProtocol);
  EXPECT_EQ(entry.value(), ProtocolEntry::kWritten);
  EXPECT_EQ(dir.Size("ACME.DSP"), 504);
}

// Another program's entry takes milliseconds: its marker is waited out.
TEST(ProtocolTest, MarkerReleasedWithinTheWaitGetsTheEntryWritten) {
  TempDataDir dir;
  testing_support::MomentaryMarkerFileSystem fs(dir.path(), "ACME.SDP", 3);
  FixedClock clock(At(2020, 3, 5));
  auto entry = AppendProtocolEntryWithMarker(fs, clock, "ACME", kActionQueryProtocol);
  ASSERT_TRUE(entry.ok()) << entry.message();
  // The marker is present when the entry starts, yet the entry must end written, not skipped, with
  // the marker gone afterwards.
  EXPECT_EQ(*entry, ProtocolEntry::kWritten);
  EXPECT_EQ(DecodeProtocolRecord(dir.Read("ACME.DSP")).action, kActionQueryProtocol);
  EXPECT_FALSE(dir.Exists("ACME.SDP"));
}

// A folder or a link of the marker's name fails the entry and a purge that
// is due with the text that names it; the protocol stays as it was.
TEST(ProtocolTest, AFolderOrLinkInTheMarkersPlaceIsNamed) {
  const struct {
    bool folder;
    MarkerState state;
  } cases[] = {{true, MarkerState::kFolder}, {false, MarkerState::kLink}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    TempDataDir dir;
    if (c.folder) {
      ASSERT_TRUE(dir.fs().MakeDirectories("ACME.SDP"));
    } else {
      // A dangling link: its target "fehlt" is never made.
      std::filesystem::create_symlink(dir.path() / "fehlt", dir.path() / "ACME.SDP");
    }
    // Both the entry and the purge must return exactly this text, built with the payroll marker
    // texts.
    const std::string named = MarkerInTheWayText("ACME.SDP", c.state, kPayrollMarkerTexts);
    FixedClock clock(At(2020, 3, 5));
    auto entry = AppendProtocolEntryWithMarker(dir.fs(), clock, "ACME", kActionQueryProtocol);
    ASSERT_FALSE(entry.ok());
    EXPECT_EQ(entry.message(), named);
    EXPECT_FALSE(dir.Exists("ACME.DSP"));
    // The protocol is written only now, holding a 2017 entry that is more than a year old, so the
    // purge is due and must reach the marker.
    dir.Write("ACME.DSP", ProtocolOn({20170101}));
    auto purged = PurgeProtocol(dir.fs(), clock, "ACME", true);
    ASSERT_FALSE(purged.ok());
    EXPECT_EQ(purged.message(), named);
    EXPECT_EQ(dir.Read("ACME.DSP"), ProtocolOn({20170101}));
  }
}

// The purge runs at every start: with nothing due it writes nothing, not
// even its marker, so a start on a full disk goes on without an error.
TEST(ProtocolTest, APurgeWithNothingDueWritesNothing) {
  TempDataDir dir;
  // On 2020-03-15 the limit is 20190315, and both dates are on or after it, so nothing is due.
  const std::string recent = ProtocolOn({20190315, 20200301});
  dir.Write("ACME.DSP", recent);
  // The test checks failed() afterwards to see whether any write was tried.
  testing_support::FailingFileSystem full(dir.path(), 1, /*crash=*/true);
  FixedClock clock(At(2020, 3, 15));
  auto purged = PurgeProtocol(full, clock, "ACME", true);
  ASSERT_TRUE(purged.ok()) << purged.message();
  EXPECT_EQ(*purged, 0);
  EXPECT_FALSE(full.failed()) << "the purge tried to write";
  EXPECT_EQ(dir.Read("ACME.DSP"), recent);
  // Not even ACME.SDP appears in the folder.
  EXPECT_EQ(full.List(""), std::vector<std::string>{"ACME.DSP"});
}

TEST(ProtocolTest, PurgeLeavesTheProtocolToAnotherWriterThatHoldsTheMarker) {
  TempDataDir dir;
  dir.Write("ACME.DSP", ProtocolOn({20170101, 20200301}));
  FixedClock clock(At(2020, 3, 15));
  // Another program appends under the marker while this one purges.
  auto other = TakeMarkers(dir.fs(), "ACME", {kMarkerProtocol}, kMarkerTextProtocol);
  ASSERT_TRUE(other.ok());
  // The marker held by the other program makes the purge remove nothing and report 0, even though
  // 20170101 is due.
  auto purged = PurgeProtocol(dir.fs(), clock, "ACME", true);
  ASSERT_TRUE(purged.ok());
  EXPECT_EQ(*purged, 0);
  // The appended entry takes today's date, 20200315, and goes after the existing records.
  ASSERT_TRUE(AppendProtocolEntry(dir.fs(), clock, "ACME", "Bericht", 1, 0, 0));
  EXPECT_TRUE(other->Release().empty());
  EXPECT_EQ(DatesIn(dir.Read("ACME.DSP")), (std::vector<int>{20170101, 20200301, 20200315}));

  // After the release, the purge removes 20170101. With log false it adds no entry of its own, and
  // its marker is gone afterwards.
  purged = PurgeProtocol(dir.fs(), clock, "ACME", false);
  ASSERT_TRUE(purged.ok());
  EXPECT_EQ(*purged, 1);
  EXPECT_EQ(DatesIn(dir.Read("ACME.DSP")), (std::vector<int>{20200301, 20200315}));
  EXPECT_FALSE(dir.Exists("ACME.SDP"));
}

TEST(ProtocolTest, PurgeKeepsOneYearAcrossTheYearBoundary) {
  struct Case {
    DateTime today;
    std::vector<int> dates;
    std::vector<int> kept;
  };
  // The limit is today one year back. On 2020-03-15 it is 20190315, so 20190314 goes and 20190315
  // stays. On 2020-01-05 it is 20190105, so 20190104 and 20181231 go. On 2021-01-01 it is
  // 20200101, which is kept. Kept records stay in file order.
  const Case cases[] = {
      {At(2020, 3, 15),
       {20180101, 20190314, 20190315, 20191231, 20200101},
       {20190315, 20191231, 20200101}},
      {At(2020, 1, 5), {20190104, 20200104, 20190105, 20181231}, {20200104, 20190105}},
      {At(2021, 1, 1), {20200101, 20191231, 20201231}, {20200101, 20201231}},
  };
  for (const auto& c : cases) {
    TempDataDir dir;
    dir.Write("ACME.DSP", ProtocolOn(c.dates));
    FixedClock clock(c.today);
    auto removed = PurgeProtocol(dir.fs(), clock, "ACME", /*log=*/false);
    ASSERT_TRUE(removed.ok()) << removed.message();
    // The reported count is the number of removed dates: 5 - 3 = 2 in the first case.
    EXPECT_EQ(*removed, static_cast<int>(c.dates.size() - c.kept.size()));
    EXPECT_EQ(DatesIn(dir.Read("ACME.DSP")), c.kept) << c.today.year;
  }
}

TEST(ProtocolTest, PurgeLogsItsOwnEntryOnlyWhenItRemovedSome) {
  TempDataDir dir;
  FixedClock clock(At(2020, 3, 15));
  const std::string recent = ProtocolOn({20190315, 20200301});
  dir.Write("ACME.DSP", recent);
  // Nothing is due, so the file stays byte for byte, without an entry of the purge's own.
  ASSERT_TRUE(PurgeProtocol(dir.fs(), clock, "ACME", true).ok());
  EXPECT_EQ(dir.Read("ACME.DSP"), recent);

  // 20190101 and 20190314 lie before 20190315, so two go. The purge's own entry follows the one
  // record kept, with user 0 and today's date.
  dir.Write("ACME.DSP", ProtocolOn({20190101, 20190314, 20200301}));
  ASSERT_TRUE(PurgeProtocol(dir.fs(), clock, "ACME", true).ok());
  const std::string after = dir.Read("ACME.DSP");
  ASSERT_EQ(after.size(), 2u * 252);
  const ProtocolRecord own = DecodeProtocolRecord(after.substr(252));
  EXPECT_EQ(own.action, "2 Einträge gelöscht vor 20190315!");
  EXPECT_EQ(own.user, 0);
  EXPECT_EQ(own.date, 20200315);
}

TEST(ProtocolTest, FailedPurgeKeepsTheWholeProtocol) {
  TempDataDir dir;
  const std::string old = ProtocolOn({20170101, 20200301});
  dir.Write("ACME.DSP", old);
  testing_support::ReplaceFailingFileSystem failing(dir.path());
  FixedClock clock(At(2020, 3, 15));
  auto removed = PurgeProtocol(failing, clock, "ACME", true);
  ASSERT_FALSE(removed.ok());
  // The message joins the file system's disk-full text with the purge's own failure text.
  EXPECT_EQ(removed.message(), std::string("Der Datenträger ist voll ") + kProtocolPurgeFailedText);
  EXPECT_EQ(dir.Read("ACME.DSP"), old);
  // Besides ACME.DSP, no other file is left behind, neither a temporary file nor the marker.
  EXPECT_EQ(failing.List(""), std::vector<std::string>{"ACME.DSP"});
}

TEST(ProtocolTest, DamagedProtocolIsNeitherPurgedNorAppended) {
  TempDataDir dir;
  // Three extra bytes make the size no multiple of 252, and both the purge and the append refuse
  // such a file.
  const std::string damaged = ProtocolOn({20170101}) + "xyz";
  dir.Write("ACME.DSP", damaged);
  FixedClock clock(At(2020, 3, 15));
  EXPECT_FALSE(PurgeProtocol(dir.fs(), clock, "ACME", true).ok());
  EXPECT_FALSE(AppendProtocolEntry(dir.fs(), clock, "ACME", "x", 1, 0, 0));
  EXPECT_EQ(dir.Read("ACME.DSP"), damaged);
}

std::string EntryOf(int program, int i) {
  return "Bericht " + std::to_string(program) + "-" + std::to_string(i);
}

// Two programs protocolling at once on a slow disk: each waits out the
// other's entry, so every entry of both is in the protocol, once.
TEST(ProtocolTest, TwoProgramsProtocollingAtOnceLoseNoEntry) {
  // Two programs of 300 entries each give 600 entries, each expected exactly once.
  constexpr int kPrograms = 2;
  constexpr int kEntries = 300;
  TempDataDir dir;
  std::vector<pid_t> programs;
  for (int p = 0; p < kPrograms; ++p) {
    // Each child runs the loop and exits, while the parent only collects the pids.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid != 0) {
      programs.push_back(pid);
      continue;
    }
    // Each child opens its own file system on the shared folder, so the two processes share only
    // the files on disk.
    testing_support::SlowFlushFileSystem own(dir.path());
    FixedClock clock(At(2020, 3, 5));
    int not_written = 0;
    for (int i = 0; i < kEntries; ++i) {
      auto entry = AppendProtocolEntryWithMarker(own, clock, "ACME", EntryOf(p, i));
      if (!entry || *entry != ProtocolEntry::kWritten) ++not_written;
      // One entry per user action: the next action comes a moment later.
      ::usleep(1000);
    }
    ::_exit(std::min(not_written, 100));
  }
  for (pid_t pid : programs) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "entries skipped or failed in program " << pid;
  }
  const std::string bytes = dir.Read("ACME.DSP");
  // Only whole records may be present, so no write was torn.
  ASSERT_EQ(bytes.size() % 252, 0u);
  std::multiset<std::string> actions;
  for (std::size_t pos = 0; pos < bytes.size(); pos += 252) {
    actions.insert(DecodeProtocolRecord(bytes.substr(pos, 252)).action);
  }
  int missing = 0;
  for (int p = 0; p < kPrograms; ++p) {
    // A count of 0 means an entry was lost, and 2 means it was doubled.
    for (int i = 0; i < kEntries; ++i) missing += actions.count(EntryOf(p, i)) != 1;
  }
  EXPECT_EQ(missing, 0) << "of " << kPrograms * kEntries << " entries";
  // The total must also be 600, so there are no stray entries.
  EXPECT_EQ(actions.size(), std::size_t{kPrograms * kEntries});
  EXPECT_FALSE(dir.Exists("ACME.SDP"));
}

}  // namespace
}  // namespace store
