// The buttons of the employee window that fill and open the side
// calculators, and the window's side of what the calculators hand back.
#include "payroll/panels/side_calculator_launchers.h"
#include "app/program_context.h"
#include "calc/field_value.h"
#include "calc/holiday_compensation.h"
#include "payroll/calculators/sonderzahlung_form.h"
#include "payroll/calculators/tages_lohnsteuer_form.h"
#include "payroll/calculators/teil_gehalt_form.h"
#include "payroll/calculators/urlaubs_abfindung_form.h"
#include "payroll/fields/field_numbers.h"
#include "platform/text/decimal.h"
#include "platform/text/number_conversion.h"
#include "store/record_files/filters.h"

namespace payroll {
namespace {

// Shown when the holiday-compensation or daily-tax button is pressed before month, year and
// employee are filled in. The handler then returns without reading any amount field.
constexpr char kSelectBeforeHolidayText[] =
    "Selektieren Sie bitte vor der Berechnung der Urlaubsabfindung: Monat, Jahr und "
    "Dienstnehmer!";
constexpr char kSelectBeforeDailyTaxText[] =
    "Selektieren Sie bitte vor der Berechnung der Tageslohnsteuer: Monat, Jahr und "
    "Dienstnehmer!";

// Asked before the special-payment calculator opens. Declining leaves the window as it is and
// opens nothing.
constexpr char kRunBeforeSpecialPaymentText[] =
    "Zur Berechnung der Sonderzahlung muss die akutelle Abrechnung berechnet und gespeichert "
    "werden. - Wollen Sie die Abrechnung jetzt speichern?";
// Factor applied to the annual-sixth field to prefill the calculator's average gross. A sixth of
// 6600 gives 3300.00.
constexpr long double kHalf = 0.5L;

// Two fixed decimals through platform::FormatFixed. Every calculator amount filled from a computed
// value goes through this.
std::string Cents(long double value) { return platform::FormatFixed(value, 2); }

}  // namespace

// Each lambda captures this, so the panel has to outlive the controls it binds. Until this runs,
// none of the handlers below is reached by a click or an edit.
void SideCalculatorLaunchers::Wire() {
  Ctl("Button4").OnClick([this] { Button4Click(); });
  Ctl("TageslohnButton").OnClick([this] { TageslohnButtonClick(); });
  Ctl("SpeedButton30").OnClick([this] { SpeedButton30Click(); });
  Ctl("SpeedButton31").OnClick([this] { SpeedButton31Click(); });
  Ed("SV_Lohn_TageEdit").OnChange([this] { SvLohnTageEditChange(); });
}

// Only tests for non-empty text. A month that does not parse passes here and is handled later as
// month 0.
bool SideCalculatorLaunchers::PeriodSelected() const {
  return !Text("MonatComboBox").empty() && !Text("JahrComboBox").empty() &&
         !Text("FamNameEdit").empty();
}

void SideCalculatorLaunchers::Button4Click() {
  if (!PeriodSelected()) {
    program_.dialogs().Info(kSelectBeforeHolidayText);
    return;
  }
  // Everything starts at zero, so when the fallback read is skipped, salary and allowance stay 0
  // and do not affect the result.
  long double gross = 0, salary = 0, allowance = 0, entitlement = 0, rest = 0;
  auto read = ReadFieldNumbers({{Text("BruttoEdit"), &gross}});
  // Salary and allowance are read only when the gross parsed and is exactly zero. Otherwise the
  // gross alone sets the monthly pay.
  if (read && gross == 0) {
    read = ReadFieldNumbers({{Text("GehaltEdit"), &salary}, {Text("ZulageEdit"), &allowance}});
  }
  if (read) {
    read = ReadFieldNumbers(
        {{Text("UrlaubsAnspruchEdit"), &entitlement}, {Text("RestUrlaubEdit"), &rest}});
  }
  // A single exit for all three reads: read carries the first failure's message, and the
  // calculator is not touched.
  if (!read) {
    form_.ShowError(read.message());
    return;
  }
  // A shared window that is refilled on every launch, so values from an earlier launch are
  // overwritten only where set here.
  TUrlaubsAbfindungForm& calculator = *program_.windows().UrlaubsAbfindungForm;
  // Example: gross 0, salary 3000 and allowance 200 give 3200, which the field shows as 3200.00. A
  // non-zero gross is passed on as the gross field's own text, without reformatting.
  const long double monthly_pay = gross != 0 ? gross : calc::FixedField(salary + allowance);
  calculator.MonatsentgeltEdit.SetText(gross != 0 ? Text("BruttoEdit") : Cents(monthly_pay));
  // Twice the monthly pay: 3200 becomes 6400.00.
  calculator.Sonderzahlung12telEdit.SetText(Cents(monthly_pay * 2));
  const auto month = platform::ParseInt(Text("MonatComboBox"));
  // The calendar-days field is set only when CalendarDaysToMonthEnd returns a value, including for
  // the 0 an unparsable month becomes. Otherwise it keeps its previous text.
  if (const auto days = calc::CalendarDaysToMonthEnd(month.value_or(0))) {
    calculator.KalenderTageEdit.SetText(std::to_string(*days));
  }
  calculator.UrlaubsAnspruchEdit.SetText(Text("UrlaubsAnspruchEdit"));
  // The entitlement is copied as typed, while the leave-taken proposal is computed from the parsed
  // entitlement and remaining leave.
  calculator.verbrauchterUrlaubEdit.SetText(Cents(calc::LeaveTakenProposal(entitlement, rest)));
  // Modal, so this handler returns only after the calculator closes. What it hands back comes in
  // through the Take… overrides below, not as a return value.
  calculator.ShowModal();
}

void SideCalculatorLaunchers::TageslohnButtonClick() {
  if (!PeriodSelected()) {
    program_.dialogs().Info(kSelectBeforeDailyTaxText);
    return;
  }
  // An unparsable wage-tax base stops the launch with its message before the calculator is filled.
  const auto base = platform::FloatFromText(Text("GrundlageLSTEdit"));
  if (!base) {
    form_.ShowError(base.message());
    return;
  }
  TTagesLohnsteuerForm& calculator = *program_.windows().TagesLohnsteuerForm;
  calculator.BruttoBezugEdit.SetText(Cents(*base));
  // Set on each launch in both directions, so the calculator's box follows the two boxes here and
  // does not keep a state from an earlier launch.
  calculator.AlleinErzVerdCheckBox.SetChecked(Checked("grPendlPausch") ||
                                              Checked("Alleinverdiener"));
  calculator.ShowModal();
}

// The monthly salary is the period's before any calculator: a partial
// salary transferred before is not prorated again.
void SideCalculatorLaunchers::SpeedButton30Click() {
  // The SV days must parse as a number. With 0 days the calculator's days field is set to 30;
  // otherwise it keeps whatever SvLohnTageEditChange last copied into it.
  const auto sv_days = platform::FloatFromText(Text("SV_Lohn_TageEdit"));
  if (!sv_days) {
    form_.ShowError(sv_days.message());
    return;
  }
  TTeilGehaltForm& calculator = *program_.windows().TeilGehaltForm;
  calculator.MonatsGehaltEdit.SetText(form_.BasisText("GehaltEdit"));
  if (*sv_days == 0) calculator.TageEdit.SetText("30");
  // The result field is reset so a partial salary from an earlier launch is not offered again.
  calculator.GehaltEdit.SetText("0");
  calculator.ShowModal();
}

// The calculator opens whatever the run decided.
void SideCalculatorLaunchers::SpeedButton31Click() {
  if (!program_.dialogs().Confirm(kRunBeforeSpecialPaymentText)) return;
  // The run has to come before JahressechstelEdit is read, so the sixth passed on is the one this
  // run wrote. The run's outcome is not checked here.
  form_.RunCalculation();
  const auto sixth = platform::FloatFromText(Text("JahressechstelEdit"));
  if (!sixth) {
    form_.ShowError(sixth.message());
    return;
  }
  TSonderzahlungForm& calculator = *program_.windows().SonderzahlungForm;
  calculator.BruttoDurchschnittEdit.SetText(Cents(*sixth * kHalf));
  calculator.BruttoLfdEdit.SetText(Text("BruttoEdit"));
  // Twelve months and a zeroed result are set on every launch, whatever the calculator held
  // before.
  calculator.AnzahlMonateEdit.SetText("12");
  calculator.SonderZahlungEdit.SetText("0");
  calculator.ShowModal();
}

void SideCalculatorLaunchers::SvLohnTageEditChange() {
  ui::Edit& days = Ed("SV_Lohn_TageEdit");
  // Setting the filtered text fires this handler a second time. Example: typing "7a" writes "7",
  // and only that second call, with text that passes, reaches the calculator.
  const std::string kept = store::KeepAmountChars(days.Text());
  if (kept != days.Text()) {
    days.SetText(kept);  // runs this handler again on the kept text
    return;
  }
  // Forwarded only when the partial-salary window exists; otherwise the days are applied the next
  // time SpeedButton30Click opens it.
  if (TTeilGehaltForm* calculator = program_.windows().TeilGehaltForm) {
    calculator->TageEdit.SetText(kept);
  }
}

// The calculators read these raw field texts; nothing is parsed here.
std::string SideCalculatorLaunchers::ChildrenText() const { return Text("AnzahlKinderEdit"); }
std::string SideCalculatorLaunchers::AllowanceText() const { return Text("ZulageEdit"); }
std::string SideCalculatorLaunchers::SpecialPaymentText() const {
  return Text("SonderzahlungEdit");
}

// The allowance is a master-data field: it takes the current-pay part for
// this pay period only.
void SideCalculatorLaunchers::TakeHolidayCompensation(const calc::HolidayTransfer& transfer) {
  // The allowance goes to this pay period only, while the special payment and the sixth reduction
  // become field text. Each value is remembered for TakenValues.
  Hand("ZulageEdit", CalculatedAmount(transfer.allowance), kPeriodOnly);
  Hand("SonderzahlungEdit", CalculatedAmount(transfer.special_payment));
  Hand("J6_reduktionEdit", CalculatedAmount(transfer.sixth_reduction));
  // The button is disabled once compensation has been taken, and nothing in this file enables it
  // again.
  Ctl("Button4").SetEnabled(false);
}

// Stores and remembers a reduction of zero, so a reduction from an earlier transfer does not stay
// in the field.
void SideCalculatorLaunchers::TakeNoHolidayCompensation() { Hand("J6_reduktionEdit", {"0", 0.0L}); }

void SideCalculatorLaunchers::TakeDailyWageTax(const TakenAmount& tax) {
  Hand("LohnsteuerBetragEdit", tax);
  // Unticking LstBerechnen keeps the handed-over tax. The test for wage tax entered by hand shows
  // the field kept as typed when this box is off.
  form_.SetChecked("LstBerechnen", false);
}

// The salary is a master-data field: it takes the partial salary for this
// pay period only.
void SideCalculatorLaunchers::TakePartialSalary(const TakenAmount& salary) {
  // Also remembered through Hand, so TakenValues reports it only while the salary field still
  // shows it.
  Hand("GehaltEdit", salary, kPeriodOnly);
}

void SideCalculatorLaunchers::TakeSpecialPayment(const TakenAmount& payment) {
  Hand("SonderzahlungEdit", payment);
}

// The text is written first and then remembered together with the form, so StillShown can later
// drop any value whose field the user has since changed.
void SideCalculatorLaunchers::Hand(std::string_view field, const TakenAmount& amount,
                                   bool period_only) {
  if (period_only) {
    form_.WritePeriodOnly(field, amount.text);
  } else {
    form_.SetText(field, amount.text);
  }
  taken_.Remember(form_, field, amount);
}

}  // namespace payroll
