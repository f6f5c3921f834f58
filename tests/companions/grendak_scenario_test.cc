// The account-options program driven by uidrive in a data directory that
// other programs share, and the round trip into the payroll program's
// booking proposal.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/text/cp1252.h"
#include "store/data_folder/employer_files.h"
#include "store/data_folder/settings.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"
#include "testing/uidrive_run.h"

namespace {

using testing_support::TempDataDir;
using testing_support::UidriveSession;

// Fixed date passed as --today to every booking-list run below, so the report does not depend on
// the day the test runs.
constexpr char kToday[] = "2020-06-15";

// "[K_Vodrix]" between a section of another program and one of a third,
// with a comment: all of it must survive a save.
constexpr char kSharedIni[] =
    "[Fremd]\r\n"
    "schluessel=wert\r\n"
    "\r\n"
    "[K_Vodrix]\r\n"
    "edit9=6010\r\n"
    "edit12=7370\r\n"
    "\r\n"
    "[Anderes Programm]\r\n"
    "; Kommentar\r\n"
    "fenster=3\r\n";

// The first two expect lines check what the form loaded: Edit9 shows 6010 from the [K_Vodrix]
// section, and MemoLG is empty. The type command takes everything after one separating space, so "
// 6010 Gehälter" keeps two leading spaces. Each "\\n" in the source reaches the script as a
// backslash and n, and the saved K_LG.txt shows it split into CRLF-ended lines.
constexpr char kGrendakScript[] =
    "expect GrendakOptForm.Edit9 6010\n"
    "expect GrendakOptForm.MemoLG \n"
    "type GrendakOptForm.Edit12 7330\n"
    "type GrendakOptForm.Edit16 3670\n"
    "type GrendakOptForm.MemoLG   6010 Gehälter\\n  7330 Reisekosten\\n\n"
    "type GrendakOptForm.MemoBN   3600 ÖGK\n"
    "click GrendakOptForm.Button1\n"
    "click GrendakOptForm.Button2\n";

// Builds the ini the save must produce. The [Fremd] section, the other program's section and its
// comment stay unchanged. Within [K_Vodrix], edit9 keeps 6010 and edit12 becomes 7330, and the
// remaining keys follow in ascending order with empty values, except edit16=3670.
std::string ExpectedIni() {
  std::string ini =
      "[Fremd]\r\n"
      "schluessel=wert\r\n"
      "\r\n"
      "[K_Vodrix]\r\n"
      "edit9=6010\r\n"
      "edit12=7330\r\n";
  // Keys 9 and 12 are left out because they already stand above. The 19 listed keys plus those two
  // give edit1 to edit21, 21 keys in all.
  for (int key : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21}) {
    ini += "edit" + std::to_string(key) + "=" + (key == 16 ? "3670" : "") + "\r\n";
  }
  // The blank line that separated [K_Vodrix] from the next section in kSharedIni must still be
  // there after the rewritten keys.
  return ini +
         "\r\n"
         "[Anderes Programm]\r\n"
         "; Kommentar\r\n"
         "fenster=3\r\n";
}

// "DEMO" is the employer last worked on and has a payroll in March 2020.
void PrepareDemo(UidriveSession& s) {
  ASSERT_TRUE(store::CreateEmployer(s.data().fs(), "DEMO").ok());
  auto start = store::LoadProgramSettings(s.data().fs(), store::FactoryPassword());
  ASSERT_TRUE(start.ok());
  ASSERT_TRUE(store::SaveLastEmployerSettings(s.data().fs(), start->settings, "DEMO").ok());
  const store::EmployeeRecord employee = testing_support::SampleEmployee(1);
  const store::PayrollRecord march = testing_support::SamplePayroll(1, 3, 2020);
  testing_support::WriteEmployeeFile(s.data().fs(), "DEMO", {&employee, 1});
  testing_support::WritePayrollFile(s.data().fs(), "DEMO", {&march, 1});
}

// The transfer and booking list of March with the accounts ticked; the
// report's lines.
std::vector<std::string> BookingListOfMarch(UidriveSession& s, std::vector<std::string> args) {
  // args is taken by value, so appending --today after the caller's flags leaves the caller's
  // vector untouched.
  args.insert(args.end(), {"--today", kToday});
  // Picks March (month 03) and ticks the Kontierung box so the booking accounts are printed. It
  // then confirms, closes the preview and closes the main window so the run ends with exit code 0.
  const auto r = s.Run(args,
                       "menu Hauptmenue.berweisungslisteLohnzettel1\n"
                       "type DruOptForm.AbfrageMonatVonEdit 03\n"
                       "check DruOptForm.KontierungCheckBox\n"
                       "click DruOptForm.druckOK\n"
                       "close DruckShowForm\n"
                       "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  std::vector<std::string> lines;
  // The report in tarv.doc is converted from cp1252, so its umlauts compare equal to the UTF-8
  // literals in the test.
  std::istringstream in(platform::FromCp1252(s.data().Read("tarv.doc")));
  for (std::string line; std::getline(in, line);) {
    // getline leaves the CR of each CRLF line end in place; dropping it lets whole lines compare
    // with plain literals in HasLine.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The proposal line starting with `label`; its accounts stand from column
// 77 on, the "/" in column 82.
std::string ProposalLine(const std::vector<std::string>& lines, const std::string& label) {
  for (const std::string& line : lines) {
    // rfind(label, 0) == 0 is a starts-with test. Requiring a "/" skips other lines that start
    // with the same label but carry no account pair.
    if (line.rfind(label, 0) == 0 && line.find('/') != std::string::npos) return line;
  }
  return "(keine Zeile " + label + ")";
}

bool HasLine(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& line : lines) {
    if (line == wanted) return true;
  }
  return false;
}

TEST(GrendakScenarioTest, SavesIntoASharedIniFileAndTheBookingListUsesItWhereGrendakIsInstalled) {
  UidriveSession s;
  PrepareDemo(s);
  // The shared ini must exist before the run, because the form reads its initial values (the Edit9
  // expectation) from it.
  s.data().Write("K_Vodrix.ini", kSharedIni);

  const auto r = s.Run({"--program", "Grendak", "DEMO"}, kGrendakScript);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(r.HasLine("Fenster: GrendakOptForm")) << r.output;
  // K_LDDK.txt is written empty because its memo was never typed into.
  EXPECT_EQ(s.data().Read("K_Vodrix.ini"), ExpectedIni());
  EXPECT_EQ(s.data().Read("K_LG.txt"), "  6010 Geh\xE4lter\r\n  7330 Reisekosten\r\n");
  EXPECT_EQ(s.data().Read("K_BN.txt"), "  3600 \xD6GK\r\n");
  EXPECT_EQ(s.data().Read("K_LDDK.txt"), "");

  // An installation folder is recognised here by a file named Grendak inside it. With
  // --program-folder pointing there, the booking list uses the saved accounts: Spesenersatz gets
  // 7330 from edit12, and Vorschuss gets no account because its key is empty.
  TempDataDir installed;
  installed.Write("Grendak", "");
  const auto configured = BookingListOfMarch(s, {"--program-folder", installed.path().string()});
  // substr(76) keeps column 77 onward: the first account, " / ", and the second account.
  EXPECT_EQ(ProposalLine(configured, "Spesenersatz:").substr(76), "7330 / ");
  EXPECT_EQ(ProposalLine(configured, "Auszahlung:").substr(76), "     / 3670");
  EXPECT_EQ(ProposalLine(configured, "Vorschuss:").substr(76), "     / ");
  EXPECT_TRUE(HasLine(configured, "  7330 Reisekosten"));

  // Without the folder the built-in accounts apply. This gives 7370 with Kilometergeld and 2400
  // for Vorschuss, and the Reisekosten line from K_LG.txt does not appear.
  const auto built_in = BookingListOfMarch(s, {});
  EXPECT_EQ(ProposalLine(built_in, "Spesenersatz:").substr(76), "7370 / ");
  EXPECT_EQ(ProposalLine(built_in, "Auszahlung:").substr(76), "     / 3670");
  EXPECT_EQ(ProposalLine(built_in, "Vorschuss:").substr(76), "     / 2400");
  EXPECT_TRUE(HasLine(built_in, "  7370 Kilometergeld"));
  EXPECT_FALSE(HasLine(built_in, "  7330 Reisekosten"));
}

}  // namespace
