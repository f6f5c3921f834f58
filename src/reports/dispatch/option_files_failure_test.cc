// The option files of the reports, written with each step failing once:
// each file stays old or becomes new as a whole, and the caller learns of
// the failure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "reports/dispatch/report_options_file.h"
#include "reports/output/report_font.h"
#include "testing/failing_file_system.h"

namespace reports {
namespace {

using ::testing::IsEmpty;
using testing_support::FindTornChanges;

StoredReportOptions Options(const char* municipal_rate) {
  return {municipal_rate, "0,42", "1", "4", "0", "2", "0", "0,00", "0", "0,00", "0,00", "6", "0"};
}

TEST(OptionFilesFailureTest, EachWriteIsAllOrNothing) {
  struct Routine {
    const char* name;
    testing_support::Prepare prepare;
    testing_support::Change change;
  };
  const Routine routines[] = {
      {"report options",
       [](platform::FileSystem& fs) {
         ASSERT_TRUE(SaveReportOptionsFile(fs, "ACME", Options("3")));
       },
       [](platform::FileSystem& fs) {
         return SaveReportOptionsFile(fs, "ACME", Options("2,5")).ok();
       }},
      {"report font",
       [](platform::FileSystem& fs) { ASSERT_TRUE(SaveReportFont(fs, "Courier New")); },
       [](platform::FileSystem& fs) { return SaveReportFont(fs, "Lucida Console").ok(); }},
  };
  for (const Routine& r : routines) {
    EXPECT_THAT(FindTornChanges(r.prepare, r.change), IsEmpty()) << r.name;
  }
}

}  // namespace
}  // namespace reports
