/*
 * Lays out a grid of sixty edits (five columns by twelve months) with headings, a help button and
 * two link labels, and keeps the grid in step with the employer's files. Each showing first resets
 * the fields to defaults if shown_employer_ reports a new employer. It then reads the levy file
 * and afterwards each month's report-option file, so the month files overwrite what the levy file
 * set. While typing, change handlers filter January and carry the first three columns into later
 * months. OK writes the sixty texts back unless a read failed at the last showing; ViennaLevyData
 * shows the window modally and hands the texts on.
 */
#include "shell/employer/dga_daten_form.h"

#include <string>

#include "platform/text/cp1252.h"
#include "platform/text/decimal.h"
#include "platform/text/number_conversion.h"
#include "reports/dispatch/report_options_file.h"
#include "reports/windows/dru_opt_form.h"
#include "shell/employer/dga_daten_files.h"
#include "shell/start/program.h"
#include "store/record_files/filters.h"

namespace shell {
namespace {

constexpr char kViennaHost[] = "www.wien.gv.at";
constexpr char kLevyThresholdCaption[] = "Grenzwert für Dienstgeberabgabe (DGA): € ";
constexpr char kPaymentHelp[] =
    "Entrichtung der Abgabe: für einen Monat bis zum 15. des darauf folgenden Monats - "
    "Abgabe der Dienstgeberabgabeerklärung: bis zum 31. März des darauf folgenden "
    "Kalenderjahres";
constexpr const char* kMonthNames[] = {"Jänner",    "Februar", "März",     "April",
                                       "Mai",       "Juni",    "Juli",     "August",
                                       "September", "Oktober", "November", "Dezember"};
// Design texts of the columns; the weeks follow the months of a year.
constexpr const char* kWeeksPerMonth[] = {"5", "4", "5", "4", "5", "4",
                                          "5", "4", "4", "5", "4", "4"};
// Column 3 has null, so each of its months takes its entry from kWeeksPerMonth instead.
constexpr const char* kColumnDefaults[] = {"0", "1", "2", nullptr, "0"};
// The columns are as wide as their widest heading line.
constexpr int kColumnLeft = 100;
// Column c starts at x = 100 + c * 110, so column 2 is at 320; this leaves 4 px between the
// 106-wide headings.
constexpr int kColumnStep = 110;
constexpr int kHeadingWidth = 106;

constexpr char kDgaUnreadText[] =
    "Die gespeicherten DGA-Daten konnten nicht gelesen werden; die angezeigten Werte wurden "
    "nicht gespeichert.";

// Edits are numbered column by column: n = 27 gives column 26 / 12 = 2 and month 26 % 12 + 1 = 3.
int ColumnOf(int n) { return (n - 1) / 12; }
int MonthOf(int n) { return (n - 1) % 12 + 1; }

// What Edit n shows before anything is read.
const char* DefaultText(int n) {
  const int column = ColumnOf(n);
  // n = 38 is column 3, month 2, so it shows kWeeksPerMonth[1], "4".
  return kColumnDefaults[column] ? kColumnDefaults[column] : kWeeksPerMonth[MonthOf(n) - 1];
}

}  // namespace

TDGAdatenForm::TDGAdatenForm(Program& program)
    : ui::Form(program.app(), "DGAdatenForm", "  DGA-Daten erfassen"), program_(program) {
  SetBounds(0, 0, 660, 470);
  SetBorderStyle(ui::BorderStyle::kDialog);
  CreateFields();
  // Each heading sits at its column's left edge; Label14 and Label16 carry the second lines of the
  // first two headings.
  ui::Label* column_labels[] = {&Label13, &Label15, &Label17, &Label18, &Label20};
  for (int column = 0; column < 5; ++column) {
    column_labels[column]->SetBounds(kColumnLeft + column * kColumnStep, 8, kHeadingWidth, 16);
  }
  Label14.SetBounds(kColumnLeft, 24, kHeadingWidth, 16);
  Label16.SetBounds(kColumnLeft + kColumnStep, 24, kHeadingWidth, 16);
  Label24.SetBounds(16, 360, 340, 16);
  Label23.SetBounds(16, 378, 200, 16);
  Button1.SetBounds(360, 356, 25, 25);
  Label19.SetCaption(std::string("INFORMATIONEN bei ") + kViennaHost);
  Label19.SetBounds(16, 400, 300, 16);
  Label22.SetBounds(16, 418, 300, 16);
  for (ui::Label* link : {&Label19, &Label22}) link->SetHint("klicken Sie um den Link zu öffnen");
  weiterButton.SetBounds(560, 410, 80, 25);
  weiterButton.SetDefault(true);
  SpeedButton1.SetVisible(false);
  OnShow([this] { FormShow(); });
  weiterButton.OnClick([this] { weiterButtonClick(); });
  Button1.OnClick([this] { program_.dialogs().Info(kPaymentHelp); });
  // The launcher's result is dropped, so a link that fails to open gives no message.
  Label19.OnClick([this] {
    (void)program_.launcher().Open(std::string("https://") + kViennaHost +
                                   "/amtshelfer/finanzen/abgaben/dienstgeberabgabe.html");
  });
  Label22.OnClick([this] {
    (void)program_.launcher().Open(std::string("https://") + kViennaHost +
                                   "/erkl0817/public/AdvPrSrv.asp?Layout=eDienst");
  });
}

// Edits go at y = 20 + month * 24, four pixels above their month label. For example, Edit27 is at
// (320, 92).
void TDGAdatenForm::CreateFields() {
  for (int month = 1; month <= 12; ++month) {
    auto label =
        std::make_unique<ui::Label>(this, "Label" + std::to_string(month), kMonthNames[month - 1]);
    label->SetBounds(16, 24 + month * 24, 80, 16);
    month_labels.push_back(std::move(label));
  }
  for (int n = 1; n <= 60; ++n) {
    const int column = ColumnOf(n);
    const int month = MonthOf(n);
    auto edit = std::make_unique<ui::Edit>(this, "Edit" + std::to_string(n), DefaultText(n));
    edit->SetBounds(kColumnLeft + column * kColumnStep, 20 + month * 24, 60, 21);
    if (column == 2) edit->SetHint("pro Dienstverhältnis und angefangener Woche");
    edit->OnChange([this, n] { FieldChange(n); });
    fields_.push_back(std::move(edit));
  }
  // Fields 25 to 27 (the January to March contributions) are parsed as floating-point numbers when
  // focus leaves them. A failed parse shows the parser's message but leaves the typed text.
  for (int n : {25, 26, 27}) {
    Field(n).OnExit([this, n] {
      if (auto value = platform::FloatFromText(Field(n).Text()); !value) {
        program_.dialogs().Error(value.message());
      }
    });
  }
}

void TDGAdatenForm::FieldChange(int n) {
  const int column = ColumnOf(n);
  const int month = MonthOf(n);
  ui::Edit& edit = Field(n);
  // Only January filters while typing. A kept text that differs is set back, and the rerun of this
  // handler does the copying. Other months are filtered only when saved.
  if (month == 1) {
    const std::string kept =
        column == 2 ? store::KeepAmountChars(edit.Text()) : store::KeepDigits(edit.Text());
    if (kept != edit.Text()) {
      edit.SetText(kept);  // runs this handler again with the kept text
      return;
    }
  }
  if (column > 2) return;
  // n - month + later stays in the same column: n = 16 (April) fills 17 to 24. Each SetText reruns
  // this handler for the later field, which passes the same text on again.
  for (int later = month + 1; later <= 12; ++later) Field(n - month + later).SetText(edit.Text());
}

reports::LevyTexts TDGAdatenForm::Texts() const {
  reports::LevyTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = fields_[i]->Text();
  return texts;
}

void TDGAdatenForm::FormShow() {
  Label24.SetCaption(kLevyThresholdCaption +
                     platform::FormatFixed(program_.tax_year().vienna_levy_threshold, 2));
  // The window outlives the employer: what it showed for another never
  // stands for one whose files hold nothing.
  if (shown_employer_.ShowNow(program_.state().employer_base_name)) {
    for (int n = 1; n <= 60; ++n) Field(n).SetText(DefaultText(n));
  }
  // || stops at the first failure: after a levy-file error the month files are not read, so only
  // one error shows. Either failure marks the fields unread until the next showing.
  unread_ = !LoadLevyFile() || !LoadMonthFiles();
}

bool TDGAdatenForm::LoadLevyFile() {
  const platform::FileSystem& fs = program_.fs();
  const std::string name = DgaOptionsFileName(program_.state().employer_base_name);
  // A look that fails is no missing file: the defaults shown would be
  // saved over the stored values.
  const auto bytes = platform::ReadIfThere(fs, name);
  // !bytes means the look failed; !*bytes below means the file is not there, and the fields then
  // keep what they show.
  if (!bytes) {
    program_.dialogs().Error(bytes.message());
    return false;
  }
  if (!*bytes) return true;
  const auto values = reports::ReadFieldsUntilEnd(platform::FromCp1252(**bytes), 60);
  // A file with fewer values fills only the first fields; the rest keep their text.
  for (std::size_t i = 0; i < values.size(); ++i) fields_[i]->SetText(values[i]);
  return true;
}

bool TDGAdatenForm::LoadMonthFiles() {
  const platform::FileSystem& fs = program_.fs();
  const std::string& base = program_.state().employer_base_name;
  // The year typed in the print-options window selects the month files; without that window the
  // year is empty.
  const std::string year = program_.windows().DruOptForm != nullptr
                               ? program_.windows().DruOptForm->AbfrageJahrEdit.Text()
                               : std::string();
  for (int month = 1; month <= 12; ++month) {
    const std::string name = reports::DgaReportOptionsFileName(base, year, std::to_string(month));
    const auto bytes = platform::ReadIfThere(fs, name);
    if (!bytes) {
      program_.dialogs().Error(bytes.message());
      return false;
    }
    if (!*bytes) continue;
    const auto values =
        reports::ReadFieldsUntilEnd(platform::FromCp1252(**bytes), reports::kMonthLevyFieldCount);
    // Setting a value in the first three columns triggers that field's change handler. So a
    // month's values carry into later months until a later month file sets its own.
    const auto targets = MonthLevyFieldNumbers(month);
    for (std::size_t i = 0; i < values.size(); ++i) Field(targets[i]).SetText(values[i]);
  }
  return true;
}

void TDGAdatenForm::weiterButtonClick() {
  // Saving the shown defaults would overwrite the stored file, so the window closes with a note
  // instead.
  if (unread_) {
    program_.dialogs().Info(kDgaUnreadText);
    Close();
    return;
  }
  const std::string name = DgaOptionsFileName(program_.state().employer_base_name);
  // On failure the error is shown and the window stays open, so the user can retry.
  const platform::Status saved =
      program_.fs().WriteAtomic(name, platform::ToCp1252(FormatDgaOptions(Texts())));
  if (!saved) {
    program_.dialogs().Error(saved.message());
    return;
  }
  Close();
}

std::optional<reports::LevyTexts> TDGAdatenForm::ViennaLevyData(bool show) {
  if (show) {
    ShowModal();
    // However the window was closed, the texts are handed on unless a read failed. With show
    // false, the current texts are returned without loading.
    if (unread_) return std::nullopt;
  }
  return Texts();
}

}  // namespace shell
