#include <gtest/gtest.h>

#include <string>

#include "platform/files/file_system.h"
#include "testing/temp_data_dir.h"

namespace platform {
namespace {

using testing_support::TempDataDir;

// What an update checks, writes and cuts is the file it opened, whatever
// another program does with the name meanwhile; it can tell when the name
// no longer leads there. A cut never makes a file longer.
TEST(FileSystemTest, AnUpdateChecksAndWritesTheFileItOpenedWhateverBecomesOfTheName) {
  for (const bool replaced : {true, false}) {
    SCOPED_TRACE(replaced ? "replaced" : "removed");
    TempDataDir dir;
    dir.Write("ACME.ABR", "aaaabbbbcccc");
    const FileStamp named = *dir.fs().Stamp("ACME.ABR");
    auto file = dir.fs().OpenForUpdate("acme.abr");
    ASSERT_TRUE(file.ok()) << file.message();
    EXPECT_EQ((*file)->Stamp()->inode, named.inode);
    EXPECT_EQ(*(*file)->ReadRange(4, 4), "bbbb");
    EXPECT_EQ(*(*file)->ReadRange(10, 4), "cc");
    EXPECT_EQ(*(*file)->ReadRange(12, 4), "");
    EXPECT_TRUE(*(*file)->StillNamed());

    if (replaced) {
      ASSERT_TRUE(dir.fs().WriteAtomic("ACME.ABR", "neu"));
    } else {
      ASSERT_TRUE(dir.fs().Remove("ACME.ABR"));
    }
    EXPECT_FALSE(*(*file)->StillNamed());
    ASSERT_TRUE((*file)->WriteAt(4, "BBBB"));
    EXPECT_EQ(*(*file)->ReadRange(0, 12), "aaaaBBBBcccc");
    ASSERT_TRUE((*file)->CutTo(20));
    ASSERT_TRUE((*file)->CutTo(6));
    EXPECT_EQ(*(*file)->ReadRange(0, 12), "aaaaBB");
    EXPECT_EQ(dir.Exists("ACME.ABR") ? dir.Read("ACME.ABR") : "", replaced ? "neu" : "");
  }
  TempDataDir empty;
  EXPECT_FALSE(empty.fs().OpenForUpdate("FEHLT.ABR").ok());
  EXPECT_FALSE(empty.Exists("FEHLT.ABR"));
}

}  // namespace
}  // namespace platform
