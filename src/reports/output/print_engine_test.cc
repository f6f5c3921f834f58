/*
 * Drives PrintReport against a ui::RecordingPrinter. Its jobs record the title, copies, whether
 * the job was ended, and for each page the drawn items with x, y, text and font. This lets the
 * tests compare exact coordinates with the PrintGeometry formulas. At size 10 without logo a row
 * step is 33 (line height 30 + 3) and a page holds 73 rows.
 */
#include "reports/output/print_engine.h"

#include <gtest/gtest.h>

namespace reports {
namespace {

using Item = ui::RecordingPrinter::Item;

const char kFooter[] = "Erstellt mit www.example.at von Muster GmbH";

// A title line, a three-line column header and `count` numbered lines.
std::string ListReport(int count) {
  // Four lines come before the numbered ones: a title, then a header block closed by its second
  // rule. So ListReport(196) gives 200 lines.
  std::string text = "Lohnliste J\xE4nner\r\n_____\r\nName  Betrag\r\n_____\r\n";
  for (int i = 1; i <= count; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
  return text;
}

// No footer_below_text here, so the footer stands at y 2750, only on pages ended by a form feed
// and on the last page.
PrintOptions Options(int size) {
  PrintOptions options;
  options.size = size;
  options.font_face = "Courier New";
  options.footer = kFooter;
  return options;
}

std::vector<std::string> Texts(const ui::RecordingPrinter::Page& page) {
  std::vector<std::string> texts;
  for (const auto& item : page) texts.push_back(item.text);
  return texts;
}

TEST(PrintEngineTest, RowLimitByFontSizeAndLogo) {
  // The triples are size, N with logo and N without logo. Example for size 6 without logo: 650/6 −
  // 10/6 + 10 = 108 − 1 + 10 = 117.
  const int expected[][3] = {{6, 108, 117}, {8, 83, 90}, {10, 68, 74}, {12, 59, 64}, {18, 42, 46}};
  for (const auto& [size, with_logo, without_logo] : expected) {
    EXPECT_EQ(ComputePrintGeometry(size, true).row_limit, with_logo) << size;
    EXPECT_EQ(ComputePrintGeometry(size, false).row_limit, without_logo) << size;
  }
}

TEST(PrintEngineTest, SizeTenWithoutLogoRepeatsHeaderAndNumbersPages) {
  ui::RecordingPrinter printer;
  PrintOptions options = Options(10);
  options.copies = 2;
  std::vector<std::string> progress;
  options.progress = [&](const std::string& text) { progress.push_back(text); };
  ASSERT_TRUE(PrintReport(ListReport(196), options, printer));  // 200 lines

  ASSERT_EQ(printer.jobs().size(), 1u);
  const auto& job = printer.jobs()[0];
  EXPECT_EQ(job.title, "tarvello Vodrix");
  EXPECT_EQ(job.copies, 2);
  EXPECT_TRUE(job.ended);
  ASSERT_EQ(job.pages.size(), 3u);
  const ui::PrinterFont normal{"Courier New", 30, false};

  // Page 1: 73 rows, the first bold at double height, no footer.
  const auto& first = job.pages[0];
  // No page number or header repeat on page 1: the block is found only after its own lines have
  // been drawn.
  ASSERT_EQ(first.size(), 73u);
  EXPECT_EQ(first[0], (Item{100, 95, "Lohnliste Jänner", {"Courier New", 60, true}}));
  // Row 2 of page 1: 100 + 2 × 33.
  EXPECT_EQ(first[1], (Item{100, 166, "_____", normal}));
  EXPECT_EQ(first[72], (Item{100, 2509, "Zeile 69", normal}));

  // Page 2: number, the header block in rows 1 to 3, then 70 report lines.
  const auto& second = job.pages[1];
  ASSERT_EQ(second.size(), 1u + 3u + 70u);
  // The page number sits at 100 − 15, above row 1.
  EXPECT_EQ(second[0], (Item{100, 85, "Seite: 2", normal}));
  EXPECT_EQ(Texts(second)[1] + Texts(second)[2] + Texts(second)[3], "_____Name  Betrag_____");
  EXPECT_EQ(second[1].y, 133);
  // The header took rows 1 to 3 (133, 166, 199), so the first report line is at row 4: 100 + 4 ×
  // 33.
  EXPECT_EQ(second[4], (Item{100, 232, "Zeile 70", normal}));
  // Rows 4 to 73 carry Zeile 70 to 139.
  EXPECT_EQ(second.back().text, "Zeile 139");

  // Page 3: the rest and the only footer, at half height.
  const auto& third = job.pages[2];
  EXPECT_EQ(third[0].text, "Seite: 3");
  EXPECT_EQ(third[4].text, "Zeile 140");
  EXPECT_EQ(third[third.size() - 2].text, "Zeile 196");
  // Footer font height 30 / 2.
  EXPECT_EQ(third.back(), (Item{100, 2750, kFooter, {"Courier New", 15, false}}));
  // One extra "sende Seite 1" is reported when the job begins, before BeginPage reports each page.
  EXPECT_EQ(progress, (std::vector<std::string>{"sende Seite 1", "sende Seite 1", "sende Seite 2",
                                                "sende Seite 3"}));
}

// Size 8 with logo: offset 200, line height 24, row step 27, N = 600/8 − 10/8 + 9 = 83.
TEST(PrintEngineTest, SizeEightWithLogoDrawsItOnEveryPageBelowTheOffset) {
  platform::Bitmap logo;
  logo.width = 40;
  logo.height = 20;
  logo.pixels.assign(800, 0);
  PrintOptions options = Options(8);
  options.logo_option = true;
  options.logo = logo;
  ui::RecordingPrinter printer;
  ASSERT_TRUE(PrintReport(ListReport(100), options, printer));
  const auto& pages = printer.jobs()[0].pages;
  ASSERT_EQ(pages.size(), 2u);
  // N = 83: 82 rows on page 1.
  ASSERT_EQ(pages[0].size(), 1u + 82u);
  EXPECT_EQ(pages[0][0].text, "<image 40 x 20>");
  EXPECT_EQ(pages[0][0].y, 100);
  // BoldRowY(1) = 100 + 200 + 24 − 35 = 289; the title font is double height, 48.
  EXPECT_EQ(pages[0][1], (Item{100, 289, "Lohnliste Jänner", {"Courier New", 48, true}}));
  EXPECT_EQ(pages[0][2].y, 300 + 2 * 27);
  EXPECT_EQ(pages[1][0].text, "<image 40 x 20>");
  // 100 + 200 − 15 = 285.
  EXPECT_EQ(pages[1][1], (Item{100, 285, "Seite: 2", {"Courier New", 24, false}}));
  // RowY(1) = 300 + 27.
  EXPECT_EQ(pages[1][2].y, 327);  // header row 1

  // The option without a logo file keeps the offset and draws nothing.
  options.logo.reset();
  ui::RecordingPrinter without;
  ASSERT_TRUE(PrintReport(ListReport(100), options, without));
  // The geometry depends only on logo_option, so the title stays at 289 with no image item.
  EXPECT_EQ(without.jobs()[0].pages[0][0].y, 289);
  EXPECT_EQ(without.jobs()[0].pages[0].size(), 82u);
}

TEST(PrintEngineTest, FormFeedPagesAreBoldUnnumberedAndEachHasTheFooter) {
  std::string report = "Mitarbeiter 1\r\n_____\r\nKopf\r\n_____\r\nDaten 1\r\n";
  report += "\fMitarbeiter 2\r\n";
  for (int i = 1; i <= 80; ++i) report += "Daten 2." + std::to_string(i) + "\r\n";
  report += "\fMitarbeiter 3\r\nDaten 3";  // last line without a line end
  ui::RecordingPrinter printer;
  // Report lines: Mitarbeiter 1, rule, Kopf, rule, Daten 1, "\fMitarbeiter 2", 80 data lines,
  // "\fMitarbeiter 3", Daten 3.
  ASSERT_TRUE(PrintReport(report, Options(10), printer));
  const auto& pages = printer.jobs()[0].pages;
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0].back().text, kFooter);
  // The form feed gives way to a blank at the end of the line.
  EXPECT_EQ(pages[1][0], (Item{100, 95, "Mitarbeiter 2 ", {"Courier New", 60, true}}));
  // Page 2 overflows without a footer; its continuation carries no page
  // number but repeats the header of page 1.
  EXPECT_EQ(pages[1].back().text, "Daten 2.72");
  // The continuation page repeats the header at rows 1 to 3; "Daten 2.73" follows at row 4.
  EXPECT_EQ(Texts(pages[2])[0] + Texts(pages[2])[1] + Texts(pages[2])[2], "_____Kopf_____");
  EXPECT_EQ(pages[2][3].text, "Daten 2.73");
  // The form feed before Mitarbeiter 3 ends this page, so it carries the footer.
  EXPECT_EQ(pages[2].back().text, kFooter);
  EXPECT_EQ(Texts(pages[3]), (std::vector<std::string>{"Mitarbeiter 3 ", "Daten 3", kFooter}));
  EXPECT_TRUE(pages[3][0].font.bold);
}

TEST(PrintEngineTest, FooterBelowTheTextFollowsTheLastLineBeforeFormFeedsAndAtTheEnd) {
  std::string report = "Kinder\r\nA\r\n\fB\r\n";
  for (int i = 1; i <= 80; ++i) report += "Zeile " + std::to_string(i) + "\r\n";
  PrintOptions options = Options(10);
  options.footer_below_text = true;
  ui::RecordingPrinter printer;
  // Page 2 holds "B " plus Zeile 1 to 72. Page 3 holds Zeile 73 to 80 in rows 1 to 8, with no
  // number and no header since no block exists.
  ASSERT_TRUE(PrintReport(report, options, printer));
  const auto& pages = printer.jobs()[0].pages;
  ASSERT_EQ(pages.size(), 3u);
  const ui::PrinterFont half{"Courier New", 15, false};
  // The form feed stands in row 3 of page 1: 100 + 3 x 33 + 5.
  EXPECT_EQ(pages[0].back(), (Item{100, 204, kFooter, half}));
  // A page full by the row limit has none.
  EXPECT_EQ(pages[1].back().text, "Zeile 72");
  // The last line in row 8 of page 3: 100 + 8 x 33 + 35.
  EXPECT_EQ(pages[2][pages[2].size() - 2].text, "Zeile 80");
  EXPECT_EQ(pages[2].back(), (Item{100, 399, kFooter, half}));
}

TEST(PrintEngineTest, UnclosedHeaderBlockGetsAnEmptyFifthRowAndFooterCanBeOff) {
  // "_____ a", "b", "c" and "d" fill four rows without a closing rule, so an empty fifth row is
  // added.
  std::string report = "Titel\r\n_____ a\r\nb\r\nc\r\nd\r\n";
  for (int i = 1; i <= 120; ++i) report += "z\r\n";
  PrintOptions options = Options(10);
  options.footer.reset();
  ui::RecordingPrinter printer;
  ASSERT_TRUE(PrintReport(report, options, printer));
  const auto& second = printer.jobs()[0].pages[1];
  const auto texts = Texts(second);
  ASSERT_GE(texts.size(), 7u);
  EXPECT_EQ((std::vector<std::string>(texts.begin(), texts.begin() + 7)),
            (std::vector<std::string>{"Seite: 2", "_____ a", "b", "c", "d", "", "z"}));
  // The five block rows take rows 1 to 5, so the first "z" on page 2 sits at row 6.
  EXPECT_EQ(second[6].y, 100 + 6 * 33);
  for (const auto& page : printer.jobs()[0].pages) EXPECT_NE(page.back().y, 2750);
}

TEST(PrintEngineTest, PrinterFailureStopsTheJob) {
  ui::RecordingPrinter printer;
  printer.FailNextJob("Kein Drucker installiert.");
  // The job stops with the printer's message, and the recorder keeps no job.
  EXPECT_EQ(PrintReport(ListReport(3), Options(10), printer).message(),
            "Kein Drucker installiert.");
  EXPECT_TRUE(printer.jobs().empty());
}

}  // namespace
}  // namespace reports
