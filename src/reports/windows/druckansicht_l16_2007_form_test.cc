/*
 * Drives the L16 preview window through its controls as a user would, against a program fixture
 * whose folder, dialogs, printer and launcher record what the window does. Each test opens a fresh
 * window with PreviewTest::Open, which loads both pages before showing it, so every check starts
 * from page 1 alone at full size. BoxOf and PictureOf turn a scroll box or image into one value
 * that the defaulted equality compares field by field. Recorded reaches the recording canvas
 * behind an image to read the texts drawn on it. The fixture folder holds no scans unless a test
 * writes one.
 */
#include "reports/windows/druckansicht_l16_2007_form.h"

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/bmp_image.h"
#include "reports/submissions/l16_plain_form.h"
#include "testing/program_fixture.h"
#include "ui/controls/image_canvas.h"

namespace reports {
namespace {

struct Box {
  int left, width, height;
  bool visible;
  bool operator==(const Box&) const = default;
};
Box BoxOf(const ui::ScrollBox& box) {
  return {box.left(), box.width(), box.height(), box.visible()};
}

struct Picture {
  int width, height;
  bool stretch;
  bool operator==(const Picture&) const = default;
};
Picture PictureOf(const ui::Image& image) {
  return {image.width(), image.height(), image.stretch()};
}

// Only valid when the image's canvas is a recording canvas; dynamic_cast on a reference throws
// std::bad_cast otherwise.
const ui::RecordingCanvas& Recorded(const ui::Image& image) {
  return dynamic_cast<const ui::RecordingCanvas&>(*image.canvas());
}

// A preview of 1000 x 700 pixels with both pages loaded, shown without
// blocking so that the test acts as the user.
class PreviewTest : public ::testing::Test {
 protected:
  // Dialogs are lenient only while the pages load, where each missing scan brings a message, and
  // strict again before Show, so any later unexpected dialog still fails the test.
  TDruckansichtL16_2007Form& Open() {
    form_ = std::make_unique<TDruckansichtL16_2007Form>(fixture_.viewers());
    fixture_.dialogs().set_lenient(true);  // the two missing page scans
    form_->LoadFormPages();
    fixture_.dialogs().set_lenient(false);
    form_->Show();
    return *form_;
  }

  testing_support::ProgramFixture fixture_;
  std::unique_ptr<TDruckansichtL16_2007Form> form_;
};

TEST_F(PreviewTest, PageViewsSizeTheScrollBoxesAndImagesFromTheWindow) {
  TDruckansichtL16_2007Form& f = Open();
  // Full-size view in a 1000 x 700 window: the box is 30 pixels narrower and 105 lower than the
  // window, and the image keeps the scan's 1010 x 1450 unstretched, with zoom off and no hint.
  EXPECT_EQ(BoxOf(f.ScrollBox1), (Box{2, 970, 595, true}));
  EXPECT_FALSE(f.ScrollBox2.visible());
  EXPECT_EQ(PictureOf(f.Image1), (Picture{1010, 1450, false}));
  EXPECT_FALSE(f.SpeedButton1.enabled());
  EXPECT_EQ(f.SpeedButton1.hint(), "");

  f.SpeedButton5.UserClick();  // both pages side by side
  // Side by side, the 970 pixels split into two boxes of 485, the second starting at 495; each
  // image is stretched to 485 x 679 and zoom becomes available with its hint.
  EXPECT_EQ(BoxOf(f.ScrollBox1), (Box{2, 485, 595, true}));
  EXPECT_EQ(BoxOf(f.ScrollBox2), (Box{495, 485, 595, true}));
  EXPECT_EQ(PictureOf(f.Image1), (Picture{485, 679, true}));
  EXPECT_EQ(PictureOf(f.Image2), (Picture{485, 679, true}));
  EXPECT_TRUE(f.SpeedButton2.enabled());
  EXPECT_EQ(f.SpeedButton2.hint(), "verkleinert die Vorschau");
  f.SpeedButton1.UserClick();
  // One zoom-in step: 485 x 679 grown by a tenth and rounded down gives 533 x 746 (from 533.5 and
  // 746.9).
  EXPECT_EQ(PictureOf(f.Image1), (Picture{533, 746, true}));
  EXPECT_EQ(PictureOf(f.Image2), (Picture{533, 746, true}));

  f.SpeedButton13.UserClick();  // page 2 alone
  EXPECT_EQ(BoxOf(f.ScrollBox2), (Box{2, 970, 595, true}));
  EXPECT_FALSE(f.ScrollBox1.visible());
  EXPECT_EQ(PictureOf(f.Image2), (Picture{1010, 1450, false}));
  // Showing a single page turns zoom off again.
  EXPECT_FALSE(f.SpeedButton1.enabled());

  f.UserResize(900, 600);  // back to page 1 at full size
  // A resize lays the window out anew with page 1 alone: 900 x 600 less 30 and 105 gives 870 x
  // 495.
  EXPECT_EQ(BoxOf(f.ScrollBox1), (Box{2, 870, 495, true}));
  EXPECT_FALSE(f.ScrollBox2.visible());
  EXPECT_EQ(PictureOf(f.Image1), (Picture{1010, 1450, false}));
}

TEST_F(PreviewTest, ZoomStopsBeforePageOneReaches3200Or400Pixels) {
  TDruckansichtL16_2007Form& f = Open();
  f.SpeedButton5.UserClick();
  for (int i = 0; i < 20; ++i) f.SpeedButton1.UserClick();
  // Sixteen steps of a tenth, each rounded down, take 485 x 679 to 2212 x 3107; a seventeenth
  // would raise the height to 3417, past 3200, so the remaining four clicks change nothing.
  EXPECT_EQ(PictureOf(f.Image1), (Picture{2212, 3107, true}));
  EXPECT_EQ(PictureOf(f.Image2), (Picture{2212, 3107, true}));

  // Choosing both pages again starts over at 485 x 679.
  f.SpeedButton5.UserClick();
  for (int i = 0; i < 20; ++i) f.SpeedButton2.UserClick();
  // Shrinking by a tenth four times gives 316 x 444 (widths 436, 392, 352, 316; heights 611, 549,
  // 494, 444); a fifth step would bring the height to 399, under 400.
  EXPECT_EQ(PictureOf(f.Image1), (Picture{316, 444, true}));
  EXPECT_EQ(PictureOf(f.Image2), (Picture{316, 444, true}));
}

TEST_F(PreviewTest, PrintsTheChosenCopiesOfThePageStretchedOverThePrintableArea) {
  // Only page 2 gets a scan, a blank picture a tenth of the form's size, so its canvas takes the
  // scan's width of 101.
  platform::Bitmap scan = ui::BlankPicture(101, 145);
  fixture_.dir().Write(kL16Page2File, platform::EncodeBmp24(scan));
  TDruckansichtL16_2007Form& f = Open();
  EXPECT_EQ(f.Image2.canvas()->width(), 101);

  // Cancelling the copies question, or answering 0, prints nothing.
  fixture_.dialogs().Queue("cancel");
  f.SpeedButton10.UserClick();
  fixture_.dialogs().Queue("0");
  f.SpeedButton10.UserClick();
  EXPECT_TRUE(fixture_.printer().jobs().empty());

  // Page 2's button asks for three copies and page 1's for one; each job carries the chosen count
  // and its page's title and holds one page with the image drawn once at the origin at 2000 x
  // 2870, whatever the scan's size.
  fixture_.dialogs().Queue("3");
  f.SpeedButton11.UserClick();
  fixture_.dialogs().Queue("1");
  f.SpeedButton10.UserClick();
  const auto& jobs = fixture_.printer().jobs();
  ASSERT_EQ(jobs.size(), 2u);
  const ui::RecordingPrinter::Item whole_page{0, 0, "<image 2000 x 2870>", {}};
  EXPECT_EQ(jobs[0].title, "tarvello Vodrix S2");
  EXPECT_EQ(jobs[1].title, "tarvello Vodrix S1");
  EXPECT_EQ(jobs[0].copies, 3);
  EXPECT_EQ(jobs[1].copies, 1);
  for (const auto& job : jobs) {
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(job.pages, (std::vector<ui::RecordingPrinter::Page>{{whole_page}}));
  }
  const auto& shown = fixture_.backend().shown_log();
  // The sending window is shown once per job that prints, not for the two refused requests.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "sendenAnDruckerForm"), 2);

  // For a failing job the first queued answer is the copy count and the second closes the error,
  // whose text is the printer's own message.
  fixture_.printer().FailNextJob("Der Drucker kann nicht verwendet werden.");
  fixture_.dialogs().Queue("1");
  fixture_.dialogs().Queue("ok");
  f.SpeedButton10.UserClick();
  EXPECT_EQ(fixture_.dialogs().Texts().back(), "Der Drucker kann nicht verwendet werden.");
}

// Without its scan a page gets the plain form: the labels in small grey
// type, then the values in the form's blue; a scanned page gets none.
TEST_F(PreviewTest, MissingScanGivesAPlainFormOfItsOwn) {
  // Page 2 gets a scan and page 1 none, so only page 1 draws the plain form and only its missing
  // file is reported.
  fixture_.dir().Write(kL16Page2File, platform::EncodeBmp24(ui::BlankPicture(101, 145)));
  TDruckansichtL16_2007Form& f = Open();
  const auto& page1 = Recorded(f.Image1).items();
  ASSERT_EQ(page1.size(), L16PlainFormLabels(1).size());
  EXPECT_EQ(page1.front().text, "LOHNZETTEL L16 (eigene Darstellung, das Formular fehlt)");
  for (const auto& item : page1) EXPECT_EQ(item.font.color, 0x808080u) << item.text;
  EXPECT_EQ(Recorded(f.Image1).font().color, 0xFF0000u) << "values follow in blue";
  EXPECT_TRUE(Recorded(f.Image2).items().empty()) << "the scan is the form";
  EXPECT_EQ(fixture_.dialogs().Texts(),
            std::vector<std::string>{"Bilddatei: L16_Seite1_2019.bmp nicht gefunden!"});
}

// A program folder the user cannot write to still shows the scans.
TEST_F(PreviewTest, ReadOnlyScanIsUsed) {
  fixture_.dir().Write(kL16Page2File, platform::EncodeBmp24(ui::BlankPicture(101, 145)));
  // Only the owner may read the file; loading still decodes the scan, so opening it needs no write
  // access.
  std::filesystem::permissions(fixture_.dir().path() / kL16Page2File,
                               std::filesystem::perms::owner_read);
  TDruckansichtL16_2007Form& f = Open();
  EXPECT_EQ(f.Image2.canvas()->width(), 101);
  EXPECT_TRUE(Recorded(f.Image2).items().empty()) << "the scan is the form";
}

TEST_F(PreviewTest, PositionTestOnlyWithTheDevelopmentSwitch) {
  TDruckansichtL16_2007Form& f = Open();
  // Without DevelopmentTools.cfg in the folder the position button stays hidden and a click on a
  // page draws nothing.
  EXPECT_FALSE(f.Button4.visible());
  const std::size_t labels1 = L16PlainFormLabels(1).size();
  f.Image1.UserMouseDown(10, 20);
  EXPECT_EQ(Recorded(f.Image1).items().size(), labels1) << "only the plain form's labels";

  fixture_.dir().Write("DevelopmentTools.cfg", "");
  // The switch file is looked for again on resize, which then shows the button.
  f.UserResize(1000, 720);
  ASSERT_TRUE(f.Button4.visible());
  f.Button4.UserClick();
  for (int page : {1, 2}) {
    const auto& items = Recorded(page == 1 ? f.Image1 : f.Image2).items();
    const std::size_t labels = L16PlainFormLabels(page).size();
    // The button writes 50 marks on each page after its labels, along x = 25k, y = 40k for k = 1
    // to 50, so the first reads 25:40 and the last 1250:2000.
    ASSERT_EQ(items.size(), labels + 50u);
    EXPECT_EQ(items[labels], (ui::RecordingCanvas::Item{
                                 25, 40, "25:40", {"Lucida console", 8, true, true, 0xFF0000}}));
    EXPECT_EQ(items.back().text, "1250:2000");
  }
  f.SpeedButton5.UserClick();
  // With the switch on, a click on a page writes its coordinates there in purple; the same click
  // also sets purple on page 1's canvas without drawing on it.
  f.Image2.UserMouseDown(10, 20);
  const ui::CanvasFont purple{"Lucida console", 8, true, true, 0x800080};
  EXPECT_EQ(Recorded(f.Image2).items().back(),
            (ui::RecordingCanvas::Item{10, 20, "10:20", purple}));
  EXPECT_EQ(Recorded(f.Image1).items().size(), labels1 + 50u);
  EXPECT_EQ(Recorded(f.Image1).font().color, 0x800080u);
}

TEST_F(PreviewTest, SideToolsOpenTheirProgramsAndDocuments) {
  ::setenv("VODRIX_CALCULATOR", "/opt/rechner", 1);
  TDruckansichtL16_2007Form& f = Open();
  f.SpeedButton7.UserClick();
  ::unsetenv("VODRIX_CALCULATOR");
  f.SpeedButton9.UserClick();
  f.Label1.UserClick();
  f.Label3.UserClick();
  const auto& calls = fixture_.launcher().calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].program, "/opt/rechner");
  EXPECT_FALSE(calls[0].open);
  const auto root = fixture_.dir().path();
  // Manual, ELDA info and notes are all looked up from the program folder's root.
  EXPECT_EQ(calls[1].program, (root / "Vodrix_Handbuch.pdf").string());
  EXPECT_EQ(calls[2].program, (root / "HTML/InfoELDA.htm").string());
  EXPECT_EQ(calls[3].program, (root / "ElUeNoti.TXT").string());

  // The close button hides the window.
  f.SpeedButton4.UserClick();
  EXPECT_FALSE(f.visible());
}

}  // namespace
}  // namespace reports
