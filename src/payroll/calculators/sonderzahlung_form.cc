/*
 * Wires the special-payment dialog: it filters amount fields on exit, colours the base chosen by
 * the checkbox, computes the payment from months and base, and hands the shown result to the
 * employee window.
 */
#include "payroll/calculators/sonderzahlung_form.h"

#include "app/program_context.h"
#include "calc/tax/side_calculations.h"
#include "payroll/fields/field_numbers.h"
#include "payroll/window/pers_form.h"
#include "platform/text/decimal.h"
#include "store/record_files/filters.h"

namespace payroll {

TSonderzahlungForm::TSonderzahlungForm(app::ProgramContext& program)
    : ui::Form(program.app(), "SonderzahlungForm", "Sonderzahlung berechnen"), program_(program) {
  LayOut();
  OnShow([this] { FocusControl(&AnzahlMonateEdit); });
  for (ui::Edit* edit :
       {&BruttoLfdEdit, &BruttoDurchschnittEdit, &AnzahlMonateEdit, &SonderZahlungEdit}) {
    // Leaving any of the four edits strips it down to amount characters, so "1.800 €" becomes
    // "1.800".
    edit->OnExit([edit] { edit->SetText(store::KeepAmountChars(edit->Text())); });
  }
  DurchschnittCheckBox.OnClick([this] { DurchschnittCheckBoxClick(); });
  BerechnenButton.OnClick([this] { BerechnenButtonClick(); });
  Button2.OnClick([this] { Button2Click(); });
  Button3.OnClick([this] { Close(); });
}

void TSonderzahlungForm::LayOut() {
  SetBorderStyle(ui::BorderStyle::kDialog);
  SetPosition(ui::FormPosition::kScreenCenter);
  SetBounds(0, 0, 340, 230);
  Label1.SetBounds(12, 15, 150, 16);
  Label1.SetEnabled(false);
  BruttoLfdEdit.SetBounds(170, 12, 100, 21);
  Label2.SetBounds(12, 41, 150, 16);
  BruttoDurchschnittEdit.SetBounds(170, 38, 100, 21);
  DurchschnittCheckBox.SetBounds(12, 66, 280, 18);
  Label3.SetBounds(12, 95, 150, 16);
  AnzahlMonateEdit.SetBounds(170, 92, 100, 21);
  Label4.SetBounds(12, 121, 150, 16);
  SonderZahlungEdit.SetBounds(170, 118, 100, 21);
  BerechnenButton.SetBounds(12, 156, 95, 25);
  Button2.SetBounds(115, 156, 95, 25);
  Button3.SetBounds(218, 156, 95, 25);
}

void TSonderzahlungForm::DurchschnittCheckBoxClick() {
  const bool average = DurchschnittCheckBox.checked();
  Label1.SetEnabled(!average);
  // The base in use gets the input colour and the other base turns white.
  BruttoLfdEdit.SetColor(average ? ui::kClWhite : kSpecialPaymentInputColor);
  Label2.SetEnabled(average);
  BruttoDurchschnittEdit.SetColor(average ? kSpecialPaymentInputColor : ui::kClWhite);
}

void TSonderzahlungForm::BerechnenButtonClick() {
  // The checkbox picks which gross is the base; the other edit is not read.
  const ui::Edit& base_edit =
      DurchschnittCheckBox.checked() ? BruttoDurchschnittEdit : BruttoLfdEdit;
  long double months = 0, base = 0;
  // If either number fails to read, an error is shown and the previous result stays untouched.
  if (auto read = ReadFieldNumbers({{AnzahlMonateEdit.Text(), &months}, {base_edit.Text(), &base}});
      !read) {
    program_.dialogs().Error(read.message());
    return;
  }
  // The result is kept through ShownAmount, so Button2 hands over a value only while the edit
  // still shows this text.
  special_payment_.Show(SonderZahlungEdit, calc::SpecialPayment(months, base));
}

void TSonderzahlungForm::Button2Click() {
  // The result is transferred before the dialog closes; a typed-over result goes over as text
  // only.
  program_.windows().PersForm->side_calculators().TakeSpecialPayment(
      special_payment_.Take(SonderZahlungEdit));
  Close();
}

}  // namespace payroll
