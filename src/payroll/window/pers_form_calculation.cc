// The calculation run of the employee window: checks the window, stores
// the employee, calculates the pay period and stores it.
#include <algorithm>

#include "app/commands.h"
#include "app/program_context.h"
#include "calc/calculate_payroll.h"
#include "calc/gross_pay.h"
#include "calc/insurance/social_insurance.h"
#include "calc/tax_year.h"
#include "payroll/calculators/teil_gehalt_form.h"
#include "payroll/fields/calculation_fields.h"
#include "payroll/fields/calculation_run_rules.h"
#include "payroll/fields/field_numbers.h"
#include "payroll/fields/field_preparation.h"
#include "payroll/fields/stored_earlier_periods.h"
#include "payroll/fields/window_fields.h"
#include "payroll/fields/window_own_values.h"
#include "payroll/panels/mbgm_fields.h"
#include "payroll/window/form_rows.h"
#include "payroll/window/pers_form.h"
#include "payroll/window/pers_form_lohnarten.h"
#include "platform/text/decimal.h"
#include "platform/text/number_conversion.h"
#include "store/data_folder/switch_file.h"
#include "store/record_files/record_store.h"
#include "store/records/employee_store.h"
#include "store/records/payroll_store.h"
#include "store/sharing/lock_marker.h"

namespace payroll {
namespace {

// Light yellow and light grey of the AMPFG hint.
constexpr ui::Color kAmpfgMarked = 0x82FFFF;
constexpr ui::Color kAmpfgShown = 0xF8F8F8;

}  // namespace

void TPersForm::BerechnenButonClick() {
  if (TellUnreadChoice(/*deletion=*/false)) return;
  Ed("FABObetragEdit").SetText(Text("FamBonusMonatlEdit"));
  Lbl("AbrechnInfoLabel").SetCaption("Info");
  TakePartialMonthDays();
  for (auto fields : {EmployeeSaveNumericFields(), FieldsWith(kRunNumber)}) {
    if (auto numbers = FieldsHoldNumbers(*this, fields); !numbers) {
      ShowError(numbers.message());
      return;
    }
  }
  if (Text("MonatComboBox").empty() || Text("JahrComboBox").empty() ||
      Text("FamNameEdit").empty()) {
    program_.dialogs().Info(kSelectBeforeRunText);
    return;
  }
  if (!ShowUpdateNotice()) return;
  const auto month = platform::IntFromText(Text("MonatComboBox"));
  if (!month) {
    ShowError(month.message());
    return;
  }
  program_.state().last_payroll_month = *month;
  if (Checked("GeringfCheckBox") && !Checked("TeilzeitCheckBox")) {
    program_.dialogs().Info(kMarginalPartTimeText);
  }
  if (!FormToEmployeeRecord(RecordTakes::kMaster)) return;
  TellCreditNeedsChild();
  const auto garnishment = platform::FloatFromText(Text("ExekutionEdit"));
  if (Checked("ExekutionCheckBox") && garnishment && *garnishment <= 0) {
    program_.dialogs().Info(kGarnishmentText);
  }
  Ctl("TageslohnButton").SetEnabled(true);
  // The guard removes both markers however the run ends.
  auto markers =
      store::TakeMarkers(program_.fs(), program_.state().employer_base_name,
                         {store::kMarkerPayroll, store::kMarkerEmployee}, store::kMarkerTextData);
  if (!markers) {
    program_.dialogs().Info(markers.message());
    return;
  }
  const RunEnd end = CalculateAndStore();
  ReleaseMarkers(*markers);
  if (end == RunEnd::kFailed) return;
  if (end == RunEnd::kWithWarning) ShowZeroContributionWarning();
  FocusControl(&Ctl("PersonalNrComboBox"));
}

// The days field of the partial-month salary calculator mirrors
// SV_Lohn_TageEdit and is the source of the period's days.
void TPersForm::TakePartialMonthDays() {
  const ui::Form* calculator = program_.windows().TeilGehaltForm;
  if (calculator == nullptr) return;
  if (auto* days = dynamic_cast<ui::Edit*>(calculator->Find("TageEdit"))) {
    Ed("SV_Lohn_TageEdit").SetText(days->Text());
  }
}

// The notice about a year beyond the program's tables; the run goes on
// after it. False when the year is no number (the error is shown).
bool TPersForm::ShowUpdateNotice() {
  const auto year = platform::IntFromText(Text("JahrComboBox"));
  if (!year) {
    ShowError(year.message());
    return false;
  }
  if (!UpdateNoticeDue(*year, program_.clock().Now().year, program_.tax_year().year) ||
      store::SwitchOn(program_.fs(), store::kSwitchDevelopmentTools)) {
    return true;
  }
  program_.dialogs().Info(UpdateNoticeText(*year, app::kMakerWebAddress));
  program_.dialogs().Info(UpdateStartText(*year));
  if (program_.dialogs().Confirm(kUpdateQuestionText)) {
    Host().RunMainCommand(app::MainCommand::kUpdatesOnline);
  }
  return true;
}

// An old or empty contribution group, a pay kind that is not unique, an
// employment group without rates and a payroll file held by another
// program end the run with their message before anything is stored or
// calculated: without rates every contribution would be 0, without the
// file the annual sixth would miss the earlier periods.
TPersForm::RunEnd TPersForm::CalculateAndStore() {
  if (auto refusal = OutdatedGroupRefusal(Text("BeitragsgruppeComboBox"))) {
    program_.dialogs().Info(*refusal);
    return RunEnd::kWithoutWarning;
  }
  if (auto refusal =
          calc::CheckPayKind(Checked("AngestellterCheckBox"), Checked("ArbeiterCheckBox"))) {
    program_.dialogs().Info(*refusal);
    return RunEnd::kFailed;
  }
  if (auto refusal = GroupRefusal(Text("mBSGRedit"), Text("mERGBedit"), Checked("KaerntenCheckBox"),
                                  program_.tax_year())) {
    program_.dialogs().Info(*refusal);
    return RunEnd::kFailed;
  }
  const std::string payroll_file =
      store::RecordFileName(program_.state().employer_base_name, store::kPayrollExtension);
  if (const platform::FileAccess access = program_.fs().Access(payroll_file); !access.available()) {
    program_.dialogs().Info(store::UnavailableText(access, payroll_file));
    return RunEnd::kFailed;
  }
  run_not_known_.clear();
  if (period_unread_ && !ShownPeriodIsUnstored()) return RunEnd::kFailed;
  if (payroll_record_loaded_) {
    const auto confirmed = ConfirmRecalculation();
    if (!confirmed) return RunEnd::kFailed;
    if (!*confirmed) return RunEnd::kWithWarning;
  }
  const auto older = ShownPeriodIsOlderThanNewest();
  if (!older) return RunEnd::kFailed;
  if (!payroll_record_loaded_ && !ConfirmCarriedValues(*older)) return RunEnd::kFailed;
  // A period stored without its employee would stand for data that is not
  // there: a failed save stops the run with the save's message alone. A
  // missing family name ends it as before.
  if (!SaveEmployeeForRun(*older)) {
    return Text("FamNameEdit").empty() ? RunEnd::kWithWarning : RunEnd::kFailed;
  }
  const bool employee_stored = !*older;
  calc::PayrollInput input;
  const auto result = CalculatePayPeriod(input, employee_stored);
  if (!result) return RunEnd::kFailed;
  if (result->fields.net < 0) {
    program_.dialogs().Info(kNegativeNetText);
  } else if (SavePayPeriod(RunBasisOf(input, IntegerOf(Text(kBonusChildrenField)).value_or(0),
                                      run_not_known_),
                           employee_stored)) {
    period_only_.PeriodStored(*this, *older);
    // What the month is now calculated with, against which a value saved
    // later is told; with the bonus it granted, as a loaded month.
    input.before.family_bonus = shown_period_->fabo_betrag;
    loaded_input_ = std::move(input);
  }
  return RunEnd::kWithWarning;
}

// The month's own values, told from the year's stored periods where the
// month keeps no basis, are read again after a failure when the month was
// chosen: unread, the question would name none, and the redo would take
// today's without asking.
std::optional<bool> TPersForm::ConfirmRecalculation() {
  if (!TodaysValues().unread.empty()) todays_values_.reset();
  if (const std::string unread = TodaysValues().unread; !unread.empty()) {
    todays_values_.reset();
    program_.dialogs().Info(unread);
    return std::nullopt;
  }
  const auto taken = TakenFromToday();
  if (!taken) {
    program_.dialogs().Info(taken.message());
    return std::nullopt;
  }
  const std::vector<TodaysValue>& from_today = *taken;
  const auto moved = NotKnownMovingRun();
  if (!moved) {
    program_.dialogs().Info(moved.message());
    return std::nullopt;
  }
  const std::vector<MovingValue>& moving = *moved;
  std::string notice = PeriodNotice(from_today, moving);
  const auto staying = AmountsStayingWithoutTheirBox();
  std::vector<PeriodOnlyValues::Carried> carried_values = period_only_.CarriedFields(*this);
  for (PeriodOnlyValues::Carried& box : period_only_.CarriedWindowOnly(*this)) {
    // Its "nein" would read as taking off what stays.
    if (std::none_of(staying.begin(), staying.end(),
                     [&](const auto& s) { return s.first == box.control; })) {
      carried_values.push_back(std::move(box));
    }
  }
  if (const std::string carried = CarriedValueLines(carried_values); !carried.empty()) {
    notice += (notice.empty() ? "" : "\r\n") + std::string(kCarriedIntoRedoText) + carried;
  }
  for (const auto& [box, text] : staying) notice += (notice.empty() ? "" : "\r\n") + text;
  std::string question = kOverwriteQuestionText;
  if (!notice.empty()) question = notice + "\r\n\r\n" + question;
  if (!program_.dialogs().Confirm(question)) return false;
  AskTodaysValues(from_today, moving);
  return true;
}

// The period stored its basis, or at least what it gave: a value changed
// since is the clerk's decision for a redone month, never a side effect,
// and "Nein" keeps the month as it was, or as an input that gives its
// result where the result does not tell which. A value typed for the month
// is the month's as typed. Kept for the month, the month's values never
// reach the record. The family bonus is asked for as claimed: a redo with
// a correction grants the month's claim as far as its tax allows. What the
// run takes without the month's result telling it is kept with its basis
// as not known.
void TPersForm::AskTodaysValues(const std::vector<TodaysValue>& from_today,
                                const std::vector<MovingValue>& moving) {
  if (!shown_period_) return;
  const std::vector<std::string> typed = TypedForRun();
  const auto is_typed = [&typed](std::string_view control) {
    return std::find(typed.begin(), typed.end(), control) != typed.end();
  };
  std::vector<MonthOrToday> differing;
  std::vector<WindowValue> months_values;
  const MonthsValues& months = TodaysValues();
  for (const TodaysValue& value : months.values) {
    if (TypedInto(value, typed)) continue;
    if (!value.month) {
      run_not_known_.push_back(value.control);
      continue;
    }
    if (IsWindowOwn(value.control)) {
      // Shown since the month was chosen: the clerk saw what the run takes.
      std::string shown = WindowOwnValue(*this, value.control);
      if (shown == *value.month) continue;
      if (value.known) {
        differing.push_back({value.label, *value.month, std::move(shown), true, true});
      }
    } else if (value.known) {
      differing.push_back({value.label, *value.month, value.value});
    }
    months_values.insert(months_values.end(), value.window.begin(), value.window.end());
  }
  // A value the month's result does not tell is asked for only where it
  // is not today's: else either answer gives the same run, and the notice
  // has named it.
  bool differ = false;
  bool nearest = false;
  for (MonthOrToday& line : ChosenLines(typed, moving)) {
    if (line.month == line.today) continue;
    differ = differ || !line.gives.empty();
    nearest = nearest || line.nearest;
    differing.push_back(std::move(line));
  }
  std::vector<std::string_view> chosen;
  for (std::string_view control : months.not_known) {
    if (TypedInto(control, typed)) continue;
    // What the window shows of its own there is no choice of today's: the
    // run takes an input's value either way.
    if (IsWindowOwn(control)) {
      run_not_known_.push_back(control);
    } else {
      chosen.push_back(control);
    }
  }
  std::vector<WindowValue> todays_values;
  if (!is_typed(kFamilyBonusField)) {
    const auto claim = MonthsBonusClaim();
    const auto today = platform::FloatFromText(MasterText(kFamilyBonusField));
    const long double todays_claim = today ? *today : 0;
    if (claim && platform::FormatFixed(*claim, 2) != platform::FormatFixed(todays_claim, 2)) {
      differing.push_back({kFamilyBonusLabel, platform::FormatNumber(*claim, 2),
                           platform::FormatNumber(todays_claim, 2)});
      months_values.push_back({kFamilyBonusField, false, FormAmountText(*claim)});
      todays_values.push_back({kFamilyBonusField, false, MasterText(kFamilyBonusField)});
    }
  }
  if (const auto children = MonthsBonusChildren(); children && !is_typed(kBonusChildrenField)) {
    const std::int32_t today = IntegerOf(MasterText(kBonusChildrenField)).value_or(0);
    if (*children != today) {
      differing.push_back({kBonusChildrenLabel, std::to_string(*children), std::to_string(today)});
      months_values.push_back({kBonusChildrenField, false, std::to_string(*children)});
      todays_values.push_back({kBonusChildrenField, false, MasterText(kBonusChildrenField)});
    }
  }
  if (!differing.empty() && program_.dialogs().ConfirmDefaultNo(TodaysValuesQuestion(
                                PeriodName(*shown_period_), differing, from_today, differ,
                                nearest ? months.apart : std::vector<ResultApart>()))) {
    // Today's by the clerk's decision: the month's value from now on.
    for (const WindowValue& value : todays_values) {
      if (Text(value.control) != value.text) Ed(value.control).SetText(value.text);
    }
  } else {
    WriteMonthsValues(months_values);
    run_not_known_.insert(run_not_known_.end(), chosen.begin(), chosen.end());
  }
  Ed("FABObetragEdit").SetText(Text(kFamilyBonusField));
}

// A loaded older period shows that period's copies of the master data;
// written back, they would replace the newer ones of the record.
bool TPersForm::SaveEmployeeForRun(bool older) {
  if (!older) {
    saving_for_run_ = true;
    const bool saved = ValidateAndSaveEmployee(RecordTakes::kMaster);
    saving_for_run_ = false;
    if (!saved) return false;
    period_only_.RecordStoredFromMaster(*this);
    return true;
  }
  if (!master_data_kept_told_) {
    master_data_kept_told_ = true;
    program_.dialogs().Info(kMasterDataKeptText);
  }
  return true;
}

std::vector<std::string> TPersForm::EmployeeSaveMessages(std::vector<std::string> messages,
                                                         store::StoreStatus status) const {
  if (!saving_for_run_ || status == store::StoreStatus::kDone) return messages;
  return EmployeeStepFailureMessages(std::move(messages));
}

std::optional<bool> TPersForm::ShownPeriodIsOlderThanNewest() {
  for (const char* field : {"PersNrEdit", "JahrComboBox", "MonatComboBox", "AbrechngComboBox"}) {
    if (Text(field).empty()) return false;  // the period save refuses it with its message
  }
  const auto key = ShownPayPeriodKey();
  if (!key) return std::nullopt;  // the conversion error was shown
  platform::FileSystem& fs = program_.fs();
  const std::string& base = program_.state().employer_base_name;
  const auto stored = store::RecordFileHasId(fs, base, store::kEmployeeExtension, key->pers_nr);
  // Unread, the employee would be saved as new: over his record, with an
  // older period's copies of the master data. Either failure ends the run's
  // employee step, which stores nothing then.
  if (!stored.done()) {
    ShowMessages(EmployeeStepFailureMessages(stored.messages));
    return std::nullopt;
  }
  if (!stored.value) return false;  // a new employee is saved
  const auto newest = NewestStoredPeriod(fs, base, key->pers_nr);
  if (!newest) {
    ShowError(EmployeeStepFailureMessages({newest.message()}).back());
    return std::nullopt;
  }
  return newest->has_value() && std::pair(key->year, key->month) < **newest;
}

bool TPersForm::ShownPeriodIsUnstored() {
  for (const char* field : {"PersNrEdit", "JahrComboBox", "MonatComboBox", "AbrechngComboBox"}) {
    if (Text(field).empty()) return true;  // the period save refuses it with its message
  }
  const auto key = ShownPayPeriodKey();
  if (!key) return false;  // the conversion error was shown
  const auto stored = store::PayrollRecordExists(program_.fs(), program_.state().employer_base_name,
                                                 store::kPayrollExtension, *key);
  ShowMessages(stored.messages);
  if (!stored.done()) return false;
  if (stored.value) {
    program_.dialogs().Info(kStoredPeriodUnreadText);
    return false;
  }
  if (!NewMonthStartsAsShown()) return false;
  period_unread_ = false;
  return true;
}

// Unread, the employee's latest month left the window's opening state in
// the boxes, which the run would store as the month's own.
bool TPersForm::NewMonthStartsAsShown() {
  const auto latest = LatestBasisOfShown();
  if (!latest) {
    ShowMessages({latest.message()});
    return false;
  }
  const std::vector<std::string> typed = period_only_.TypedWindowOnly(*this);
  for (const WindowValue& box : NewMonthsBoxes(*latest)) {
    if (std::find(typed.begin(), typed.end(), box.control) == typed.end() &&
        Checked(box.control) != box.checked) {
      program_.dialogs().Info(kNewMonthUnreadText);
      return false;
    }
  }
  return true;
}

std::optional<calc::PayrollResult> TPersForm::CalculatePayPeriod(calc::PayrollInput& ran,
                                                                 bool employee_stored) {
  FillEmptyAmountFields(*this);
  auto input = ReadPayrollInput(*this, WageTypes().totals(), last_calculation_);
  const auto pers_nr = platform::IntFromText(Text("PersNrEdit"));
  if (!input || !pers_nr) {
    ShowPeriodError(!input ? input.message() : pers_nr.message(), employee_stored);
    return std::nullopt;
  }
  const auto earlier = StoredEarlierPeriods(program_.fs(), program_.state().employer_base_name)
                           .OfYear(*pers_nr, input->year);
  if (!earlier) {
    ShowPeriodError(earlier.message(), employee_stored);
    return std::nullopt;
  }
  input->earlier_periods = *earlier;
  calc::PayrollResult result = calc::CalculatePayroll(program_.tax_year(), *input);
  ShowCalculationMessages(result);
  if (result.confirmation_needed) {
    const bool limit = program_.dialogs().Confirm(calc::kTwentyPercentQuestion);
    input->twenty_percent = limit ? calc::Confirmation::kYes : calc::Confirmation::kNo;
    result = calc::CalculatePayroll(program_.tax_year(), *input);
  }
  WritePayrollResult(*input, result, *this);
  last_calculation_ = result.fields;
  ran = std::move(*input);
  return result;
}

void TPersForm::ShowPeriodFailure(std::vector<std::string> messages, bool employee_stored) const {
  ShowMessages(PeriodFailureMessages(std::move(messages), employee_stored));
}

void TPersForm::ShowPeriodError(const std::string& text, bool employee_stored) const {
  ShowError(PeriodFailureMessages({text}, employee_stored).back());
}

void TPersForm::ShowCalculationMessages(const calc::PayrollResult& result) {
  const char* const kMarked[] = {"AMPFG_RueckVerrBetragEdit", "AMPFG_SVGrundlageEdit",
                                 "beitrGrundlVorAltZeilzEdit"};
  if (result.ampfg_marked) {
    for (const char* field : kMarked) Ctl(field).SetColor(kAmpfgMarked);
  }
  ShowMessages(result.messages);
  if (result.ampfg_marked) {
    Ctl(kMarked[0]).SetColor(kAmpfgShown);
    Ctl(kMarked[1]).SetColor(kAmpfgShown);
    Ctl(kMarked[2]).SetColor(ui::kClWhite);
  }
}

void TPersForm::ShowZeroContributionWarning() {
  if (Text("mBSGRedit") == "B999") return;
  for (const char* field : {"SV_DN_GesamtEdit", "SV_DN_SZ_GesamtEdit", "BMVGbetragEdit",
                            "MVzuschlagEdit", "ServiceEntgelt_eCardEdit"}) {
    const auto value = platform::FloatFromText(Text(field));
    if (!value || *value != 0) return;
  }
  program_.dialogs().Info(kZeroContributionsText);
}

}  // namespace payroll
