#include "reports/output/report_copies.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/files/file_errors.h"
#include "platform/ordered_chunks.h"
#include "platform/text/cp1252.h"
#include "reports/output/report_text_writer.h"
#include "testing/failing_file_system.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

const std::string kHeader = "<FONT FACE=\"Courier New\"><FONT SIZE=1>";

// Report bytes as the report routines write them: "Jänner" in Windows-1252.
const std::string kReport =
    "a b\r\n"
    "J\xE4nner & <Summe> 1.234,56\r\n"
    "=====\r\n"
    "\fSeite_2; (x)\r\n"
    "ohne Zeilenende";

// A look at the report file that fails is no missing report: the copies
// of the last one stay, and the failure names the file and the cause.
TEST(ReportCopiesTest, AFailedLookAtTheReportKeepsTheLastCopies) {
  for (const int err : {EIO, EACCES}) {
    testing_support::TempDataDir dir;
    dir.Write(kReportFileName, kReport);
    dir.Write(kTextCopyName, "der letzte Bericht");
    testing_support::LookFailingFileSystem fs(dir.path());
    fs.ArmLooks(kReportFileName, err, 1);
    const auto copies = MakeReportCopies(fs, false, ReportPath::kPayroll, nullptr, nullptr);
    ASSERT_FALSE(copies.ok());
    EXPECT_EQ(copies.message(),
              platform::FileErrorText(platform::FileStep::kRead, kReportFileName, err));
    EXPECT_EQ(dir.Read(kTextCopyName), "der letzte Bericht");
  }
}

TEST(ReportCopiesTest, CopiesByteForByte) {
  testing_support::TempDataDir dir;
  dir.Write("tarv.doc", kReport);
  auto report = MakeReportCopies(dir.fs(), /*excel_mode=*/true);
  ASSERT_TRUE(report) << report.message();
  EXPECT_EQ(report->bytes(), kReport);
  EXPECT_EQ(dir.Read("TARV.TXT"), kReport);
  EXPECT_EQ(dir.Read("TARV.HTM"),
            kHeader +
                "a&nbsp;b\r<BR>\n"
                "J\xE4nner&nbsp;&amp;&nbsp;&lt;Summe&gt;&nbsp;1.234,56\r<BR>\n"
                "=====\r<BR>\n"
                "\f<br><br><br>\fSeite_2;&nbsp;(x)\r<BR>\n"
                "ohne&nbsp;Zeilenende");
  EXPECT_EQ(dir.Read("tarvello.csv"),
            "a b\r\n"
            "J\xE4nner & <Summe> 1,234,56\r\n"
            "\r\n"
            "\fSeite2; (x)\r\n"
            "ohne Zeilenende");
}

// A line break or tab inside a line of an older report file is a blank in
// the viewer, in each copy and in a file rewritten for opening; the line
// ends and form feeds stay.
TEST(ReportCopiesTest, StrayControlBytesAreBlanksInEveryCopy) {
  const std::string stray = "Hu\rber\nGmbH\t1\r\n\fJ\xE4nner\x81\r\n";
  const std::string blanked = "Hu ber GmbH 1\r\n\fJ\xE4nner \r\n";
  testing_support::TempDataDir dir;
  dir.Write("tarv.doc", stray);
  auto report = MakeReportCopies(dir.fs(), /*excel_mode=*/true);
  ASSERT_TRUE(report) << report.message();
  EXPECT_EQ(report->bytes(), blanked);
  EXPECT_EQ(dir.Read("TARV.TXT"), blanked);
  EXPECT_EQ(dir.Read("TARV.HTM"), HtmlCopy(blanked));
  EXPECT_EQ(dir.Read("tarvello.csv"), CsvCopy(blanked));
  EXPECT_EQ(ListItems(report->bytes()).Strings(),
            (std::vector<std::string>{"Hu ber GmbH 1", " ", " ", " ", "Jänner "}));
  ASSERT_TRUE(RewriteForOpening(dir.fs(), "tarv.doc", stray));
  EXPECT_EQ(dir.Read("tarv.doc"), blanked);
}

// The copies are converted and written a piece at a time; wherever a
// piece ends (inside a number, a cell longer than a piece, between CR and
// LF), the files hold the bytes of the whole conversion.
TEST(ReportCopiesTest, CopiesWrittenInPiecesHoldTheWholeConversion) {
  const std::string report = kReport + "\r\nLohnsteuer;   -12.50;-1.234,56;+3;18.12 %\r\n" +
                             std::string(40, 'x') + "=_;1.5\f-Seite";
  struct Case {
    const char* name;
    ReportPath path;
    std::string expected;
  };
  const Case cases[] = {
      {"TARV.TXT", ReportPath::kPayroll, report},
      {"TARV.HTM", ReportPath::kPayroll, HtmlCopy(report)},
      {"tarvello.csv", ReportPath::kPayroll, CsvCopy(report)},
      {"TARV.HTM", ReportPath::kDataModule, DataModuleHtmlCopy(report)},
  };
  testing_support::TempDataDir dir;
  for (const Case& c : cases) {
    for (const std::size_t piece : {1, 2, 3, 7, 16, 1 << 20}) {
      ASSERT_TRUE(RewriteForOpening(dir.fs(), c.name, report, c.path, piece));
      EXPECT_EQ(dir.Read(c.name), c.expected) << c.name << " in pieces of " << piece;
    }
  }
}

TEST(ReportCopiesTest, CsvCopyTurnsOnlyTheDecimalPointOfNumbersIntoAComma) {
  struct Case {
    const char* line;
    const char* csv;
  };
  const Case cases[] = {
      {"Gehalt                 ;;;     2400.00", "Gehalt                 ;;;     2400,00"},
      {"Lohnsteuer ;;;; -      -50.00", "Lohnsteuer ;;;; '-      -50,00"},
      {"Info Ein-/Austritt:  01.03.2015-31.12.2020", "Info Ein-/Austritt:  01.03.2015-31.12.2020"},
      {"Für den Zeitraum von: 1.10. bis 31.12.2020", "Für den Zeitraum von: 1.10. bis 31.12.2020"},
      {"z.B. Nr. 5. Satz 18.12 %", "z.B. Nr. 5. Satz 18,12 %"},
      {"Urlaub:    ;        0.00;Summe: ;       22.00",
       "Urlaub:    ;        0,00;Summe: ;       22,00"},
      {"Summe ...... 12", "Summe ...... 12"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CsvCopy(platform::ToCp1252(c.line)), platform::ToCp1252(c.csv)) << c.line;
  }
}

// Text cells a spreadsheet program would run as formulas stay text; the
// number cells stay numbers, negative ones included.
TEST(ReportCopiesTest, CsvCopyKeepsTextCellsThatLookLikeFormulasText) {
  struct Case {
    const char* line;
    const char* csv;
  };
  const Case cases[] = {
      {"Huber;+43 664 1234567;Wien", "Huber;'+43 664 1234567;Wien"},
      {"@SUMME(A1:A9);  -cmd|' /C calc'!A0", "'@SUMME(A1:A9);  '-cmd|' /C calc'!A0"},
      {"=HYPERLINK(\"x\");=1+2", "HYPERLINK(\"x\");1+2"},
      {"-Zulage\r\n+Prämie\f-Seite", "'-Zulage\r\n'+Prämie\f'-Seite"},
      {"------;- 5;-;-   -50.00", "'------;'- 5;'-;'-   -50,00"},
      {"Lohnsteuer;   -12.50;-1.234,56;+3;-18.12 %;0",
       "Lohnsteuer;   -12,50;-1,234,56;+3;-18,12 %;0"},
      {"Abzug - Vorschuss;Summe -", "Abzug - Vorschuss;Summe -"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CsvCopy(platform::ToCp1252(c.line)), platform::ToCp1252(c.csv)) << c.line;
  }
}

TEST(ReportCopiesTest, DataModuleHtmlCopyHasItsOwnHeaderAndKeepsFormFeeds) {
  EXPECT_EQ(DataModuleHtmlCopy(kReport),
            "<FONT FACE=\"Courier New\"><FONT SIZE=-1>"
            "a&nbsp;b\r<BR>\n"
            "J\xE4nner&nbsp;&amp;&nbsp;&lt;Summe&gt;&nbsp;1.234,56\r<BR>\n"
            "=====\r<BR>\n"
            "\fSeite_2;&nbsp;(x)\r<BR>\n"
            "ohne&nbsp;Zeilenende");
}

TEST(ReportCopiesTest, ListStopsAtLastLineEndAndShowsFormFeedsAsThreeBlanks) {
  EXPECT_EQ(ListItems(kReport).Strings(),
            (std::vector<std::string>{"a b", "Jänner & <Summe> 1.234,56", "=====", " ", " ", " ",
                                      "Seite_2; (x)"}));
  EXPECT_TRUE(ListItems("").empty());
  // A form feed inside a line is listed before it, a LF inside it is
  // dropped, and a form feed after the last line end is listed too.
  EXPECT_EQ(ListItems("ab\fc\nd\r\n\fx").Strings(),
            (std::vector<std::string>{" ", " ", " ", "abcd", " ", " ", " "}));
}

TEST(ReportCopiesTest, ListIsLimitedWhileCopiesHoldEveryLine) {
  std::string report;
  for (int i = 1; i <= 12000; ++i) report += "Zeile " + std::to_string(i) + "\r\n";
  testing_support::TempDataDir dir;
  dir.Write("tarv.doc", report);
  ASSERT_TRUE(MakeReportCopies(dir.fs(), false));
  EXPECT_EQ(dir.Read("TARV.TXT"), report);

  const auto items = ListItems(report);
  ASSERT_EQ(items.size(), 10001u);
  EXPECT_EQ(items[9999], "Zeile 10000");
  EXPECT_EQ(items[10000], kListLimitItem);

  // Exactly the limit: no limit item.
  report.resize(report.find("Zeile 10001"));
  EXPECT_EQ(ListItems(report).size(), 10000u);
}

// A data module's long list is made in parts on several threads; it is
// the same list wherever the parts are cut.
TEST(ReportCopiesTest, DataModuleListIsTheSameInParts) {
  std::string report;
  for (int i = 1; i <= 40; ++i) {
    report += "Kind " + std::to_string(i) + (i % 7 == 0 ? "\f" : "") + "\r\n";
    if (i % 11 == 0) report += "mit\nLF\r\n";
  }
  report += "\fohne Zeilenende";
  const ui::TextLines whole = ListItems(report, ReportPath::kDataModule);
  ASSERT_EQ(whole.size(), 40u + 3 + 3 * 5 + 3);
  for (const std::size_t threads : {2, 3, 8}) {
    platform::ScopedChunkSplitting split(threads);
    EXPECT_EQ(ListItems(report, ReportPath::kDataModule), whole) << threads << " parts";
  }
}

TEST(ReportCopiesTest, DataModulePathListsEveryLineAndMakesNoSpreadsheetCopy) {
  std::string report;
  for (int i = 1; i <= 12000; ++i) report += "Zeile " + std::to_string(i) + "\r\n";
  testing_support::TempDataDir dir;
  dir.Write("tarv.doc", report);
  ui::TextLines listed;
  auto copies = MakeReportCopies(dir.fs(), /*excel_mode=*/true, ReportPath::kDataModule,
                                 /*progress=*/nullptr, &listed);
  ASSERT_TRUE(copies) << copies.message();
  EXPECT_EQ(listed, ListItems(report, ReportPath::kDataModule));
  EXPECT_EQ(dir.Read("TARV.TXT"), report);
  EXPECT_EQ(dir.Read("TARV.HTM"), DataModuleHtmlCopy(report));
  EXPECT_FALSE(dir.Exists("tarvello.csv"));

  const auto items = ListItems(report, ReportPath::kDataModule);
  ASSERT_EQ(items.size(), 12000u);
  EXPECT_EQ(items[items.size() - 1], "Zeile 12000");

  ASSERT_TRUE(RewriteForOpening(dir.fs(), "tarv.htm", "a b\r\n", ReportPath::kDataModule));
  EXPECT_EQ(dir.Read("TARV.HTM"), "<FONT FACE=\"Courier New\"><FONT SIZE=-1>a&nbsp;b\r<BR>\n");
}

TEST(ReportCopiesTest, MissingReportGivesEmptyCopiesAndKeepsCsvOutsideExcelMode) {
  testing_support::TempDataDir dir;
  dir.Write("tarvello.csv", "alt");
  dir.Write("tarv.txt", "alt");  // an existing copy keeps its spelling
  auto report = MakeReportCopies(dir.fs(), false);
  ASSERT_TRUE(report);
  EXPECT_FALSE(report->exists);
  EXPECT_EQ(dir.Read("tarv.txt"), "");
  EXPECT_EQ(dir.Read("TARV.HTM"), kHeader);
  EXPECT_EQ(dir.Read("tarvello.csv"), "alt");
  EXPECT_EQ(dir.fs().List(""), (std::vector<std::string>{"TARV.HTM", "tarv.txt", "tarvello.csv"}));
}

TEST(ReportCopiesTest, CopyHeldByAnotherProgramFailsWithoutTouchingAnyCopy) {
  testing_support::TempDataDir dir;
  dir.Write("tarv.doc", kReport);
  dir.Write("TARV.TXT", "alt");
  dir.Write("TARV.HTM", "alt");
  const int fd = ::open((dir.path() / "TARV.HTM").c_str(), O_RDWR);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  auto report = MakeReportCopies(dir.fs(), false);
  ::close(fd);
  ASSERT_FALSE(report);
  EXPECT_EQ(report.message(), kCopiesInUseMessage);
  EXPECT_EQ(dir.Read("TARV.TXT"), "alt");
  EXPECT_EQ(dir.Read("TARV.HTM"), "alt");
}

// A link to a file outside the data directory and a pipe in place of two
// copies: refused as no regular file, the outside file untouched, no wait.
TEST(ReportCopiesTest, PlantedLinkOrPipeInPlaceOfACopyIsRefused) {
  testing_support::TempDataDir outside;
  outside.Write("notizen.txt", "fremd");
  ::alarm(20);
  for (const char* planted : {"TARV.TXT", "tarvello.csv"}) {
    testing_support::TempDataDir dir;
    dir.Write("tarv.doc", kReport);
    const std::filesystem::path path = dir.path() / planted;
    if (std::string(planted) == "TARV.TXT") {
      std::filesystem::create_symlink(outside.path() / "notizen.txt", path);
    } else {
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    }
    auto report = MakeReportCopies(dir.fs(), /*excel_mode=*/true);
    ASSERT_FALSE(report);
    EXPECT_EQ(report.message(),
              platform::FileAccessText(planted, {platform::Availability::kNotRegular}));
  }
  ::alarm(0);
  EXPECT_EQ(outside.Read("notizen.txt"), "fremd");
}

}  // namespace
}  // namespace reports
