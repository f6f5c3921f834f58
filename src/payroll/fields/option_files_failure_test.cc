// The option files of the employee window, written with each step failing
// once: each file stays old or becomes new as a whole, and the caller
// learns of the failure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payroll/fields/holiday_days_file.h"
#include "payroll/panels/elda_panel_store.h"
#include "testing/failing_file_system.h"

namespace payroll {
namespace {

using ::testing::IsEmpty;
using testing_support::FindTornChanges;

std::vector<std::string> PanelValues(const char* first) {
  std::vector<std::string> values(EldaStoreFields().size(), "Wörthersee");
  values[0] = first;
  return values;
}

TEST(OptionFilesFailureTest, EachWriteIsAllOrNothing) {
  struct Routine {
    const char* name;
    testing_support::Prepare prepare;
    testing_support::Change change;
  };
  const std::string panel = EldaPanelStoreName("ACME", 3);
  const Routine routines[] = {
      {"notification panel",
       [panel](platform::FileSystem& fs) {
         ASSERT_TRUE(WriteEldaPanelStore(fs, panel, PanelValues("alt")));
       },
       [panel](platform::FileSystem& fs) {
         return WriteEldaPanelStore(fs, panel, PanelValues("neu")).ok();
       }},
      {"holiday days",
       [](platform::FileSystem& fs) { ASSERT_TRUE(WriteHolidayDays(fs, "ACME", "25")); },
       [](platform::FileSystem& fs) { return WriteHolidayDays(fs, "ACME", "30").ok(); }},
  };
  for (const Routine& r : routines) {
    EXPECT_THAT(FindTornChanges(r.prepare, r.change), IsEmpty()) << r.name;
  }
}

}  // namespace
}  // namespace payroll
