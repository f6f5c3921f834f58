// What the employee window tells before a stored month is recalculated,
// and before a new one is calculated on values typed for another month:
// the values a run takes from today although the month may have had
// others, the family bonus the month claimed, and the typed values carried
// in from another period.
#include <algorithm>

#include "app/program_context.h"
#include "calc/tax_year.h"
#include "payroll/fields/calculation_fields.h"
#include "payroll/fields/calculation_run_rules.h"
#include "payroll/fields/pay_period_form.h"
#include "payroll/fields/stored_earlier_periods.h"
#include "payroll/fields/window_fields.h"
#include "payroll/fields/window_own_values.h"
#include "payroll/window/form_rows.h"
#include "payroll/window/pers_form.h"
#include "payroll/window/pers_form_lohnarten.h"
#include "platform/text/decimal.h"
#include "platform/text/number_conversion.h"

namespace payroll {
namespace {

// A field's value in `form` as the notices name it: boxes "ja" or "nein",
// amounts of the employee record with two decimals, other texts as shown.
std::string ShownValueOf(const FormAccess& form, std::string_view control) {
  const auto fields = WindowFields();
  const auto field = std::find_if(fields.begin(), fields.end(),
                                  [&](const WindowField& f) { return f.name == control; });
  if (field != fields.end() && field->kind == ControlKind::kCheckBox) {
    return NoticeValue(BasisValue::Kind::kBox, "", form.Checked(control));
  }
  const bool amount = field != fields.end() &&
                      std::holds_alternative<long double store::EmployeeRecord::*>(field->employee);
  return NoticeValue(amount ? BasisValue::Kind::kAmount : BasisValue::Kind::kText,
                     form.Text(control), false);
}

}  // namespace

platform::Result<std::optional<calc::PayrollInput>> TPersForm::RunAsItWillBeDone() {
  using Run = std::optional<calc::PayrollInput>;
  auto run = ReadPayrollInput(*this, WageTypes().totals(), last_calculation_);
  if (!run || !shown_period_) return Run();
  const auto earlier = StoredEarlierPeriods(program_.fs(), program_.state().employer_base_name)
                           .OfYear(shown_period_->pers_nr, shown_period_->jahr);
  if (!earlier) return earlier.status();
  run->earlier_periods = *earlier;
  const std::vector<std::string> typed = TypedForRun();
  const MonthsValues& months = TodaysValues();
  for (const TodaysValue& value : months.values) {
    if (value.month && !TypedInto(value, typed)) {
      TakeUnstoredValue(value.control, *run, months.month);
    }
  }
  return Run(std::move(*run));
}

std::vector<std::string> TPersForm::TypedForRun() const {
  std::vector<std::string> typed = period_only_.TypedFields(*this);
  for (std::string& control : period_only_.TypedWindowOnly(*this)) {
    typed.push_back(std::move(control));
  }
  return typed;
}

std::vector<MonthOrToday> TPersForm::ChosenLines(const std::vector<std::string>& typed,
                                                 const std::vector<MovingValue>& moving) {
  std::vector<MonthOrToday> lines;
  if (!loaded_input_) return lines;
  const MonthsValues& months = TodaysValues();
  const auto in = [](std::string_view control, const auto& controls) {
    return std::find(controls.begin(), controls.end(), control) != controls.end();
  };
  for (std::string_view control : months.not_known) {
    if (TypedInto(control, typed)) continue;
    const auto run = UnstoredValueIn(control, months.month);
    // One of the window's own is set against what the window shows.
    const bool window = IsWindowOwn(control);
    const auto today = window ? NamedValue{{}, WindowOwnValue(*this, control)}
                              : UnstoredValueIn(control, *loaded_input_);
    if (!run || !today) continue;
    const auto moved = std::find_if(moving.begin(), moving.end(),
                                    [&](const MovingValue& m) { return m.control == control; });
    // A value found only to within a cent, or nearest, is named wherever
    // it matters to the month, another value moving it.
    const bool nearly = in(control, months.nearly);
    const bool nearest = in(control, months.nearest);
    const bool matters = moved != moving.end() || in(control, months.moved_by_others);
    if (matters || run->value != today->value) {
      lines.push_back({run->label, run->value, today->value, false, nearly, window, nearest,
                       moved != moving.end() ? moved->gives : std::string()});
    }
  }
  return lines;
}

platform::Result<std::vector<MovingValue>> TPersForm::NotKnownMovingRun() {
  using Moving = std::vector<MovingValue>;
  if (!shown_period_ || TodaysValues().not_known.empty()) return Moving();
  const auto run = RunAsItWillBeDone();
  if (!run) return run.status();
  // A window that cannot be read yet: the run will say why.
  if (!*run) return Moving();
  const MonthsValues& months = TodaysValues();
  Moving moving;
  for (std::string_view control :
       NotKnownMovingTheRun(program_.tax_year(), **run, months, TypedForRun())) {
    moving.push_back({control, WhatEachValueGives(program_.tax_year(), **run, months, control)});
  }
  return moving;
}

// Only the family bonus a month claimed can be beyond what its result
// tells: every other value is told, or taken from an input that comes
// nearest to the result.
platform::Result<std::vector<TodaysValue>> TPersForm::TakenFromToday() {
  using Values = std::vector<TodaysValue>;
  if (!shown_period_ || MonthsBonusClaim()) return Values();
  const std::vector<std::string> typed = TypedForRun();
  if (std::find(typed.begin(), typed.end(), kFamilyBonusField) != typed.end()) return Values();
  const TodaysValue todays_bonus{
      kFamilyBonusField, kFamilyBonusLabel,
      NoticeValue(BasisValue::Kind::kAmount, MasterText(kFamilyBonusField), false)};
  const auto read = RunAsItWillBeDone();
  if (!read) return read.status();
  const std::optional<calc::PayrollInput>& run = *read;
  // A window that cannot be read yet: the run will say why; until then
  // nothing unknown may pass unnamed.
  if (!run || BonusClaimMovesTheRun(program_.tax_year(), *run, *shown_period_)) {
    return Values{todays_bonus};
  }
  return Values();
}

std::optional<long double> TPersForm::MonthsBonusClaim() const {
  if (!shown_period_) return std::nullopt;
  return payroll::MonthsBonusClaim(*shown_period_, store::ReadRunBasis(shown_period_->raw));
}

std::optional<std::int32_t> TPersForm::MonthsBonusChildren() const {
  if (!shown_period_) return std::nullopt;
  const auto basis = store::ReadRunBasis(shown_period_->raw);
  if (!basis) return std::nullopt;
  return basis->family_bonus_children;
}

std::string TPersForm::FieldLabel(std::string_view control) const {
  for (const StoredMasterField& field : StoredMasterFields()) {
    if (field.control == control) return std::string(field.label);
  }
  if (control == kFamilyBonusField) return kFamilyBonusLabel;
  if (control == kBonusChildrenField) return kBonusChildrenLabel;
  if (const ui::Control* label = Find(std::string(control) + "Label"); label != nullptr) {
    return label->caption();
  }
  const ui::Control& shown = Ctl(control);
  return shown.caption().empty() ? std::string(control) : shown.caption();
}

// One line for each typed field; the pay kind's two boxes make one.
std::string TPersForm::CarriedValueLines(const std::vector<PeriodOnlyValues::Carried>& carried) {
  const MasterDataView record(*this, period_only_, RecordTakes::kStored);
  const calc::WageTypeTotals& rows = WageTypes().totals();
  const auto typed_input = ReadPayrollInput(*this, rows, last_calculation_);
  const auto record_input = ReadPayrollInput(record, rows, last_calculation_);
  std::vector<std::string> lines;
  for (const PeriodOnlyValues::Carried& value : carried) {
    const std::string_view control = value.control;
    std::string label = FieldLabel(control);
    std::string typed = ShownValueOf(*this, control);
    std::string stored = ShownValueOf(record, control);
    // The month's value where the month tells it.
    std::optional<std::string> month;
    const auto named =
        typed_input && record_input ? UnstoredValueIn(control, *typed_input) : std::nullopt;
    // No record holds a box of the window's own: it is set against what
    // the window shows without the clerk.
    const bool window = IsWindowOwn(control);
    if (named) {
      label = named->label;
      typed = named->value;
      stored = window ? NoticeValue(BasisValue::Kind::kBox, "",
                                    period_only_.UntypedChecked(*this, control))
                      : UnstoredValueIn(control, *record_input)->value;
      if (shown_period_ && loaded_input_) {
        const MonthsValues& months = TodaysValues();
        const auto it =
            std::find_if(months.values.begin(), months.values.end(),
                         [&](const TodaysValue& v) { return TypedInto(v, {value.control}); });
        month =
            it != months.values.end() ? it->month : UnstoredValueIn(control, months.month)->value;
      }
    } else if (shown_period_) {
      month = MonthsStoredValue(control);
    }
    std::string line = "\r\n" + label + ": eingegeben " + typed + ", ";
    line += month ? PeriodName(*shown_period_) + " berechnet mit " + *month
                  : (window ? "Fenster " : "Stammdaten ") + stored;
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
  }
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

std::optional<std::string> TPersForm::MonthsStoredValue(std::string_view control) const {
  const auto basis = std::find_if(month_basis_.begin(), month_basis_.end(),
                                  [&](const BasisValue& b) { return b.control == control; });
  if (basis != month_basis_.end()) return NoticeValue(basis->kind, basis->text, basis->checked);
  if (control == kFamilyBonusField) {
    if (const auto claim = MonthsBonusClaim()) return platform::FormatNumber(*claim, 2);
  }
  if (control == kBonusChildrenField) {
    if (const auto children = MonthsBonusChildren()) return std::to_string(*children);
  }
  return std::nullopt;
}

std::vector<std::pair<std::string_view, std::string>> TPersForm::AmountsStayingWithoutTheirBox() {
  std::vector<std::pair<std::string_view, std::string>> staying;
  if (!shown_period_ || !loaded_input_) return staying;
  const std::vector<std::string> set = period_only_.TypedWindowOnly(*this);
  const auto unticked = [&](std::string_view box) {
    return !Checked(box) && std::find(set.begin(), set.end(), box) != set.end();
  };
  const calc::PayrollInput& month = TodaysValues().month;
  // The month's deduction as the field still shows it.
  const auto shown = platform::FloatFromText(Text("SonstSZLSTEdit"));
  if (unticked("CheckBox32") && month.commuter_euro_monthly && shown && *shown < 0 &&
      platform::FormatFixed(*shown, 2) == platform::FormatFixed(shown_period_->sonst_sz_lst, 2)) {
    staying.emplace_back("CheckBox32",
                         CommuterDeductionStaysText(platform::FormatNumber(-*shown, 2)));
  }
  if (unticked("AMPFGautoCheckBox") && month.ampfg_auto) {
    std::string refunds;
    for (const auto& [amount, code] :
         {std::pair{"AMPFG_RueckVerrBetragEdit", "AMPFG_RueckVerrGruppeEdit"},
          {"AMPFG_RueckVerrBetrag_SZEdit", "AMPFG_RueckVerrGruppe_SZEdit"}}) {
      const auto refund = platform::FloatFromText(Text(amount));
      if (!refund || platform::FormatFixed(*refund, 2) == "0,00") continue;
      refunds += (refunds.empty() ? "" : "; ") + platform::FormatNumber(*refund, 2) +
                 (Text(code).empty() ? "" : ", " + Text(code));
    }
    if (!refunds.empty()) staying.emplace_back("AMPFGautoCheckBox", AmpfgRefundsStayText(refunds));
  }
  return staying;
}

bool TPersForm::ConfirmCarriedValues(bool older) {
  if (new_employee_) return true;
  const auto key = ShownPayPeriodKey();
  if (!key) return true;
  std::vector<PeriodOnlyValues::Carried> carried = period_only_.CarriedFields(*this);
  std::erase_if(carried, [&](const PeriodOnlyValues::Carried& c) { return c.year == key->year; });
  if (carried.empty()) return true;
  return program_.dialogs().Confirm(CarriedIntoNewPeriodQuestion(
      carried.front().year, CarriedValueLines(carried), PeriodName(*key), !older));
}

}  // namespace payroll
