/*
 * Runs the leave-compensation calculator. The constructor lays out and wires the controls; showing
 * loads the employer's stored divisor days, and leaving the divisor field stores them again. The
 * calculate button fills the result fields, and the transfer button moves the results into the
 * employee window's side calculators. Showing and leaving share days_unread_ and days_told_, so a
 * divisor typed after a failed read never overwrites the employer's file and is reported as not
 * saved. The figures themselves come from calc functions; this code reads texts, writes texts and
 * shows their messages.
 */
#include "payroll/calculators/urlaubs_abfindung_form.h"

#include "app/program_context.h"
#include "calc/holiday_compensation.h"
#include "payroll/calculators/calculator_tools.h"
#include "payroll/calculators/side_calculators.h"
#include "payroll/fields/field_numbers.h"
#include "payroll/fields/holiday_days_file.h"
#include "payroll/window/pers_form.h"
#include "platform/text/decimal.h"

namespace payroll {
namespace {

// Results are shown with two decimal places.
std::string Cents(long double value) { return platform::FormatFixed(value, 2); }

}  // namespace

TUrlaubsAbfindungForm::TUrlaubsAbfindungForm(app::ProgramContext& program)
    : ui::Form(program.app(), "UrlaubsAbfindungForm",
               "Ersatzleistungen für Urlaubsentgelt berechnen"),
      program_(program) {
  LayOut();
  WireCalculatorTools(program, SpeedButton1, SpeedButton2, SpeedButton3);
  OnShow([this] { FormShow(); });
  UrlaubsAnspruchEdit.OnChange([this] { UrlaubsAnspruchEditChange(); });
  // The divisor is checked and stored only on leaving the field, not on every keystroke, so a
  // half-typed value such as the 2 before 24 is never written.
  TageEdit.OnExit([this] { TageEditExit(); });
  Button1.OnClick([this] { Button1Click(); });
  Button3.OnClick([this] { Button3Click(); });
  Button2.OnClick([this] { Close(); });
}

void TUrlaubsAbfindungForm::LayOut() {
  SetBorderStyle(ui::BorderStyle::kDialog);
  SetPosition(ui::FormPosition::kScreenCenter);
  SetBounds(0, 0, 470, 430);
  const std::pair<ui::Label*, ui::Edit*> rows[] = {{&Label1, &UrlaubsAnspruchEdit},
                                                   {&Label2, &TageJahrEdit},
                                                   {&Label3, &KalenderTageEdit},
                                                   {&Label4, &verbrauchterUrlaubEdit},
                                                   {&Label5, &MonatsentgeltEdit},
                                                   {&Label6, &Sonderzahlung12telEdit},
                                                   {&Label8, &TageEdit},
                                                   {&Label9, &AliquoterUrlaubEdit},
                                                   {&Label10, &aliqResturlaubEdit},
                                                   {&Label11, &ErsatzleistungLfdEdit},
                                                   {&Label12, &ErsatzleistungSZEdit},
                                                   {&Label13, &ErsatzleistungGesEdit}};
  // Twelve rows 26 pixels apart from 44 put the last edit at 330, above the buttons at 364; adding
  // rows means checking that gap.
  int top = 44;
  for (const auto& [label, edit] : rows) {
    label->SetBounds(12, top + 3, 220, 16);
    edit->SetBounds(240, top, 100, 21);
    top += 26;
  }
  // The side labels are placed from their edit's top, so they must come after the loop that sets
  // it.
  Label7.SetBounds(346, Sonderzahlung12telEdit.top() + 3, 30, 16);
  aliqResturlaubLabel.SetBounds(346, aliqResturlaubEdit.top() + 3, 80, 16);
  TageJahrEdit.SetHint("365 (366) Tage");
  Button1.SetBounds(12, 364, 110, 25);
  Button3.SetBounds(130, 364, 110, 25);
  Button2.SetBounds(340, 364, 110, 25);
}

// The window outlives the employer: the divisor shown for another never
// stands for one that stored none, whom leaving the field would give it.
void TUrlaubsAbfindungForm::FormShow() {
  const std::string& employer = program_.state().employer_base_name;
  // A change of employer first puts back the default 22, so an employer whose file holds no days
  // does not inherit the divisor shown for the previous one.
  if (shown_employer_.ShowNow(employer)) TageEdit.SetText(kDefaultDivisorDays);
  const auto days = ReadHolidayDays(program_.fs(), employer);
  // Set on each showing, so a later successful read lifts the block on storing.
  days_unread_ = !days.ok();
  if (!days) {
    program_.dialogs().Error(days.message());
    // The divisor on screen when the read failed is the baseline that later exits compare against
    // before warning.
    days_told_ = TageEdit.Text();
    return;
  }
  // No stored days, as with an empty file or none at all, leaves the divisor shown and skips the
  // entitlement rerun below.
  if (!days->has_value()) return;
  TageEdit.SetText(**days);
  // Rerun after the stored days so that an entitlement calc maps to a divisor still overrides the
  // file: with 25 the stored 24 becomes 22.
  UrlaubsAnspruchEditChange();
}

void TUrlaubsAbfindungForm::UrlaubsAnspruchEditChange() {
  // Only entitlements that calc maps to a divisor change the field; others, such as 28, leave the
  // previous divisor in place.
  if (const auto divisor = calc::DivisorDaysForEntitlement(UrlaubsAnspruchEdit.Text())) {
    TageEdit.SetText(std::string(*divisor));
  }
}

void TUrlaubsAbfindungForm::TageEditExit() {
  // LeaveDivisorDays cleans the text and flags values it finds implausible: 0 is kept as 1 with a
  // warning, 40 is kept with a warning, and 2x4 becomes 24 silently.
  const calc::DivisorDaysExit left = calc::LeaveDivisorDays(TageEdit.Text());
  if (left.implausible) program_.dialogs().Info(calc::kDivisorDaysImplausibleText);
  TageEdit.SetText(left.text);
  // After a failed read the file is left alone; the message comes only when the text differs from
  // the last one shown or reported, so leaving the field again unchanged stays quiet.
  if (days_unread_) {
    if (left.text != days_told_) program_.dialogs().Info(kHolidayDaysUnreadText);
    days_told_ = left.text;
    return;
  }
  // Written to the current employer's file on every exit, even when the text is unchanged.
  const auto written =
      WriteHolidayDays(program_.fs(), program_.state().employer_base_name, left.text);
  if (!written) program_.dialogs().Error(written.message());
}

// Every input is read before anything is written, so a text that is no
// number leaves all results as they were.
void TUrlaubsAbfindungForm::Button1Click() {
  // Text that calc deems unusable as a divisor becomes 1 before reading, so a divisor without
  // digits such as x does not stop the calculation.
  if (calc::DivisorDaysNeedReset(TageEdit.Text())) TageEdit.SetText("1");
  calc::HolidayCompensationInput in;
  // Reading goes into the local input struct; the first text that is no number ends the run with
  // its conversion message.
  if (auto read = ReadFieldNumbers({{UrlaubsAnspruchEdit.Text(), &in.entitlement},
                                    {TageJahrEdit.Text(), &in.days_in_year},
                                    {KalenderTageEdit.Text(), &in.calendar_days},
                                    {verbrauchterUrlaubEdit.Text(), &in.leave_taken},
                                    {MonatsentgeltEdit.Text(), &in.monthly_pay},
                                    {Sonderzahlung12telEdit.Text(), &in.special_payments},
                                    {TageEdit.Text(), &in.divisor_days}});
      !read) {
    program_.dialogs().Error(read.message());
    return;
  }
  // A failure of the calculation itself, such as zero days in the year, is shown as information
  // rather than as an error.
  const auto result = calc::CalculateHolidayCompensation(in);
  if (!result) {
    program_.dialogs().Info(result.message());
    return;
  }
  AliquoterUrlaubEdit.SetText(Cents(result->aliquot_entitlement));
  aliqResturlaubEdit.SetText(Cents(result->remaining_days));
  // The label repeats the remaining days beside their edit.
  aliqResturlaubLabel.SetCaption(aliqResturlaubEdit.Text());
  // When the result is marked cleared, as with more leave taken than earned, the three pay fields
  // show 0 while the aliquot and remaining days still show, possibly negative.
  const auto shown = [&](long double value) { return result->cleared ? "0" : Cents(value); };
  ErsatzleistungLfdEdit.SetText(shown(result->current_pay_part));
  ErsatzleistungSZEdit.SetText(shown(result->special_payment_part));
  ErsatzleistungGesEdit.SetText(shown(result->total));
}

void TUrlaubsAbfindungForm::Button3Click() {
  SideCalculatorResults& pers = program_.windows().PersForm->side_calculators();
  calc::HolidayCompensation result;
  long double allowance = 0, special_payment = 0;
  // The total is read alone first: a zero total needs neither the part fields nor the employee
  // window's texts, so text there that is no number cannot block the nothing-to-transfer path.
  auto read = ReadFieldNumbers({{ErsatzleistungGesEdit.Text(), &result.total}});
  if (read && result.total != 0) {
    read = ReadFieldNumbers({{ErsatzleistungLfdEdit.Text(), &result.current_pay_part},
                             {ErsatzleistungSZEdit.Text(), &result.special_payment_part},
                             {pers.AllowanceText(), &allowance},
                             {pers.SpecialPaymentText(), &special_payment}});
  }
  if (!read) {
    program_.dialogs().Error(read.message());
    return;
  }
  // The employee window's allowance and special payment are handed in so the transfer can add to
  // them; with a zero total both stay 0.
  const auto transfer = calc::TransferHolidayCompensation(result, allowance, special_payment);
  if (!transfer) {
    // No transfer also clears any compensation taken before, and this window stays open for
    // corrections.
    pers.TakeNoHolidayCompensation();
    program_.dialogs().Info(kHolidayNothingToTransferText);
    return;
  }
  pers.TakeHolidayCompensation(*transfer);
  // The window is closed before the confirmation, so it is already hidden while the message shows.
  Close();
  program_.dialogs().Info(kHolidayTransferredText);
}

}  // namespace payroll
