/*
 * Drives report viewers through a recording host. TestHost implements ReportViewerHost over a
 * temporary data directory, a headless UI backend, scripted dialogs, a recording shell launcher
 * and a recording printer, and it keeps every viewer handed to KeepReportViewer. Report writes the
 * report text file the way a report routine does and then opens it through ShowReportFile. Steps
 * for modal windows (Then, ThenClick, ThenType) and dialog answers (dialogs_.Queue) must be queued
 * before the click that brings those windows up. The backend runs each step when a window waits
 * for input. Every test builds its own host, so no state crosses tests.
 */
#include "reports/windows/druck_show_form.h"

#include <sys/stat.h>

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "platform/bmp_image.h"
#include "platform/files/file_errors.h"
#include "reports/output/report_footer.h"
#include "reports/output/report_text_writer.h"
#include "reports/output/viewer_output.h"
#include "reports/windows/show_report_file.h"
#include "testing/failing_file_system.h"
#include "testing/record_fixtures.h"
#include "testing/run_tool.h"
#include "testing/temp_data_dir.h"
#include "ui/headless_backend.h"

namespace reports {
namespace {

// The program as a viewer sees it, made of recording parts.
class TestHost : public ReportViewerHost {
 public:
  // app_ is built over backend_. This works only because backend_ is declared before app_, and
  // members initialise in declaration order.
  TestHost() : app_(backend_) {}

  ui::Application& app() override { return app_; }
  // A test sets fs_ to a failing file system over the same directory. While it is null, the
  // temporary directory's own file system is used.
  platform::FileSystem& fs() const override { return fs_ ? *fs_ : dir_.fs(); }
  // These members are mutable, so the const accessors can still hand out writable references to
  // them.
  ui::Dialogs& dialogs() const override { return dialogs_; }
  platform::ShellLauncher& launcher() const override { return shell_; }
  ui::Printer& printer() const override { return printer_; }
  ReportPath report_path() const override { return path_; }
  bool excel_export() const override { return excel_; }
  bool print_logo() const override { return print_logo_; }
  void set_print_logo(bool on) override { print_logo_ = on; }
  // The viewer can read and change this name through the reference. The tests read it afterwards
  // to see which name was kept for the next PDF.
  std::string& pdf_name() override { return pdf_name_; }
  // The three launches only record a name, in call order, so a test can compare the whole
  // sequence.
  void OpenCalendar() override { opened_.push_back("calendar"); }
  void OpenDocuments() override { opened_.push_back("documents"); }
  void StartCalculator() override { opened_.push_back("calculator"); }
  // The vector owns each viewer. The returned reference stays valid when the vector grows, because
  // moving a unique_ptr leaves its target in place.
  TDruckShowForm& KeepReportViewer(std::unique_ptr<TDruckShowForm> viewer) override {
    viewers_.push_back(std::move(viewer));
    return *viewers_.back();
  }

  // Writes the report text file as a report routine does and shows it.
  TDruckShowForm& Report(const std::string& text) {
    ReportTextWriter writer;
    writer.TextLines(text);
    // An EXPECT failure marks the test but does not stop it, so ShowReportFile still runs on
    // whatever file is there.
    EXPECT_TRUE(SaveReport(fs(), writer));
    TDruckShowForm* viewer = ShowReportFile(*this);
    EXPECT_NE(viewer, nullptr);
    return *viewer;
  }

  // A user step on a modal window, run when that window waits for input.
  void Then(const std::string& form, const std::string& control,
            std::function<void(ui::Control&)> act) {
    // form, control and act are captured by value because the step runs later, after Then has
    // returned.
    backend_.Then([this, form, control, act] {
      ui::Form* f = app_.FindForm(form);
      // A failing ASSERT inside the lambda only ends this step, not the test.
      ASSERT_NE(f, nullptr) << form;
      ASSERT_NE(f->Find(control), nullptr) << control;
      act(*f->Find(control));
    });
  }
  void ThenClick(const std::string& form, const std::string& control) {
    Then(form, control, [](ui::Control& c) { c.UserClick(); });
  }
  void ThenType(const std::string& form, const std::string& control, const std::string& text) {
    // The named control must be an Edit, as DateiNameEdit is wherever this is used.
    Then(form, control, [text](ui::Control& c) { static_cast<ui::Edit&>(c).UserType(text); });
  }
  // The texts of the first page's items of the last print job.
  std::vector<std::string> FirstPrintedPage() const {
    std::vector<std::string> texts;
    // Reads the last job's first page. At least one job with at least one page must exist before
    // this is called.
    for (const auto& item : printer_.jobs().back().pages[0]) texts.push_back(item.text);
    return texts;
  }

  // This is mutable because the const fs() returns dir_.fs().
  mutable testing_support::TempDataDir dir_;
  // The data directory as the viewer sees it, when not the plain one.
  platform::FileSystem* fs_ = nullptr;
  ui::HeadlessBackend backend_;
  ui::Application app_;
  mutable ui::ScriptedDialogs dialogs_;
  mutable platform::RecordingShellLauncher shell_;
  mutable ui::RecordingPrinter printer_;
  // Payroll is the default path; the data-module test switches to kDataModule.
  ReportPath path_ = ReportPath::kPayroll;
  bool excel_ = false;
  bool print_logo_ = false;
  std::string pdf_name_;
  std::vector<std::string> opened_;
  std::vector<std::unique_ptr<TDruckShowForm>> viewers_;
};

// Gives the program path of the i-th launcher call relative to the data directory, with forward
// slashes. For example, <dir>/HTML/x.htm becomes "HTML/x.htm". at() throws if that call was never
// made.
std::string Opened(const TestHost& host, std::size_t i) {
  return std::filesystem::path(host.shell_.calls().at(i).program)
      .lexically_relative(host.dir_.path())
      .generic_string();
}

TEST(DruckShowFormTest, EachReportGetsItsOwnViewerListingItsLines) {
  TestHost host;
  // Each Report call writes TARV.TXT again and opens a new viewer on the new file.
  TDruckShowForm& first = host.Report("Lohnzettel Jänner\r\nZeile\r\n\fSeite 2\r\n");
  EXPECT_TRUE(first.visible());
  EXPECT_EQ(first.caption(), "Bericht");
  // The form feed before "Seite 2" shows up as three single-space items ahead of that line.
  EXPECT_EQ(first.ListBox1.Items(),
            (std::vector<std::string>{"Lohnzettel Jänner", "Zeile", " ", " ", " ", "Seite 2"}));
  EXPECT_EQ(first.ListBox1.item_index(), 0);
  EXPECT_FALSE(first.SpeedButton6.visible());
  // The file holds ä as the single byte 0xE4, while the list shows the UTF-8 text.
  EXPECT_EQ(host.dir_.Read("TARV.TXT"), "Lohnzettel J\xE4nner\r\nZeile\r\n\fSeite 2\r\n");

  // With spreadsheet export on, the next viewer shows SpeedButton6, and the CSV copy turns "1.5"
  // into "1,5".
  host.excel_ = true;
  TDruckShowForm& second = host.Report("Liste 1.5\r\n");
  EXPECT_TRUE(second.SpeedButton6.visible());
  EXPECT_EQ(host.dir_.Read("tarvello.csv"), "Liste 1,5\r\n");
  // The older viewer stays visible and keeps its own content.
  EXPECT_TRUE(first.visible());  // the older viewer stays with its content
  EXPECT_EQ(first.ListBox1.Items().front(), "Lohnzettel Jänner");
  EXPECT_EQ(host.viewers_.size(), 2u);
}

TEST(DruckShowFormTest, OlderViewerPrintsSavesAndHandsOnItsOwnReport) {
  TestHost host;
  TDruckShowForm& older = host.Report("Lohnkonto Huber\r\nZeile A\r\n");
  host.Report("Lohnkonto Maier\r\nZeile B\r\n");

  // Answers the print dialog with one copy.
  host.dialogs_.Queue("1");
  older.SpeedButton13.UserClick();
  // The printed page ends with the credit line after the report's own lines.
  EXPECT_EQ(host.FirstPrintedPage(), (std::vector<std::string>{"Lohnkonto Huber", "Zeile A",
                                                               "Erstellt mit www.tarvello.at"}));

  // The text editor gets the older report: the shared copy is rewritten.
  older.SpeedButton12.UserClick();
  EXPECT_EQ(host.dir_.Read("TARV.TXT"), "Lohnkonto Huber\r\nZeile A\r\n");
  EXPECT_EQ(Opened(host, 0), "TARV.TXT");
  older.SpeedButton4.UserClick();
  EXPECT_NE(host.dir_.Read("TARV.HTM").find("Huber"), std::string::npos);
  EXPECT_EQ(Opened(host, 1), "TARV.HTM");

  // An existing hint file, even an empty one, skips the hint window, so the name window opens at
  // once.
  host.dir_.Write("HinwPDFAngez.dat", "");
  host.pdf_name_ = "Huber";
  // The click on Button1 is queued first, so it runs when the name window opened by SpeedButton11
  // waits for input.
  host.ThenClick("PDFSpeichernUnterForm", "Button1");
  older.SpeedButton11.UserClick();
  EXPECT_NE(host.dir_.Read("Huber.PDF").find("(Lohnkonto Huber) Tj"), std::string::npos);
  EXPECT_EQ(Opened(host, 2), "Huber.PDF");
  // Shows the order the windows appeared: two viewers, then the print notice, the name window and
  // the preparation window.
  EXPECT_EQ(host.backend_.shown_log(),
            (std::vector<std::string>{"DruckShowForm", "DruckShowForm", "sendenAnDruckerForm",
                                      "*PDFSpeichernUnterForm", "PDFvorbereitenForm"}));
}

TEST(DruckShowFormTest, PrintHonoursDialogCopiesSizeAndLogoChoice) {
  TestHost host;
  TDruckShowForm& viewer = host.Report("Titel\r\nZeile\r\n");
  // A cancelled print dialog starts no print job at all.
  host.dialogs_.Queue("cancel");
  viewer.SpeedButton13.UserClick();
  EXPECT_TRUE(host.printer_.jobs().empty());

  viewer.SchriftgradComboBox.UserType("12");
  // A size outside 6 to 18 is ignored, so the size stays at 12 for both the report and the list.
  viewer.SchriftgradComboBox.UserType("25");  // out of range: keeps 12
  EXPECT_EQ(viewer.report_font_size(), 12);
  EXPECT_EQ(viewer.ListBox1.font().size, 12);

  viewer.printLogoCheckBox.UserClick();
  // The checkbox writes its state through to the host.
  EXPECT_TRUE(host.print_logo_);
  // The first answer is the number of copies; the "ok" dismisses the missing-logo message that
  // follows.
  host.dialogs_.Queue("3");
  host.dialogs_.Queue("ok");
  viewer.SpeedButton13.UserClick();
  EXPECT_EQ(host.dialogs_.shown().back().text, kLogoMissingMessage);
  const auto& job = host.printer_.jobs().back();
  EXPECT_EQ(job.copies, 3);
  // Size 12: bold first row at 100 + 200 + (36 - 35), double height.
  EXPECT_EQ(job.pages[0][0].y, 301);
  EXPECT_EQ(job.pages[0][0].font.height, 72);

  // A 3 x 2 bitmap of one colour, written as a 24-bit BMP.
  platform::Bitmap logo;
  logo.width = 3;
  logo.height = 2;
  logo.pixels.assign(6, 0x123456);
  host.dir_.Write("logo.BMP", platform::EncodeBmp24(logo));
  host.dialogs_.Queue("1");
  viewer.SpeedButton13.UserClick();
  // With a readable logo, the first item on the page is the image, ahead of the text.
  EXPECT_EQ(host.FirstPrintedPage().front(), "<image 3 x 2>");

  // An unreadable logo file is reported, and the page is printed without the image, starting with
  // the title.
  host.dir_.Write("logo.BMP", "BM kaputt");
  host.dialogs_.Queue("1");
  host.dialogs_.Queue("ok");
  viewer.SpeedButton13.UserClick();
  EXPECT_NE(host.dialogs_.shown().back().text.find("ohne Logo gedruckt"), std::string::npos);
  EXPECT_EQ(host.FirstPrintedPage().front(), "Titel");
}

// A look at a PDF of the name given that fails is told, and the PDF is not
// written over a file that may be there unasked.
TEST(DruckShowFormTest, AFailedLookAtThePdfNameWritesNothing) {
  // The same path runs once for each error code, each time with a new host.
  for (const int err : {EIO, EACCES}) {
    TestHost host;
    testing_support::LookFailingFileSystem fs(host.dir_.path());
    host.fs_ = &fs;
    TDruckShowForm& viewer = host.Report("Titel\r\n");
    host.dir_.Write("HinwPDFAngez.dat", "Hinweis: PDF Infos - wurde angezeigt.");
    host.dir_.Write("Bericht.PDF", "alt");
    host.pdf_name_ = "Bericht";
    host.ThenClick("PDFSpeichernUnterForm", "Button1");
    // Makes one look at Bericht.PDF fail with err.
    fs.ArmLooks("Bericht.PDF", err, 1);
    // This answer dismisses the read-error message.
    host.dialogs_.Queue("ok");
    viewer.SpeedButton11.UserClick();
    // The read error is the only message shown; no replace question follows it.
    EXPECT_EQ(host.dialogs_.Texts(), std::vector<std::string>{platform::FileErrorText(
                                         platform::FileStep::kRead, "Bericht.PDF", err)});
    // The existing file keeps its old content.
    EXPECT_EQ(host.dir_.Read("Bericht.PDF"), "alt");
  }
}

TEST(DruckShowFormTest, PdfHintNameWindowAndReplacement) {
  TestHost host;
  TDruckShowForm& viewer = host.Report("Titel (1)\r\nZeile\r\n");

  // First PDF: the hint, switched off for good; the name "Handbuch" turns
  // into "Bericht".
  host.ThenClick("PDFAuswahlForm", "Label1");
  // "Handbuch" is typed, but the name that is kept afterwards is "Bericht".
  host.ThenType("PDFSpeichernUnterForm", "DateiNameEdit", "Handbuch");
  host.ThenClick("PDFSpeichernUnterForm", "Button1");
  viewer.SpeedButton11.UserClick();
  // Switching the hint off writes this text to the hint file.
  EXPECT_EQ(host.dir_.Read("HinwPDFAngez.dat"), "Hinweis: PDF Infos - wurde angezeigt.");
  EXPECT_TRUE(host.dir_.Exists("Bericht.PDF"));
  EXPECT_EQ(host.pdf_name_, "Bericht");

  // Again: no hint; the kept name is proposed; the existing file is kept
  // when the user says no, replaced when yes.
  host.dir_.Write("Bericht.PDF", "alt");
  host.ThenClick("PDFSpeichernUnterForm", "Button1");
  // The user's no to the replace question leaves the old file untouched.
  host.dialogs_.Queue("no");
  viewer.SpeedButton11.UserClick();
  EXPECT_EQ(host.dialogs_.shown().back().text,
            "Die Datei \"Bericht.PDF\" existiert bereits. Soll sie ersetzt werden?");
  EXPECT_EQ(host.dir_.Read("Bericht.PDF"), "alt");
  host.ThenClick("PDFSpeichernUnterForm", "Button1");
  host.dialogs_.Queue("yes");
  viewer.SpeedButton11.UserClick();
  // The parentheses in "Titel (1)" show up as brackets in the PDF text.
  EXPECT_NE(host.dir_.Read("Bericht.PDF").find("(Titel [1]) Tj"), std::string::npos);

  // A path is refused and the window stays; "Abbrechen" ends the action.
  host.ThenType("PDFSpeichernUnterForm", "DateiNameEdit", "../weg");
  host.ThenClick("PDFSpeichernUnterForm", "Button1");
  host.dialogs_.Queue("ok");
  host.ThenClick("PDFSpeichernUnterForm", "Button2");
  viewer.SpeedButton11.UserClick();
  // rfind with a start position of 0 checks for a prefix.
  EXPECT_EQ(host.dialogs_.shown().back().text.rfind("Der Dateiname darf keine", 0), 0u)
      << ::testing::PrintToString(host.dialogs_.Texts());
  // Cancelling clears the kept name.
  EXPECT_EQ(host.pdf_name_, "");
  // Nothing is written one level above the data directory.
  EXPECT_FALSE(std::filesystem::exists(host.dir_.path().parent_path() / "weg.PDF"));
  // Every queued step must have run; a window that never opened would leave steps unused.
  EXPECT_TRUE(host.backend_.AllStepsUsed());
}

// The close boxes of the hint and of the name window cancel, as
// "Abbrechen" does: no PDF, and no name kept for the next one.
TEST(DruckShowFormTest, CloseBoxesOfThePdfWindowsCancel) {
  TestHost host;
  TDruckShowForm& viewer = host.Report("Titel\r\nZeile\r\n");
  // Closing the hint window through its close box ends the action before the name window opens.
  host.backend_.Then([&] { host.app_.FindForm("PDFAuswahlForm")->UserClose(); });
  viewer.SpeedButton11.UserClick();
  const auto& shown = host.backend_.shown_log();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "*PDFSpeichernUnterForm"), 0)
      << "the name window never opened";

  // This time the hint window is passed by choosing integriertesPDFButton, and the name window is
  // then closed through its close box.
  host.ThenClick("PDFAuswahlForm", "integriertesPDFButton");
  host.backend_.Then([&] { host.app_.FindForm("PDFSpeichernUnterForm")->UserClose(); });
  viewer.SpeedButton11.UserClick();
  // No PDF is written under the default name.
  EXPECT_FALSE(host.dir_.Exists("tarvello.PDF"));
  EXPECT_EQ(host.pdf_name_, "");
  EXPECT_TRUE(host.backend_.AllStepsUsed());
}

TEST(DruckShowFormTest, FontFileSizeBoxAndFontChoices) {
  TestHost host;
  TDruckShowForm& viewer = host.Report("x\r\n");
  // With no font file, the viewer shows Lucida Console.
  EXPECT_EQ(viewer.ListBox1.font().name, "Lucida Console");
  EXPECT_EQ(viewer.FontCombobox.Text(), "Lucida Console");
  // The list holds the standard entry, the two monospaced faces and the show-all entry.
  EXPECT_EQ(viewer.FontCombobox.Items(),
            (std::vector<std::string>{"... Standard-Schrift", "Courier New", "Lucida Console",
                                      "Zeige alle ..."}));
  EXPECT_EQ(viewer.SchriftgradComboBox.Items().front(), "6");
  EXPECT_EQ(viewer.SchriftgradComboBox.Items().back(), "18");

  viewer.FontCombobox.UserChooseText("Courier New");
  EXPECT_EQ(viewer.ListBox1.font().name, "Courier New");
  viewer.FontCombobox.UserChooseText("Zeige alle ...");
  // Show-all swaps the list for every font the backend has and drops the show-all entry. The list
  // font stays as it was.
  EXPECT_EQ(viewer.FontCombobox.Items(),
            (std::vector<std::string>{"... Standard-Schrift", "Arial", "Courier New",
                                      "Lucida Console", "Times New Roman"}));
  EXPECT_EQ(viewer.ListBox1.font().name, "Courier New");
  viewer.FontCombobox.UserChooseText("Arial");
  viewer.FontCombobox.UserChooseText("... Standard-Schrift");
  // The standard entry brings back the default face.
  EXPECT_EQ(viewer.ListBox1.font().name, "Lucida Console");

  viewer.FontCombobox.UserChooseText("Courier New");
  // SpeedButton5 closes the viewer, and closing writes the chosen face without a trailing
  // semicolon.
  viewer.SpeedButton5.UserClick();
  EXPECT_FALSE(viewer.visible());
  EXPECT_EQ(host.dir_.Read("BerichtFont.dat"), "Courier New");

  // A trailing semicolon in the file still gives Courier New.
  host.dir_.Write("BerichtFont.dat", "Courier New;");
  EXPECT_EQ(host.Report("y\r\n").ListBox1.font().name, "Courier New");
}

// A font file that cannot be read is named once as the viewer opens and
// reads it again on showing, which shows the default font; closed, it
// leaves the file as it is, and says so where another font was chosen.
TEST(DruckShowFormTest, AFontFileNotReadIsNamedAndNeverWrittenOver) {
  // Runs once without a font choice and once with one.
  for (const bool chosen : {false, true}) {
    TestHost host;
    host.dir_.Write("BerichtFont.dat", "Courier New;");
    testing_support::FileFailingFileSystem fs(host.dir_.path());
    host.fs_ = &fs;
    // With lasting set, every read of the font file fails, not only the first.
    fs.Arm("BerichtFont.dat", EACCES, 1, /*lasting=*/true);
    // One answer for the read error, plus one for the unsaved-font notice when a font was chosen.
    for (int i = 0; i < (chosen ? 2 : 1); ++i) host.dialogs_.Queue("ok");
    TDruckShowForm& viewer = host.Report("x\r\n");
    // After the failed read, the default face is shown.
    EXPECT_EQ(viewer.FontCombobox.Text(), "Lucida Console");
    if (chosen) viewer.FontCombobox.UserChooseText("Courier New");
    viewer.SpeedButton5.UserClick();
    std::vector<std::string> told{
        platform::FileErrorText(platform::FileStep::kRead, "BerichtFont.dat", EACCES)};
    if (chosen) told.push_back(kReportFontUnreadText);
    EXPECT_EQ(host.dialogs_.Texts(), told) << chosen;
    // The file keeps its old content in both runs.
    EXPECT_EQ(host.dir_.Read("BerichtFont.dat"), "Courier New;") << chosen;
  }
}

TEST(DruckShowFormTest, OpenButtonsAndTheirMessages) {
  TestHost host;
  host.dir_.Write("TARV.DOC", "");  // the report file as another program spelt it
  host.excel_ = true;
  TDruckShowForm& viewer = host.Report("Betrag 1.5\r\n");
  // The button stays visible, since it follows the mode the report was made in, but the click is
  // refused.
  host.excel_ = false;  // switched off after the report was made
  host.dialogs_.Queue("ok");
  viewer.SpeedButton6.UserClick();
  EXPECT_EQ(host.dialogs_.Texts().back().rfind("Wählen Sie bitte in den Optionen", 0), 0u);
  // No program was started.
  EXPECT_TRUE(host.shell_.calls().empty());

  host.excel_ = true;
  host.dialogs_.Queue("ok");
  viewer.SpeedButton6.UserClick();
  EXPECT_EQ(Opened(host, 0), "tarvello.csv");

  // The existing upper-case TARV.DOC is rewritten with this viewer's report and opened; no
  // lower-case copy is made.
  host.dir_.Write("TARV.DOC", "anderer Bericht");
  host.dialogs_.Queue("ok");
  viewer.SpeedButton3.UserClick();
  EXPECT_EQ(Opened(host, 1), "TARV.DOC");
  EXPECT_EQ(host.dir_.Read("TARV.DOC"), "Betrag 1.5\r\n");
  EXPECT_FALSE(host.dir_.Exists("tarv.doc"));

  // Two answers are queued for Label2's dialogs; the last one shown is the missing-logo message.
  // The file is still opened afterwards.
  host.dialogs_.Queue("ok");
  host.dialogs_.Queue("ok");
  viewer.Label2.UserClick();
  EXPECT_EQ(host.dialogs_.Texts().back(),
            "Die Datei LOGO.bmp existiert nicht. Erstellen Sie bitte eine neue Datei mit Ihrem "
            "Bildbearbeitungsprogramm.");
  EXPECT_EQ(Opened(host, 2), "LOGO.bmp");

  viewer.SpeedButton7.UserClick();
  viewer.SpeedButton10.UserClick();
  viewer.SpeedButton8.UserClick();
  // SpeedButton7, SpeedButton10 and SpeedButton8 start the calendar, the documents and the
  // calculator, in that order.
  EXPECT_EQ(host.opened_, (std::vector<std::string>{"calendar", "documents", "calculator"}));
}

TEST(DruckShowFormTest, DataModuleViewerRunsTheReducedPath) {
  TestHost host;
  host.path_ = ReportPath::kDataModule;
  host.excel_ = true;  // has no say here
  // Arial is not one of the two faces this path takes from the font file.
  host.dir_.Write("BerichtFont.dat", "Arial");
  // This switch file is ignored here: the credit line is still printed.
  host.dir_.Write("DruckOhneErstelltMit.cfg", "");
  std::string report = "KINDER-DATEN von DEMO\r\n";
  // Header plus 10500 lines gives 10501 items, all listed.
  for (int i = 1; i <= 10500; ++i) report += "Zeile " + std::to_string(i) + "\r\n";
  TDruckShowForm& viewer = host.Report(report);

  EXPECT_EQ(viewer.ListBox1.Items().size(), 10501u) << "every line, no limit item";
  // This path writes no CSV copy.
  EXPECT_FALSE(host.dir_.Exists("tarvello.csv"));
  EXPECT_EQ(host.dir_.Read("TARV.HTM").rfind("<FONT FACE=\"Courier New\"><FONT SIZE=-1>", 0), 0u);
  const std::vector<const ui::Control*> hidden_controls = {
      &viewer.SpeedButton6, &viewer.SpeedButton9, &viewer.SpeedButton10, &viewer.Label3,
      &viewer.Label5};
  for (const ui::Control* hidden : hidden_controls) {
    EXPECT_FALSE(hidden->visible()) << hidden->name();
  }
  // Since Arial does not count, the default face is used.
  EXPECT_EQ(viewer.ListBox1.font().name, "Lucida Console") << "only two faces count";
  // This path's list has no standard entry and no show-all entry.
  EXPECT_EQ(
      viewer.FontCombobox.Items(),
      (std::vector<std::string>{"Arial", "Courier New", "Lucida Console", "Times New Roman"}));
  host.dialogs_.Queue("ok");
  // SpeedButton2 is the printer setup on this path.
  viewer.SpeedButton2.UserClick();
  EXPECT_EQ(host.dialogs_.Texts().back(), "Druckereinrichtung");

  // One copy, whatever the dialog says; the maker named below the text
  // though the payroll program's switch file is there.
  host.dialogs_.Queue("3");
  viewer.SpeedButton13.UserClick();
  const auto& job = host.printer_.jobs().back();
  EXPECT_EQ(job.copies, 1);
  EXPECT_EQ(job.pages.back().back().text, ReportCreditLine());

  // No hint window; the PDF names its author and is replaced only when
  // the user agrees.
  host.dir_.Write("Kinder.PDF", "alt");
  host.pdf_name_ = "Kinder";
  host.ThenClick("PDFSpeichernUnterForm", "Button1");
  host.dialogs_.Queue("yes");
  viewer.SpeedButton11.UserClick();
  EXPECT_EQ(host.dialogs_.Texts().back(),
            "Die Datei \"Kinder.PDF\" existiert bereits. Soll sie ersetzt werden?");
  // Runs the external pdfinfo tool, so the test needs it installed.
  const auto info =
      testing_support::RunTool({"pdfinfo", (host.dir_.path() / "Kinder.PDF").string()});
  EXPECT_NE(info.out.find("Author:          tarvello Software\n"), std::string::npos) << info.out;
  // No hint file is created on this path.
  EXPECT_FALSE(host.dir_.Exists("HinwPDFAngez.dat"));

  viewer.FontCombobox.UserChooseText("Times New Roman");
  viewer.Close();
  // Closing after a font change leaves the font file as it was.
  EXPECT_EQ(host.dir_.Read("BerichtFont.dat"), "Arial") << "the data modules only read it";
  // "A;Courier New" still gives Courier New, the one accepted face in the file.
  host.dir_.Write("BerichtFont.dat", "A;Courier New");
  EXPECT_EQ(host.Report("x\r\n").ListBox1.font().name, "Courier New");
}

// A copy another program holds gets the viewer's own message; a
// read-only one says so.
TEST(DruckShowFormTest, CopyHeldElsewhereOrReadOnlyOpensNoViewer) {
  for (const bool held : {true, false}) {
    TestHost host;
    host.dir_.Write("TARV.TXT", "");
    std::optional<testing_support::HeldFile> holder;
    if (held) {
      // Another holder keeps TARV.TXT open while the report is shown.
      holder.emplace(host.dir_.fs(), "TARV.TXT");
    } else {
      ::chmod((host.dir_.path() / "TARV.TXT").c_str(), 0444);
    }
    host.dialogs_.Queue("ok");
    // Either way, no viewer opens and the host keeps none.
    EXPECT_EQ(ShowReportFile(host), nullptr);
    EXPECT_EQ(host.dialogs_.Texts().back(),
              held ? kCopiesInUseMessage : "Die Datei \"TARV.TXT\" ist schreibgeschützt.");
    EXPECT_TRUE(host.viewers_.empty());
  }
}

}  // namespace
}  // namespace reports
