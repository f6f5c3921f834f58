// The tool buttons and further fields of the employee window in the
// running program, driven by the scripts beside this file: the report
// buttons, the manual annual sixth with its calculator after a holiday
// compensation, and the family-bonus fields; checked in the files after.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/decimal.h"
#include "testing/record_fixtures.h"
#include "testing/uidrive_run.h"
#include "tests/pay_periods/scenario_steps.h"

namespace {

using namespace pay_period_scenarios;
using testing_support::UidriveSession;

std::string Script(const std::string& name) {
  std::ifstream in(std::string(VODRIX_EMPLOYEE_SCRIPTS) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Stored months of 2020 of the clerk with this salary and allowance.
std::vector<store::PayrollRecord> Months(int from, int to, long double salary,
                                         long double allowance) {
  std::vector<store::PayrollRecord> out;
  for (int m = from; m <= to; ++m) {
    store::PayrollRecord p = testing_support::SamplePayroll(1, m, 2020);
    p.fam_name = "Gruber";
    p.beitragsgruppe = "D1";
    p.gehalt = salary;
    p.zulage = allowance;
    p.brutto = salary + allowance;
    p.sachbezuege_abre = 0;
    p.sonderzahlung = 0;
    p.innerh_sechstel = 0;
    out.push_back(p);
  }
  return out;
}

TEST(EmployeeFieldsScenarioTest, ReportButtonsReachTheMainWindowsEntries) {
  UidriveSession s;
  PrepareDemo(s, {Clerk(1, 3000)}, Months(6, 6, 3000, 0));
  const auto r = s.Run({"--today", kToday}, Script("report_buttons.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(r.HasLine("Fenster: DruckShowForm")) << r.output;
  EXPECT_NE(s.data().Read("tarv.doc").find("L O H N - / G E H A L T S A B R E C H N U N G"),
            std::string::npos);
}

// 5 x 3100 before June; June 3100 + 1042,73 compensation; the sixth's
// reduction 173,79 is taken out of the gross six times and added once.
TEST(EmployeeFieldsScenarioTest, ManualAnnualSixthAfterAHolidayCompensation) {
  UidriveSession s;
  store::EmployeeRecord clerk = Clerk(1, 3000);
  clerk.zulage = 100;
  PrepareDemo(s, {clerk}, Months(1, 5, 3000, 100));
  const auto r = s.Run({"--today", kToday}, Script("annual_sixth_after_holiday_compensation.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const auto stored = StoredPeriods(s);
  ASSERT_EQ(stored.size(), 6u);
  const store::PayrollRecord& june = stored.back();
  EXPECT_EQ(june.monat, 6);
  EXPECT_EQ(Two(june.jahressechstel), "6937,42");
  EXPECT_EQ(Two(june.j6_reduktion), "173,79");
  EXPECT_EQ(Two(june.innerh_sechstel), "173,79");
  EXPECT_TRUE(StoredEmployee(s, 1).js_manuell);
}

TEST(EmployeeFieldsScenarioTest, FamilyBonusFieldsAndTheChildrenProgram) {
  UidriveSession s;
  PrepareDemo(s, {Clerk(1, 3000)});
  const auto r = s.Run({"--today", kToday}, Script("family_bonus.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(r.HasLine("Shell öffnet: https://www.bmf.gv.at/top-themen/familienbonusplus.html"))
      << r.output;
  const store::EmployeeRecord saved = StoredEmployee(s, 1);
  EXPECT_EQ(saved.kfabo, 2);
  EXPECT_EQ(saved.werk, 12);
  EXPECT_EQ(Two(saved.fam_bonus_monatl), "125,00");
  const auto stored = StoredPeriods(s);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(Two(stored[0].fabo_betrag), "125,00");
}

}  // namespace
