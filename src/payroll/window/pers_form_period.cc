// The pay-period half of the employee window: clearing, loading, copying
// the previous month's wage types, saving, deleting, and the selectors of
// month, year and partial number.
#include <algorithm>
#include <utility>

#include "app/program_context.h"
#include "calc/insurance/rate_table.h"
#include "calc/tax_year.h"
#include "payroll/fields/calculation_fields.h"
#include "payroll/fields/pay_period_form.h"
#include "payroll/fields/stored_earlier_periods.h"
#include "payroll/fields/window_fields.h"
#include "payroll/fields/window_own_values.h"
#include "payroll/panels/side_calculator_launchers.h"
#include "payroll/window/pers_form.h"
#include "payroll/window/pers_form_lohnarten.h"
#include "platform/text/decimal.h"
#include "platform/text/number_conversion.h"
#include "platform/text/trim.h"
#include "store/record_files/filters.h"
#include "store/records/payroll_store.h"
#include "store/records/payroll_wage_type_line.h"
#include "store/records/run_basis.h"
#include "store/sharing/lock_marker.h"

namespace payroll {
namespace {

constexpr char kNoPeriodText[] = "Es ist keine Abrechnung ausgewählt!";
constexpr char kSelectFirstText[] = "Wählen Sie bitte vorher einen Dienstnehmer und Zeitraum aus!";
constexpr char kServiceFeeHintText[] =
    "Hinweis: Mit der Abrechnung November ist das Service-Entgelt für die e-card zu "
    "verrechnen (ausgen. geringf. Beschäftigte u.a.)";
constexpr int kLastYear = 2100;

// Puts the period's stored wage-type rows into their rows; empty slots
// leave their row as it is.
void FillStoredRows(TPersFormLohnarten& wage_types, const store::PayrollRecord& record,
                    bool with_count) {
  for (int n = 1; n <= TPersFormLohnarten::kRows; ++n) {
    const std::string& line = record.wage_type_lines[n - 1];
    if (!line.empty()) wage_types.FillRow(n, store::UnpackWageTypeLine(line), with_count);
  }
}

}  // namespace

void TPersForm::WirePayPeriod() {
  Combo("MonatComboBox").OnChange([this] { MonatComboBoxChange(); });
  Combo("JahrComboBox").OnChange([this] { JahrComboBoxChange(); });
  Combo("AbrechngComboBox").OnChange([this] { AbrechngComboBoxChange(); });
  Ctl("SpeedButton4").OnClick([this] { SpeedButton4Click(); });
  Ctl("Button6").OnClick([this] { Button6Click(); });
  for (const char* b : {"SpeedButton24", "SpeedButton25"}) {
    Ctl(b).OnClick([this] { SpeedButton24Click(); });
  }
  Ctl("BerechnenButon").OnClick([this] { BerechnenButonClick(); });
}

TPersFormLohnarten& TPersForm::WageTypes() const { return *program_.windows().PersFormLohnarten; }

void TPersForm::ClearPayrollFields(bool keep_typed) {
  // The month's basis and a calculator's text for the period that ends
  // give way to the master data again.
  showing_record_ = true;
  if (keep_typed) {
    period_only_.RestoreKeepingTyped(*this, shown_year_);
  } else {
    period_only_.Restore(*this);
  }
  // Every period starts with a whole month's days, a stored one then shows
  // its own: what the restore brings back may be days typed for another.
  Ed("TageMaxSV").SetText("30");
  // Nobody's month until the period's employee is looked up.
  ShowNewMonthsWindowValues(std::nullopt);
  showing_record_ = false;
  const FormControlsByKind& master = EmployeeFormControlsByKind();
  period_only_.NoteRecord(*this, master.texts, master.boxes);
  shown_period_.reset();
  period_unread_ = false;
  month_basis_.clear();
  todays_values_.reset();
  loaded_input_.reset();
  for (std::string_view field : FieldsWith(kZeroWhenCleared)) Ed(field).SetText("0");
  Lbl("AbrechnInfoLabel").SetCaption("Info");
  Combo("SonderZlgComboBox").SetText("Sonderzahlung");
  Ed("SZSVfreiTextEdit").SetText("SZ SV frei");
  Ed("SonstSZTextEdit").SetText("Sonstige SZ");
  Ed("VVON_Edit").SetText("1");
  Ed("AMPFG_RueckVerrGruppeEdit").SetText("");
  Ed("AMPFG_RueckVerrGruppe_SZEdit").SetText("");
  for (const char* box : {"ohneFreibSZCheckBox", "KEUE_CheckBox"}) Box(box).SetChecked(false);
  for (const char* box : {"BMVGberechnenCheckBox", "LstBerechnen"}) Box(box).SetChecked(true);
  WageTypes().ClearRows();
}

// The boxes would otherwise keep what the window showed for the month
// before, another employee's included, and a run would store that as the
// month's own. What the clerk set for this employee stays his.
void TPersForm::ShowNewMonthsWindowValues(const std::optional<store::RunBasis>& latest) {
  const bool showing = std::exchange(showing_record_, true);
  period_only_.StartWindowOnly(*this, kWindowOwnTexts, NewMonthsBoxes(latest));
  showing_record_ = showing;
}

platform::Result<std::optional<store::RunBasis>> TPersForm::LatestBasisOfShown() {
  const auto pers_nr = platform::IntFromText(Text("PersNrEdit"));
  if (new_employee_ || !pers_nr || *pers_nr <= 0) return std::optional<store::RunBasis>();
  return NewestStoredBasis(program_.fs(), program_.state().employer_base_name, *pers_nr);
}

// Told where the employee's months cannot be read; a new month then shows
// the window's opening state, which a run checks again before it stores
// the month (NewMonthStartsAsShown).
void TPersForm::ShowEmployeesNewMonthValues(bool stored) {
  const auto latest = LatestBasisOfShown();
  if (!latest) {
    ShowMessages({latest.message()});
    if (!stored) period_unread_ = true;
    return;
  }
  ShowNewMonthsWindowValues(*latest);
}

std::optional<store::PayrollKey> TPersForm::ShownPayPeriodKey() {
  const char* const kKeyFields[] = {"PersNrEdit", "JahrComboBox", "MonatComboBox",
                                    "AbrechngComboBox"};
  store::PayrollKey key;
  std::int32_t* const parts[] = {&key.pers_nr, &key.year, &key.month, &key.partial};
  for (int i = 0; i < 4; ++i) {
    if (Text(kKeyFields[i]).empty()) return std::nullopt;
  }
  for (int i = 0; i < 4; ++i) {
    const auto value = platform::IntFromText(Text(kKeyFields[i]));
    if (!value) {
      ShowError(value.message());
      return std::nullopt;
    }
    *parts[i] = *value;
  }
  return key;
}

void TPersForm::LoadPayPeriod(PeriodChoice choice) {
  std::optional<store::PayrollRecord> found;
  const auto key = ShownPayPeriodKey();
  shown_year_ = key ? key->year : 0;
  period_unread_ = false;
  if (key) {
    auto loaded = store::LoadPayrollRecord(program_.fs(), program_.state().employer_base_name,
                                           store::kPayrollExtension, *key, false);
    // Told also where the window loads the month by itself: a file not
    // read says nothing of the month.
    ShowMessages(loaded.messages);
    period_unread_ = !loaded.done();
    found = std::move(loaded.value);
  }
  payroll_record_loaded_ = found.has_value();
  own_period_.reset();
  // Before the month is shown: for a stored month they are what a redo
  // would take where its own are not known.
  if (key && !period_unread_) ShowEmployeesNewMonthValues(found.has_value());
  if (found) {
    own_period_ = store::PayrollKeyOf(found->raw);
    ShowPayPeriod(*found);
    // The clerk is told where the clerk chose the month, not where the
    // window loads one by itself (an employee or a year chosen).
    if (choice == PeriodChoice::kByClerk) {
      const std::string notice = PeriodNotice();
      if (const std::string& unread = TodaysValues().unread; !unread.empty()) {
        program_.dialogs().Info(unread);
      }
      if (!notice.empty()) program_.dialogs().Info(notice);
    }
  }
  // After a failed choice the chooser keeps naming the employee shown: a
  // month chosen then must not hide whose fields the window holds.
  Combo("PersonalNrComboBox").SetText(unread_choice_ ? ShownEmployeeItem() : std::string());
}

void TPersForm::ShowPayPeriod(const store::PayrollRecord& record) {
  Lbl("AbrechnInfoLabel").SetCaption(PayPeriodInfoText(record));
  TPersFormLohnarten& wage_types = WageTypes();
  FillStoredRows(wage_types, record, true);
  PayPeriodToForm(record, *this);
  TakeShownPeriod(record, std::nullopt);
  ShowPeriodBasis();
  // What a run would read now: compared with the month's result only when
  // the clerk is told of it (TodaysValues).
  const MasterDataView untyped(*this, period_only_, RecordTakes::kUntyped);
  if (auto input = ReadPayrollInput(untyped, wage_types.totals(), last_calculation_)) {
    input->before.family_bonus = record.fabo_betrag;
    loaded_input_ = std::move(*input);
  }
  ShowMonthsWindowValues();
}

// What the window shows of its own values is what a redo takes unless the
// clerk changes it: the month's, or of those its result does not tell the
// value of an input that gives it. A box the clerk set before he chose the
// month corrects it, as a typed master value does.
void TPersForm::ShowMonthsWindowValues() {
  if (!loaded_input_) return;
  std::vector<WindowValue> own;
  for (const TodaysValue& value : TodaysValues().values) {
    if (!IsWindowOwn(value.control) || !value.month) continue;
    for (const WindowValue& shown : value.window) {
      if (period_only_.SetBeforeThePeriod(shown.control)) {
        period_only_.KeepTypedOverBasis(*this, shown);
      } else {
        own.push_back(shown);
      }
    }
  }
  WriteMonthsValues(own);
}

// A redone month is paid on what it was calculated with: where that
// differs from the employee record, the window shows the month's value for
// the period only.
void TPersForm::ShowPeriodBasis() {
  showing_record_ = true;
  const std::vector<std::string> typed = period_only_.TypedFields(*this);
  for (const BasisValue& value : month_basis_) {
    if (std::find(typed.begin(), typed.end(), value.control) != typed.end()) {
      // Typed before the month was chosen: it stays, a correction of the
      // month as if typed over its value.
      period_only_.KeepTypedOverBasis(*this, ShownAs(value));
    } else if (!ShowsSame(value, *this)) {
      period_only_.WriteBasisValues(*this, {ShownAs(value)});
    }
  }
  showing_record_ = false;
}

void TPersForm::TakeShownPeriod(const store::PayrollRecord& record,
                                std::optional<MonthsValues> todays) {
  shown_period_ = record;
  month_basis_ = PeriodBasis(record, WageTypes().totals());
  todays_values_ = std::move(todays);
  loaded_input_.reset();
}

// The input a run of the month read when it was shown, with the month's
// own family bonus (the run asks about today's); a field that was no
// number then leaves nothing to compare, and a run shows its error. The
// basis the month's run stored tells its values; without one they are
// looked for in its result.
const MonthsValues& TPersForm::TodaysValues() {
  if (todays_values_) return *todays_values_;
  todays_values_.emplace();
  if (!shown_period_ || !loaded_input_) return *todays_values_;
  const auto basis = store::ReadRunBasis(shown_period_->raw);
  // A basis that kept every value, and knew each, needs no recalculation
  // of the month.
  if (!basis || !basis->ceiling_days || basis->not_known != 0) {
    const auto earlier = StoredEarlierPeriods(program_.fs(), program_.state().employer_base_name)
                             .OfYear(shown_period_->pers_nr, shown_period_->jahr);
    if (!earlier) {
      todays_values_->unread = earlier.message();
      return *todays_values_;
    }
    loaded_input_->earlier_periods = *earlier;
  }
  *todays_values_ =
      basis ? MonthsValuesOfBasis(program_.tax_year(), *loaded_input_, *shown_period_, *basis)
            : TodaysValuesDiffering(program_.tax_year(), *loaded_input_, *shown_period_);
  return *todays_values_;
}

std::string TPersForm::PeriodNotice(const std::vector<TodaysValue>& from_today,
                                    const std::vector<MovingValue>& moving) {
  if (!shown_period_) return "";
  const std::vector<std::string> typed = TypedForRun();
  const auto is_typed = [&typed](std::string_view control) {
    return std::find(typed.begin(), typed.end(), control) != typed.end();
  };
  const MasterDataView record(*this, period_only_, RecordTakes::kStored);
  std::vector<BasisDifference> differences;
  for (const BasisValue& value : month_basis_) {
    if (ShowsSame(value, record) || is_typed(value.control)) continue;
    const bool box = value.kind == BasisValue::Kind::kBox;
    differences.push_back({value.label, NoticeValue(value.kind, value.text, value.checked),
                           NoticeValue(value.kind, box ? "" : record.Text(value.control),
                                       box && record.Checked(value.control))});
  }
  // The unstored values a run takes are named as the stored ones are, the
  // month's own apart from those its result allows among others; one of
  // the window's own only where the window does not show it.
  for (const TodaysValue& value : TodaysValues().values) {
    if (!value.month || !value.known || TypedInto(value, typed)) continue;
    if (!IsWindowOwn(value.control)) {
      differences.push_back({value.label, *value.month, value.value});
    } else if (std::string shown = WindowOwnValue(*this, value.control); shown != *value.month) {
      differences.push_back({value.label, *value.month, std::move(shown), true});
    }
  }
  // A value whose values give different results is named with them, as
  // one the month's result does not tell.
  UnclearValues unclear;
  for (const MonthOrToday& line : ChosenLines(typed, moving)) {
    auto& lines = !line.gives.empty() ? unclear.values
                  : line.nearest      ? unclear.nearest
                  : line.nearly       ? unclear.nearly
                                      : unclear.values;
    lines.push_back({line.label, line.month, line.today, line.window, line.gives});
  }
  unclear.apart = TodaysValues().apart;
  return MonthBasisNotice(PeriodName(*shown_period_), differences, from_today, unclear);
}

void TPersForm::WriteMonthsValues(const std::vector<WindowValue>& values) {
  showing_record_ = true;
  writing_months_values_ = true;
  period_only_.WriteBasisValues(*this, values);
  writing_months_values_ = false;
  showing_record_ = false;
}

std::string TPersForm::PeriodName(const store::PayrollKey& key) {
  std::string period = std::to_string(key.month) + "/" + std::to_string(key.year);
  if (key.partial != 0) period += " (Teilabrechnung " + std::to_string(key.partial) + ")";
  return period;
}

void TPersForm::CopyPreviousWageTypes() {
  auto key = ShownPayPeriodKey();
  if (!key) return;
  if (key->month < 2) {
    key->month = 12;
    key->year -= 1;
  } else {
    key->month -= 1;
  }
  TPersFormLohnarten& wage_types = WageTypes();
  wage_types.Label9.SetCaption("von " + std::to_string(key->month) + "/" +
                               std::to_string(key->year));
  const auto previous = store::LoadPayrollRecord(program_.fs(), program_.state().employer_base_name,
                                                 store::kPayrollExtension, *key, false);
  ShowMessages(previous.messages);
  if (!previous.value) return;
  FillStoredRows(wage_types, *previous.value, wage_types.mitAnzahlCheckBox.checked());
}

bool TPersForm::SavePayPeriod(const store::RunBasis& basis, bool employee_stored) {
  const calc::EmploymentGroupLookup group = calc::LookupEmploymentGroupRates(
      Text("mBSGRedit"), Text("mERGBedit"), Checked("KaerntenCheckBox"), program_.tax_year());
  const auto key = CheckPayPeriodKey(*this);
  if (!key) {
    ShowPeriodError(key.message(), employee_stored);
    return false;
  }
  if (*key == KeyCheck::kIncomplete) {
    ShowPeriodFailure({kIncompleteKeyText}, employee_stored);
    return false;
  }
  const TPersFormLohnarten& wage_types = WageTypes();
  PayPeriodExtras extras{group.rates,
                         last_calculation_.excess_above_ceiling,
                         last_calculation_.excess_ceiling_difference,
                         last_calculation_.excess_above_ceiling_sv,
                         wage_types.totals().levy_free,
                         {},
                         calculators_->TakenValues()};
  for (int n = 1; n <= TPersFormLohnarten::kRows; ++n) {
    extras.wage_type_lines[n - 1] = store::PackWageTypeLine(wage_types.Row(n));
  }
  auto record = ReadPayPeriodForm(*this, extras);
  if (!record) {
    ShowPeriodError(record.message(), employee_stored);
    return false;
  }
  auto bytes = store::EncodePayrollRecord(*record);
  if (!bytes) {
    ShowPeriodError(bytes.message(), employee_stored);
    return false;
  }
  if (auto stamped = store::StampRunBasis(*bytes, basis); !stamped) {
    ShowPeriodError(stamped.message(), employee_stored);
    return false;
  }
  platform::FileSystem& fs = program_.fs();
  const std::string& base = program_.state().employer_base_name;
  store::PayrollKey period = store::PayrollKeyOf(*bytes);
  if (own_period_ == period) {
    const auto saved =
        store::SavePayrollRecord(fs, base, store::kPayrollExtension, *bytes, /*may_replace=*/true);
    if (!saved.done() || !saved.value) {
      ShowPeriodFailure(saved.messages, employee_stored);
      return false;
    }
    ShowMessages(saved.messages);
    // Just calculated: with today's values, or the month's where asked.
    record->raw = std::move(*bytes);
    TakeShownPeriod(*record, std::nullopt);
    return true;
  }
  // A period this window did not load is only ever added: one another
  // program stored under the key meanwhile stays.
  const auto saved = store::SaveNewPayrollRecord(fs, base, store::kPayrollExtension, *bytes);
  if (!saved.done()) {
    ShowPeriodFailure(saved.messages, employee_stored);
    return false;
  }
  ShowMessages(saved.messages);
  if (saved.value != period.partial) {
    program_.dialogs().Info(PartialNumberTakenText(period.partial, saved.value));
    Combo("AbrechngComboBox").SetText(std::to_string(saved.value));
    period.partial = saved.value;
  }
  own_period_ = period;
  record->abrechng = period.partial;
  record->raw = store::WithPayrollPartial(*bytes, period.partial);
  TakeShownPeriod(*record, std::nullopt);
  return true;
}

std::string PartialNumberTakenText(std::int32_t taken, std::int32_t stored) {
  return "Für diesen Monat wurde inzwischen von einem anderen Programm oder Anwender eine "
         "Abrechnung mit der Teilabrechnungsnummer " +
         std::to_string(taken) +
         " gespeichert. Diese Abrechnung wurde deshalb als "
         "Teilabrechnung Nr. " +
         std::to_string(stored) + " gespeichert.";
}

void TPersForm::Button6Click() {
  const std::string number = Text("PersNrEdit");
  const std::string month = Text("MonatComboBox");
  const std::string year = Text("JahrComboBox");
  if (number.empty() || month.empty() || year.empty()) {
    program_.dialogs().Info(kNoPeriodText);
    return;
  }
  if (TellUnreadChoice(/*deletion=*/true)) return;
  platform::FileSystem& fs = program_.fs();
  const std::string& base = program_.state().employer_base_name;
  auto markers = store::TakeMarkers(fs, base, {store::kMarkerPayroll, store::kMarkerEmployee},
                                    store::kMarkerTextData);
  if (!markers) {
    program_.dialogs().Info(markers.message());
    return;
  }
  DeleteShownPeriod();
  ReleaseMarkers(*markers);
}

void TPersForm::DeleteShownPeriod() {
  platform::FileSystem& fs = program_.fs();
  const std::string& base = program_.state().employer_base_name;
  const auto key = ShownPayPeriodKey();
  if (!key) return;
  const auto count =
      store::DeletePayrollRecords(fs, base, store::kPayrollExtension, *key, false, false);
  ShowMessages(count.messages);
  if (count.value == 0) return;
  if (!program_.dialogs().Confirm(
          "Abrechnung mit PersNr: " + Text("PersNrEdit") + " Monat: " + Text("MonatComboBox") +
          " Jahr: " + Text("JahrComboBox") + " Teilabrechnung: " + Text("AbrechngComboBox") +
          " wirklich löschen?")) {
    return;
  }
  const auto deleted =
      store::DeletePayrollRecords(fs, base, store::kPayrollExtension, *key, true, true);
  ShowMessages(deleted.messages);
  if (!deleted.done()) return;
  ClearPayrollFields(/*keep_typed=*/true);
  ShowEmployeesNewMonthValues(/*stored=*/false);
}

void TPersForm::SlideAwayBothOverlays() {
  SlideAwayIntroPanel1();
  SlideAwayIntroPanel2();
}

void TPersForm::ReloadPayPeriod(PeriodChoice choice) {
  ClearPayrollFields(/*keep_typed=*/true);
  LoadPayPeriod(choice);
}

// The partial number is reset before the period is loaded, so the window
// never shows one period under the key of another: a later run would
// store it there.
void TPersForm::ShowPeriodOfMonth(PeriodChoice choice) {
  Combo("AbrechngComboBox").SetText("0");
  ReloadPayPeriod(choice);
  Ctl("Button4").SetEnabled(true);
  Ctl("TageslohnButton").SetEnabled(false);
}

void TPersForm::MonatComboBoxChange() {
  SlideAwayBothOverlays();
  Ctl("ServiceEntgelt_eCardEdit").SetColor(ui::kClWhite);
  Ed("TageMaxSV").SetText("30");
  ui::ComboBox& month = Combo("MonatComboBox");
  month.SetText(store::KeepDigits(month.Text()));
  const auto m = platform::ParseInt(month.Text());
  if (!m || *m < 1 || *m > 12) month.SetText("1");
  ShowPeriodOfMonth(PeriodChoice::kByClerk);
  const std::string fee = store::KeepDigits(Text("ServiceEntgelt_eCardEdit"));
  if (month.Text() == "11" && fee.find_first_not_of('0') == std::string::npos) {
    program_.dialogs().Info(kServiceFeeHintText);
    Ctl("ServiceEntgelt_eCardEdit").SetColor(ui::kClYellow);
  }
}

void TPersForm::JahrComboBoxChange() {
  SlideAwayBothOverlays();
  if (Text("MonatComboBox").empty()) Combo("MonatComboBox").SetText("1");
  Ed("TageMaxSV").SetText("30");
  ui::ComboBox& year = Combo("JahrComboBox");
  year.SetText(store::KeepDigits(year.Text()));
  const int first = program_.tax_year().year;
  const auto y = platform::ParseInt(year.Text());
  if (y && *y < first) year.SetText(std::to_string(first));
  if (!y || *y > kLastYear) year.SetText(std::to_string(kLastYear));
  ShowPeriodOfMonth(PeriodChoice::kByWindow);
}

void TPersForm::AbrechngComboBoxChange() {
  ui::ComboBox& partial = Combo("AbrechngComboBox");
  partial.SetText(store::KeepDigits(partial.Text()));
  const auto p = platform::ParseInt(partial.Text());
  if (!p || *p > 1) partial.SetText("1");
  ReloadPayPeriod(PeriodChoice::kByClerk);
}

void TPersForm::SpeedButton4Click() {
  SlideAwayBothOverlays();
  Ed("TageMaxSV").SetText("30");
  const platform::DateTime today = program_.clock().Now();
  const int first = program_.tax_year().year;
  const bool before_first = today.year < first;
  Combo("JahrComboBox").SetText(std::to_string(before_first ? first : today.year));
  Combo("MonatComboBox").SetText(std::to_string(before_first ? 1 : today.month));
  ShowPeriodOfMonth(PeriodChoice::kByClerk);
}

void TPersForm::SpeedButton24Click() {
  for (const char* field : {"FamNameEdit", "MonatComboBox", "JahrComboBox"}) {
    if (platform::Trim(Text(field)).empty()) {
      program_.dialogs().Info(kSelectFirstText);
      return;
    }
  }
  WageTypes().ShowModal();
}

}  // namespace payroll
