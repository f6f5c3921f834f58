// Pay periods calculated and stored through the employee window of the
// running payroll program, driven by uidrive scripts; the stored records
// are checked field by field against the gross-to-net calculation of the
// same inputs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "calc/calculate_payroll.h"
#include "platform/text/cp1252.h"
#include "platform/text/decimal.h"
#include "reports/submissions/municipal_tax_return.h"
#include "store/records/employee_record.h"
#include "store/records/employee_store.h"
#include "store/records/location_record.h"
#include "testing/failing_file_system.h"
#include "testing/file_changes.h"
#include "testing/record_fixtures.h"
#include "testing/uidrive_run.h"
#include "tests/pay_periods/scenario_steps.h"

namespace {

using testing_support::UidriveSession;
using namespace pay_period_scenarios;

// Expected as a dialog text in two tests. It ends in *, as the other expect-dialog texts do that
// are given only by their beginning.
constexpr char kOlderPeriodNotice[] =
    "Hinweis: Dieser Abrechnungszeitraum liegt vor der letzten gespeicherten Abrechnung*";

// A payroll office redoes January after a raise: January is paid on its
// own salary again, the employee keeps the raise, and March, calculated
// after January was looked at, on the raise. The figures are those of the
// 2020 tariff: 2500 gross, 18,12 % SV = 453,00, wage tax 269,18; with 5
// overtime hours at 50 % (rate 20): 2650 gross, 480,18 SV, the premium of
// 50 free of tax, wage tax 294,67.
TEST(PayPeriodScenarioTest, ARedoneJanuaryIsPaidOnItsOwnSalary) {
  // PrepareDemo gets no employees here, so the script creates Huber itself through Button1 before
  // anything is calculated.
  UidriveSession s;
  PrepareDemo(s, {});
  // Reused to return to January: once to calculate it first, and again later to reopen it after
  // February.
  const std::string january =
      "choose PersForm.JahrComboBox 2020\n"
      "choose PersForm.MonatComboBox 1\n";
  // This text appears when a calculated month's stored salary (2.500,00) differs from the master
  // data (2.800,00). It is expected once on choosing January and again inside the overwrite
  // question.
  const std::string notice =
      "Hinweis: 1/2020 wurde mit Gehalt 2.500,00 berechnet, in den Stammdaten steht 2.800,00. "
      "Eine Neuberechnung verwendet die Werte dieses Monats.";
  // Recalculating a period that is already stored asks first. Answering yes lets the new result
  // replace the stored record.
  const std::string overwrite =
      "click PersForm.BerechnenButon\n"
      "expect-dialog " +
      OverwriteQuestion(notice) +
      "\n"
      "answer yes\n";
  // Trace: Huber at 2500 and rate 20 gives January a net of 2500 - 453,00 - 269,18 = 1777,82.
  // Saving 2800 keeps January at 2500, and February is calculated at 2800. Reopening January shows
  // its own 2500 and 20, and recalculating it warns that it is older than February. Five overtime
  // hours add 5 x 20 x 1,5 = 150, so the net is 2650 - 480,18 - 294,67 = 1875,15. March then shows
  // the raise again.
  const std::string script =
      "menu Hauptmenue.DienstnehmerundAbrechnung1\n"
      "expect-dialog " +
      std::string(kDemoTip) +
      "*\n"
      "answer ok\n"
      "click PersForm.Button1\n"
      "type PersForm.FamNameEdit Huber\n"
      "type PersForm.mBSGRedit B002\n"
      "type PersForm.GehaltEdit 2500\n"
      "type PersForm.StundenlohnEdit 20\n" +
      january +
      "click PersForm.BerechnenButon\n"
      "expect-dialog Datensatz wurde hinzugefügt!\n"
      "answer ok\n"
      "expect PersForm.NettoBetragEdit 1777,82\n"
      "type PersForm.GehaltEdit 2800,00\n"
      "click PersForm.Button2\n"
      "expect-dialog Hinweis: Gespeichert wurde in den Stammdaten; die Abrechnung 1/2020 bleibt "
      "mit Gehalt 2.500,00 berechnet, bis Sie sie neu berechnen.\n"
      "answer ok\n"
      "choose PersForm.MonatComboBox 2\n"
      "click PersForm.BerechnenButon\n"
      "expect PersForm.BruttoEdit 2800,00\n" +
      january + "expect-dialog " + notice +
      "\n"
      "answer ok\n"
      "expect PersForm.GehaltEdit 2500,00\n"
      "expect PersForm.StundenlohnEdit 20\n" +
      overwrite + "expect-dialog " + kOlderPeriodNotice +
      "\n"
      "answer ok\n"
      "expect PersForm.BruttoEdit 2500,00\n"
      "expect PersForm.LohnsteuerBetragEdit 269,18\n"
      "expect PersForm.NettoBetragEdit 1777,82\n"
      "type PersForm.Ueberstunden50Edit 5\n" +
      overwrite +
      "expect PersForm.BruttoEdit 2650,00\n"
      "expect PersForm.LohnsteuerBetragEdit 294,67\n"
      "expect PersForm.NettoBetragEdit 1875,15\n"
      "choose PersForm.MonatComboBox 3\n"
      "expect PersForm.GehaltEdit 2800,00\n"
      "click PersForm.BerechnenButon\n"
      "expect PersForm.BruttoEdit 2800,00\n"
      "click PersForm.Button3\n"
      "close Hauptmenue\n";
  // Every run passes the same kToday, so the tariff year and any date-dependent dialogs stay
  // fixed.
  const auto r = s.Run({"--today", kToday}, script);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // The master data keep both the raise and the hourly rate, even though January was last
  // calculated on 2500.
  EXPECT_EQ(StoredEmployee(s, 1).gehalt, 2800);
  EXPECT_EQ(StoredEmployee(s, 1).stundenlohn, 20);
  const auto stored = StoredPeriods(s);
  std::map<int, store::PayrollRecord> last;  // the last record of a month counts
  // Later records of the same month overwrite earlier ones in the map, so each month keeps its
  // last record in stored order.
  for (const store::PayrollRecord& p : stored) last[p.monat] = p;
  // Months 1, 2 and 3, and nothing else.
  ASSERT_EQ(last.size(), 3u);
  EXPECT_EQ(Two(last[1].gehalt), "2500,00");
  EXPECT_EQ(Two(last[1].brutto), "2650,00");
  EXPECT_EQ(Two(last[1].lohnsteuer_betrag), "294,67");
  EXPECT_EQ(Two(last[1].netto_betrag), "1875,15");
  // The SV basis is the full 2650, including the premium of 50 that is free of wage tax.
  EXPECT_EQ(Two(last[1].sv_beitragsgrundlage), "2650,00");
  // February and March, calculated after the raise, both use 2800.
  EXPECT_EQ(Two(last[2].gehalt), "2800,00");
  EXPECT_EQ(Two(last[3].gehalt), "2800,00");
  EXPECT_EQ(Two(last[3].brutto), "2800,00");

  // January's payslip.
  const auto slip = s.Run({"--today", kToday},
                          "menu Hauptmenue.Lohnzettel1\n"
                          "type DruOptForm.AbfrageMonatVonEdit 1\n"
                          "type DruOptForm.AbfrageMonatBisEdit 1\n"
                          "click DruOptForm.druckOK\n"
                          "close DruckShowForm\n"
                          "close Hauptmenue\n");
  ASSERT_EQ(slip.exit_code, 0) << slip.output;
  // The payslip run writes tarv.doc. It is converted from CP1252 so the text can be searched.
  const std::string text = platform::FromCp1252(s.data().Read("tarv.doc"));
  // The payslip prints amounts with a decimal point and fixed padding, unlike the window's comma
  // format, so each line must match exactly.
  for (const char* line : {"Brutto gesamt:                                   2650.00",
                           "Lohnsteuer:                                -      294.67",
                           "NettoBetrag:                                     1875.15"}) {
    // On failure, the message shows the missing line and the whole payslip.
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
}

// February, the newest month, was calculated at 2800; then a raise to
// 3000 was saved. February recalculated unchanged stays at 2800 and the
// employee at 3000; the bank details typed meanwhile are today's.
TEST(PayPeriodScenarioTest, TheNewestMonthRecalculatedKeepsItsBasisAndTheRaise) {
  UidriveSession s;
  // The clerk starts with 2800, so February's first calculation stores 2800 as its basis.
  PrepareDemo(s, {Clerk(1, 2800)});
  const std::string february =
      "choose PersForm.JahrComboBox 2020\n"
      "choose PersForm.MonatComboBox 2\n";
  // Trace: February is calculated at 2800, then 3000 and a new bank number are saved. On
  // reopening, February shows its stored 2800 along with the notice. Recalculating asks with the
  // same notice and stays at 2800. Reopening once more and choosing March shows 3000.
  const auto r = s.Run(
      {"--today", kToday},
      InEmployeeWindow(february +
                       "click PersForm.BerechnenButon\n"
                       "type PersForm.GehaltEdit 3000,00\n"
                       "type PersForm.BankKtoNrEdit AT220000000000000002\n"
                       "click PersForm.Button2\n"
                       "expect-dialog Hinweis: Gespeichert wurde in den Stammdaten; die "
                       "Abrechnung 2/2020 bleibt mit Gehalt 2.800,00 berechnet, bis Sie sie neu "
                       "berechnen.\n"
                       "answer ok\n" +
                       // Reopened, the window shows February again, and
                       // says so when the clerk chooses it.
                       ReopenEmployeeWindow() + february +
                       "expect-dialog Hinweis: 2/2020 wurde mit Gehalt 2.800,00 berechnet, in den "
                       "Stammdaten steht 3.000,00.*\n"
                       "answer ok\n"
                       "expect PersForm.GehaltEdit 2800,00\n"
                       "click PersForm.BerechnenButon\n"
                       "expect-dialog " +
                       OverwriteQuestion("Hinweis: 2/2020 wurde mit Gehalt 2.800,00 berechnet, "
                                         "in den Stammdaten steht 3.000,00. Eine Neuberechnung "
                                         "verwendet die Werte dieses Monats.") +
                       "\n"
                       "answer yes\n"
                       "expect PersForm.BruttoEdit 2800,00\n"
                       "click PersForm.Button2\n" +
                       ReopenEmployeeWindow() +
                       "choose PersForm.MonatComboBox 3\n"
                       "expect PersForm.GehaltEdit 3000,00\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // The raise saved with Button2 survives February's recalculation.
  EXPECT_EQ(StoredEmployee(s, 1).gehalt, 3000);
  const auto stored = StoredPeriods(s);
  ASSERT_FALSE(stored.empty());
  // March is only chosen, never calculated, so February remains the last stored record.
  EXPECT_EQ(stored.back().key(), (store::PayrollKey{1, 2020, 2, 0}));
  EXPECT_EQ(Two(stored.back().gehalt), "2800,00");
  EXPECT_EQ(Two(stored.back().brutto), "2800,00");
  // The bank number typed after February's first calculation is in the recalculated record. The
  // record takes current bank details rather than those of its first calculation.
  EXPECT_EQ(stored.back().bank_kto_nr, "AT220000000000000002");
}

// Recalculating January after February brought a raise and new bank
// details: January is calculated on its own salary, with today's bank
// details; the employee file stays as it was, and the user is told once
// that the master data are not taken from the older month.
TEST(PayPeriodScenarioTest, AnOlderPeriodRecalculatedLeavesTheMasterDataAsTheyAre) {
  UidriveSession s;
  PrepareDemo(s, {Clerk(1, 3000)});
  // First run: January is calculated at 3000. Then 3600 and the second bank number are typed, and
  // February is calculated with them. The asserts below check that both reached the master data.
  auto r = s.Run({"--today", kToday},
                 InEmployeeWindow("type PersForm.BankKtoNrEdit AT110000000000000001\n"
                                  "choose PersForm.JahrComboBox 2020\n"
                                  "choose PersForm.MonatComboBox 1\n"
                                  "click PersForm.BerechnenButon\n"
                                  "type PersForm.GehaltEdit 3600\n"
                                  "type PersForm.BankKtoNrEdit AT220000000000000002\n"
                                  "choose PersForm.MonatComboBox 2\n"
                                  "click PersForm.BerechnenButon\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const store::EmployeeRecord raised = StoredEmployee(s, 1);
  ASSERT_EQ(raised.gehalt, 3600);
  ASSERT_EQ(raised.bank_kto_nr, "AT220000000000000002");
  // This snapshot of the data directory is compared after the second run to find which files
  // changed.
  const auto before = testing_support::FilesBelow(s.data().path());

  constexpr char kJanuaryNotice[] =
      "Hinweis: 1/2020 wurde mit Gehalt 3.000,00 berechnet, in den Stammdaten steht 3.600,00. "
      "Eine Neuberechnung verwendet die Werte dieses Monats.";
  // Second run: choosing January shows its 3000 but the current bank number. Eight vacation hours
  // are added, and January is calculated twice. Only the first calculation warns that it is older.
  r = s.Run({"--today", kToday},
            // The month is 1 when the window opens: choosing the year shows
            // January, and choosing the month tells of its basis.
            InEmployeeWindow("choose PersForm.JahrComboBox 2020\n"
                             "choose PersForm.MonatComboBox 1\n"
                             "expect-dialog " +
                             std::string(kJanuaryNotice) +
                             "\n"
                             "answer ok\n"
                             "expect PersForm.GehaltEdit 3000,00\n"
                             "expect PersForm.BankKtoNrEdit AT220000000000000002\n"
                             "type PersForm.UrlaubstundenEdit 8\n"
                             "click PersForm.BerechnenButon\n"
                             "expect-dialog " +
                             OverwriteQuestion(kJanuaryNotice) +
                             "\n"
                             "answer yes\n"
                             "expect-dialog " +
                             kOlderPeriodNotice +
                             "\n"
                             "answer ok\n"
                             "click PersForm.BerechnenButon\n"
                             "expect-dialog " +
                             OverwriteQuestion(kJanuaryNotice) +
                             "\n"
                             "answer yes\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // find equals rfind only when the text occurs at most once. The script's expect-dialog already
  // requires it once, so together they require exactly one occurrence.
  EXPECT_EQ(r.output.find("Dialog: Hinweis: Dieser Abrechnungszeitraum"),
            r.output.rfind("Dialog: Hinweis: Dieser Abrechnungszeitraum"))
      << "told once:\n"
      << r.output;
  // The employee file is as it was; January's record was rewritten.
  EXPECT_THAT(testing_support::FileChanges(before, testing_support::FilesBelow(s.data().path()),
                                           {"AutoBackup/"}),
              ::testing::ElementsAre("* DEMO.ABR", "* DEMO.DSP"));
  const auto stored = StoredPeriods(s);
  // January was rewritten in place rather than appended, so there are still only January and
  // February.
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].key(), (store::PayrollKey{1, 2020, 1, 0}));
  EXPECT_EQ(Two(stored[0].gehalt), "3000,00");
  // January keeps its own salary of 3000 but stores the current bank number and the vacation hours
  // of this run.
  EXPECT_EQ(stored[0].bank_kto_nr, "AT220000000000000002");
  EXPECT_EQ(Two(stored[0].urlaubstunden), "8,00");
  EXPECT_EQ(Two(stored[1].gehalt), "3600,00");
}

// January was calculated before the clerk had a location. Location 2 is
// assigned and saved, and January, the latest period, chosen again and
// recalculated: the window keeps showing location 2, the employee keeps
// it, January stores it, and location 2's municipal-tax return has
// January's pay as its base.
TEST(PayPeriodScenarioTest, ChoosingACalculatedMonthKeepsTheEmployeesLocation) {
  UidriveSession s;
  store::EmployeeRecord clerk = Clerk(1, 3000);
  // With location 0, the clerk has no location when January is first calculated.
  clerk.gehoert_zu_standort = 0;
  PrepareDemo(s, {clerk});
  store::LocationRecord branch;
  branch.number = 2;
  branch.name = "Filiale Gänserndorf";
  branch.ort = "Gänserndorf";
  branch.plz = 2230;
  branch.strasse = "Bahnstraße 4";
  branch.gemeinde_nr = "30812";
  // DEMO.STO holds the single location 2, which the municipal-tax return below reads.
  s.data().Write("DEMO.STO", store::EncodeLocationRecord(branch));
  const std::string january =
      "choose PersForm.JahrComboBox 2020\n"
      "choose PersForm.MonatComboBox 1\n";
  // Trace: January is calculated without a location, then location 2 is typed and saved. Choosing
  // January again shows its net of 2043,93 but keeps location 2 in the window. Recalculating asks
  // the plain overwrite question, with no basis notice because the salary did not change. After
  // reopening, the window still shows 2.
  const auto r =
      s.Run({"--today", kToday},
            InEmployeeWindow(january +
                             "click PersForm.BerechnenButon\n"
                             "type PersForm.gehoertZuStandortEdit 2\n"
                             "click PersForm.Button2\n" +
                             january +
                             "expect PersForm.NettoBetragEdit 2043,93\n"
                             "expect PersForm.gehoertZuStandortEdit 2\n"
                             "click PersForm.BerechnenButon\n"
                             "expect-dialog " +
                             kOverwriteQuestion + "\nanswer yes\n" + ReopenEmployeeWindow() +
                             "expect PersForm.gehoertZuStandortEdit 2\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(StoredEmployee(s, 1).gehoert_zu_standort, 2);
  const auto stored = StoredPeriods(s);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored.back().key(), (store::PayrollKey{1, 2020, 1, 0}));
  // The rewritten January record carries the location that was assigned after its first
  // calculation.
  EXPECT_EQ(stored.back().gehoert_zu_standort, 2);

  // The return covers 2020 for location 2 at a rate of 3. January is the only period, so its base
  // is 3000.
  reports::MunicipalTaxReturnOptions options;
  options.base = "DEMO";
  options.year = 2020;
  options.rate = 3;
  options.location = 2;
  options.tax_year = &calc::TaxYear2020();
  options.employer.tax_office_no = "12";
  options.employer.tax_no = "3456789";
  const auto outcome = reports::WriteMunicipalTaxReturn(s.data().fs(), options);
  ASSERT_TRUE(outcome.report.done()) << ::testing::PrintToString(outcome.report.messages);
  // The sums line is the base of 3000 and the tax of 3 % of 3000 = 90.00, separated by fixed
  // spacing.
  const std::string sums = "Summen:" + std::string(32, ' ') + "3000.00       90.00";
  EXPECT_NE(platform::FromCp1252(s.data().Read("tarv.doc")).find(sums), std::string::npos)
      << platform::FromCp1252(s.data().Read("tarv.doc"));
  ASSERT_TRUE(outcome.xml_written);
  // The XML file name joins the base DEMO, the year 2020 and location 2.
  EXPECT_NE(s.data().Read("XML/DEMO_KommSt20202.XML").find("<BMG type=\"kz\">3000.00</BMG>"),
            std::string::npos);
}

TEST(PayPeriodScenarioTest, SalariedJanuaryToJuneWithHolidayBonusInJune) {
  UidriveSession s;
  PrepareDemo(s, {Clerk(1, 3000)});
  // The year is chosen once. Each month is then chosen and calculated in turn.
  std::string steps = "choose PersForm.JahrComboBox 2020\n";
  for (int month = 1; month <= 6; ++month) {
    steps += "choose PersForm.MonatComboBox " + std::to_string(month) + "\n";
    // The raise typed in April is kept for May and June without being typed again.
    if (month == 4) steps += "type PersForm.GehaltEdit 3600\n";
    // The holiday bonus of 7000 is paid only in June.
    if (month == 6) steps += "type PersForm.SonderzahlungEdit 7000\n";
    steps += "click PersForm.BerechnenButon\n";
  }
  // Twice the average of three months of 3000 and three of 3600.
  steps +=
      "expect PersForm.JahressechstelEdit 6600\n"
      "expect PersForm.InnerhSechstelEdit 6600,00\n"
      "expect PersForm.SueberschreitungEdit 400,00\n";
  const auto r = s.Run({"--today", kToday}, InEmployeeWindow(steps));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // The tip is the only dialog.
  EXPECT_EQ(r.output.find("Dialog:"), r.output.rfind("Dialog:")) << r.output;
  const auto stored = StoredPeriods(s);
  ASSERT_EQ(stored.size(), 6u);
  // This collects the months already calculated and feeds them to each later month's calculation.
  // Each month is added only after its own check, so no month sees itself.
  std::vector<calc::EarlierPeriod> earlier;
  for (int month = 1; month <= 5; ++month) {
    const store::PayrollRecord& m = stored[month - 1];
    EXPECT_EQ(m.key(), (store::PayrollKey{1, 2020, month, 0}));
    // Months 1 to 3 use 3000, and months 4 and 5 use the raise of 3600.
    const long double salary = month < 4 ? 3000 : 3600;
    ExpectStoredAsCalculated(
        m,
        calc::CalculatePayroll(calc::TaxYear2020(), ClerkInput(month, salary, 0, earlier)).fields);
    earlier.push_back({1, 2020, month, 0, salary});
  }
  const calc::PayrollResult june =
      calc::CalculatePayroll(calc::TaxYear2020(), ClerkInput(6, 3600, 7000, earlier));
  const store::PayrollRecord& r6 = stored[5];
  EXPECT_EQ(r6.key(), (store::PayrollKey{1, 2020, 6, 0}));
  ExpectStoredAsCalculated(r6, june.fields);
  EXPECT_EQ(Two(r6.gehalt), "3600,00");
  EXPECT_EQ(Two(r6.sonderzahlung), "7000,00");
  EXPECT_EQ(Two(r6.total_rate_current_pay), "39,35");
  EXPECT_EQ(Two(r6.total_rate_special_payments), "37,85");
  // The ku basis is the SV base minus the part of the bonus above the sixth.
  EXPECT_EQ(Two(r6.ku_basis), Two(june.fields.sv_base - june.fields.above_sixth));
  // The ie basis adds the special-payment SV base to the current SV base.
  EXPECT_EQ(Two(r6.ie_basis), Two(june.fields.sv_base + june.fields.sv_special_base));
  EXPECT_EQ(Two(r6.lk_basis), "0,00");
  EXPECT_EQ(r6.m_bsgr, "B001");
  EXPECT_EQ(r6.fam_name, "Gruber");
  EXPECT_EQ(r6.wage_type_lines[0],
            std::string("  0       0") + std::string(25, ' ') + "       0000   ");
  // A run without errors creates neither DEMO.SAB nor DEMO.SPE.
  EXPECT_FALSE(s.data().Exists("DEMO.SAB"));
  EXPECT_FALSE(s.data().Exists("DEMO.SPE"));
  // The raise of April went into the employee's master data.
  const auto employee = store::RecordFileRead(s.data().fs(), "DEMO", "PER", 1);
  ASSERT_TRUE(employee.value.has_value());
  EXPECT_EQ(store::DecodeEmployeeRecord(*employee.value).gehalt, 3600);
}

TEST(PayPeriodScenarioTest, HourlyWorkerWithOvertime) {
  UidriveSession s;
  // The second argument of 15 is the rate for the 173 normal hours (15 x 173 = 2595). stundenlohn
  // 22 is the base for the overtime hours.
  store::EmployeeRecord worker = Clerk(1, 15);
  worker.angestellter = false;
  worker.arbeiter = true;
  worker.stundenlohn = 22;
  worker.beitragsgruppe = "A1";
  PrepareDemo(s, {worker});
  const auto r =
      s.Run({"--today", kToday}, InEmployeeWindow("choose PersForm.JahrComboBox 2020\n"
                                                  "choose PersForm.MonatComboBox 1\n"
                                                  "type PersForm.NormalstundenEdit 173\n"
                                                  "type PersForm.Ueberstunden50Edit 12\n"
                                                  "type PersForm.Ueberstunden100Edit 3\n"
                                                  "type PersForm.davonNachtZuschl 400\n"
                                                  "click PersForm.BerechnenButon\n"
                                                  "expect PersForm.BruttoEdit 3123,00\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const auto stored = StoredPeriods(s);
  ASSERT_EQ(stored.size(), 1u);
  const store::PayrollRecord& p = stored[0];
  // 15 x 173 + 12 x 22 x 1,5 + 3 x 22 x 2; tax-free 86 (capped) and 360.
  EXPECT_EQ(Two(p.lohn_normalstunden), "2595,00");
  EXPECT_EQ(Two(p.lohn_gehalt_ueberstunden50), "396,00");
  EXPECT_EQ(Two(p.lohn_gehalt_ueberstunden100), "132,00");
  EXPECT_EQ(Two(p.sv_dn_gesamt), "565,89");
  // 3123 - 565,89 - 86 - 360 = 2111,11. Both tax-free parts come off the gross after SV.
  EXPECT_EQ(Two(p.grundlage_lst), "2111,11");
  EXPECT_EQ(Two(p.lohnsteuer_betrag), "291,62");
  // 3123 - 565,89 - 291,62 = 2265,49.
  EXPECT_EQ(Two(p.netto_betrag), "2265,49");
  EXPECT_EQ(Two(p.normalstunden), "173,00");
  EXPECT_EQ(Two(p.davon_nacht_zuschl), "400,00");
  // These inputs mirror the window's entries so the library calculation can be compared field by
  // field with the stored record.
  calc::PayrollInput in = ClerkInput(1, 15, 0, {});
  in.pay.salaried = false;
  in.pay.hourly = true;
  in.pay.overtime_rate = 22;
  in.pay.normal_hours = 173;
  in.pay.overtime_hours_50 = 12;
  in.pay.overtime_hours_100 = 3;
  in.pay.night_premium = 400;
  in.old_group = "A1";
  ExpectStoredAsCalculated(p, calc::CalculatePayroll(calc::TaxYear2020(), in).fields);
}

TEST(PayPeriodScenarioTest, SecondPartialPayrollOfAMonth) {
  UidriveSession s;
  PrepareDemo(s, {Clerk(1, 3000)});
  // Trace: March partial 0 is calculated at 3000. Choosing partial 7 shows 1 instead, with an
  // empty net. Partial 1 is calculated at 500.
  const auto r = s.Run({"--today", kToday}, InEmployeeWindow("choose PersForm.JahrComboBox 2020\n"
                                                             "choose PersForm.MonatComboBox 3\n"
                                                             "click PersForm.BerechnenButon\n"
                                                             "choose PersForm.AbrechngComboBox 7\n"
                                                             "expect PersForm.AbrechngComboBox 1\n"
                                                             "expect PersForm.NettoBetragEdit 0\n"
                                                             "type PersForm.GehaltEdit 500\n"
                                                             "click PersForm.BerechnenButon\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const auto stored = StoredPeriods(s);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].key(), (store::PayrollKey{1, 2020, 3, 0}));
  EXPECT_EQ(Two(stored[0].brutto), "3000,00");
  // The second partial payroll of March has its own key, with partial number 1, next to partial 0.
  EXPECT_EQ(stored[1].key(), (store::PayrollKey{1, 2020, 3, 1}));
  EXPECT_EQ(Two(stored[1].brutto), "500,00");
}

TEST(PayPeriodScenarioTest, OverwriteQuestionForAStoredPeriod) {
  // Each answer gets a fresh session, so the "yes" case does not start from the "no" case's data.
  for (const std::string answer : {"no", "yes"}) {
    UidriveSession s;
    PrepareDemo(s, {Clerk(1, 3000)});
    const std::string period =
        "choose PersForm.JahrComboBox 2020\n"
        "choose PersForm.MonatComboBox 3\n";
    // The first run stores March at 3000. The second run recalculates it at 3100 and meets the
    // overwrite question.
    auto r =
        s.Run({"--today", kToday}, InEmployeeWindow(period + "click PersForm.BerechnenButon\n"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const std::string before = s.data().Read("DEMO.ABR");
    r = s.Run({"--today", kToday},
              InEmployeeWindow(period +
                               "expect PersForm.NettoBetragEdit 2043,93\n"
                               "type PersForm.GehaltEdit 3100\n"
                               "click PersForm.BerechnenButon\n"
                               "expect-dialog " +
                               kOverwriteQuestion + "\nanswer " + answer + "\n"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const auto stored = StoredPeriods(s);
    // Either answer leaves a single March record: "yes" replaces it rather than adding a second
    // one.
    ASSERT_EQ(stored.size(), 1u) << answer;
    if (answer == "no") {
      // Answering no leaves the payroll file byte for byte as it was.
      EXPECT_EQ(s.data().Read("DEMO.ABR"), before);
    } else {
      EXPECT_EQ(Two(stored[0].brutto), "3100,00");
    }
  }
}

TEST(PayPeriodScenarioTest, NegativeNetIsNotStored) {
  UidriveSession s;
  PrepareDemo(s, {Clerk(1, 3000)});
  // 5000 in SonstSZLSTEdit against a salary of 3100 drives the net below zero, so the window
  // refuses to store the period.
  const auto r =
      s.Run({"--today", kToday},
            InEmployeeWindow("choose PersForm.JahrComboBox 2020\n"
                             "choose PersForm.MonatComboBox 3\n"
                             "type PersForm.GehaltEdit 3100\n"
                             "type PersForm.SonstSZLSTEdit 5000\n"
                             "click PersForm.BerechnenButon\n"
                             "expect-dialog Abrechnung mit negativem Nettobetrag kann nicht "
                             "gespeichert werden. Wählen Sie vorherige Abrechnungen aus um diese "
                             "ggf. zu korrigieren.\n"
                             "answer ok\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(StoredPeriods(s).empty());
  // The employee was stored before the calculation.
  const auto employee = store::RecordFileRead(s.data().fs(), "DEMO", "PER", 1);
  ASSERT_TRUE(employee.value.has_value());
  EXPECT_EQ(store::DecodeEmployeeRecord(*employee.value).gehalt, 3100);
  // The refused calculation creates neither DEMO.SAB nor DEMO.SPE.
  EXPECT_FALSE(s.data().Exists("DEMO.SAB"));
  EXPECT_FALSE(s.data().Exists("DEMO.SPE"));
}

// While partial payroll 1 of February is shown, the month changes to
// March: the window must show March's partial payroll 0 under that key,
// so that the next run asks before it overwrites it.
TEST(PayPeriodScenarioTest, ChangingTheMonthLoadsThePeriodOfTheKeyShown) {
  UidriveSession s;
  // Sample records with a fixed net. Their figures are not the result of any calculation, which
  // triggers the approximation notice below.
  auto period = [](int month, int partial, long double net) {
    store::PayrollRecord p = testing_support::SamplePayroll(1, month, 2020, partial);
    p.beitragsgruppe = "D1";
    p.gehalt = 3000;
    p.netto_betrag = net;
    return p;
  };
  // February has partials 0 and 1 (nets 1000 and 200). March has partial 0 (net 1100).
  PrepareDemo(s, {Clerk(1, 3000)}, {period(2, 0, 1000), period(2, 1, 200), period(3, 0, 1100)});
  // The payroll file is kept for the comparison at the end. Answering no must leave it unchanged.
  const std::string before = s.data().Read("DEMO.ABR");
  // The sample's figures are no calculation's: no value of a field the
  // period does not store gives them; today's come nearest, and those
  // another value of which would move the run are named, fewer days of
  // the ceiling capping its pay, each without the record's or the
  // window's value, which is the same, and with what a recalculation
  // gives instead.
  const auto nearest = [](const std::string& shown) {
    return "Hinweis: " + shown +
           " wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert und aus ihrem "
           "Ergebnis nur annähernd zu ermitteln sind; eine Neuberechnung verwendet Werte, die "
           "diesem Ergebnis am nächsten kommen:\\r\\nBMVG: ja\\r\\nEntlohnung: Gehalt\\r\\nTage "
           "HB: 30\\r\\nBrutto: gespeichert 2.062,50, Neuberechnung 3.125,00\\r\\n*";
  };
  // Trace: choosing February and then partial 1 shows a net of 200. Changing the month to March
  // resets the partial number to 0 and shows March's net of 1100. Calculating then asks first,
  // because March partial 0 is stored, and the answer is no.
  const auto r =
      s.Run({"--today", kToday},
            InEmployeeWindow("choose PersForm.JahrComboBox 2020\n"
                             "choose PersForm.MonatComboBox 2\n" +
                             Dialog(nearest("2/2020")) + "choose PersForm.AbrechngComboBox 1\n" +
                             Dialog(nearest("2/2020 (Teilabrechnung 1)")) +
                             "expect PersForm.NettoBetragEdit 200,00\n"
                             "choose PersForm.MonatComboBox 3\n" +
                             Dialog(nearest("3/2020")) +
                             "expect PersForm.AbrechngComboBox 0\n"
                             "expect PersForm.NettoBetragEdit 1100,00\n"
                             "click PersForm.BerechnenButon\n" +
                             Dialog(nearest("3/2020"), "no")));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // Answering no to the question for March partial 0 left every stored period unchanged.
  EXPECT_EQ(s.data().Read("DEMO.ABR"), before);
}

}  // namespace
