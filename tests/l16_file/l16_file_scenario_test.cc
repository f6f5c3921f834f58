// The electronic annual wage statements from the main menu: the ".LF" files
// of an employer with children, one who left during the year, the months
// abroad and a cancellation, in the layouts of both programs, compared
// with files written by hand from the record layouts; and the run that
// finds the payroll file in use.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "store/data_folder/employer_files.h"
#include "store/data_folder/settings.h"
#include "store/records/address_record.h"
#include "store/records/child_record.h"
#include "testing/fixed_record_notation.h"
#include "testing/record_fixtures.h"
#include "testing/uidrive_run.h"

namespace {

using testing_support::UidriveSession;

// Passed as --today to every run of the main program, so the date it works with is the same on
// each run and not the machine's.
constexpr char kToday[] = "2020-06-15";

// The closing question after a 2020 run names only the .LF files. expect-dialog matches it in full
// here, while later rounds match only its start, ending in *.
constexpr char kQuestion2020[] =
    "tarvello hat ELDA-Daten erstellt (*.LF = Lohnzettel Finanz). Wollen Sie den Ordner jetzt "
    "öffnen um die Daten mit \"ELDA Software\" zu übermitteln?  Prüfen Sie dann bitte die "
    "Meldebestätigung von ELDA!";
// The 2019 layout's question also names the .BG files.
constexpr char kQuestion2019[] =
    "tarvello hat ELDA-Daten erstellt (*.BG = Lohnzettel SV, *.LF = Lohnzettel Finanz). Wollen "
    "Sie den Ordner jetzt öffnen um die Daten mit \"ELDA Software\" zu übermitteln?  Prüfen Sie "
    "dann bitte die Meldebestätigung von ELDA!";

// Reads <name>.txt from the VODRIX_L16_EXPECTED folder and expands its notation into the bytes the
// program is expected to write. A notation error is recorded as a failure naming the file, and the
// empty string returned then fails the comparison in ExpectFile as well, without stopping the
// test.
std::string Expected(const std::string& name) {
  std::ifstream in(std::string(VODRIX_L16_EXPECTED) + "/" + name + ".txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto bytes = testing_support::ExpandFixedRecords(text.str());
  EXPECT_TRUE(bytes) << name << ": " << bytes.message();
  return bytes ? *bytes : std::string();
}

// Written files are looked up in the ELDA folder of the data folder. A missing file fails the test
// and returns from this helper only, so the caller's next ExpectFile still runs.
void ExpectFile(UidriveSession& s, const std::string& name) {
  const std::string path = "ELDA/" + name;
  ASSERT_TRUE(s.data().Exists(path)) << path;
  const std::string expected = Expected(name);
  const std::string actual = s.data().Read(path);
  // FirstDifference names the first differing record and position, which is shorter to read than
  // the full bytes of both files.
  EXPECT_EQ(actual, expected) << name << ": " << testing_support::FirstDifference(expected, actual);
}

// Employer number 1 of DEMO; starting from the reset template keeps every field not set here at
// the template's value.
store::AddressRecord Employer() {
  store::AddressRecord a = store::ResetAddressTemplate();
  a.number = 1;
  a.salutation = "Firma";
  a.name = "Bäckerei Muster GmbH";
  a.street = "Hauptstraße 1";
  a.country_code = "A";
  a.postcode = 1010;
  a.town = "Wien";
  a.phone = "01 2345678";
  a.sv_account_no = "7654321";
  a.tax_no = "123/4567";
  a.sv_carrier_code = "11";
  a.dvr_no = "0987654";
  a.tax_office_no = "07";
  return a;
}

// Employee 1, the parent of Lena and Jörg in ChildrenFile and the only one with payrolls of 2019
// as well; bpend 58 is the yearly amount AddGruber spreads over the months.
store::EmployeeRecord Gruber() {
  store::EmployeeRecord e;
  e.pers_nr = 1;
  e.sv_nr = "1234150385";
  e.vorname = "Maria";
  e.fam_name = "Gruber";
  e.strasse = "Lindengasse 5";
  e.plz = 1070;
  e.ort = "Wien";
  e.geburtsdaten = "1";
  e.soziale_stellung = 3;
  e.staat = "A";
  e.austritts_datum = "2345010180";
  e.alleinverdiener = true;
  e.anzahl_kinder = 2;
  e.art_des_lohnzettels = 1;
  e.kfabo = 2;
  e.aufrollung = 48.6L;
  e.bpend = 58;
  e.weiblich = true;
  e.teilzeit = true;
  e.epab = true;
  e.sz_anspruch = true;
  return e;
}

// Employee 2, paid from January to May only. PrepareDemo also copies him as employee 4, and the
// cancellation round chooses him alone by his number.
store::EmployeeRecord Huber() {
  store::EmployeeRecord e;
  e.pers_nr = 2;
  e.sv_nr = "2345150385";
  e.vorname = "Franz";
  e.fam_name = "Huber";
  e.strasse = "Favoritenstraße 12";
  e.plz = 1100;
  e.ort = "Wien";
  e.geburtsdaten = "2";
  e.soziale_stellung = 2;
  e.staat = "A";
  e.werk = 5;
  e.arbeiter_neu = true;
  e.sz_anspruch = true;
  return e;
}

// Employee 3, with state TR, whose March payroll in AddOeztuerk holds the amount for work abroad.
store::EmployeeRecord Oeztuerk() {
  store::EmployeeRecord e;
  e.pers_nr = 3;
  e.sv_nr = "3456150385";
  e.vorname = "Elif";
  e.fam_name = "Öztürk";
  e.strasse = "Praterstraße 7";
  e.plz = 1020;
  e.ort = "Wien";
  e.geburtsdaten = "3";
  e.soziale_stellung = 3;
  e.staat = "TR";
  e.art_des_lohnzettels = 1;
  e.weiblich = true;
  return e;
}

// One payroll record of an employee for a month. `partial` goes into abrechng: 0 for the month's
// regular payroll, so a second record of the same month is told apart by another value, as
// AddHuber's bonus with 1.
store::PayrollRecord Period(std::int32_t pers_nr, int month, int year, int partial = 0) {
  store::PayrollRecord p;
  p.pers_nr = pers_nr;
  p.monat = month;
  p.jahr = year;
  p.abrechng = partial;
  return p;
}

// Salary 2000 a month, the special payments in June and November, the
// e-card fee in November, travel refunds in March; her commuter euro of
// 58 a year deducted monthly, 4,83 a month.
void AddGruber(std::vector<store::PayrollRecord>& payrolls, int year) {
  // June and November, the special payments, raise the deductions: tax 230.50 instead of 120.50
  // and the bmvg amount 61.20, twice 30.60.
  for (int month = 1; month <= 12; ++month) {
    store::PayrollRecord p = Period(1, month, year);
    const bool special = month == 6 || month == 11;
    // Twelve times 4.83 is 57.96, so the months deduct 0.04 less than the yearly 58 in bpend.
    p.sonst_sz_lst = -4.83L;
    p.brutto = 2000;
    p.sv_beitragsgrundlage = 2000;
    // 704 is the ordinary 362 plus 342 on the special payment, the amount also set as
    // sv_dn_sz_gesamt below.
    p.sv_abz_ges = special ? 704 : 362;
    p.sv_dn_gesamt = 362;
    p.lst_gesamt = special ? 230.5L : 120.5L;
    p.fabo_betrag = 250;
    p.bmvg_betrag = special ? 61.2L : 30.6L;
    if (special) {
      p.sonderzahlung = 2000;
      p.sv_beitrags_grundlage_sonderzahlung = 2000;
      p.sv_dn_sz_gesamt = 342;
    }
    if (month == 11) p.service_entgelt_e_card = 12.95L;
    if (month == 3) p.spesenersatz = 30;
    payrolls.push_back(p);
  }
}

// January to May with the commuter allowance, a partial payroll in
// January and a severance pay in May.
void AddHuber(std::vector<store::PayrollRecord>& payrolls) {
  // In May the tax is 90.25, the usual 60.25 plus the 30 of tax on the 500 of severance pay.
  for (int month = 1; month <= 5; ++month) {
    store::PayrollRecord p = Period(2, month, 2020);
    p.brutto = 1800;
    p.sv_beitragsgrundlage = 1800;
    p.sv_abz_ges = 326.16L;
    p.sv_dn_gesamt = 326.16L;
    p.lst_gesamt = month == 5 ? 90.25L : 60.25L;
    p.freibetr = 70;
    p.norm_arbeitszeit = 58;
    if (month == 5) {
      p.sonst_sz = 500;
      p.sonst_sz_lst = 30;
    }
    payrolls.push_back(p);
  }
  // A second January record with abrechng 1 next to the regular one. Its social insurance of 18.12
  // on 100 is the same rate as 326.16 on 1800, 18.12 %.
  store::PayrollRecord bonus = Period(2, 1, 2020, 1);
  bonus.brutto = 100;
  bonus.sv_beitragsgrundlage = 100;
  bonus.sv_abz_ges = 18.12L;
  bonus.sv_dn_gesamt = 18.12L;
  payrolls.push_back(bonus);
}

// January to April; March was spent abroad.
void AddOeztuerk(std::vector<store::PayrollRecord>& payrolls) {
  // In March the 1500 of work abroad is also set as freibetr and no wage tax is set; in the other
  // months the tax is 210.
  for (int month = 1; month <= 4; ++month) {
    store::PayrollRecord p = Period(3, month, 2020);
    p.brutto = 2500;
    p.sv_beitragsgrundlage = 2500;
    p.sv_abz_ges = 453;
    p.sv_dn_gesamt = 453;
    if (month == 3) {
      p.freibetr = 1500;
      p.auslands_taet = 1500;
    } else {
      p.lst_gesamt = 210;
    }
    payrolls.push_back(p);
  }
}

store::ChildRecord Child(std::int32_t id, std::int32_t parent, const char* vorname) {
  store::ChildRecord k;
  k.id = id;
  k.parent_pers_nr = parent;
  k.fam_name = "Gruber";
  k.vorname = vorname;
  k.staat_wechsel = false;
  return k;
}

// The children file as the children module writes it: two children of
// Gruber and one of an employee who is not in the employee file.
std::string ChildrenFile() {
  // The encoded records are joined in the order Lena, Paul, Jörg, with ids 1 to 3. The children
  // editor test saves them in the same order and compares its file with these bytes, so a change
  // here must be matched in its steps.
  store::ChildRecord lena = Child(1, 1, "Lena");
  lena.sv_nr = "3456010115";
  lena.geburtsdatum = "01012015";
  lena.claim_recipient = true;
  lena.full_bonus_begin = "1";
  lena.full_bonus_end = "12";
  store::ChildRecord other = Child(2, 9, "Paul");
  store::ChildRecord joerg = Child(3, 1, "Jörg");
  joerg.staat = "D";
  joerg.staat_wechsel = true;
  joerg.sv_nr = "4567150618";
  joerg.geburtsdatum = "15062018";
  joerg.claim_partner = true;
  joerg.half_bonus_begin = "1";
  joerg.half_bonus_end = "12";
  return store::EncodeChildRecord(lena) + store::EncodeChildRecord(other) +
         store::EncodeChildRecord(joerg);
}

// DEMO is the employer last worked on, with four employees (the fourth
// deregistered), their pay periods of 2020 (and Gruber's of 2019) and the
// children file.
void PrepareDemo(UidriveSession& s) {
  // DEMO is created before the settings are loaded with the factory password and saved with DEMO
  // as the last employer. A failing ASSERT here returns from this helper only.
  platform::FileSystem& fs = s.data().fs();
  ASSERT_TRUE(store::CreateEmployer(fs, "DEMO").ok());
  auto start = store::LoadProgramSettings(fs, store::FactoryPassword());
  ASSERT_TRUE(start.ok());
  ASSERT_TRUE(store::SaveLastEmployerSettings(fs, start->settings, "DEMO").ok());
  ASSERT_TRUE(store::SaveEmployerAddress(fs, "DEMO", Employer()));

  // Weber is a copy of Huber with number 4 and the deregistered flag, given one January payroll
  // below, so the runs meet a deregistered employee with pay in the year.
  store::EmployeeRecord weber = Huber();
  weber.pers_nr = 4;
  weber.fam_name = "Weber";
  weber.dn_abgemeldet = true;
  const std::vector<store::EmployeeRecord> employees = {Gruber(), Huber(), Oeztuerk(), weber};
  std::vector<store::PayrollRecord> payrolls;
  AddGruber(payrolls, 2019);
  AddGruber(payrolls, 2020);
  AddHuber(payrolls);
  AddOeztuerk(payrolls);
  payrolls.push_back(Period(4, 1, 2020));
  testing_support::WriteEmployeeFile(fs, "DEMO", employees);
  testing_support::WritePayrollFile(fs, "DEMO", payrolls);
  s.data().Write("DEMO.KIN", ChildrenFile());
}

// Opens the options window from the main menu and checks that it is set to the electronic
// transmission; each round of a script starts with it.
constexpr char kOpenOptions[] =
    "menu Hauptmenue.Lohnzettel2\n"
    "expect DruOptForm.DruckErgebnis elektronische Übermittlung Lohnzettel\n";

TEST(L16FileScenarioTest, StatementsAbroadAndCancellationOfTheCurrentYear) {
  UidriveSession s;
  PrepareDemo(s);
  // Three rounds. The defaults of the first are checked, and its yes opens the ELDA folder. The
  // second adds the work-abroad check box. The third unchecks it again and takes employee 2 alone
  // with the cancellation-and-correction kind.
  const std::string script = std::string(kOpenOptions) +
                             "type DruOptForm.AbfrageJahrEdit 2020\n"
                             "expect DruOptForm.AbfrageMonatVonEdit 1\n"
                             "expect DruOptForm.AbfrageMonatBisEdit 12\n"
                             "expect DruOptForm.vonTagEdit 1\n"
                             "expect DruOptForm.bisTagEdit 31\n"
                             "expect DruOptForm.LohnzettelSatzartComboBox Lohnzettel\n"
                             "click DruOptForm.druckOK\n"
                             "expect-dialog " +
                             kQuestion2020 +
                             "\n"
                             "answer yes\n" +
                             kOpenOptions +
                             "check DruOptForm.MitAuslandsTaetPar3CheckBox\n"
                             "click DruOptForm.druckOK\n"
                             "expect-dialog tarvello hat ELDA-Daten erstellt*\n"
                             "answer no\n" +
                             kOpenOptions +
                             "uncheck DruOptForm.MitAuslandsTaetPar3CheckBox\n"
                             "type DruOptForm.nurEinePersNrEdit 2\n"
                             "choose DruOptForm.LohnzettelSatzartComboBox Storno Lohnzettel, "
                             "Korrektur\n"
                             "click DruOptForm.druckOK\n"
                             "expect-dialog tarvello hat ELDA-Daten erstellt*\n"
                             "answer no\n"
                             "close Hauptmenue\n";
  const auto r = s.Run({"--today", kToday}, script);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // Only the first round answers yes, so the line saying the folder is opened in the shell comes
  // from it.
  EXPECT_TRUE(r.HasLine("Shell öffnet: " + (s.data().path() / "ELDA").string())) << r.output;
  ExpectFile(s, "DEMO20200112.LF");
  ExpectFile(s, "DEMO20200112Ausland.LF");
  ExpectFile(s, "DEMO_DN220200112_STO.LF");
  // Besides the three .LF files, DEMO.ELZ must read as empty, and no file of the social-insurance
  // statements may be written.
  EXPECT_EQ(s.data().Read("DEMO.ELZ"), "");
  // The social-insurance wage statements stay in memory.
  EXPECT_FALSE(s.data().Exists("tmpBgFile.dat"));
  EXPECT_FALSE(s.data().Exists("ELDA/DEMO20200112_nicht_senden.BG"));
}

TEST(L16FileScenarioTest, ThePreviousYearsLayoutAndItsSvWageStatements) {
  UidriveSession s;
  PrepareDemo(s);
  // Gruber alone for 2019. After the yes, the program also shows a note that the .BG file is no
  // longer to be sent, answered with ok.
  const std::string script = std::string(kOpenOptions) +
                             "type DruOptForm.AbfrageJahrEdit 2019\n"
                             "type DruOptForm.nurEinePersNrEdit 1\n"
                             "click DruOptForm.druckOK\n"
                             "expect-dialog " +
                             kQuestion2019 +
                             "\n"
                             "answer yes\n"
                             "expect-dialog HINWEIS: Die Datei *.BG (Lohnzettel SV) ist mit der "
                             "Verwendung von mBGM nicht mehr zu übermitteln.\n"
                             "answer ok\n"
                             "close Hauptmenue\n";
  // --program Vodrix2019 runs the previous year's program, which writes the .BG file named
  // _nicht_senden beside the .LF. With one employee chosen, both names carry _DN and the number.
  const auto r = s.Run({"--program", "Vodrix2019", "--today", kToday}, script);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(r.HasLine("Shell öffnet: " + (s.data().path() / "ELDA").string())) << r.output;
  ExpectFile(s, "DEMO_DN120190112.LF");
  ExpectFile(s, "DEMO_DN120190112_nicht_senden.BG");
}

TEST(L16FileScenarioTest, TheEmployeeWindowsButtonWritesTheSameFile) {
  UidriveSession s;
  PrepareDemo(s);
  // The options window is reached through a button of the employee window instead of the main
  // menu, after the tip shown on opening it is answered. After the closing question, the employee
  // window must still be visible before Button3 closes it.
  const auto r = s.Run({"--today", kToday},
                       "menu Hauptmenue.DienstnehmerundAbrechnung1\n"
                       "expect-dialog Tipp: Für Ihre Lohndaten legen Sie bitte einen neuen "
                       "Dienstgeber an*\n"
                       "answer ok\n"
                       "click PersForm.SpeedButton27\n"
                       "expect DruOptForm.DruckErgebnis elektronische Übermittlung Lohnzettel\n"
                       "type DruOptForm.AbfrageJahrEdit 2020\n"
                       "click DruOptForm.druckOK\n"
                       "expect-dialog tarvello hat ELDA-Daten erstellt*\n"
                       "answer no\n"
                       "expect PersForm.visible 1\n"
                       "click PersForm.Button3\n"
                       "close Hauptmenue\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  ExpectFile(s, "DEMO20200112.LF");
}

// The children file made in the children module's editor instead: the
// same bytes, so the statements carry the same child blocks.
TEST(L16FileScenarioTest, ChildrenSavedInTheChildrenEditorReachTheStatements) {
  UidriveSession s;
  PrepareDemo(s);
  // The children file is emptied so that the three saves below build it from nothing.
  s.data().Write("DEMO.KIN", "");
  // Each call runs the children module Pelvana on DEMO with a parent number and saves one child;
  // EXPECT rather than ASSERT lets all three saves run.
  const auto child = [&s](const char* parent, const std::string& steps) {
    const auto r = s.Run({"--program", "Pelvana", "DEMO", parent},
                         "type PersForm.FamNameEdit Gruber\n" + steps +
                             "click PersForm.Button2\n"
                             "close PersForm\n");
    EXPECT_EQ(r.exit_code, 0) << r.output;
  };
  // The typed values match those of ChildrenFile: the SV number, the birth date in OrtEdit, and
  // the bonus months 1 and 12 in SVtraegerEdit and BankKtoNrEdit here, or in StrasseEdit and
  // BerufEdit for Jörg.
  child("1",
        "type PersForm.VornameEdit Lena\n"
        "uncheck PersForm.AngestellterCheckBox\n"
        "type PersForm.SVNrEdit 3456010115\n"
        "type PersForm.OrtEdit 01012015\n"
        "check PersForm.ArbeiterCheckBox\n"
        "type PersForm.SVtraegerEdit 1\n"
        "type PersForm.BankKtoNrEdit 12\n");
  child("9",
        "type PersForm.VornameEdit Paul\n"
        "uncheck PersForm.AngestellterCheckBox\n");
  child("1",
        "type PersForm.VornameEdit Jörg\n"
        "type PersForm.StaatEdit D\n"
        "type PersForm.SVNrEdit 4567150618\n"
        "type PersForm.OrtEdit 15062018\n"
        "check PersForm.grPendlPausch\n"
        "type PersForm.StrasseEdit 1\n"
        "type PersForm.BerufEdit 12\n");
  // Byte equality with ChildrenFile means the statements below must match the same expected file
  // as the menu run.
  EXPECT_EQ(s.data().Read("DEMO.KIN"), ChildrenFile());

  const auto r = s.Run({"--today", kToday}, std::string(kOpenOptions) +
                                                "type DruOptForm.AbfrageJahrEdit 2020\n"
                                                "click DruOptForm.druckOK\n"
                                                "expect-dialog tarvello hat ELDA-Daten erstellt*\n"
                                                "answer no\n"
                                                "close Hauptmenue\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  ExpectFile(s, "DEMO20200112.LF");
}

TEST(L16FileScenarioTest, APayrollFileInUseKeepsThePreviousFileAndAsksNothing) {
  UidriveSession s;
  PrepareDemo(s);
  // An earlier run's file is placed first; it must read the same after the run.
  s.data().Write("ELDA/DEMO20200112.LF", "the file of an earlier run");
  // DEMO.ABR, the payroll file, is held before the run, so the program finds it in use when asked
  // for the statements.
  testing_support::HeldFile held(s.data().fs(), "DEMO.ABR");
  const std::string script = std::string(kOpenOptions) +
                             "type DruOptForm.AbfrageJahrEdit 2020\n"
                             "click DruOptForm.druckOK\n"
                             "expect-dialog " +
                             store::kPayrollFileInUseText +
                             "\n"
                             "answer ok\n"
                             "close Hauptmenue\n";
  const auto r = s.Run({"--today", kToday}, script);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(s.data().Read("ELDA/DEMO20200112.LF"), "the file of an earlier run");
  // Each "Dialog: " in the output counts one dialog shown. Exactly one, the in-use message, means
  // the closing question never came. Searching from one past each hit counts every occurrence.
  std::size_t dialogs = 0;
  for (std::size_t at = r.output.find("Dialog: "); at != std::string::npos;
       at = r.output.find("Dialog: ", at + 1)) {
    ++dialogs;
  }
  EXPECT_EQ(dialogs, 1u) << r.output;
}

}  // namespace
