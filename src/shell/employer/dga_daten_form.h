// The Vienna employer levy data: five inputs for each month of the year
// (exempt and liable employments, contribution per employment and week,
// weeks per month, weeks deducted), loaded at every showing from the
// employer's levy file and the monthly report-option files, saved by
// "&OK". The dispatcher shows it modally before the municipal-tax return
// and reads the sixty fields afterwards. Created once and reused.
#ifndef VODRIX_SHELL_EMPLOYER_DGA_DATEN_FORM_H_
#define VODRIX_SHELL_EMPLOYER_DGA_DATEN_FORM_H_

#include <memory>
#include <optional>
#include <vector>

#include "app/shown_employer.h"
#include "reports/dispatch/report_dispatch_routines.h"
#include "reports/dispatch/vienna_levy_window.h"
#include "ui/controls/controls.h"

namespace shell {

class Program;

class TDGAdatenForm : public ui::Form, public reports::ViennaLevyWindow {
 public:
  explicit TDGAdatenForm(Program& program);

  // Edit1 to Edit60: n = column * 12 + month (column 0 to 4, month 1 to 12).
  ui::Edit& Field(int n) { return *fields_[static_cast<std::size_t>(n - 1)]; }
  // The texts of Edit1 to Edit60.
  reports::LevyTexts Texts() const;
  // The report requests' way to the fields (reports::ViennaLevyWindow).
  std::optional<reports::LevyTexts> ViennaLevyData(bool show) override;

  std::vector<std::unique_ptr<ui::Label>> month_labels;  // Label1 ("Jänner") to Label12
  ui::Label Label13{this, "Label13", "Anzahl der befreiten"};
  ui::Label Label14{this, "Label14", "Dienstverhältnisse"};
  ui::Label Label15{this, "Label15", "Anzahl Abgabepfl."};
  ui::Label Label16{this, "Label16", "Dienstverhältnisse"};
  ui::Label Label17{this, "Label17", "Beitrag/DN/WO"};
  ui::Label Label18{this, "Label18", "Wochen/Monat"};
  ui::Label Label20{this, "Label20", "Abzug Wochen"};
  ui::Label Label24{this, "Label24", "Grenzwert für Dienstgeberabgabe (DGA): € "};
  ui::Label Label23{this, "Label23", "seit 1.6.2012 EUR 2"};
  ui::Button Button1{this, "Button1", "?"};
  ui::Label Label19{this, "Label19"};
  ui::Label Label22{this, "Label22", "Online-Dienstgeberabgabeerklärung"};
  ui::Button weiterButton{this, "weiterButton", "&OK"};
  ui::SpeedButton SpeedButton1{this, "SpeedButton1", "Speichern"};

 private:
  void CreateFields();
  void FormShow();
  // Fills the fields from the employer's levy file, then from the report
  // options of each month; false after an error was shown.
  bool LoadLevyFile();
  bool LoadMonthFiles();
  // Change handler of Edit n: January filters; months before December of
  // the first three columns copy their text into the later months.
  void FieldChange(int n);
  void weiterButtonClick();

  Program& program_;
  // Whether a stored file could not be read at the last showing: the
  // fields then hold defaults, never to be saved over the stored values.
  bool unread_ = false;
  // The employer whose data the fields show.
  app::ShownEmployer shown_employer_;
  std::vector<std::unique_ptr<ui::Edit>> fields_;
};

}  // namespace shell

#endif  // VODRIX_SHELL_EMPLOYER_DGA_DATEN_FORM_H_
