/*
 * Builds the modal wage-type window. Its kRows rows of controls are created at run time and named
 * by row number, and each row is wired to handlers that filter the typed text. Leaving a code
 * fills in the proposed text and liabilities from LookupWageType. Counts, rates and box clicks
 * recompute through ComputeWageTypeAmounts into the amount edits, SummeLohnartenEdit,
 * FreiBetrLabel and totals_. Every close recomputes once more. The employee window moves rows in
 * and out through Row, FillRow and ClearRows.
 */
#include "payroll/window/pers_form_lohnarten.h"

#include <string>

#include "app/commands.h"
#include "app/program_context.h"
#include "payroll/window/pers_form.h"
#include "platform/text/decimal.h"
#include "platform/text/number_conversion.h"
#include "store/record_files/filters.h"

namespace payroll {
namespace {

constexpr char kCodeListFile[] = "Lohnarten.TXT";
constexpr int kFirstRowTop = 50;
// Row n starts at top 50 + (n - 1) * 24. With ten rows, row 10 sits at 266 and ends at 286, above
// SummeLohnartenEdit at 292.
constexpr int kRowStep = 24;

// Numbered("CodeEdit", 3) gives "CodeEdit3"; the controls are found by these names.
std::string Numbered(const char* stem, int n) { return stem + std::to_string(n); }

// Replaces the text by its filtered form; the change this makes runs the
// handler again, which then finds nothing to filter. True when the text
// was already clean.
bool KeepFiltered(ui::Edit& edit, std::string filtered) {
  // Comparing first is what ends the loop: the second run sees the same text and does not set it
  // again.
  if (filtered == edit.Text()) return true;
  edit.SetText(std::move(filtered));
  return false;
}

}  // namespace

TPersFormLohnarten::TPersFormLohnarten(app::ProgramContext& program, EmployeeWindowHost& host)
    : ui::Form(program.app(), "PersFormLohnarten", "mehr Lohnarten"),
      program_(program),
      host_(host) {
  SetBorderStyle(ui::BorderStyle::kDialog);
  SetPosition(ui::FormPosition::kScreenCenter);
  SetBounds(0, 0, 560, 400);
  // The rows must exist before PlaceControls. The OnClose handler below recomputes on every close,
  // whichever button caused it.
  for (int n = 1; n <= kRows; ++n) CreateRow(n);
  PlaceControls();
  SummeLohnartenEdit.SetHint("wird zur Summe der Bruttobezüge addiert");
  SummeLohnartenEdit.SetReadOnly(true);
  SpeedButton1.SetHint("Liste der Codes öffnen");
  SpeedButton2.SetHint("Handbuch");
  SpeedButton3.SetHint("Schliessen");
  SchliessenButton.OnClick([this] {
    // Only this button resets Label9; SpeedButton3 closes and leaves the caption as it was.
    Label9.SetCaption("von ...");
    Close();
  });
  SpeedButton3.OnClick([this] { Close(); });
  SpeedButton4.OnClick([this] { program_.windows().PersForm->CopyPreviousWageTypes(); });
  SpeedButton1.OnClick([this] { SpeedButton1Click(); });
  SpeedButton2.OnClick([this] { Host().RunMainCommand(app::MainCommand::kManual); });
  OnClose([this](ui::CloseAction&) { BetraegeBerechnen(); });
}

TPersFormLohnarten::~TPersFormLohnarten() = default;

void TPersFormLohnarten::CreateRow(int n) {
  // Rows are numbered from 1, and rows_ is indexed from 0.
  RowControls& row = rows_[n - 1];
  row.code = std::make_unique<ui::Edit>(this, Numbered("CodeEdit", n), "0");
  row.count = std::make_unique<ui::Edit>(this, Numbered("AnzahlEdit", n), "0");
  row.text = std::make_unique<ui::Edit>(this, Numbered("TextEdit", n), "0");
  row.rate = std::make_unique<ui::Edit>(this, Numbered("SatzEdit", n), "0");
  row.wage_tax = std::make_unique<ui::CheckBox>(this, Numbered("LstCheck", n), "");
  row.social_insurance = std::make_unique<ui::CheckBox>(this, Numbered("SVCheck", n), "");
  row.levies = std::make_unique<ui::CheckBox>(this, Numbered("DB_KommCheck", n), "");
  row.amount = std::make_unique<ui::Edit>(this, Numbered("BetragEdit", n), "0");
  row.code->SetHint("Code der Lohnart");
  row.wage_tax->SetHint("lohnsteuerpflichtig");
  row.social_insurance->SetHint("sozialversicherungspflichtig");
  row.levies->SetHint("DB, DZ und kommunalsteuerpflichtig");
  // Only BetraegeBerechnen and ClearRows write the amount.
  row.amount->SetReadOnly(true);
  const int top = kFirstRowTop + (n - 1) * kRowStep;
  row.code->SetBounds(8, top, 40, 20);
  row.count->SetBounds(52, top, 56, 20);
  row.text->SetBounds(112, top, 210, 20);
  row.rate->SetBounds(326, top, 64, 20);
  row.wage_tax->SetBounds(400, top + 2, 16, 16);
  row.social_insurance->SetBounds(430, top + 2, 16, 16);
  row.levies->SetBounds(457, top + 2, 16, 16);
  row.amount->SetBounds(486, top, 64, 20);
  WireRow(row, n);
}

void TPersFormLohnarten::PlaceControls() {
  SpeedButton1.SetBounds(8, 4, 120, 24);
  SpeedButton2.SetBounds(132, 4, 28, 24);
  SpeedButton3.SetBounds(522, 4, 28, 24);
  Label1.SetBounds(8, 34, 40, 14);
  Label2.SetBounds(52, 34, 56, 14);
  Label3.SetBounds(112, 34, 210, 14);
  Label4.SetBounds(326, 34, 64, 14);
  Label5.SetBounds(392, 34, 86, 14);
  // The heading keeps its columns apart with blanks, which only a font of
  // fixed pitch makes wide enough.
  ui::Font heading = Label5.font();
  heading.name = "Courier New";
  Label5.SetFont(heading);
  Label6.SetBounds(486, 34, 64, 14);
  SummeLohnartenEdit.SetBounds(486, 292, 64, 20);
  FreiBetrLabel.SetBounds(8, 294, 460, 14);
  mitAnzahlCheckBox.SetBounds(8, 318, 90, 18);
  SpeedButton4.SetBounds(100, 316, 170, 24);
  Label9.SetBounds(276, 321, 120, 14);
  Label7.SetBounds(8, 348, 440, 14);
  Label8.SetBounds(8, 364, 440, 14);
  SchliessenButton.SetBounds(474, 350, 76, 26);
}

void TPersFormLohnarten::WireRow(RowControls& row, int n) {
  ui::Edit& code = *row.code;
  // Only digits stay, so typing "2a0" leaves "20".
  code.OnChange([&code] { KeepFiltered(code, store::KeepDigits(code.Text())); });
  // The row is a member of the rows_ array, so this reference stays valid as long as the window
  // does.
  code.OnExit([this, &row] { CodeExit(row); });
  for (ui::Edit* amount_text : {row.count.get(), row.rate.get()}) {
    amount_text->OnChange([this, amount_text] { AmountTextChange(*amount_text); });
  }
  ui::Edit& text = *row.text;
  auto strip = [&text] { KeepFiltered(text, calc::StripControlChars(text.Text())); };
  text.OnExit(strip);
  // Row 5's text is also cleaned on every change; the other rows are cleaned only when they are
  // left.
  if (n == 5) text.OnChange(strip);
  for (ui::CheckBox* box : {row.wage_tax.get(), row.social_insurance.get(), row.levies.get()}) {
    box->OnClick([this] { BetraegeBerechnen(); });
  }
}

void TPersFormLohnarten::CodeExit(RowControls& row) {
  const std::string text = row.code->Text();
  // "0" means no wage type: leaving it changes neither the text nor the boxes.
  if (text == "0") return;
  const auto code = platform::IntFromText(text);
  if (!code) {
    program_.dialogs().Error(code.message());
    return;
  }
  const calc::WageType type = calc::LookupWageType(*code);
  // The message comes first. An empty proposed text keeps what was typed, but all three boxes are
  // always overwritten; code 5, for example, clears them and keeps "Zulage".
  if (!type.message.empty()) program_.dialogs().Info(type.message);
  if (!type.text.empty()) row.text->SetText(std::string(type.text));
  row.wage_tax->SetChecked(type.wage_tax);
  row.social_insurance->SetChecked(type.social_insurance);
  row.levies->SetChecked(type.levies);
}

void TPersFormLohnarten::AmountTextChange(ui::Edit& edit) {
  // After a change that was filtered this run returns, and the SetText call reruns the handler
  // with clean text. A lone "-" does not recompute.
  if (!KeepFiltered(edit, store::KeepAmountChars(edit.Text()))) return;
  if (edit.Text() != "-") BetraegeBerechnen();
}

void TPersFormLohnarten::BetraegeBerechnen() {
  // Every row's count, rate and boxes are passed on each call, so the totals always cover all the
  // rows.
  std::array<calc::WageTypeRow, kRows> rows;
  for (int i = 0; i < kRows; ++i) {
    const RowControls& r = rows_[i];
    rows[i] = {r.count->Text(), r.rate->Text(), r.wage_tax->checked(),
               r.social_insurance->checked(), r.levies->checked()};
  }
  const calc::WageTypeAmounts out = calc::ComputeWageTypeAmounts(rows);
  // Amounts are written for the rows computed before a bad number, even when there is an error.
  for (int i = 0; i < out.rows_done; ++i) {
    // Uses ',' as the decimal separator: 2,5 times 10,333 gives 25,8325, shown as "25,83".
    rows_[i].amount->SetText(platform::FormatFixed(out.amounts[i], 2, ',', 10));
  }
  if (out.bad_number) {
    program_.dialogs().Error(platform::NotAFloatText(*out.bad_number));
    return;
  }
  // The sum, totals_ and the label change only after a complete computation, so totals() keeps the
  // last good result.
  SummeLohnartenEdit.SetText(platform::FormatFixed(out.totals.total, 2));
  totals_ = out.totals;
  FreiBetrLabel.SetCaption(out.free_label);
}

store::WageTypeLine TPersFormLohnarten::Row(int n) const {
  // at() throws std::out_of_range for an n outside 1 to kRows.
  const RowControls& r = rows_.at(n - 1);
  return {r.code->Text(),     r.count->Text(),       r.text->Text(),
          r.rate->Text(),     r.wage_tax->checked(), r.social_insurance->checked(),
          r.levies->checked()};
}

void TPersFormLohnarten::FillRow(int n, const store::WageTypeLine& line, bool with_count) {
  RowControls& r = rows_.at(n - 1);
  r.code->SetText(line.code);
  // Without with_count, the count the row already shows stays.
  if (with_count) r.count->SetText(line.quantity);
  r.text->SetText(line.text);
  r.rate->SetText(line.rate);
  r.wage_tax->SetChecked(line.wage_tax);
  r.social_insurance->SetChecked(line.social_insurance);
  r.levies->SetChecked(line.employer_levies);
}

void TPersFormLohnarten::ClearRows() {
  for (RowControls& r : rows_) {
    r.code->SetText("0");
    r.count->SetText("0");
    r.text->SetText("");
    r.rate->SetText("0");
    r.amount->SetText("0");
    for (ui::CheckBox* box : {r.wage_tax.get(), r.social_insurance.get(), r.levies.get()}) {
      box->SetChecked(false);
    }
  }
}

void TPersFormLohnarten::SpeedButton1Click() {
  // The viewer opens at the top left, at 5,5, not over this window.
  Host().ShowHelpListAtTopLeft(kCodeListFile, "INFO: Lohnarten");
}

}  // namespace payroll
