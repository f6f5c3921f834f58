/*
 * Wires the daily-wage tax dialog. It caps the days and reads the base, the days and the employee
 * window's number of children. It asks calc::CalculateDailyWageTax for the daily wage and tax,
 * then hands the shown tax back to the employee window.
 */
#include "payroll/calculators/tages_lohnsteuer_form.h"

#include "app/program_context.h"
#include "calc/tax/side_calculations.h"
#include "calc/tax_year.h"
#include "payroll/calculators/calculator_tools.h"
#include "payroll/fields/field_numbers.h"
#include "payroll/window/pers_form.h"
#include "platform/text/decimal.h"
#include "platform/text/number_conversion.h"

namespace payroll {
namespace {

// Days above this are cut back to it as they are typed.
constexpr int kMostDays = 31;

}  // namespace

TTagesLohnsteuerForm::TTagesLohnsteuerForm(app::ProgramContext& program)
    : ui::Form(program.app(), "TagesLohnsteuerForm", "Lohnsteuer für Tageslohn berechnen"),
      program_(program) {
  LayOut();
  // These are the calendar, calculator and manual buttons shared with the other calculators.
  WireCalculatorTools(program, SpeedButton1, SpeedButton2, SpeedButton3);
  TageEdit.OnChange([this] { TageEditChange(); });
  BerechnenButton.OnClick([this] { BerechnenButtonClick(); });
  UebernehmenButton.OnClick([this] { UebernehmenButtonClick(); });
  AbbrechenButton.OnClick([this] { Close(); });
}

void TTagesLohnsteuerForm::LayOut() {
  SetBorderStyle(ui::BorderStyle::kDialog);
  SetPosition(ui::FormPosition::kScreenCenter);
  SetBounds(0, 0, 360, 250);
  Label1.SetBounds(12, 47, 150, 16);
  BruttoBezugEdit.SetBounds(170, 44, 100, 21);
  BruttoBezugEdit.SetHint("Bemessungsgrundlage für die Lohnsteuer");
  Label2.SetBounds(12, 73, 150, 16);
  TageEdit.SetBounds(170, 70, 100, 21);
  TageEdit.SetHint("Anzahl der Tage, für die Lohnsteuer zu berechnen ist");
  AlleinErzVerdCheckBox.SetBounds(12, 98, 260, 18);
  Label3.SetBounds(12, 127, 150, 16);
  TagesLohnEdit.SetBounds(170, 124, 100, 21);
  Label4.SetBounds(12, 153, 150, 16);
  TagesLohnsteuerEdit.SetBounds(170, 150, 100, 21);
  BerechnenButton.SetBounds(12, 186, 100, 25);
  UebernehmenButton.SetBounds(120, 186, 100, 25);
  AbbrechenButton.SetBounds(240, 186, 100, 25);
}

// Whole days: every change reads the text as an integer.
void TTagesLohnsteuerForm::TageEditChange() {
  // Every edit is parsed, an empty text included; a failure shows the parser's message, such as
  // "'' ist kein gültiger Integerwert" for an empty text.
  const auto days = platform::IntFromText(TageEdit.Text());
  if (!days) {
    program_.dialogs().Error(days.message());
    return;
  }
  // Typing "45" leaves "31".
  if (*days > kMostDays) TageEdit.SetText(std::to_string(kMostDays));
}

void TTagesLohnsteuerForm::BerechnenButtonClick() {
  long double days = 0, base = 0;
  if (auto read = ReadFieldNumbers({{TageEdit.Text(), &days}, {BruttoBezugEdit.Text(), &base}});
      !read) {
    program_.dialogs().Error(read.message());
    return;
  }
  // The children come from the employee window and are read as an integer; a text that is not an
  // integer stops the calculation with an error.
  const auto children =
      platform::IntFromText(program_.windows().PersForm->side_calculators().ChildrenText());
  if (!children) {
    program_.dialogs().Error(children.message());
    return;
  }
  const auto tax = calc::CalculateDailyWageTax(program_.tax_year(), base, days,
                                               AlleinErzVerdCheckBox.checked(), *children);
  // Refusals such as zero days come as an info message and leave both result edits as they were.
  if (!tax) {
    program_.dialogs().Info(tax.message());
    return;
  }
  // Only the tax is kept as a ShownAmount; the daily wage is shown for display only.
  TagesLohnEdit.SetText(platform::FormatFixed(tax->daily_wage, 2));
  daily_wage_tax_.Show(TagesLohnsteuerEdit, tax->tax);
}

void TTagesLohnsteuerForm::UebernehmenButtonClick() {
  program_.windows().PersForm->side_calculators().TakeDailyWageTax(
      daily_wage_tax_.Take(TagesLohnsteuerEdit));
  // The form closes before the two info messages are shown, in this order.
  Close();
  program_.dialogs().Info(kDailyTaxTransferredText);
  program_.dialogs().Info(kFinishWithCalculationText);
}

}  // namespace payroll
