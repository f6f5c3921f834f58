// The employee half of the employee window: chooser, new employee,
// selection, the copy between window and record, save, delete, browsing
// and the age hint of the social-insurance number.
#include <algorithm>

#include "app/program_context.h"
#include "payroll/fields/calculation_fields.h"
#include "payroll/fields/field_numbers.h"
#include "payroll/fields/field_preparation.h"
#include "payroll/fields/sv_number.h"
#include "payroll/fields/window_fields.h"
#include "payroll/panels/elda_panel.h"
#include "payroll/panels/mbgm_fields.h"
#include "payroll/window/employee_browse.h"
#include "payroll/window/employee_chooser.h"
#include "payroll/window/pers_form.h"
#include "payroll/window/pers_form_lohnarten.h"
#include "platform/text/cp1252.h"
#include "platform/text/decimal.h"
#include "store/data_folder/note_files.h"
#include "store/record_files/filters.h"
#include "store/record_files/record_file.h"
#include "store/records/employee_file.h"
#include "store/records/employee_store.h"
#include "store/records/payroll_store.h"
#include "store/sharing/lock_marker.h"
#include "ui/waiting.h"

namespace payroll {
namespace {

constexpr char kEmployeesLoadingText[] = "Die Dienstnehmerdaten werden geladen ...";

constexpr char kNoFamilyNameText[] =
    "Dienstnehmer ohne Familienname kann nicht gespeichert werden!";
constexpr char kWrongSvNumberText[] =
    "SV-Nummer des DN ist falsch. Geben Sie eine korrekte SV-Nr oder 4 Nullen "
    "+ Geburtsdatum (0000TTMMJJ) ein.";
constexpr char kWrongPartnerSvNumberText[] =
    "SV-Nummer Partner ist falsch. Geben Sie eine korrekte SV-Nr oder 4 Nullen "
    "+ Geburtsdatum (0000TTMMJJ) ein.";
constexpr char kAgeHintText[] =
    "HINWEIS: DN Alter ab 60! Bitte überprüfen Sie die Einstellungen und "
    "klicken Sie auf \"Speichern\"!";
constexpr ui::Color kDarkRed = 0x000080;
constexpr ui::Color kGrey = 0x808080;

constexpr const char* kUntickedOnNew[] = {"ArbeiterCheckBox",
                                          "ArbeiterCheckBoxNeu",
                                          "KaerntenCheckBox",
                                          "ExekutionCheckBox",
                                          "BMVGcheckBox",
                                          "weiblichCheckBox",
                                          "TeilzeitCheckBox",
                                          "freierDNcheckBox",
                                          "GeringfCheckBox",
                                          "SZanspruchCheckBox",
                                          "UeberwiegNachtarbeitCheckBox",
                                          "grPendlPausch",
                                          "Alleinverdiener",
                                          "LK",
                                          "SW",
                                          "EF",
                                          "NB",
                                          "SZohneAllgBeitrCheckBox",
                                          "ueberSechzigCheckBox",
                                          "GeschaeftsFuehrerCheckBox",
                                          "DNabgemeldetCheckBox",
                                          "HalbPvBeitragCB"};

int TodayYmd(const platform::Clock& clock) {
  const platform::DateTime now = clock.Now();
  return now.year * 10000 + now.month * 100 + now.day;
}

}  // namespace

void TPersForm::WireMasterData() {
  Combo("PersonalNrComboBox").OnChange([this] { PersonalNrComboBoxChange(); });
  Ed("PersNrEdit").OnChange([this] { PersNrEditChange(); });
  Ed("SVNrEdit").OnChange([this] { SVNrEditChange(); });
  for (const char* b : {"Button1", "SpeedButton21"}) Ctl(b).OnClick([this] { Button1Click(); });
  for (const char* b : {"Button2", "SpeedButton22"}) Ctl(b).OnClick([this] { Button2Click(); });
  for (const char* b : {"Button5", "SpeedButton23"}) Ctl(b).OnClick([this] { Button5Click(); });
  Ctl("SpeedButton15").OnClick([this] { SpeedButton15Click(); });
  Ctl("SpeedButton16").OnClick([this] { SpeedButton16Click(); });
  Ctl("SpeedButton17").OnClick([this] { SpeedButton17Click(); });
  Ctl("SpeedButton18").OnClick([this] { SpeedButton18Click(); });
}

std::optional<store::EmployeeFile> TPersForm::ReadEmployeeFile(std::string* failure) {
  platform::FileSystem& fs = program_.fs();
  const std::string name = EmployerFile(".PER");
  // A held file gives the in-use message, not an input/output error; the
  // reason is the test's own, which a second look may no longer see.
  if (const platform::FileAccess access = fs.Access(name); !access.available()) {
    const std::string text = store::UnavailableText(access, name);
    program_.dialogs().Info(text);
    if (failure != nullptr) *failure = text;
    return std::nullopt;
  }
  auto file = ui::Waiting(program_.app(), kEmployeesLoadingText,
                          [&] { return store::EmployeeFile::Read(fs, name); });
  if (!file) {
    ShowError(file.message());
    if (failure != nullptr) *failure = file.message();
    return std::nullopt;
  }
  return std::move(file).value();
}

void TPersForm::FillEmployeeChooser() {
  const auto file = ReadEmployeeFile();
  if (!file) return;
  std::vector<ChooserEntry> entries;
  for (std::size_t i = 0; i < file->size(); ++i) {
    const store::EmployeeRecord e = file->EmployeeAt(i);
    entries.push_back({e.fam_name, e.pers_nr});
  }
  ui::ComboBox& chooser = Combo("PersonalNrComboBox");
  chooser.SetItems(EmployeeChooserItems(entries));
  chooser.SetItemIndex(0);
}

void TPersForm::PrepareNewEmployee() {
  // The window holds nobody's stored fields any more.
  unread_choice_.reset();
  for (const char* b : {"EPAB_CB", "ERVAB_CB"}) Box(b).SetChecked(false);
  for (const char* f : {"PREI_Edit", "WERK_Edit", "BPEND_Edit", "UEBMO_Edit", "BSROL_Edit",
                        "ENTW_Edit", "FamBonusMonatlEdit", "KFABO_edit", "SVFreibetrEdit",
                        "PersNrEdit", "UrlaubsAnspruchEdit"}) {
    Ed(f).SetText("0");
  }
  Combo("PersonalNrComboBox").SetText("");
  ClearPayrollFields();
  const auto next =
      store::ProposeEmployeeNumber(program_.fs(), program_.state().employer_base_name);
  ShowMessages(next.messages);
  if (next.done()) Ed("PersNrEdit").SetText(std::to_string(next.value));
  for (std::string_view f : FieldsWith(kEmptiedOnNew)) Ed(f).SetText("");
  for (const auto& [field, text] : {std::pair{"AdresseLandEdit", "A"},
                                    {"StaatEdit", "A"},
                                    {"SozialeStellungEdit", "3"},
                                    {"UrlaubsAnspruchEdit", "25"},
                                    {"mVERGedit", "1"}}) {
    Ed(field).SetText(text);
  }
  Combo("BeitragsgruppeComboBox").SetText("D1");
  for (std::string_view f : FieldsWith(kZeroOnNew)) Ed(f).SetText("0");
  for (const char* b : {"AngestellterCheckBox", "KU", "WF", "IE"}) Box(b).SetChecked(true);
  for (const char* b : kUntickedOnNew) Box(b).SetChecked(false);
  new_employee_ = true;
  credit_needs_child_told_ = false;
}

void TPersForm::Button1Click() {
  elda_->ResetEldaPanel();
  PrepareNewEmployee();
  Combo("PersonalNrComboBox").SetText("");
  FocusControl(&Ctl("SVNrEdit"));
}

void TPersForm::PersonalNrComboBoxChange() {
  Ed("TageMaxSV").SetText("30");
  Combo("AbrechngComboBox").SetText("0");
  if (const auto n = PersNrFromChooserItem(Combo("PersonalNrComboBox").Text())) {
    SelectEmployee(*n);
  }
}

// The record is read before the window changes: one that cannot be read
// leaves the window as it was, never his number over other fields, which
// a save would store as his; the chooser then names the employee shown.
void TPersForm::SelectEmployee(std::int32_t pers_nr) {
  master_data_kept_told_ = false;
  credit_needs_child_told_ = false;
  platform::FileSystem& fs = program_.fs();
  const std::string& base = program_.state().employer_base_name;
  // False after a failure, which is shown and kept for the refusals.
  const auto read_ok = [&](const std::vector<std::string>& failure, bool done) {
    ShowMessages(failure);
    if (!done) ChoiceFailed(pers_nr, failure.empty() ? std::string() : failure.front());
    return done;
  };
  const auto found = store::RecordFileHasIdChecked(fs, base, store::kEmployeeExtension, pers_nr);
  if (!read_ok(found.messages, found.done())) return;
  if (!found.value) return NameShownEmployee();
  const auto read = store::RecordFileRead(fs, base, store::kEmployeeExtension, pers_nr);
  if (!read_ok(read.messages, read.done())) return;
  if (!read.value) return NameShownEmployee();
  unread_choice_.reset();
  // The employee shown, chosen again by the chooser or a browse button:
  // the boxes of the window's own the clerk set for him stay his.
  const auto shown = platform::ParseInt(Text("PersNrEdit"));
  const bool again = !new_employee_ && shown && *shown == pers_nr;
  // Only now: a panel reset while the window still shows the employee
  // before would be saved as his.
  elda_->ResetEldaPanel();
  Ctl("Button4").SetEnabled(true);
  Ctl("TageslohnButton").SetEnabled(false);
  Ed("PersNrEdit").SetText(std::to_string(pers_nr));
  EmployeeRecordToForm(*read.value, again);
  ClearPayrollFields(/*keep_typed=*/again);
  LoadPayPeriod();
  elda_->ReadEldaPanelStore();
}

void TPersForm::ChoiceFailed(std::optional<std::int32_t> pers_nr, const std::string& failure) {
  unread_choice_ = UnreadChoice{pers_nr, failure};
  Combo("PersonalNrComboBox").SetText(ShownEmployeeItem());
}

void TPersForm::NameShownEmployee() {
  ui::ComboBox& chooser = Combo("PersonalNrComboBox");
  if (!chooser.Text().empty()) chooser.SetText(ShownEmployeeItem());
}

std::string TPersForm::ShownEmployeeItem() const {
  const auto shown = platform::ParseInt(Text("PersNrEdit"));
  if (new_employee_ || !shown) return std::string();
  std::string item = EmployeeChooserItem(Text("FamNameEdit"), *shown);
  const std::vector<std::string>& items = Combo("PersonalNrComboBox").Items();
  return std::find(items.begin(), items.end(), item) != items.end() ? item : std::string();
}

void TPersForm::EmployeeRecordToForm(const store::RecordBytes& record, bool again) {
  new_employee_ = false;
  edited_employee_ = store::DecodeEmployeeRecord(record);
  // What was written for the last employee's period goes back first: the
  // window's own controls keep no record's value, so the next employee
  // would be paid on it.
  showing_record_ = true;
  if (again) {
    period_only_.RestoreKeepingWindowOnly(*this, shown_year_);
  } else {
    period_only_.Restore(*this);
  }
  payroll::EmployeeRecordToForm(edited_employee_, *this);
  showing_record_ = false;
}

void TPersForm::ClearSurchargeDeductionBoxes() {
  for (std::string_view box : DeductionCodeBoxes()) Box(box).SetChecked(false);
}

void TPersForm::PersNrEditChange() {
  ClearSurchargeDeductionBoxes();
  Combo("AbrechngComboBox").SetText("0");
  Ctl("JSmanuellCB").SetWidth(12);
  Ctl("JSmanuellCB").SetColor(ui::kClWhite);
  Box("JSmanuellCB").SetChecked(false);
  Ctl("xLabel").SetVisible(false);
  Ed("TageMaxSV").SetText("30");
  const auto n = ShownPersNr();
  if (!n) return;
  edited_employee_.pers_nr = *n;
  ShowEmployeeFileLabels(*n);
}

void TPersForm::ShowEmployeeFileLabels(std::int32_t pers_nr) {
  const std::string& base = program_.state().employer_base_name;
  const platform::FileSystem& fs = program_.fs();
  Ctl("LabelOrdner")
      .SetFontColor(fs.DirectoryExists(store::EmployeeFolderName(base, pers_nr)) ? kDarkRed
                                                                                 : kGrey);
  Ctl("LabelNotizen")
      .SetFontColor(fs.Exists(store::EmployeeNotesFileName(base, pers_nr)) ? kDarkRed : kGrey);
}

// PersNrEditChange would reset the period's entries (partial number,
// deduction boxes, manual annual sixth) as for another employee; the
// employee is the same, only its number changed.
void TPersForm::ShowRenumberedEmployee(std::int32_t pers_nr) {
  ui::Edit& field = Ed("PersNrEdit");
  field.OnChange(nullptr);
  field.SetText(std::to_string(pers_nr));
  field.OnChange([this] { PersNrEditChange(); });
  edited_employee_.pers_nr = pers_nr;
  ShowEmployeeFileLabels(pers_nr);
}

void TPersForm::SVNrEditChange() {
  ui::Edit& field = Ed("SVNrEdit");
  if (field.Text().empty()) return;
  field.SetText(store::KeepDigits(field.Text()));
  const auto birth = BirthDateFromSvNumber(field.Text());
  if (!birth || !ReachedSixty(TodayYmd(program_.clock()), *birth)) return;
  if (!Box("ueberSechzigCheckBox").checked()) {
    program_.dialogs().Info(kAgeHintText);
    Box("ueberSechzigCheckBox").SetChecked(true);
  }
}

bool TPersForm::FormToEmployeeRecord(RecordTakes takes) {
  ui::Edit& group = Ed("mBSGRedit");
  if (platform::CharCount(group.Text()) != 4) {
    program_.dialogs().Info(kGroupLengthText);
    group.SetText("B999");
    FocusControl(&group);
  }
  Combo("PersonalNrComboBox").SetText("");
  auto reading = ReadEmployeeForm(MasterDataView(*this, period_only_, takes), edited_employee_);
  if (!reading) {
    ShowError(reading.message());
    return false;
  }
  edited_employee_ = std::move(reading->record);
  if (reading->reference_filled) {
    Ed("GeburtsdatenEdit").SetText(edited_employee_.geburtsdaten);
  }
  if (reading->farm_allowance_reset) {
    Ctl("LandarbFreiEdit").SetColor(ui::kClYellow);
    Lbl("LandarbFrei").SetCaption("nur bis 2015");
    Ctl("LandarbFrei").SetFontColor(ui::kClRed);
    Ed("LandarbFreiEdit").SetText("0");
  }
  return true;
}

std::string EmployeeNumberTakenText(std::int32_t taken, std::int32_t stored) {
  return "Die Personalnummer " + std::to_string(taken) +
         " wurde inzwischen von einem anderen Programm oder Anwender vergeben. Der neue "
         "Dienstnehmer wird deshalb unter der Personalnummer " +
         std::to_string(stored) + " gespeichert.";
}

bool TPersForm::SaveEmployee(RecordTakes takes) {
  if (!FormToEmployeeRecord(takes)) return false;
  if (new_employee_ && !KeepNewNumberFree()) return false;
  const auto bytes = store::EncodeEmployeeRecord(edited_employee_);
  if (!bytes) {
    ShowError(EmployeeSaveMessages({bytes.message()}, store::StoreStatus::kFailed).back());
    return false;
  }
  platform::FileSystem& fs = program_.fs();
  const std::string& base = program_.state().employer_base_name;
  bool stored = false;
  bool failed = false;
  if (new_employee_) {
    // Only added, never replacing: a number taken even now gets the next.
    const auto saved = store::RecordFileInsertNew(fs, base, store::kEmployeeExtension, *bytes);
    ShowMessages(EmployeeSaveMessages(saved.messages, saved.status));
    failed = !saved.done();
    stored = saved.done() && saved.value != 0;
    if (stored) {
      new_employee_ = false;
      if (saved.value != edited_employee_.pers_nr) Renumber(saved.value);
    }
  } else {
    const auto saved =
        store::RecordFileSave(fs, base, store::kEmployeeExtension, *bytes, /*may_replace=*/true);
    ShowMessages(EmployeeSaveMessages(saved.messages, saved.status));
    failed = !saved.done();
    stored = saved.done() && saved.value;
  }
  // After a failure the file would only repeat its message.
  if (failed) return false;
  FillEmployeeChooser();
  Combo("PersonalNrComboBox").SetText("");
  return stored;
}

bool TPersForm::KeepNewNumberFree() {
  platform::FileSystem& fs = program_.fs();
  const std::string& base = program_.state().employer_base_name;
  const auto taken =
      store::RecordFileHasIdChecked(fs, base, store::kEmployeeExtension, edited_employee_.pers_nr);
  ShowMessages(EmployeeSaveMessages(taken.messages, taken.status));
  if (!taken.done()) return false;
  if (!taken.value) return true;
  const auto next = store::ProposeEmployeeNumber(fs, base);
  ShowMessages(EmployeeSaveMessages(next.messages, next.status));
  if (!next.done()) return false;
  Renumber(next.value);
  return true;
}

void TPersForm::Renumber(std::int32_t pers_nr) {
  const std::int32_t taken = edited_employee_.pers_nr;
  program_.dialogs().Info(EmployeeNumberTakenText(taken, pers_nr));
  // A reference number filled from the number follows it.
  if (edited_employee_.geburtsdaten == std::to_string(taken)) {
    edited_employee_.geburtsdaten = std::to_string(pers_nr);
    Ed("GeburtsdatenEdit").SetText(edited_employee_.geburtsdaten);
  }
  ShowRenumberedEmployee(pers_nr);
}

// The number warnings follow a save that happened; after a failed one
// they would only bury its message.
bool TPersForm::ValidateAndSaveEmployee(RecordTakes takes) {
  if (Ed("FamNameEdit").Text().empty()) {
    program_.dialogs().Info(kNoFamilyNameText);
    return false;
  }
  const bool own_ok = CheckSvNumber(Ed("SVNrEdit").Text());
  const bool partner_ok = CheckSvNumber(Ed("AustrittsDatumEdit").Text());
  FillEmptyAmountFields(*this);
  if (!SaveEmployee(takes)) return false;
  if (!own_ok) program_.dialogs().Info(kWrongSvNumberText);
  if (!partner_ok) program_.dialogs().Info(kWrongPartnerSvNumberText);
  return true;
}

EmployeeSave TPersForm::Button2Click() {
  if (TellUnreadChoice(/*deletion=*/false)) return EmployeeSave::kStopped;
  if (auto numbers = FieldsHoldNumbers(*this, EmployeeSaveNumericFields()); !numbers) {
    ShowError(numbers.message());
    return EmployeeSave::kStopped;
  }
  if (!FormToEmployeeRecord(RecordTakes::kTyped)) return EmployeeSave::kStopped;
  auto marker = store::TakeMarkers(program_.fs(), program_.state().employer_base_name,
                                   {store::kMarkerEmployee}, store::kMarkerTextData);
  if (!marker) {
    program_.dialogs().Info(marker.message());
    return EmployeeSave::kRefused;
  }
  if (!ValidateAndSaveEmployee(RecordTakes::kTyped)) {
    ReleaseMarkers(*marker);
    return EmployeeSave::kRefused;
  }
  ReleaseMarkers(*marker);
  const std::vector<std::string> typed = period_only_.RecordStoredAsTyped(*this);
  for (const std::string& field : typed) {
    if (auto text = EmployeeFieldText(edited_employee_, field)) {
      period_only_.RecordHolds(field, std::move(*text));
    }
  }
  TakeSavedRecordForMonth(typed);
  // The panel's store belongs to a stored employee only, under the
  // number it was stored under.
  elda_->SaveEldaPanelStore();
  return EmployeeSave::kSaved;
}

// Nothing the clerk typed and saved is dropped: the record took it. The
// shown month keeps its stored value until it is recalculated, so it shows
// that value again: a run right after uses what the window shows, as after
// choosing the month again.
void TPersForm::TakeSavedRecordForMonth(const std::vector<std::string>& typed) {
  if (!shown_period_) return;
  const auto was_typed = [&typed](std::string_view control) {
    return std::find(typed.begin(), typed.end(), control) != typed.end();
  };
  const bool unstored_saved =
      loaded_input_ && std::any_of(typed.begin(), typed.end(), [](const std::string& control) {
        return ShowsUnstoredValue(control);
      });
  const MasterDataView record(*this, period_only_, RecordTakes::kStored);
  if (unstored_saved) {
    if (auto now = ReadPayrollInput(record, WageTypes().totals(), last_calculation_)) {
      TakeUnstoredValues(*loaded_input_, *now);
    }
    todays_values_.reset();
  }
  std::vector<std::string> kept;
  std::vector<WindowValue> months_values;
  for (const BasisValue& value : month_basis_) {
    if (!was_typed(value.control) || ShowsSame(value, record)) continue;
    kept.push_back(std::string(value.label) + " " +
                   NoticeValue(value.kind, value.text, value.checked));
    months_values.push_back(ShownAs(value));
  }
  if (unstored_saved) {
    // A value the month's result allows among others is not claimed.
    for (const TodaysValue& value : TodaysValues().values) {
      if (value.month && value.known && TypedInto(value, typed)) {
        kept.push_back(std::string(value.label) + " " + *value.month);
      }
    }
  }
  WriteMonthsValues(months_values);
  if (kept.empty()) return;
  program_.dialogs().Info(MonthKeepsItsValuesText(PeriodName(*shown_period_), kept));
}

std::string UnreadEmployeeText(std::optional<std::int32_t> pers_nr, const std::string& failure,
                               bool deletion) {
  std::string text = "Der Dienstnehmer";
  if (pers_nr) text += " mit Personal Nr. " + std::to_string(*pers_nr);
  text += " wurde beim Auswählen nicht gelesen; wählen Sie ihn bitte erneut aus. ";
  text += deletion ? "Es wurde nichts gelöscht." : "Ihre Änderungen wurden nicht gespeichert.";
  if (!failure.empty()) text += "\n" + failure;
  return text;
}

// After a choice whose record could not be read the window shows another
// employee, or a new one: a save or a run would store the clerk's entries
// for the one chosen in his record, a deletion delete his data, or find
// none.
bool TPersForm::TellUnreadChoice(bool deletion) {
  if (!unread_choice_) return false;
  program_.dialogs().Info(
      UnreadEmployeeText(unread_choice_->pers_nr, unread_choice_->failure, deletion));
  return true;
}

void TPersForm::Button5Click() {
  if (TellUnreadChoice(/*deletion=*/true)) return;
  platform::FileSystem& fs = program_.fs();
  auto markers = store::TakeEmployeeDeletionMarkers(fs, program_.state().employer_base_name);
  if (!markers) {
    program_.dialogs().Info(markers.message());
    return;
  }
  if (const auto n = ShownPersNr()) DeleteEmployee(*n);
  ReleaseMarkers(*markers);
}

void TPersForm::DeleteEmployee(std::int32_t pers_nr) {
  platform::FileSystem& fs = program_.fs();
  const std::string& base = program_.state().employer_base_name;
  const std::string number = std::to_string(pers_nr);
  const auto count =
      store::RecordFileDeleteId(fs, base, store::kEmployeeExtension, pers_nr, false, false);
  ShowMessages(count.messages);
  if (count.value == 0) return;
  if (!program_.dialogs().Confirm("Personal Nr. " + number + " wirklich löschen?")) return;
  const auto periods =
      store::DeleteEmployeePayroll(fs, base, store::kPayrollExtension, pers_nr, false, false);
  ShowMessages(periods.messages);
  // Without the count of the pay periods the employee stays: deleting it
  // would leave its periods behind without an owner.
  if (!periods.done()) return;
  if (periods.value > 0 &&
      !program_.dialogs().Confirm(
          "Für den Dienstnehmer mit Personal Nr. " + number + " existieren " +
          std::to_string(periods.value) +
          " Abrechnungsdatensätze! Wenn Sie den Dienstnehmer löschen, werden auch die "
          "Abrechnungsdaten aller Jahre gelöscht und sind nicht mehr verfügbar! Wollen "
          "Sie den Dienstnehmer wirklich löschen?")) {
    return;
  }
  // One change of both files: neither a refusal nor a kill leaves the
  // employee without his pay periods. He stays deleted whatever of his
  // children and files stays: each is named.
  std::vector<std::string> left;
  const auto deleted = store::DeleteEmployeeWithPayroll(fs, base, pers_nr, &left);
  ShowMessages(deleted.messages);
  if (!deleted.done()) return;
  if (!left.empty()) program_.dialogs().Info(store::EmployeeFilesLeftText(pers_nr, left));
  FillEmployeeChooser();
  Combo("PersonalNrComboBox").SetText("");
  ClearPayrollFields();
  PrepareNewEmployee();
}

void TPersForm::SpeedButton15Click() { Browse(BrowseStep::kNext); }
void TPersForm::SpeedButton16Click() { Browse(BrowseStep::kPrevious); }
void TPersForm::SpeedButton17Click() { Browse(BrowseStep::kFirst); }
void TPersForm::SpeedButton18Click() { Browse(BrowseStep::kLast); }

void TPersForm::Browse(BrowseStep step) {
  // The file is read once for the whole search, so a held file gives one
  // message, not one per number tried. Not read, it chose nobody.
  std::string failure;
  const auto file = ReadEmployeeFile(&failure);
  if (!file) return ChoiceFailed(std::nullopt, failure);
  std::int32_t shown = 0;
  if (step == BrowseStep::kNext || step == BrowseStep::kPrevious) {
    const auto n = ShownPersNr();
    if (!n) return;
    shown = *n;
  }
  const auto target =
      BrowseTarget(step, shown, file->NextId(), [&](std::int32_t n) { return file->Has(n); });
  if (target) SelectEmployee(*target);
}

}  // namespace payroll
