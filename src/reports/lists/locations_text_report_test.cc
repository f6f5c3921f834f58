/*
 * Checks that LocationsTextReport leaves only its title line in the report file when the locations
 * file cannot be used. It also checks what the outcome says. A cut-off record gives kFailed with
 * the damaged-file text. A valid file held by another handle gives kInUse with "Personaldatei wird
 * gerade verwendet".
 */
#include "reports/lists/locations_text_report.h"

#include <gtest/gtest.h>

#include "reports/output/report_text_writer.h"
#include "store/record_files/record_file.h"
#include "store/records/location_record.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

using store::StoreStatus;

TEST(LocationsTextReportTest, DamagedOrHeldFileLeavesTheTitleAndSaysWhy) {
  store::LocationRecord l;
  l.number = 1;
  l.name = "Zentrale";
  testing_support::TempDataDir dir;
  // The encoded record is cut to its first 2000 bytes, which the reader must reject as damaged.
  dir.Write("DEMO.STO", store::EncodeLocationRecord(l).substr(0, 2000));
  const auto damaged = LocationsTextReport(dir.fs(), "DEMO", 0);
  EXPECT_EQ(damaged.status, StoreStatus::kFailed);
  EXPECT_EQ(damaged.messages, std::vector<std::string>{store::DamagedFileText("DEMO.STO", 2420)});
  EXPECT_EQ(dir.Read(kReportFileName), "STANDORT-DATEN von DEMO\r\n");

  dir.Write("DEMO.STO", store::EncodeLocationRecord(l));
  testing_support::HeldFile held(dir.fs(), "DEMO.STO");
  const auto in_use = LocationsTextReport(dir.fs(), "DEMO", 0);
  EXPECT_EQ(in_use.status, StoreStatus::kInUse);
  EXPECT_EQ(in_use.messages, std::vector<std::string>{"Personaldatei wird gerade verwendet"});
  EXPECT_EQ(dir.Read(kReportFileName), "STANDORT-DATEN von DEMO\r\n");
}

}  // namespace
}  // namespace reports
