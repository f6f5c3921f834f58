/*
 * Checks that each temporary name is new and parses back to its target, process id and computer,
 * and that removal over several folders deletes only the temporaries of ended processes on this
 * computer, plus older-form ones whose target lies beside them.
 */
#include "platform/files/temporary_files.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/files/file_system.h"
#include "testing/temp_data_dir.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using testing_support::TempDataDir;

// The id of a process that has ended (and been reaped).
long EndedProcessId() {
  const pid_t child = ::fork();
  // The child ends at once; reaping it before returning means the id names a process that has
  // ended rather than a zombie.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(TemporaryFilesTest, NamesAreNewEachTimeAndTellTheirOwner) {
  const std::string first = TemporaryName("ACME.PER");
  EXPECT_NE(first, TemporaryName("ACME.PER"));
  const auto owner = ParseTemporaryName(first);
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->target, "ACME.PER");
  EXPECT_EQ(owner->pid, ::getpid());
  EXPECT_EQ(owner->host, ThisHost());
  // The owner is this test's own process, which still runs.
  EXPECT_FALSE(OwnerIsGone(*owner));

  const auto old_form = ParseTemporaryName("ACME.PER.4711.tmp");
  ASSERT_TRUE(old_form);
  EXPECT_EQ(old_form->target, "ACME.PER");
  EXPECT_EQ(old_form->pid, 4711);
  EXPECT_EQ(old_form->host, "");
  // Names without the temporary marker are refused, as are those whose random part is not 16 hex
  // digits.
  for (const char* other : {"ACME.PER", "Notiz.tmp", "ACME.PER.~12~h~xyz.tmp", "a.~1~h~0.tmp"}) {
    EXPECT_FALSE(ParseTemporaryName(other)) << other;
  }
}

TEST(TemporaryFilesTest, RemovesOnlyTheLeftoversOfEndedProcessesOfThisComputer) {
  TempDataDir dir;
  const std::string ended = std::to_string(EndedProcessId());
  const std::string running = std::to_string(::getpid());
  const std::string host = ThisHost();
  const std::string random = "~0123456789abcdef.tmp";
  dir.Write("ACME.PER", "data");
  dir.Write("ACME.PER.~" + ended + "~" + host + random, "torn");
  dir.Write("ELDA/X.mBGM.~" + ended + "~" + host + random, "torn");
  dir.Write("ACME.ABR.~" + running + "~" + host + random, "being written");
  // Its process has ended too, but it was made on another computer, so it must stay.
  dir.Write("ACME.ADR.~" + ended + "~anderer-PC" + random, "colleague's");
  dir.Write("ACME.PER." + ended + ".tmp", "older form");
  // Older form with no file "Foto" beside it, so it is kept as the user's own.
  dir.Write("Foto." + ended + ".tmp", "the user's own");

  // "XML" does not exist and is skipped without a failure.
  const auto removed = RemoveLeftoverTemporaries(dir.fs(), {"", "ELDA", "XML"});

  EXPECT_THAT(removed, UnorderedElementsAre("ACME.PER.~" + ended + "~" + host + random,
                                            "ACME.PER." + ended + ".tmp",
                                            "ELDA/X.mBGM.~" + ended + "~" + host + random));
  EXPECT_THAT(dir.fs().List(""), ElementsAre("ACME.ABR.~" + running + "~" + host + random,
                                             "ACME.ADR.~" + ended + "~anderer-PC" + random,
                                             "ACME.PER", "Foto." + ended + ".tmp"));
}

}  // namespace
}  // namespace platform
