/*
 * Checks the writer's output in four ways. The test parses the cross-reference table, reads the
 * file with the pdfinfo and pdftotext tools run as child processes, compares two runs byte for
 * byte, and writes the file through a temporary data directory. TwoPages builds the shared
 * two-page document, whose text needs escaping and holds characters outside ASCII.
 */
#include "platform/pdf_writer.h"

#include <regex>

#include <gtest/gtest.h>

#include "testing/run_tool.h"
#include "testing/temp_data_dir.h"

namespace platform {
namespace {

using testing_support::RunTool;

// Covers a font size change, parentheses, a backslash, the euro sign, umlauts, ß and a second
// page.
std::string TwoPages() {
  PdfWriter pdf;
  pdf.SetTitle("tarvello Software");
  pdf.SetPageSize(612, 792);
  pdf.BeginDoc();
  pdf.SetFontSize(20);
  pdf.TextOut(30, 60, "Lohnkonto Müller (Jänner)");
  pdf.SetFontSize(10);
  pdf.WriteLines(30, 80, {"a\\b 100 €", "Straße"});
  pdf.NewPage();
  pdf.TextOut(30, 750, "Seite zwei");
  return pdf.Finish();
}

TEST(PdfWriterTest, CrossReferenceTablePointsAtEveryObject) {
  const std::string pdf = TwoPages();
  // +1 skips the newline, so xref is the offset of the keyword itself, which startxref must give.
  const std::size_t xref = pdf.find("\nxref\n") + 1;
  std::smatch start;
  const std::string tail = pdf.substr(pdf.rfind("startxref\n"));
  ASSERT_TRUE(std::regex_search(tail, start, std::regex("startxref\n(\\d+)\n%%EOF\n$")));
  EXPECT_EQ(std::stoul(start[1]), xref);
  // Entries of 20 bytes each: object n starts at the offset given for it.
  const std::regex entry("(\\d{10}) 00000 n \n");
  int number = 1;
  const std::string table = pdf.substr(xref);
  for (std::sregex_iterator it(table.begin(), table.end(), entry), end; it != end; ++it) {
    const std::size_t offset = std::stoul((*it)[1]);
    // Compares "n 0 obj", whose length is the number of digits of n plus 6.
    EXPECT_EQ(
        pdf.compare(offset, std::to_string(number).size() + 6, std::to_string(number) + " 0 obj"),
        0)
        << number;
    ++number;
  }
  // Eight objects, so the loop ends with number at 9.
  EXPECT_EQ(number, 9);  // catalog, page tree, font, information, 2 x 2 per page
}

TEST(PdfWriterTest, ToolsReadSizeTitleAndEscapedText) {
  testing_support::TempDataDir dir;
  dir.Write("a.PDF", TwoPages());
  const auto info = RunTool({"pdfinfo", (dir.path() / "a.PDF").string()});
  ASSERT_EQ(info.exit_code, 0) << info.err;
  // Empty error output means the reader needed no repair of the table.
  EXPECT_EQ(info.err, "");  // no repaired cross references, no warnings
  EXPECT_NE(info.out.find("Title:           tarvello Software\n"), std::string::npos);
  EXPECT_NE(info.out.find("Pages:           2\n"), std::string::npos);
  EXPECT_NE(info.out.find("Page size:       612 x 792 pts (letter)"), std::string::npos);
  EXPECT_NE(info.out.find("PDF version:     1.4"), std::string::npos);

  const auto text = RunTool({"pdftotext", "-layout", (dir.path() / "a.PDF").string(), "-"});
  ASSERT_EQ(text.exit_code, 0) << text.err;
  EXPECT_EQ(text.err, "");
  EXPECT_NE(text.out.find("Lohnkonto Müller (Jänner)"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("a\\b 100 €"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Straße"), std::string::npos);
  // pdftotext separates pages with a form feed, so this text begins the second page.
  EXPECT_NE(text.out.find("\fSeite zwei"), std::string::npos);
}

TEST(PdfWriterTest, AuthorWithoutTitleIsTheOnlyInformationEntry) {
  PdfWriter pdf;
  pdf.SetAuthor("tarvello (Software)");
  pdf.BeginDoc();
  pdf.TextOut(30, 60, "x");
  testing_support::TempDataDir dir;
  dir.Write("b.PDF", pdf.Finish());
  const auto info = RunTool({"pdfinfo", (dir.path() / "b.PDF").string()});
  ASSERT_EQ(info.exit_code, 0) << info.err;
  EXPECT_EQ(info.err, "");
  EXPECT_NE(info.out.find("Author:          tarvello (Software)\n"), std::string::npos) << info.out;
  EXPECT_EQ(info.out.find("Title:"), std::string::npos) << info.out;
}

TEST(PdfWriterTest, OutputDependsOnlyOnTheCallsAndIsAscii) {
  const std::string first = TwoPages();
  EXPECT_EQ(first, TwoPages());
  for (const char c : first) {
    ASSERT_TRUE(c == '\n' || (c >= 32 && c < 127)) << static_cast<int>(c);
  }
  // ü and ä appear as octal escapes, and the parentheses inside the text are escaped.
  EXPECT_NE(first.find("(Lohnkonto M\\374ller \\(J\\344nner\\)) Tj"), std::string::npos);
  EXPECT_NE(first.find("/BaseFont /Courier /Encoding /WinAnsiEncoding"), std::string::npos);
}

TEST(PdfWriterTest, EndDocWritesTheFileAndLeavesNoTemporary) {
  testing_support::TempDataDir dir;
  // An existing file with other content must be replaced.
  dir.Write("Bericht.PDF", "old");
  PdfWriter pdf;
  pdf.SetFileName("Bericht.PDF");
  pdf.BeginDoc();
  pdf.TextOut(30, 60, "x");
  ASSERT_TRUE(pdf.EndDoc(dir.fs()));
  EXPECT_EQ(dir.Read("Bericht.PDF").substr(0, 8), "%PDF-1.4");
  // Only the target remains, so no temporary file was left behind.
  EXPECT_EQ(dir.fs().List(""), std::vector<std::string>{"Bericht.PDF"});
}

}  // namespace
}  // namespace platform
