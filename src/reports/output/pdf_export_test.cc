/*
 * Checks the PDF export at two levels. ExportPdf writes a file in a TempDataDir, and the file is
 * read back with the pdfinfo and pdftotext tools through RunTool. PaginatePdf, PdfBodyRows,
 * RefusePdfName and PdfFileName are called directly. Report text is built as Windows-1252 bytes
 * with CR LF line ends and form feeds, and the checks expect UTF-8 text with square brackets in
 * place of round ones.
 */
#include "reports/output/pdf_export.h"

#include <sstream>

#include <gtest/gtest.h>

#include "testing/run_tool.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

using testing_support::RunTool;

// The footer text, which the checks expect as the last line read back from each page that carries
// it.
const char kFooter[] = "Erstellt mit www.example.at von Muster GmbH";

// Both ends are included. Each line holds a Windows-1252 byte that the checks expect back as "ü",
// and round brackets that they expect back as square ones.
std::string Lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) {
    text += "Zeile " + std::to_string(i) + " (M\xFCller)\r\n";
  }
  return text;
}

// The non-empty lines of each page as pdftotext reads them.
std::vector<std::vector<std::string>> PdfText(const std::filesystem::path& file) {
  // pdftotext ends every page with a form feed, which is why the page lists below are split at
  // '\f'.
  const auto text = RunTool({"pdftotext", file.string(), "-"});
  EXPECT_EQ(text.exit_code, 0) << text.err;
  EXPECT_EQ(text.err, "");
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  for (const char c : text.out) {
    if (c == '\n' || c == '\f') {
      // Empty lines are dropped, so blank lines and layout gaps never count as page lines.
      if (!line.empty()) pages.back().push_back(line);
      line.clear();
      if (c == '\f') pages.emplace_back();
    } else {
      line += c;
    }
  }
  // The output ends with a form feed, which opens one more list that stays empty; that list is
  // removed here.
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

TEST(PdfExportTest, HundredTwentyLinesGiveThreeLetterPagesOfFiftyFiftyTwenty) {
  testing_support::TempDataDir dir;
  std::vector<int> progress;
  // The callback is called once per line feed with the running count, so 120 lines give 120 calls
  // ending at 120.
  ASSERT_TRUE(ExportPdf(dir.fs(), Lines(1, 120), 10, kFooter, "Bericht.PDF",
                        [&](int count) { progress.push_back(count); }));
  EXPECT_EQ(progress.size(), 120u);
  EXPECT_EQ(progress.back(), 120);

  const auto info = RunTool({"pdfinfo", (dir.path() / "Bericht.PDF").string()});
  EXPECT_NE(info.out.find("Pages:           3\n"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Page size:       612 x 792 pts"), std::string::npos);
  EXPECT_NE(info.out.find("Title:           tarvello Software\n"), std::string::npos);

  const auto pages = PdfText(dir.path() / "Bericht.PDF");
  ASSERT_EQ(pages.size(), 3u);
  // On page 1 the title line counts toward the 50, so page 1 holds the title and 49 body lines.
  const std::size_t expected_lines[] = {50, 50, 20};
  const int first_line[] = {1, 51, 101};
  for (int p = 0; p < 3; ++p) {
    // The title is read back as an ordinary first line, and the footer comes last.
    ASSERT_EQ(pages[p].size(), expected_lines[p] + 1) << p;  // and the footer
    EXPECT_EQ(pages[p][0], "Zeile " + std::to_string(first_line[p]) + " [Müller]");
    EXPECT_EQ(pages[p].back(), kFooter);
  }
  EXPECT_EQ(pages[2][19], "Zeile 120 [Müller]");
}

TEST(PdfExportTest, OnlyTheFirstPageAndPagesAfterFormFeedsHaveTitles) {
  const auto pages = PaginatePdf(Lines(1, 120), 10);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].title, "Zeile 1 [Müller]");
  // The 49 body lines plus the title make 50, the same cut as page 2, which has 50 lines and no
  // title.
  EXPECT_EQ(pages[0].lines.size(), 49u);
  EXPECT_FALSE(pages[1].title);
  EXPECT_EQ(pages[1].lines.size(), 50u);
  EXPECT_FALSE(pages[2].title);

  const std::string report =
      "Mitarbeiter 1\r\nDaten\r\n\fMitarbeiter 2\r\nDaten\r\n\fNur Titel\r\n";
  const auto employees = PaginatePdf(report, 10);
  ASSERT_EQ(employees.size(), 3u);
  EXPECT_EQ(employees[1].title, "Mitarbeiter 2");
  EXPECT_EQ(employees[1].lines, std::vector<std::string>{"Daten"});
  EXPECT_EQ(employees[2].title, "Nur Titel");  // kept although it has no body
  EXPECT_TRUE(employees[2].lines.empty());
}

TEST(PdfExportTest, NoEmptyPageAfterAFullPageOrATrailingFormFeed) {
  EXPECT_EQ(PaginatePdf(Lines(1, 50), 10).size(), 1u);
  EXPECT_EQ(PaginatePdf(Lines(1, 100), 10).size(), 2u);
  // The form feed right after a full page, and the trailing one, each produce no empty page, so
  // there are two pages.
  EXPECT_EQ(PaginatePdf(Lines(1, 50) + "\f" + Lines(51, 52) + "\f", 10).size(), 2u);
  EXPECT_TRUE(PaginatePdf("", 10).empty());

  testing_support::TempDataDir dir;
  // The empty report has no pages, yet the file still gets one page that shows the footer alone.
  ASSERT_TRUE(ExportPdf(dir.fs(), "", 10, kFooter, "leer.PDF"));
  EXPECT_EQ(PdfText(dir.path() / "leer.PDF"), (std::vector<std::vector<std::string>>{{kFooter}}));
}

TEST(PdfExportTest, LargeTypeCutsPagesBeforeTheFooter) {
  // The pairs are font size and body rows. At size 10 the 50-line cap limits the page before the
  // 56 rows do.
  const int rows[][2] = {{6, 93}, {10, 56}, {12, 47}, {18, 31}};
  for (const auto& [size, body_rows] : rows) {
    EXPECT_EQ(PdfBodyRows(size), body_rows) << size;
    const double last_baseline = 80 + platform::PdfWriter::LineSpacing(size) * (body_rows - 1);
    // The last baseline plus 0.2 × size must stay at or above 745, that is, clear of the footer
    // drawn at 750.
    EXPECT_LE(last_baseline + 0.2 * size, 745) << size;
  }
  const auto pages = PaginatePdf(Lines(1, 60), 18);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].lines.size(), 31u);  // below the title
  EXPECT_EQ(pages[1].lines.size(), 28u);
  EXPECT_EQ(pages[1].lines[0], "Zeile 33 [Müller]");
}

TEST(PdfExportTest, WithoutFooterTheSwitchLeavesOnlyReportText) {
  testing_support::TempDataDir dir;
  // The characters "<", ">" and "&" come back literally, with no escaping in the text.
  ASSERT_TRUE(ExportPdf(dir.fs(), "Titel\r\n<a> & b\r\n", 10, std::nullopt, "x.PDF"));
  EXPECT_EQ(PdfText(dir.path() / "x.PDF"),
            (std::vector<std::vector<std::string>>{{"Titel", "<a> & b"}}));
}

TEST(PdfExportTest, NameMustBeABareFileName) {
  // Reserved device names are refused in any case and also before a dot, as "con.txt" shows.
  // "console" is accepted because it only begins with such a name.
  const std::pair<std::string, bool> cases[] = {
      {"Bericht", true}, {"Lohn Jänner", true}, {"a.b", true},   {"", false},     {".PDF", false},
      {"../x", false},   {"a/b", false},        {"a\\b", false}, {"C:x", false},  {"a\tb", false},
      {"CON", false},    {"con.txt", false},    {"Lpt1", false}, {"COM9", false}, {"console", true},
  };
  for (const auto& [name, accepted] : cases) {
    EXPECT_EQ(!RefusePdfName(name).has_value(), accepted) << name;
  }
  EXPECT_EQ(PdfFileName("tarvello"), "tarvello.PDF");
  // The name is cut at its first dot, and ".PDF" replaces whatever extension was typed.
  EXPECT_EQ(PdfFileName("Lohn.Jänner.pdf"), "Lohn.PDF");
}

}  // namespace
}  // namespace reports
