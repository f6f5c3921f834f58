/*
 * Builds the steps and records that the pay-period scenario tests share. The script builders only
 * join text lines for the UI driver (menu, choose, type, click, expect, expect-dialog, answer); a
 * test hands them to UidriveSession::Run with a fixed today and then reads what the run stored
 * back out of the DEMO files through StoredPeriods, LastOfEachMonth and StoredEmployee.
 * PrepareDemo must come before any Run, because every script starts from the employer DEMO and
 * picks employee number 1. ExpectStoredAsCalculated and ClerkInput link stored periods to the
 * calculation's own fields.
 */
#include "tests/pay_periods/scenario_steps.h"

#include <gtest/gtest.h>

#include "platform/text/decimal.h"
#include "store/data_folder/employer_files.h"
#include "store/data_folder/settings.h"
#include "store/records/employee_store.h"
#include "store/records/run_basis.h"
#include "testing/record_fixtures.h"

namespace pay_period_scenarios {

namespace {

// Same opening as InWindow, but it picks "Gruber | Nr. 1", so the employee must come from Clerk
// and not from Huber; the trailing "*" lets the demo tip match by its start.
std::string OpenEmployeeWindow() {
  return std::string("menu Hauptmenue.DienstnehmerundAbrechnung1\n") + "expect-dialog " + kDemoTip +
         "*\n"
         "answer ok\n"
         "choose PersForm.PersonalNrComboBox Gruber | Nr. 1\n";
}

}  // namespace

// Takes the sample employee for pers_nr and overrides the name, the emptied SV number,
// contribution group D1 and the salary.
store::EmployeeRecord Clerk(std::int32_t pers_nr, long double salary) {
  store::EmployeeRecord e = testing_support::SampleEmployee(pers_nr);
  e.fam_name = "Gruber";
  e.sv_nr.clear();
  e.beitragsgruppe = "D1";
  e.gehalt = salary;
  return e;
}

// The order matters: the employer must exist, and the factory-password settings must be saved with
// DEMO as the last employer, before the employee and payroll files are written into its folder, so
// the program opens DEMO by itself.
void PrepareDemo(testing_support::UidriveSession& s,
                 const std::vector<store::EmployeeRecord>& employees,
                 const std::vector<store::PayrollRecord>& periods) {
  ASSERT_TRUE(store::CreateEmployer(s.data().fs(), "DEMO").ok());
  auto start = store::LoadProgramSettings(s.data().fs(), store::FactoryPassword());
  ASSERT_TRUE(start.ok());
  ASSERT_TRUE(store::SaveLastEmployerSettings(s.data().fs(), start->settings, "DEMO").ok());
  testing_support::WriteEmployeeFile(s.data().fs(), "DEMO", employees);
  testing_support::WritePayrollFile(s.data().fs(), "DEMO", periods);
}

// The tests' figures depend on these values: 2500 salary and group B002 give 453,00 SV and 1777,82
// net.
store::EmployeeRecord Huber() {
  store::EmployeeRecord e = Clerk(1, 2500);
  e.fam_name = "Huber";
  e.m_bsgr = "B002";
  e.stundenlohn = 20;
  return e;
}

// The tests expect the redone-month notice after a month is chosen this way, not when the window
// loads January by itself.
std::string Month(int month) {
  return "choose PersForm.MonatComboBox " + std::to_string(month) + "\n";
}

// Each dialog is a pair of script lines, so the text must not contain a real line break.
std::string Dialog(const std::string& text, const char* answer) {
  return "expect-dialog " + text + "\nanswer " + answer + "\n";
}

// Clicking Button3 and closing the main menu end the run, and the tests then require exit code 0.
std::string InWindow(const std::string& steps) {
  return std::string("menu Hauptmenue.DienstnehmerundAbrechnung1\n") + "expect-dialog " + kDemoTip +
         "*\n"
         "answer ok\n"
         "choose PersForm.PersonalNrComboBox Huber | Nr. 1\n" +
         steps +
         "click PersForm.Button3\n"
         "close Hauptmenue\n";
}

// Types the yearly amount on the page opened by SpeedButton37 and ticks CheckBox32, then clicks
// Label194 the same way the family-bonus test does after its entries.
std::string CommuterEuro(const char* annual) {
  return std::string("click PersForm.SpeedButton37\n") + "type PersForm.BPEND_Edit " + annual +
         "\n"
         "check PersForm.CheckBox32\n"
         "click PersForm.Label194\n";
}

// The doubled backslashes put the escape text \r\n into the script rather than line breaks, which
// would split the expect-dialog line; lines already carries the same escapes between its entries.
std::string TodaysQuestion(const std::string& lines, const std::string& period) {
  return period +
         " wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert sind und heute in "
         "den Stammdaten anders stehen:\\r\\n" +
         lines +
         "\\r\\nSoll die Neuberechnung die heutigen Werte der Stammdaten übernehmen? Mit "
         "\"Nein\" bleiben die Werte dieses Monats.";
}

// Sets up Huber with one child, calculates January at 269,18 tax, applies and saves changes with
// the expected saved notice, then calculates February and runs the caller's february checks. It
// ends by proving January's stored figures stayed 2500,00 / 269,18 / 1777,82.
void ChangesSavedAfterJanuary(testing_support::UidriveSession& s, const std::string& changes,
                              const std::string& saved, const std::string& february) {
  store::EmployeeRecord huber = Huber();
  huber.anzahl_kinder = 1;
  PrepareDemo(s, {huber});
  const auto r =
      s.Run({"--today", kToday}, InWindow(kYear + Month(1) + "click PersForm.BerechnenButon\n" +
                                          "expect PersForm.LohnsteuerBetragEdit 269,18\n" +
                                          changes + "click PersForm.Button2\n" + Dialog(saved) +
                                          Month(2) + "click PersForm.BerechnenButon\n" + february));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // operator[] on the map puts in a default record if January is missing, so that case shows up as
  // failed comparisons rather than a crash.
  const store::PayrollRecord january = LastOfEachMonth(s)[1];
  EXPECT_EQ(Two(january.brutto), "2500,00");
  EXPECT_EQ(Two(january.lohnsteuer_betrag), "269,18");
  EXPECT_EQ(Two(january.netto_betrag), "1777,82");
}

// An empty question leaves out the dialog asking whether to take today's values; the overwrite
// question always repeats the notice just shown.
std::string RedoneJanuarySteps(const std::string& notice, const std::string& question,
                               const char* answer) {
  return kYear + Month(1) + Dialog(notice) + "click PersForm.BerechnenButon\n" +
         Dialog(OverwriteQuestion(notice), "yes") +
         (question.empty() ? "" : Dialog(question, answer)) + Dialog(kOlderPeriod);
}

// Checks the tax in the window and in the stored January record, so a result that was shown but
// not saved is caught.
void RedoJanuary(testing_support::UidriveSession& s, const std::string& notice,
                 const std::string& question, const char* answer, const char* tax) {
  const auto r =
      s.Run({"--today", kToday}, InWindow(RedoneJanuarySteps(notice, question, answer) +
                                          "expect PersForm.LohnsteuerBetragEdit " + tax + "\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(Two(LastOfEachMonth(s)[1].lohnsteuer_betrag), tax);
}

// A month can have several records; the later one in the file overwrites the earlier in the map,
// so each key holds the last one read for that month.
std::map<int, store::PayrollRecord> LastOfEachMonth(testing_support::UidriveSession& s) {
  std::map<int, store::PayrollRecord> last;
  for (const store::PayrollRecord& p : StoredPeriods(s)) last[p.monat] = p;
  return last;
}

std::string InEmployeeWindow(const std::string& steps) {
  return OpenEmployeeWindow() + steps +
         "click PersForm.Button3\n"
         "close Hauptmenue\n";
}

// Closes the employee window with Button3 and opens it again in the same run; meant for steps
// inside InEmployeeWindow.
std::string ReopenEmployeeWindow() { return "click PersForm.Button3\n" + OpenEmployeeWindow(); }

// Prints the contribution statement for month 1 with the ELDA file ticked, answers "no" to the
// follow-up dialog and returns the file written for January 2020.
std::string JanuarysMbgm(testing_support::UidriveSession& s) {
  const auto r = s.Run({"--today", kToday},
                       "menu Hauptmenue.Beitragsnachweisung1\n"
                       "type DruOptForm.AbfrageMonatVonEdit 1\n"
                       "check DruOptForm.ELDADateiCheckBox\n"
                       "click DruOptForm.druckOK\n"
                       "expect-dialog tarvello hat mBGM-Daten für ELDA*\n"
                       "answer no\n"
                       "close DruckShowForm\n"
                       "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  return s.data().Read("ELDA/DEMO-20200101.mBGM");
}

std::string WageStatementsSteps() {
  return "click PersForm.SpeedButton27\n"
         "type DruOptForm.AbfrageJahrEdit 2020\n"
         "click DruOptForm.druckOK\n" +
         Dialog("tarvello hat ELDA-Daten erstellt*", "no");
}

// Skips the two-character line break before the first L1 line: for "A\r\nL1x", l1 is 1 and the
// result is "L1x". If there is no L1 line, the test fails and the result is an empty string.
std::string FirstWageStatement(testing_support::UidriveSession& s) {
  const std::string file = s.data().Read("ELDA/DEMO20200112.LF");
  const std::size_t l1 = file.find("\r\nL1");
  EXPECT_NE(l1, std::string::npos) << file;
  return l1 == std::string::npos ? std::string() : file.substr(l1 + 2);
}

// Zero-fills the run-basis bytes of every January record in place (the record's size stays the
// same) and rewrites the file, then makes sure no basis can be read, so January looks like a
// period stored without one.
void ClearJanuarysBasis(testing_support::UidriveSession& s) {
  std::vector<store::PayrollRecord> periods = StoredPeriods(s);
  for (store::PayrollRecord& p : periods) {
    if (p.monat == 1)
      p.raw.replace(store::kRunBasisOffset, store::kRunBasisSize, store::kRunBasisSize, '\0');
  }
  testing_support::WritePayrollFile(s.data().fs(), "DEMO", periods);
  ASSERT_FALSE(store::ReadRunBasis(LastOfEachMonth(s)[1].raw).has_value());
}

std::vector<store::PayrollRecord> StoredPeriods(testing_support::UidriveSession& s) {
  return testing_support::ReadPayrollFile(s.data().fs(), "DEMO");
}

// A missing record fails the test but returns a default record, so the caller's checks still run.
store::EmployeeRecord StoredEmployee(testing_support::UidriveSession& s, std::int32_t pers_nr) {
  const auto read = store::RecordFileRead(s.data().fs(), "DEMO", "PER", pers_nr);
  EXPECT_TRUE(read.value.has_value()) << pers_nr;
  return read.value ? store::DecodeEmployeeRecord(*read.value) : store::EmployeeRecord{};
}

// With an empty notice only the question is left; otherwise the notice and a blank line, given as
// escaped breaks, come before it.
std::string OverwriteQuestion(const std::string& notice) {
  return notice.empty() ? kOverwriteQuestion : notice + "\\r\\n\\r\\n" + kOverwriteQuestion;
}

// The tests compare its result with text such as "2500,00", so two decimals with a decimal comma.
std::string Two(long double v) { return platform::FormatFixed(v, 2); }

// Compares each stored amount with its calculated field at two decimals and names the failing row.
// The last row has no edit field, so it is named by its offset.
void ExpectStoredAsCalculated(const store::PayrollRecord& r, const calc::PayrollFields& f) {
  const struct {
    const char* field;
    long double stored, calculated;
  } rows[] = {
      {"BruttoEdit", r.brutto, f.gross},
      {"SachbezuegeAbreEdit", r.sachbezuege_abre, f.benefits_in_kind},
      {"LohnNormalstundenEdit", r.lohn_normalstunden, f.pays.normal_hours},
      {"LohnGehaltMehrstundenEdit", r.lohn_gehalt_mehrstunden, f.pays.extra_hours},
      {"LohnGehaltUeberstunden50Edit", r.lohn_gehalt_ueberstunden50, f.pays.overtime_50},
      {"LohnGehaltUeberstunden75Edit", r.lohn_gehalt_ueberstunden75, f.pays.overtime_75},
      {"LohnGehaltUeberstunden100Edit", r.lohn_gehalt_ueberstunden100, f.pays.overtime_100},
      {"LohnGehaltUeberstunden200Edit", r.lohn_gehalt_ueberstunden200, f.pays.overtime_200},
      {"LohnUrlaubstundenEdit", r.lohn_urlaubstunden, f.pays.holiday_hours},
      {"LohnFehlstundenEdit", r.lohn_fehlstunden, f.pays.absence_hours},
      {"JahressechstelEdit", r.jahressechstel, f.annual_sixth},
      {"InnerhSechstelEdit", r.innerh_sechstel, f.within_sixth},
      {"InnerhSechstelSVfreiEdit", r.innerh_sechstel_sv_frei, f.sv_free_within_sixth},
      {"SueberschreitungEdit", r.sueberschreitung, f.above_sixth},
      {"BruttoGesamtEdit", r.brutto_gesamt, f.gross_total},
      {"SVFreibetragEdit", r.sv_freibetrag, f.sv_free_total},
      {"fiktiveBMGedit", r.fiktive_bmg, f.fictitious_base},
      {"SVBeitragsgrundlageEdit", r.sv_beitragsgrundlage, f.sv_base},
      {"SVBeitragsGrundlageSonderzahlungEdit", r.sv_beitrags_grundlage_sonderzahlung,
       f.sv_special_base},
      {"DNAnteilEdit", r.dn_anteil, f.old_employee_percent},
      {"BetragDNAnteilEdit", r.betrag_dn_anteil, f.employee_contribution},
      {"BetragDNAnteilSonderZEdit", r.betrag_dn_anteil_sonder_z, f.employee_special_contribution},
      {"SV_DN_GesamtEdit", r.sv_dn_gesamt, f.sv_employee_total},
      {"SV_DN_SZ_GesamtEdit", r.sv_dn_sz_gesamt, f.sv_employee_special_total},
      {"SV_AbzGesEdit", r.sv_abz_ges, f.sv_deductions},
      {"FreibetrEdit", r.freibetr, f.tax_free_total},
      {"GrundlageLSTEdit", r.grundlage_lst, f.wage_tax_base},
      {"LohnsteuerBetragEdit", r.lohnsteuer_betrag, f.wage_tax},
      {"LstFreibetragSZ", r.lst_freibetrag_sz, f.special_tax_allowance},
      {"GrundlLstSZ", r.grundl_lst_sz, f.special_tax_base},
      {"LstSZ", r.lst_sz, f.special_tax},
      {"FABObetragEdit", r.fabo_betrag, f.family_bonus},
      {"LstGesamt", r.lst_gesamt, f.total_wage_tax},
      {"NettoBetragEdit", r.netto_betrag, f.net},
      {"AuszahlungsbetragEdit", r.auszahlungsbetrag, f.payout},
      {"offset 1996", r.special_excess_in_current_basis, f.excess_above_ceiling_sv},
  };
  for (const auto& row : rows) EXPECT_EQ(Two(row.stored), Two(row.calculated)) << row.field;
  // The MV contribution is compared at four decimals, because two would hide differences in it.
  EXPECT_EQ(platform::FormatFixed(r.bmvg_betrag, 4), platform::FormatFixed(f.mv_contribution, 4));
}

// A salaried D1/B001 employee for the given month of 2020, with overtime at 24,5 and earlier
// periods moved in for the calculation's carried-over values.
calc::PayrollInput ClerkInput(int month, long double salary, long double special_payment,
                              std::vector<calc::EarlierPeriod> earlier) {
  calc::PayrollInput in;
  in.pay.salaried = true;
  in.pay.salary = salary;
  in.pay.overtime_rate = 24.5L;
  in.month = month;
  in.year = 2020;
  in.special_payment = special_payment;
  in.old_group = "D1";
  in.mv_applies = true;
  in.mv_auto = true;
  in.employment_group = "B001";
  in.ampfg_auto = true;  // the window opens with the box ticked
  in.twenty_percent = calc::Confirmation::kNo;
  in.earlier_periods = std::move(earlier);
  return in;
}

}  // namespace pay_period_scenarios
