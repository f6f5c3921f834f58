// The windows that the payroll program keeps from one employer to the next
// and that show what an employer stored: each is shown for an employer
// with stored values, then for one without, whom it shows what a first
// showing has, never the figures of the employer before, and whose save
// stores those; back with the first employer, it shows his own again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "payroll/calculators/urlaubs_abfindung_form.h"
#include "reports/dispatch/report_entries.h"
#include "reports/windows/dru_opt_form.h"
#include "shell/employer/dga_daten_form.h"
#include "shell/employer/employer_session.h"
#include "shell/start/program.h"
#include "store/data_folder/employer_files.h"
#include "testing/program_fixture.h"

namespace {

using testing_support::ProgramFixture;

std::string Joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts) out += (out.empty() ? "" : ";") + text;
  return out;
}

// The report options window as the monthly levy report shows it: its
// stored inputs in the order of the options file.
std::string ShowReportOptions(ProgramFixture& f, bool save) {
  reports::OpenReportEntry(f.context(), app::ReportEntry::kMonthlyTax);
  reports::TDruOptForm& o = *f.context().windows().DruOptForm;
  const std::string shown =
      Joined({o.KommunalstEdit.Text(), "4,5", o.DZedit.Text(), o.DGAAnzMitarbCBox.Text(),
              o.Wochen.Text(), o.DGAabzugEdit.Text(), o.DGABeitrag.Text(), o.AnzMalusArbEdit.Text(),
              o.MalusArbEdit.Text(), o.AnzMalusAngEdit.Text(), o.MalusAngEdit.Text(),
              o.unbezUrlEdit.Text(), o.ZeilenEdit.Text(), o.befreitDGA.Text()});
  if (save) {
    o.druckOK.UserClick();
  } else {
    o.AbbrechenClick();
  }
  return shown;
}

std::string ShowLevyData(ProgramFixture& f, bool save) {
  shell::TDGAdatenForm& w = *f.program().windows().DGAdatenForm;
  w.Show();
  std::vector<std::string> texts;
  for (int n = 1; n <= 60; ++n) texts.push_back(w.Field(n).Text());
  if (save) {
    w.weiterButton.UserClick();
  } else {
    w.Close();
  }
  return Joined(texts);
}

// An entitlement that proposes no divisor of its own; saved by passing
// through the field.
std::string ShowHolidayCalculator(ProgramFixture& f, bool save) {
  payroll::TUrlaubsAbfindungForm& u = *f.context().windows().UrlaubsAbfindungForm;
  u.UrlaubsAnspruchEdit.SetText("28");
  u.Show();
  const std::string shown = u.TageEdit.Text();
  if (save) {
    u.TageEdit.UserFocus();
    u.UrlaubsAnspruchEdit.UserFocus();
  }
  u.Hide();
  return shown;
}

struct Row {
  const char* window;
  std::string (*show)(ProgramFixture&, bool save);
  const char* file;         // after the employer's base name
  std::string first;        // the first employer's file, as the window shows it
  std::string second;       // the second employer's file, where he has one
  std::string first_shown;  // for the second employer, and what his save stores
};

const std::string kLevyFigures =
    "1;1;1;1;1;1;1;1;1;1;1;1;7;7;7;7;7;7;7;7;7;7;7;7;3;3;3;3;3;3;3;3;3;3;3;3;"
    "4;4;4;4;4;4;4;4;4;4;4;4;1;1;1;1;1;1;1;1;1;1;1;1";
const std::string kLevyDefaults =
    "0;0;0;0;0;0;0;0;0;0;0;0;1;1;1;1;1;1;1;1;1;1;1;1;2;2;2;2;2;2;2;2;2;2;2;2;"
    "5;4;5;4;5;4;5;4;4;5;4;4;0;0;0;0;0;0;0;0;0;0;0;0";
const std::string kOptions = "2,5;4,5;0,5;3;5;1;3;2;9,50;1;8,00;4,00;10;6";
const std::string kOptionDefaults = "3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0";

const Row kRows[] = {
    {"Berichtsoptionen", ShowReportOptions, "DruOpt.dat", kOptions, "", kOptionDefaults},
    // A file of 13 fields leaves befreitDGA as the window has it: for
    // this employer, that is a new window's.
    {"Berichtsoptionen, 13 Felder", ShowReportOptions, "DruOpt.dat", kOptions,
     "3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6", kOptionDefaults},
    {"DGA-Daten", ShowLevyData, "DGAOpt.dat", kLevyFigures, "", kLevyDefaults},
    {"Urlaubsersatzleistung (Teiler)", ShowHolidayCalculator, "UrlErsatzTage.dat", "24", "", "22"},
};

TEST(EmployerChangeTest, AWindowShowsAnEmployerWithoutStoredValuesNoneOfTheEmployerBefore) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.window);
    ProgramFixture f;
    f.dialogs().set_lenient(true);
    ASSERT_TRUE(store::CreateEmployer(f.dir().fs(), "ZWEI").ok());
    f.dir().Write(std::string("DEMO") + row.file, row.first);
    if (!row.second.empty()) f.dir().Write(std::string("ZWEI") + row.file, row.second);
    EXPECT_EQ(row.show(f, false), row.first);

    shell::SetCurrentEmployer(f.program(), "ZWEI");
    EXPECT_EQ(row.show(f, true), row.first_shown);
    EXPECT_EQ(f.dir().Read(std::string("ZWEI") + row.file), row.first_shown);

    shell::SetCurrentEmployer(f.program(), "DEMO");
    EXPECT_EQ(row.show(f, false), row.first);
    EXPECT_EQ(f.dir().Read(std::string("DEMO") + row.file), row.first);
  }
}

}  // namespace
