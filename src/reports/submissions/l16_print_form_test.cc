/*
 * Drives PrintL16Form end to end against a program fixture. Employee and payroll files are written
 * to the fixture's folder, and dialog answers are queued in the order the run asks. Each modal
 * preview is caught by a callback that records its draw list and closes the window. The full-year
 * data is meant to reach every sum of the form and is compared with stored baseline draw lists.
 * Other tests check the dialogs, the report text file, and how windows and scans behave across
 * employees.
 */
#include "reports/submissions/l16_print_form.h"

#include "reports/submissions/l16_plain_form.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/bmp_image.h"
#include "platform/text/cp1252.h"
#include "reports/output/report_text_writer.h"
#include "reports/submissions/l16_plain_form.h"
#include "reports/windows/druck_show_form.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"
#include "ui/controls/image_canvas.h"

namespace reports {
namespace {

// With the default extension, the files become FIRMA.PER and FIRMA.ABR, the names the in-use cases
// hold.
constexpr char kBase[] = "FIRMA";
// Every value text drawn after the plain labels must carry exactly this font.
const ui::CanvasFont kFormFont{"Lucida console", 12, true, true, 0xFF0000};

// The list head as it reads back from the report file: every line ends in CR LF, and the last line
// holds the 94 dashes of WriteListHead.
constexpr char kListHead[] =
    "Für folgende(n) Dienstnehmer ist die Checkbox \"[x] DN abgemeldet ...\" \r\n"
    "im Fenster \"Dienstnehmer und Abrechnungsdaten\" angehakt,\r\n"
    "daher wird für diese(n) DN kein Lohnzettel gedruckt\r\n"
    "\r\n"
    "Personal-Nr. Name \r\n"
    "----------------------------------------------------------------------------------------------"
    "\r\n";

// An employee with every field of the form set and twelve pay periods of
// 2020 whose amounts reach every sum, with the month adjustments, a
// replaced record, a partial payroll and records of another year.
store::EmployeeRecord FullYearEmployee() {
  // Starts from the fixture's employee 1 and sets the flags and amounts that the employee-side
  // boxes of the form read.
  store::EmployeeRecord e = testing_support::SampleEmployee(1);
  e.teilzeit = true;
  e.alleinverdiener = true;
  e.epab = true;
  e.anzahl_kinder = 2;
  e.kfabo = 2;
  e.austritts_datum = "2345010180";
  e.entw = 100;
  e.prei = 60;
  e.aufrollung = 36.5L;
  e.bpend = 240;  // October deducted its twelfth
  e.uebmo = 3;
  return e;
}

// Adjusts single months by index, where p[2] is March and p[9] is October, before the insert below
// shifts the later months by one. Then it appends a partial July payroll (last fixture argument 1)
// and a December 2019 record.
std::vector<store::PayrollRecord> FullYearPayrolls() {
  std::vector<store::PayrollRecord> p;
  for (int month = 1; month <= 12; ++month) {
    store::PayrollRecord r = testing_support::SamplePayroll(1, month, 2020);
    r.sachbezuege_abre = 40;
    r.fabo_betrag = 125;
    // Only June and November carry a social insurance total for special payments.
    if (month == 6 || month == 11) r.sv_dn_sz_gesamt = 482.35L;
    p.push_back(r);
  }
  p[2].freibetr = 150;  // March: less the allowances of their own boxes
  p[2].freibetr_lt_mitteilg = 50;
  p[2].norm_arbeitszeit = 31;
  p[2].freiwill_beitr = 10;
  p[2].sonst_steuerfr = 20;
  p[2].landarb_frei = 5;
  p[4].spesenersatz = 30;
  p[5].sz_sv_frei = 300;
  p[9].sonst_sz_lst = -20;  // the commuter euro October deducted, no other wage tax
  p[10].service_entgelt_e_card = 12.30L;
  p[10].sueberschreitung = 120;
  p[11].sonst_sz = 500;
  p[11].sonst_sz_sv = 100;
  p[11].sonst_sz_lst = 60;
  p[11].bmvg_uebertragungs_betrag = 15.5L;
  p[11].ausl_pens_dg = 7;
  // The copy differs from May only in gross pay and is inserted ahead of the original, so the file
  // holds two May records; the baseline fixes which one the sums use.
  store::PayrollRecord replaced = p[4];
  replaced.brutto = 9999;
  p.insert(p.begin() + 4, replaced);
  store::PayrollRecord partial = testing_support::SamplePayroll(1, 7, 2020, 1);
  partial.brutto = 500;
  partial.lst_gesamt = 50;
  p.push_back(partial);
  // Same personnel number but the year 2019, so it must stay off a 2020 form.
  p.push_back(testing_support::SamplePayroll(1, 12, 2019));
  return p;
}

store::EmployeeRecord Deregistered(int pers_nr) {
  store::EmployeeRecord e = testing_support::SampleEmployee(pers_nr);
  e.dn_abgemeldet = true;
  return e;
}

// Reads in binary so that line endings are compared as stored; a failed open is reported, and the
// empty text is still compared.
std::string ReadBaseline(const std::string& name) {
  const std::filesystem::path path =
      std::filesystem::path(VODRIX_TEST_SOURCE_DIR) / "tests/fixtures/l16" / name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class L16PrintFormTest : public ::testing::Test {
 protected:
  // Sets only what differs from the defaults of L16FormOptions; window mode stays on, so each form
  // gets a modal preview.
  L16PrintFormTest() {
    options_.base = kBase;
    options_.year = 2020;
    options_.tax_office_no2 = "07";
    options_.tax_no = "123/4567";
  }

  void WriteFiles(const std::vector<store::EmployeeRecord>& employees,
                  const std::vector<store::PayrollRecord>& payrolls) {
    testing_support::WriteEmployeeFile(fixture_.dir().fs(), kBase, employees);
    testing_support::WritePayrollFile(fixture_.dir().fs(), kBase, payrolls);
  }

  // The next modal preview: its draw list ("page;x;y;text" lines, every
  // text in the form font) is kept, then the user closes it.
  void ThenReadAndClosePreview() {
    // The callback runs at the next modal show and requires that the reference names a window
    // being shown modally.
    fixture_.backend().Then([this] {
      TDruckansichtL16_2007Form* form = fixture_.context().windows().DruckansichtL16_2007Form;
      ASSERT_TRUE(form != nullptr && form->showing_modal());
      std::string lines;
      for (int page = 1; page <= 2; ++page) {
        const ui::Image& image = page == 1 ? form->Image1 : form->Image2;
        // The images draw on recording canvases, so every draw call can be read back as an item
        // with its font and position.
        const auto& items = dynamic_cast<const ui::RecordingCanvas&>(*image.canvas()).items();
        // The scans are missing here: the plain form's labels come first.
        const std::size_t labels = L16PlainFormLabels(page).size();
        // Starts after the labels; page 2 has ten labels, so its eleventh item is the first value.
        for (std::size_t i = labels; i < items.size(); ++i) {
          const auto& item = items[i];
          EXPECT_EQ(item.font, kFormFont) << item.text;
          lines += std::to_string(page) + ";" + std::to_string(item.x) + ";" +
                   std::to_string(item.y) + ";" + item.text + "\n";
        }
      }
      draw_lists_.push_back(lines);
      // Closing through the button ends the modal show, and PrintL16Form goes on to its next
      // question.
      form->SpeedButton4.UserClick();
    });
  }

  void Run() {
    // Passes the fixture's program-wide reference, so the tests can see it change during the run
    // and be restored after it.
    PrintL16Form(fixture_.viewers(), fixture_.context().windows().DruckansichtL16_2007Form,
                 options_);
  }

  // The report file is stored in CP1252 and is decoded before it is compared with the literals
  // that contain umlauts.
  std::string ReportText() { return platform::FromCp1252(fixture_.dir().Read(kReportFileName)); }

  // The dialog text for a scan file that is not found.
  static std::string Missing(const char* file) {
    return std::string("Bilddatei: ") + file + " nicht gefunden!";
  }

  testing_support::ProgramFixture fixture_;
  L16FormOptions options_;
  std::vector<std::string> draw_lists_;
};

TEST_F(L16PrintFormTest, FullYearFormBesideADeregisteredEmployeeAndTheListAtTheEnd) {
  // An older copy of employee 1 (deregistered then) does not count.
  WriteFiles({Deregistered(1), FullYearEmployee(), Deregistered(2)}, FullYearPayrolls());
  ThenReadAndClosePreview();
  // Answers in order: the two scan not-found messages, the next-employee question, and the offer
  // of the list.
  fixture_.dialogs().Queue("ok");
  fixture_.dialogs().Queue("ok");
  fixture_.dialogs().Queue("yes");
  fixture_.dialogs().Queue("yes");
  Run();

  ASSERT_EQ(draw_lists_.size(), 1u);
  EXPECT_EQ(draw_lists_[0], ReadBaseline("full_year_2020.txt"));
  EXPECT_EQ(fixture_.dialogs().Texts(),
            (std::vector<std::string>{Missing(kL16Page1File), Missing(kL16Page2File),
                                      kL16NextEmployeeQuestion, kL16DeregisteredQuestion}));
  // Only personnel number 2 is listed, right-aligned to 12 columns, followed by a blank and the
  // family name.
  const std::string list = std::string(kListHead) + "           2 Huber-2\r\n";
  EXPECT_EQ(ReportText(), list);
  // The viewer opened for the list is set to font size 10 and ends with the list's line.
  auto& viewer = fixture_.Window<TDruckShowForm>("DruckShowForm");
  EXPECT_EQ(viewer.report_font_size(), 10);
  EXPECT_EQ(viewer.SchriftgradComboBox.Text(), "10");
  EXPECT_EQ(viewer.ListBox1.Items().back(), "           2 Huber-2");
}

TEST_F(L16PrintFormTest, JanuaryAndFebruaryOnlyEndOnThe29thIn2020) {
  store::EmployeeRecord e = testing_support::SampleEmployee(3);
  WriteFiles({FullYearEmployee(), e}, {testing_support::SamplePayroll(3, 1, 2020),
                                       testing_support::SamplePayroll(3, 2, 2020)});
  // Choosing one employee by number skips the next-employee question, so no answer is queued for
  // it; February 2020 has 29 days.
  options_.pers_nr = 3;
  fixture_.dialogs().set_lenient(true);  // the missing scans
  ThenReadAndClosePreview();
  Run();

  ASSERT_EQ(draw_lists_.size(), 1u);
  EXPECT_EQ(draw_lists_[0], ReadBaseline("jan_feb_2020.txt"));
  // Nobody was deregistered, so the report holds only the head.
  EXPECT_EQ(ReportText(), kListHead);
}

TEST_F(L16PrintFormTest, AnswerNoEndsTheFormsButTheDeregisteredAreStillOffered) {
  auto payrolls = FullYearPayrolls();
  for (auto p : FullYearPayrolls()) {
    p.pers_nr = 4;
    payrolls.push_back(p);
  }
  store::EmployeeRecord fourth = FullYearEmployee();
  fourth.pers_nr = 4;
  WriteFiles({FullYearEmployee(), Deregistered(2), fourth}, payrolls);
  fixture_.dialogs().set_lenient(true);
  ThenReadAndClosePreview();
  // Employee 2 lies between the two forms, so it is listed before the No at employee 4 ends the
  // loop; the last No declines the list.
  fixture_.dialogs().Queue("ok");
  fixture_.dialogs().Queue("ok");
  fixture_.dialogs().Queue("yes");
  ThenReadAndClosePreview();
  fixture_.dialogs().Queue("ok");
  fixture_.dialogs().Queue("ok");
  fixture_.dialogs().Queue("no");
  fixture_.dialogs().Queue("no");
  Run();

  EXPECT_EQ(draw_lists_.size(), 2u);
  EXPECT_EQ(fixture_.dialogs().Texts().back(), kL16DeregisteredQuestion);
  EXPECT_TRUE(fixture_.dialogs().AllAnswersUsed());
  EXPECT_EQ(ReportText(), std::string(kListHead) + "           2 Huber-2\r\n");
}

TEST_F(L16PrintFormTest, WithoutAFormTheOnlyDialogsAreTheirReasons) {
  struct Case {
    const char* what;
    int pers_nr;
    bool foreign_activity;
    const char* held_file;
    std::vector<std::string> dialogs;
    std::string list;
  };
  const std::string deregistered_line = "           2 Huber-2\r\n";
  // With foreign_activity set, the full-year employee gets no form. Number 9 matches nobody, so no
  // dialog appears. A held file gives only its in-use message and no form.
  const Case cases[] = {
      {"deregistered, chosen by number",
       2,
       false,
       nullptr,
       {kL16DeregisteredQuestion},
       kListHead + deregistered_line},
      {"no foreign activity",
       0,
       true,
       nullptr,
       {kL16DeregisteredQuestion},
       kListHead + deregistered_line},
      {"not on file", 9, false, nullptr, {}, kListHead},
      {"payroll file in use",
       0,
       false,
       "FIRMA.ABR",
       {"Abrechnungsdatei wird gerade verwendet"},
       kListHead},
      {"employee file in use",
       0,
       false,
       "FIRMA.PER",
       {"Personaldatei wird gerade verwendet"},
       kListHead},
  };
  WriteFiles({FullYearEmployee(), Deregistered(2)}, FullYearPayrolls());
  for (const Case& c : cases) {
    options_.pers_nr = c.pers_nr;
    options_.foreign_activity = c.foreign_activity;
    fixture_.dialogs().ClearShown();
    // One No for each expected dialog, so the list is never viewed and every queued answer is
    // used.
    for (std::size_t i = 0; i < c.dialogs.size(); ++i) fixture_.dialogs().Queue("no");
    std::optional<testing_support::HeldFile> held;
    // Holding the file open makes the read report it as in use.
    if (c.held_file) held.emplace(fixture_.dir().fs(), c.held_file);
    Run();
    EXPECT_EQ(fixture_.dialogs().Texts(), c.dialogs) << c.what;
    EXPECT_EQ(ReportText(), c.list) << c.what;
  }
  // No window was shown in any case.
  EXPECT_TRUE(fixture_.backend().shown_log().empty());
}

TEST_F(L16PrintFormTest, EachFormInANewWindowOnTheScansTheReferenceRestoredAfterwards) {
  WriteFiles({FullYearEmployee()}, FullYearPayrolls());
  // Page 1 is a valid 120 by 170 bitmap and keeps that size; page 2 cannot be decoded, which is
  // reported, and its canvas takes the full page size.
  fixture_.dir().Write(kL16Page1File, platform::EncodeBmp24(ui::BlankPicture(120, 170)));
  fixture_.dir().Write(kL16Page2File, "BM not a bitmap");
  TDruckansichtL16_2007Form* const start_window =
      fixture_.context().windows().DruckansichtL16_2007Form;
  fixture_.backend().Then([this, start_window] {
    auto* form = fixture_.context().windows().DruckansichtL16_2007Form;
    EXPECT_NE(form, start_window);
    EXPECT_EQ(form->Image1.canvas()->width(), 120);
    EXPECT_EQ(form->Image2.canvas()->width(), kL16PageWidth);
    EXPECT_EQ(form->Image2.canvas()->height(), kL16PageHeight);
    form->UserClose();
  });
  // Ok for the unreadable-page message, then No to the next-employee question.
  fixture_.dialogs().Queue("ok");
  fixture_.dialogs().Queue("no");
  Run();

  const auto texts = fixture_.dialogs().Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].rfind("Bilddatei: L16_Seite2_2019.bmp kann nicht gelesen werden. ", 0), 0u)
      << texts[0];
  // After the run the reference names the same window it named before the run.
  EXPECT_EQ(fixture_.context().windows().DruckansichtL16_2007Form, start_window);
}

// The scans are decoded once for the run: the second employee's preview
// still shows them after the files are gone, and nothing says they are.
TEST_F(L16PrintFormTest, EveryPreviewOfARunDrawsOnTheScansReadAtTheFirst) {
  WriteFiles(
      {FullYearEmployee(), testing_support::SampleEmployee(3)},
      {testing_support::SamplePayroll(1, 1, 2020), testing_support::SamplePayroll(3, 1, 2020)});
  fixture_.dir().Write(kL16Page1File, platform::EncodeBmp24(ui::BlankPicture(120, 170)));
  fixture_.dir().Write(kL16Page2File, platform::EncodeBmp24(ui::BlankPicture(130, 180)));
  // One callback per employee; the first deletes both scan files while its preview is open.
  for (int employee = 1; employee <= 2; ++employee) {
    fixture_.backend().Then([this, employee] {
      auto* form = fixture_.context().windows().DruckansichtL16_2007Form;
      EXPECT_EQ(form->Image1.canvas()->width(), 120) << employee;
      EXPECT_EQ(form->Image2.canvas()->width(), 130) << employee;
      if (employee == 1) {
        EXPECT_TRUE(fixture_.dir().fs().Remove(kL16Page1File).ok());
        EXPECT_TRUE(fixture_.dir().fs().Remove(kL16Page2File).ok());
      }
      form->UserClose();
    });
  }
  // Yes lets the second employee's form follow, and the final No ends the run.
  fixture_.dialogs().Queue("yes");
  fixture_.dialogs().Queue("no");
  Run();

  EXPECT_EQ(fixture_.dialogs().Texts(),
            (std::vector<std::string>{kL16NextEmployeeQuestion, kL16NextEmployeeQuestion}));
}

}  // namespace
}  // namespace reports
