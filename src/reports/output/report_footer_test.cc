/*
 * Checks that the report footer falls back to a default web address when its environment settings
 * are unset or empty, adds the organisation once set, and disappears when the switch file exists
 * in the data directory.
 */
#include "reports/output/report_footer.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "testing/temp_data_dir.h"

namespace reports {
namespace {

TEST(ReportFooterTest, SettingsDefaultsAndSwitchFile) {
  testing_support::TempDataDir dir;
  ::unsetenv("VODRIX_FOOTER_WEB_ADDRESS");
  ::setenv("VODRIX_FOOTER_ORGANISATION", "", 1);
  // An empty organisation is treated like an unset one: the footer has no "von" part.
  EXPECT_EQ(ReportFooter(dir.fs()), "Erstellt mit www.tarvello.at");
  ::setenv("VODRIX_FOOTER_WEB_ADDRESS", "www.example.at", 1);
  ::setenv("VODRIX_FOOTER_ORGANISATION", "Kanzlei Gruber & Söhne", 1);
  EXPECT_EQ(ReportFooter(dir.fs()), "Erstellt mit www.example.at von Kanzlei Gruber & Söhne");
  // The file's presence alone switches the footer off; it is written empty.
  dir.Write("druckohneerstelltmit.CFG", "");
  EXPECT_EQ(ReportFooter(dir.fs()), std::nullopt);
  ::unsetenv("VODRIX_FOOTER_WEB_ADDRESS");
  ::unsetenv("VODRIX_FOOTER_ORGANISATION");
}

}  // namespace
}  // namespace reports
