// The children module Pelvana driven by uidrive in a data directory: its
// start, its lock, the creation of the children file, the editor's record
// work and the children list through the module's report viewer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/files/single_instance.h"
#include "store/records/child_record.h"
#include "store/records/location_record.h"
#include "testing/report_baseline.h"
#include "testing/uidrive_run.h"

namespace {

using testing_support::UidriveSession;

// The dialog line that the first start must print exactly once, when it creates the empty children
// file; the second start in that test prints no dialog at all.
constexpr char kCreated[] =
    "Dialog: tarvello DEMO-Daten wurden angelegt und zur Bearbeitung geöffnet!";

// The children list baseline of the report routines: its children file,
// and the expected report of its first run (all parents).
testing_support::ReportBaseline ChildrenListBaseline() {
  // The fixture path is anchored at the VODRIX_TEST_SOURCE_DIR macro, so the build must define it
  // for this file to compile.
  auto baseline = testing_support::ReadReportBaseline(std::string(VODRIX_TEST_SOURCE_DIR) +
                                                      "/tests/fixtures/reports/children_list.base");
  // On a failed read, the expectation records the reader's message and an empty baseline is
  // returned, so the test keeps running; the later ASSERT on `runs` and the `.at()` calls then
  // stop it.
  EXPECT_TRUE(baseline) << baseline.message();
  return baseline ? *baseline : testing_support::ReportBaseline();
}

// `n` blanks as the HTML copy writes them.
std::string Blanks(int n) {
  // Each blank becomes one entity, so Blanks(3) gives "&nbsp;&nbsp;&nbsp;", and zero or a negative
  // count gives an empty string.
  std::string out;
  for (int i = 0; i < n; ++i) out += "&nbsp;";
  return out;
}

// Counts whole lines equal to `line`. getline drops the '\n' but keeps any '\r', so a line ending
// in "\r\n" never matches.
int CountLines(const std::string& output, const std::string& line) {
  std::istringstream in(output);
  int count = 0;
  for (std::string l; std::getline(in, l);) count += l == line;
  return count;
}

// A read-only data file of either module is read; that it cannot be saved
// is said once, as what it is, and never as a file in use:
// by the children module at its start, which proposes the next number, by
// the locations module when a new number is asked for.
TEST(DataModuleScenarioTest, AReadOnlyFileSaysSoOnceAndNeverThatItIsInUse) {
  // Child 3 of employee 12 for the Pelvana case, which passes "12" as the employee. The family
  // name stays empty, and that empty name is why the combo line below has two blanks before "Eva".
  store::ChildRecord child;
  child.id = 3;
  child.parent_pers_nr = 12;
  child.vorname = "Eva";
  store::LocationRecord location;
  location.number = 3;
  // The combo line is "number - family name first name", padded with 121 blanks, then "| Nr. n".
  // With an empty family name, "0003 - " + "" + " " + "Eva" gives "0003 -  Eva".
  const std::string choose_eva =
      "choose PersForm.PersonalNrComboBox 0003 -  Eva" + std::string(121, ' ') + "| Nr. 3\n";
  // Each case names the program, the file it finds read-only and that file's bytes. It also holds
  // the arguments appended after the common flags, and the uidrive script.
  const struct {
    const char* program;
    const char* file;
    std::string bytes;
    std::vector<std::string> arguments;
    std::string script;
  } cases[] = {
      // Choosing a record twice shows it each time without a word.
      {"Pelvana",
       "DEMO.KIN",
       store::EncodeChildRecord(child),
       {"DEMO", "12"},
       choose_eva + "expect PersForm.VornameEdit Eva\n" + choose_eva +
           "expect PersForm.VornameEdit Eva\n"},
      {"Ostrilo",
       "DEMO.STO",
       store::EncodeLocationRecord(location),
       {"DEMO"},
       "click PersForm.Button1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    // A fresh session per case, so the first case's file and permissions never reach the second.
    testing_support::UidriveSession s;
    s.data().Write(c.file, c.bytes);
    ::chmod((s.data().path() / c.file).c_str(), 0444);
    std::vector<std::string> arguments = {"--lenient", "--program", c.program};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const auto r = s.Run(arguments, c.script);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    // Exactly one matching line is required, so both a repeated warning and a missing one fail.
    EXPECT_EQ(CountLines(r.output,
                         "Dialog: Die Datei \"" + std::string(c.file) + "\" ist schreibgeschützt."),
              1)
        << r.output;
    // Searched across the whole output, so an in-use wording anywhere fails the case, not just in
    // a dialog line.
    EXPECT_EQ(r.output.find("verwendet"), std::string::npos) << r.output;
  }
}

TEST(PelvanaScenarioTest, WithoutArgumentsItSaysWhereToStartItAndEndsWith255) {
  UidriveSession s;
  // The script's single "answer ok" acknowledges the one dialog expected before the program ends.
  const auto r = s.Run({"--program", "Pelvana"}, "answer ok\n");
  EXPECT_EQ(r.exit_code, 255) << r.output;
  EXPECT_TRUE(r.HasLine("Dialog: Starten Sie das Daten-Modul bitte in der tarvello Anwendung!"))
      << r.output;
  // No "Fenster:" line means no window was opened before the program ended with 255.
  EXPECT_EQ(r.output.find("Fenster:"), std::string::npos) << r.output;
}

TEST(PelvanaScenarioTest, FirstStartCreatesAnEmptyChildrenFileOnceAndTheNextIsSilent) {
  UidriveSession s;
  // Both runs share one session and so one data directory. That is what lets the second run find
  // the file the first run created.
  const auto first = s.Run({"--program", "Pelvana", "DEMO", "12"}, "answer ok\n");
  ASSERT_EQ(first.exit_code, 0) << first.output;
  EXPECT_EQ(CountLines(first.output, kCreated), 1) << first.output;
  EXPECT_TRUE(first.HasLine("Fenster: PersForm")) << first.output;
  // Size 0: the created children file holds no record.
  EXPECT_EQ(s.data().Size("DEMO.KIN"), 0);

  // An empty script: the second start must need no answer, since it shows no dialog.
  const auto next = s.Run({"--program", "Pelvana", "DEMO", "12"}, "");
  ASSERT_EQ(next.exit_code, 0) << next.output;
  EXPECT_EQ(next.output.find("Dialog:"), std::string::npos) << next.output;
  EXPECT_EQ(s.data().Size("DEMO.KIN"), 0);
}

TEST(PelvanaScenarioTest, SecondInstanceEndsWith255AndLeavesTheFirstAlone) {
  UidriveSession s;
  // The children file already exists, so the first-start creation dialog cannot stand in for the
  // refusal.
  s.data().Write("DEMO.KIN", "");
  // The lock is taken in the test process, in the session's runtime directory, before the module
  // starts. Acquire's result is dereferenced and must be true, or the test stops.
  platform::SingleInstanceLock first("Kinder-Daten", s.runtime_dir());
  ASSERT_TRUE(*first.Acquire());
  const auto second = s.Run({"--program", "Pelvana", "DEMO", "12"}, "answer ok\n");
  EXPECT_EQ(second.exit_code, 255) << second.output;
  EXPECT_TRUE(
      second.HasLine("Dialog: Das Datenmodul läuft bereits und kann nicht gleichzeitig "
                     "zwei mal gestartet werden!"))
      << second.output;
  EXPECT_FALSE(second.HasLine("Fenster: PersForm"));
  // After the second instance exits, the test's lock is still held, so the refused start neither
  // released nor took it.
  EXPECT_TRUE(first.held());
}

TEST(PelvanaScenarioTest, ChildrenListGoesThroughTheModulesViewerWithItsHtmlCopy) {
  UidriveSession s;
  const testing_support::ReportBaseline baseline = ChildrenListBaseline();
  testing_support::WriteBaselineFiles(s.data().fs(), baseline);
  s.data().Write("tarvello.csv", "alt");
  const auto r = s.Run({"--program", "Pelvana", "DEMO", "12"},
                       "click PersForm.SpeedButton8\n"
                       "expect DruOptForm.DruckErgebnis Daten-Liste\n"
                       "expect DruOptForm.nurEinePersNrLabel Daten von Personalnummer\n"
                       "click DruOptForm.druckOK\n"
                       "expect DruckShowForm.SchriftgradComboBox 10\n"
                       "expect DruckShowForm.ListBox1 KINDER-DATEN von DEMO\n"
                       "expect DruOptForm.visible 0\n"
                       "close DruckShowForm\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(r.HasLine("Fenster: DruckShowForm")) << r.output;

  // The checks below read the first expected file of the baseline's first run (all parents), which
  // must be named tarv.doc.
  ASSERT_FALSE(baseline.runs.empty());
  const auto& expected = baseline.runs[0].expected.at(0);
  ASSERT_EQ(expected.name, "tarv.doc");
  const std::string report = s.data().Read("tarv.doc");
  EXPECT_EQ(testing_support::NotateReport(report), expected.lines);
  // The text copy must be byte-identical to tarv.doc.
  EXPECT_EQ(s.data().Read("TARV.TXT"), report);
  EXPECT_EQ(s.data().Read("tarvello.csv"), "alt") << "the modules make no spreadsheet copy";

  const std::string html = s.data().Read("TARV.HTM");
  // The HTML copy opens with font tags, writes every blank as "&nbsp;" and ends each line with
  // "\r<BR>\n". For example, "Personalnummer:" is followed by 12 entities and then "5", and the
  // separator is 70 dashes.
  const std::string start = "<FONT FACE=\"Courier New\"><FONT SIZE=-1>KINDER-DATEN" + Blanks(1) +
                            "von" + Blanks(1) + "DEMO\r<BR>\n" + std::string(70, '-') +
                            "\r<BR>\nPersonalnummer:" + Blanks(12) + "5\r<BR>\n";
  EXPECT_EQ(html.substr(0, start.size()), start);
  // The family name's non-ASCII letters are matched as raw single bytes, not as HTML entities.
  EXPECT_NE(html.find("Familienname:" + Blanks(9) + "\xD6zt\xFCrk\r<BR>\n"), std::string::npos);
  // The last six bytes are one line ending, "\r<BR>\n", so nothing follows the last report line.
  EXPECT_EQ(html.substr(html.size() - 6), "\r<BR>\n") << "no closing tags";
}

// The invalid "1x" raises the integer dialog and leaves the options form visible. The retry with
// 12 must then produce the baseline's second run, the list for one parent.
TEST(PelvanaScenarioTest, ListOfOneParentAndANumberFieldThatIsNoNumber) {
  UidriveSession s;
  const testing_support::ReportBaseline baseline = ChildrenListBaseline();
  testing_support::WriteBaselineFiles(s.data().fs(), baseline);
  const auto r = s.Run({"--program", "Pelvana", "DEMO", "12"},
                       "click PersForm.SpeedButton8\n"
                       "type DruOptForm.nurEinePersNrEdit 1x\n"
                       "click DruOptForm.druckOK\n"
                       "expect-dialog '1x' ist kein gültiger Integerwert\n"
                       "answer ok\n"
                       "expect DruOptForm.visible 1\n"
                       "type DruOptForm.nurEinePersNrEdit 12\n"
                       "click DruOptForm.druckOK\n"
                       "close DruckShowForm\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(testing_support::NotateReport(s.data().Read("tarv.doc")),
            baseline.runs.at(1).expected.at(0).lines);
}

// Another employee's child 6, so that a new child gets 7.
std::string ChildSix() {
  // Child 6 of employee 5 is stored before Anna, so it fixes the next number without appearing
  // under employee 12.
  store::ChildRecord child;
  child.id = 6;
  child.parent_pers_nr = 5;
  child.fam_name = "Huber";
  child.vorname = "Max";
  return store::EncodeChildRecord(child);
}

// Anna Muster, child 7 of employee 12, full family bonus from March to
// December, claimed by the recipient of the family allowance, written
// byte by byte from the record layout: a new child's values and nothing
// else.
std::string GoldenAnna() {
  std::string r(2420, '\0');
  // Writes a length-prefixed string: the length byte at `at`, then the characters. For example,
  // text(66, "Anna") puts 4 at byte 66 and "Anna" at bytes 67 to 70.
  auto text = [&r](std::size_t at, const std::string& value) {
    r[at] = static_cast<char>(value.size());
    r.replace(at + 1, value.size(), value);
  };
  // The child's number, 7, as a single byte.
  r[0] = 7;
  text(66, "Anna");
  text(117, "Muster");
  text(377, "12");
  text(496, "A");
  r[701] = 1;  // "Wohnsitzstaatwechsel", on for a new child
  r[702] = 1;
  text(716, "D1");
  r[767] = r[768] = r[772] = 1;
  // The explicit length 6 is needed because the literal holds NUL bytes. Without it, the
  // constructor would stop at the first NUL and copy one byte.
  r.replace(780, 6, std::string("\x85\0\0\0\0\x48", 6));  // 25 as Real6
  r[1192] = 12;
  text(1552, "3");
  return r;
}

// Anna's combo line, with the same 121-blank padding as choose_eva. It is used both to check the
// saved item and to select it again.
const std::string kAnnaLine = "0007 - Muster Anna" + std::string(121, ' ') + "| Nr. 7";

TEST(PelvanaScenarioTest, NewChildIsStoredAsTheGoldenRecordAndItsLineSelectsIt) {
  UidriveSession s;
  s.data().Write("DEMO.KIN", ChildSix());
  // The script checks that leaving the fields corrects bank "13" to "12" and street "1a" to "1",
  // and that the street is cleared before saving. After the save, "Neu" proposes 8 with empty
  // fields, and choosing Anna's line reloads number 7.
  const auto r = s.Run({"--program", "Pelvana", "DEMO", "12"},
                       "expect PersForm.PersNrEdit 7\n"
                       "expect PersForm.PersonalNummerEdit 12\n"
                       "click PersForm.Button1\n"
                       "type PersForm.FamNameEdit Muster\n"
                       "type PersForm.VornameEdit Anna\n"
                       "check PersForm.ArbeiterCheckBox\n"
                       "type PersForm.SVtraegerEdit 3\n"
                       "type PersForm.BankKtoNrEdit 13\n"
                       "type PersForm.StrasseEdit 1a\n"
                       "type PersForm.BerufEdit \n"
                       "focus PersForm.SVNrEdit\n"
                       "expect PersForm.BankKtoNrEdit 12\n"
                       "expect PersForm.StrasseEdit 1\n"
                       "expect PersForm.BerufEdit \n"
                       "type PersForm.StrasseEdit \n"
                       "click PersForm.Button2\n"
                       "expect PersForm.PersonalNrComboBox.items " +
                           kAnnaLine +
                           "\n"
                           "click PersForm.Button1\n"
                           "expect PersForm.PersNrEdit 8\n"
                           "expect PersForm.FamNameEdit \n"
                           "choose PersForm.PersonalNrComboBox " +
                           kAnnaLine +
                           "\n"
                           "expect PersForm.PersNrEdit 7\n"
                           "expect PersForm.VornameEdit Anna\n"
                           "expect PersForm.SVtraegerEdit 3\n"
                           "close PersForm\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(r.output.find("Dialog:"), std::string::npos) << r.output;
  // The existing child six stays first, and Anna is appended after it, byte for byte.
  EXPECT_EQ(s.data().Read("DEMO.KIN"), ChildSix() + GoldenAnna());
  // A save that succeeds leaves no DEMO.SKI marker behind.
  EXPECT_FALSE(s.data().Exists("DEMO.SKI"));
}

TEST(PelvanaScenarioTest, AHeldMarkerRefusesUntilTheDataAreReleased) {
  UidriveSession s;
  s.data().Write("DEMO.KIN", ChildSix());
  // A marker already present before the start makes the first save meet the busy dialog.
  s.data().Write("DEMO.SKI", "Daten speichern");
  const auto r = s.Run({"--program", "Pelvana", "DEMO", "12"},
                       "type PersForm.FamNameEdit Muster\n"
                       "type PersForm.VornameEdit Anna\n"
                       "click PersForm.Button2\n"
                       "expect-dialog Die Daten werden gerade von einem anderen Anwender "
                       "bearbeitet. Wenn die Daten länger nicht verfügbar sind, klicken Sie "
                       "bitte auf den Button \"Daten freigeben\"!\n"
                       "answer ok\n"
                       "click PersForm.SpeedButton20\n"
                       "expect-dialog Beenden Sie bitte alle anderen tarvello DatenModule und "
                       "klicken Sie dann auf OK, um die Daten freizugeben!\n"
                       "answer ok\n"
                       "expect-dialog Daten wurden freigegeben.\n"
                       "answer ok\n"
                       "click PersForm.Button2\n"
                       "expect PersForm.PersonalNrComboBox.count 1\n"
                       "close PersForm\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // Two records, 2 × 2420 = 4840 bytes: child six and the one new child. Only the second save
  // wrote.
  EXPECT_EQ(s.data().Size("DEMO.KIN"), 2 * 2420);
  EXPECT_FALSE(s.data().Exists("DEMO.SKI"));
}

TEST(PelvanaScenarioTest, StartedWithoutAnEmployeeItListsAndRefusesToSave) {
  UidriveSession s;
  s.data().Write("DEMO.KIN", ChildSix());
  // Without an employee number, the options form is already visible at start, the employee field
  // shows 0 and the combo lists no child.
  const auto r = s.Run({"--program", "Pelvana", "DEMO"},
                       "expect DruOptForm.visible 1\n"
                       "expect DruOptForm.DruckErgebnis Daten-Liste\n"
                       "expect PersForm.PersonalNummerEdit 0\n"
                       "expect PersForm.PersonalNrComboBox.count 0\n"
                       "type PersForm.FamNameEdit Muster\n"
                       "type PersForm.VornameEdit Anna\n"
                       "click PersForm.Button2\n"
                       "expect-dialog Bearbeiten Sie die Daten bitte nach Auswahl eines DN unter "
                       "Dienstnehmer und Abrechnungsdaten!\n"
                       "answer ok\n"
                       "close PersForm\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // The refused save leaves the children file exactly as it was.
  EXPECT_EQ(s.data().Read("DEMO.KIN"), ChildSix());
}

}  // namespace
