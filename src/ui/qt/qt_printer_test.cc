/*
 * Prints a two-page job of two copies to a PDF file in a temporary directory, then extracts the
 * file's text with an external tool. It checks that the first page's line arrives and that the
 * second page's line starts a new page, and it also checks the copy count, the page height and the
 * font lists.
 */
#include "ui/qt/qt_printer.h"

#include <QApplication>
#include <QPrinter>

#include <gtest/gtest.h>

#include "testing/run_tool.h"
#include "testing/temp_data_dir.h"

namespace ui::qt {
namespace {

TEST(QtPrinterTest, JobReachesThePrinterWithPagesTextAndCopies) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name};
  QApplication app(argc, argv);
  testing_support::TempDataDir dir;
  const std::string file = (dir.path() / "job.pdf").string();

  QtPrinter printer;
  // The output goes to a file and must be set before BeginDoc, as the job starts on the printer as
  // configured then.
  printer.qprinter().setOutputFormat(QPrinter::PdfFormat);
  printer.qprinter().setOutputFileName(QString::fromStdString(file));
  ASSERT_TRUE(printer.BeginDoc("tarvello Vodrix", 2));
  EXPECT_EQ(printer.qprinter().copyCount(), 2);
  // More than 2000 tenths of a millimetre means more than 200 mm.
  EXPECT_GT(printer.PageHeight(), 2000);
  printer.SetFont({"Courier New", 60, true});
  printer.TextOut(100, 95, "Lohnliste Jänner");
  platform::Bitmap logo;
  logo.width = 2;
  logo.height = 2;
  logo.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  printer.Draw(100, 100, logo);
  ASSERT_TRUE(printer.NewPage());
  printer.SetFont({"Courier New", 30, false});
  printer.TextOut(100, 85, "Seite: 2");
  ASSERT_TRUE(printer.EndDoc());

  const auto text = testing_support::RunTool({"pdftotext", file, "-"});
  ASSERT_EQ(text.exit_code, 0) << text.err;
  EXPECT_NE(text.out.find("Lohnliste Jänner"), std::string::npos) << text.out;
  // The extraction tool separates pages with a form feed, so this line must open the second page.
  EXPECT_NE(text.out.find("\fSeite: 2"), std::string::npos) << text.out;
  EXPECT_FALSE(printer.FontNames().empty());
  // The fixed-pitch list is a filtered subset of all families.
  EXPECT_LE(printer.FixedPitchFontNames().size(), printer.FontNames().size());
}

}  // namespace
}  // namespace ui::qt
