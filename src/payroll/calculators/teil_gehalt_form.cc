/*
 * Wires the partial-salary dialog: it filters the days and amount fields and computes the salary
 * for a number of days with calc::PartialSalary. It hands the shown result to the employee window
 * and opens a calendar document for the tax year.
 */
#include "payroll/calculators/teil_gehalt_form.h"

#include "app/program_context.h"
#include "app/web_addresses.h"
#include "calc/tax/side_calculations.h"
#include "calc/tax_year.h"
#include "payroll/fields/field_numbers.h"
#include "payroll/window/pers_form.h"
#include "platform/text/decimal.h"
#include "store/record_files/filters.h"

namespace payroll {
namespace {

constexpr int kMostDays = 31;
// This days text is put back when the typed days are empty or too many.
constexpr char kFallbackDays[] = "30";

}  // namespace

TTeilGehaltForm::TTeilGehaltForm(app::ProgramContext& program)
    : ui::Form(program.app(), "TeilGehaltForm", "Gehalt berechnen"), program_(program) {
  LayOut();
  OnShow([this] { FocusControl(&TageEdit); });
  TageEdit.OnChange([this] { TageEditChange(); });
  MonatsGehaltEdit.OnExit([this] { KeepAmount(MonatsGehaltEdit); });
  GehaltEdit.OnExit([this] { KeepAmount(GehaltEdit); });
  // Tage_MonatEdit is hidden and is filtered on every change rather than on exit.
  Tage_MonatEdit.OnChange([this] { KeepAmount(Tage_MonatEdit); });
  BerechnenButton.OnClick([this] { BerechnenButtonClick(); });
  Button1.OnClick([this] { Button1Click(); });
  Button2.OnClick([this] { Close(); });
  Label8.OnClick([this] { Label8Click(); });
}

void TTeilGehaltForm::LayOut() {
  SetBorderStyle(ui::BorderStyle::kDialog);
  SetPosition(ui::FormPosition::kScreenCenter);
  SetBounds(0, 0, 320, 200);
  Label1.SetBounds(12, 15, 120, 16);
  MonatsGehaltEdit.SetBounds(140, 12, 100, 21);
  Label2.SetBounds(12, 41, 120, 16);
  TageEdit.SetBounds(140, 38, 50, 21);
  Tage_MonatEdit.SetBounds(196, 38, 44, 21);
  Tage_MonatEdit.SetVisible(false);
  Label3.SetBounds(12, 67, 120, 16);
  GehaltEdit.SetBounds(140, 64, 100, 21);
  Label8.SetBounds(12, 96, 150, 16);
  Label8.SetFontColor(0xFF0000);
  BerechnenButton.SetBounds(12, 124, 90, 25);
  Button1.SetBounds(110, 124, 90, 25);
  Button2.SetBounds(208, 124, 90, 25);
}

void TTeilGehaltForm::TageEditChange() {
  const std::string digits = store::KeepDigits(TageEdit.Text());
  if (digits != TageEdit.Text()) {
    TageEdit.SetText(digits);  // runs this handler again on the digits
    return;
  }
  // Only digits reach this point. An empty text fails to parse and, like "40", is replaced by "30"
  // after the info message.
  const auto days = platform::ParseInt(digits);
  if (!days || *days > kMostDays) {
    program_.dialogs().Info(kPartialDaysImplausibleText);
    TageEdit.SetText(kFallbackDays);
  }
}

void TTeilGehaltForm::KeepAmount(ui::Edit& edit) {
  edit.SetText(store::KeepAmountChars(edit.Text()));
}

void TTeilGehaltForm::BerechnenButtonClick() {
  long double salary = 0, days = 0, days_of_month = 0;
  // The hidden days-of-month edit is read too; any text that fails to read stops the calculation
  // with an error.
  if (auto read = ReadFieldNumbers({{MonatsGehaltEdit.Text(), &salary},
                                    {TageEdit.Text(), &days},
                                    {Tage_MonatEdit.Text(), &days_of_month}});
      !read) {
    program_.dialogs().Error(read.message());
    return;
  }
  const auto partial = calc::PartialSalary(salary, days, days_of_month);
  if (!partial) {
    // A refused calculation is shown as info and leaves GehaltEdit unchanged.
    program_.dialogs().Info(partial.message());
    return;
  }
  partial_salary_.Show(GehaltEdit, *partial);
}

void TTeilGehaltForm::Button1Click() {
  // The salary goes over with its value only while GehaltEdit still shows the calculated text.
  program_.windows().PersForm->side_calculators().TakePartialSalary(
      partial_salary_.Take(GehaltEdit));
  Close();
}

void TTeilGehaltForm::Label8Click() {
  // The tax year's number is appended to the path, so year Y opens "/OOEGKK-Kalender", then Y,
  // then ".pdf" on the maker host.
  program_.OpenWebPage(app::kMakerHost,
                       "/OOEGKK-Kalender" + std::to_string(program_.tax_year().year) + ".pdf");
}

}  // namespace payroll
