// The employee payroll window: editor of an employee's master data, of one
// pay period and the place of the gross-to-net run. One instance lives for
// the whole program and is shown modally from the main window. Its
// controls come from one layout table (pers_form_layout.cc) and are
// reached by their names; its fields' rules and copies come from one
// field table (window_fields.cc). Four panels are objects of their own
// over the window's access: the mBGM panel (mbgm_panel.h), the
// notification panel (elda_panel.h), the annual sixth and night premium
// (annual_sixth_panel.h) and the side-calculator launchers
// (side_calculator_launchers.h). The window's own handlers are spread over
// files by area: pers_form.cc (creation, showing, overlays, closing),
// pers_form_master.cc (employee master data), pers_form_hints.cc (group
// rules and input hints), pers_form_period.cc (pay-period fields),
// pers_form_calculation.cc (the calculation run), pers_form_toolbar.cc
// (tool buttons), pers_form_field_rules.cc and pers_form_links.cc (input
// rules, small buttons and labels) and pers_form_more_fields.cc
// (wage-statement fields, notes, menu panel).
#ifndef VODRIX_PAYROLL_WINDOW_PERS_FORM_H_
#define VODRIX_PAYROLL_WINDOW_PERS_FORM_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "calc/payroll_fields.h"
#include "calc/wage_types.h"
#include "payroll/fields/pay_period_form.h"
#include "payroll/fields/period_only_values.h"
#include "payroll/fields/todays_values.h"
#include "payroll/window/employee_browse.h"
#include "payroll/window/employee_window_host.h"
#include "payroll/window/pers_form_access.h"
#include "platform/result.h"
#include "store/records/employee_file.h"
#include "store/records/employee_record.h"
#include "store/records/payroll_record.h"
#include "store/records/run_basis.h"
#include "ui/controls/controls.h"

namespace app {
class ProgramContext;
}  // namespace app

namespace store {
class MarkerGuard;
enum class StoreStatus;
}  // namespace store

namespace payroll {

class AnnualSixthPanel;
class EldaPanel;
class MbgmPanel;
class SideCalculatorLaunchers;
class SideCalculatorResults;
class TPersFormLohnarten;

class TPersForm : public ui::Form, public PersFormAccess {
 public:
  TPersForm(app::ProgramContext& program, EmployeeWindowHost& host);
  ~TPersForm() override;

  // PersFormAccess.
  ui::Control& Ctl(std::string_view name) const override;
  ui::Form& Window() override { return *this; }
  EmployeeWindowHost& Host() const override { return host_; }
  void ShowError(const std::string& text) const override;
  void ShowHint(const ui::Control& control) override;
  void StatusText(std::string text) override;
  void SlideAwayIntroPanel1() override;
  void SlideAwayIntroPanel2() override;
  void WireAmountRule(std::string_view name) override;
  std::optional<long double> ApplyAmountRule(std::string_view name) override;
  EmployeeSave SaveEmployeeAndPanel() override { return Button2Click(); }
  void ShowNextEmployee() override { SpeedButton15Click(); }
  void RunCalculation() override { BerechnenButonClick(); }
  // A calculator's text for a master-data field that holds for the pay
  // period shown only: the employee record keeps the field's earlier text
  // (PeriodOnlyValues) until another period or employee is shown.
  void WritePeriodOnly(std::string_view field, std::string text) override;
  std::string BasisText(std::string_view field) const override;
  bool WritingMonthsValues() const override { return writing_months_values_; }
  // The text the employee record takes for `field`.
  std::string MasterText(std::string_view field) const;

  EldaPanel& elda_panel() { return *elda_; }
  // Where the side calculators hand their results.
  SideCalculatorResults& side_calculators();

  // EditedEmployee and PayrollRecordLoaded; both keep their values
  // between showings.
  store::EmployeeRecord& edited_employee() { return edited_employee_; }
  bool payroll_record_loaded() const { return payroll_record_loaded_; }
  void set_payroll_record_loaded(bool loaded) { payroll_record_loaded_ = loaded; }

  // Employee master data (pers_form_master.cc). Messages go to the
  // program's dialogs; a text that is no number ends the step with the
  // conversion error, and the functions with a result then return false.
  // The record takes the master texts in a run, what the clerk typed when
  // the clerk saves the employee (MasterDataView).
  using RecordTakes = MasterDataView::Takes;
  void FillEmployeeChooser();
  void PrepareNewEmployee();
  void SelectEmployee(std::int32_t pers_nr);
  // After a choice of an employee whose record could not be read, until
  // an employee is read again or "Neu" clears the window: refuses the
  // save, run or `deletion` (UnreadEmployeeText) and returns true.
  bool TellUnreadChoice(bool deletion);
  // Shows the employee `record` as read by SelectEmployee; `again` where
  // he is the employee shown (RestoreKeepingWindowOnly).
  void EmployeeRecordToForm(const store::RecordBytes& record, bool again);
  bool FormToEmployeeRecord(RecordTakes takes);
  // Both tell whether the employee record was stored.
  bool SaveEmployee(RecordTakes takes);
  bool ValidateAndSaveEmployee(RecordTakes takes);
  void ClearSurchargeDeductionBoxes();
  void Button1Click();  // new employee
  // Saves the employee, and after a stored employee the notification
  // panel's store.
  EmployeeSave Button2Click();
  void Button5Click();        // delete employee with its pay periods
  void SpeedButton15Click();  // next personnel number
  void SpeedButton16Click();  // previous
  void SpeedButton17Click();  // first
  void SpeedButton18Click();  // last

  // The pay period (pers_form_period.cc). Messages go to the program's
  // dialogs. ClearPayrollFields empties the period's fields and the rows
  // of the further wage types; LoadPayPeriod shows the stored period of
  // the key shown (PayrollRecordLoaded tells whether there was one), with
  // the notice about its own basis when the clerk chose it;
  // CopyPreviousWageTypes fills the wage-type rows from the month before;
  // SavePayPeriod stores the window as the period's PayrollRecord, with
  // the basis the run took (`basis`), and tells whether it was written; a
  // failure says whether the run stored the employee before
  // (`employee_stored`, PeriodFailureMessages).
  enum class PeriodChoice { kByWindow, kByClerk };
  // With `keep_typed` (another period of the same employee) what the clerk
  // typed and neither saved nor calculated stays in its field.
  void ClearPayrollFields(bool keep_typed = false);
  void LoadPayPeriod(PeriodChoice choice = PeriodChoice::kByWindow);
  void CopyPreviousWageTypes();
  bool SavePayPeriod(const store::RunBasis& basis, bool employee_stored);
  void Button6Click();         // delete the shown pay period
  void DeleteShownPeriod();    // its work under the markers
  void MonatComboBoxChange();  // period selectors
  void JahrComboBoxChange();
  void AbrechngComboBoxChange();
  void SpeedButton4Click();   // "aktueller Monat"
  void SpeedButton24Click();  // "mehr Lohnarten ..."

  // The calculation run (pers_form_calculation.cc): checks the window,
  // stores the employee, calculates and stores the pay period.
  void BerechnenButonClick();
  // The values the last calculation left for the pay-period save and the
  // next calculation (the year-to-date sums, E, G and their difference).
  const calc::PayrollFields& last_calculation() const { return last_calculation_; }

 private:
  void CreateControls();
  void WireHandlers();
  void WireMasterData();
  void WireHints();
  void WirePayPeriod();
  void FormCreate();
  void FormShow();
  void FormClose(ui::CloseAction& action);
  void SlideAway(ui::Control& panel, int width0, int left0, int width_step, int left_step);

  // pers_form_master.cc
  void PersonalNrComboBoxChange();
  void PersNrEditChange();
  void SVNrEditChange();
  void Browse(BrowseStep step);
  void DeleteEmployee(std::int32_t pers_nr);
  // The employee file after the in-use test; nothing (and the message
  // shown) when it is held or damaged.
  // `failure` receives the message shown.
  std::optional<store::EmployeeFile> ReadEmployeeFile(std::string* failure = nullptr);
  // After a choice that failed (kept for the refusals) or found nobody:
  // the chooser names the employee shown, whose fields the window holds,
  // or nobody (ShownEmployeeItem).
  void ChoiceFailed(std::optional<std::int32_t> pers_nr, const std::string& failure);
  void NameShownEmployee();
  // The chooser's item of the employee whose name and number the window
  // shows; empty when it lists none such (a new employee, one renamed or
  // renumbered and not saved).
  std::string ShownEmployeeItem() const;
  // The file name of an employer file: base + suffix.
  std::string EmployerFile(std::string_view suffix) const;
  // The colours of the labels of the employee's documents folder and
  // notes file, after whether they exist for the number.
  void ShowEmployeeFileLabels(std::int32_t pers_nr);
  // Shows the number a new employee was stored under when its own was
  // taken meanwhile, without the resets of choosing another employee.
  void ShowRenumberedEmployee(std::int32_t pers_nr);
  // For a new employee, under the marker: when its number has been taken
  // by another program since "Neu", Renumber to the next free one. False
  // (the message shown) when the file cannot be read.
  bool KeepNewNumberFree();
  // The new employee takes `pers_nr`: the user is told, the record, the
  // window and a reference number filled from the old number follow.
  void Renumber(std::int32_t pers_nr);

  // pers_form_hints.cc
  void BeitragsgruppeComboBoxEnter();
  void BeitragsgruppeComboBoxExit();
  void Button8Click();

  // pers_form_period.cc
  TPersFormLohnarten& WageTypes() const;
  // The key shown, when month, year, personnel number and partial number
  // are all filled in; nothing (and the conversion error shown) for a
  // text that is no number.
  std::optional<store::PayrollKey> ShownPayPeriodKey();
  void ShowPayPeriod(const store::PayrollRecord& record);
  // The master-data fields whose value the shown period holds
  // (month_basis_): where it differs from the window's, the period's for
  // the period only.
  void ShowPeriodBasis();
  // The window's own boxes (window_own_values.h) as a new month starts
  // whose employee's latest stored month has the basis `latest`.
  void ShowNewMonthsWindowValues(const std::optional<store::RunBasis>& latest);
  // The basis of the latest stored month of the employee shown; nothing
  // for a new employee. Fails when the payroll file cannot be read.
  platform::Result<std::optional<store::RunBasis>> LatestBasisOfShown();
  // ShowNewMonthsWindowValues for the employee shown, once his months are
  // read; where they cannot be, the failure is told and a month not
  // `stored` counts as unread (period_unread_).
  void ShowEmployeesNewMonthValues(bool stored);
  // Before a new month loaded unread is stored: whether the window's own
  // boxes the clerk did not set show what the month starts with; false
  // after a failure or where they do not (told).
  bool NewMonthStartsAsShown();
  // The window's own values of the shown period as a redo takes them
  // (TodaysValues), for the period only.
  void ShowMonthsWindowValues();
  // The shown period is `record` as stored: what it holds of the master
  // data, and what a recalculation would take from today instead
  // (`todays`; nothing: TodaysValues finds it when first asked).
  void TakeShownPeriod(const store::PayrollRecord& record, std::optional<MonthsValues> todays);
  const MonthsValues& TodaysValues();
  // The notice about the shown period's own basis; empty when it has
  // none or shows none. Before a run it also names the fields a run takes
  // from today (`from_today`) although the month may have had others, and
  // those of unknown value whose values the month's result allows the
  // clerk's correction makes give different results (`moving`); a field
  // the clerk typed is left to the run as typed.
  std::string PeriodNotice(const std::vector<TodaysValue>& from_today = {},
                           const std::vector<MovingValue>& moving = {});
  // The fields a run of the shown month takes as the clerk typed them:
  // PeriodOnlyValues::TypedFields, and the window's own controls the clerk
  // changed for the period.
  std::vector<std::string> TypedForRun() const;
  // The fields whose value a run of the shown month takes from an input
  // the month's result allows among others (`not_known` of TodaysValues)
  // and that the clerk did not type (`typed`): a line each, with the value
  // the run takes and today's; where they are the same, only for a field
  // of `moving` (with what each of its values gives) or one whose value is
  // found only nearly that another value would move.
  std::vector<MonthOrToday> ChosenLines(const std::vector<std::string>& typed,
                                        const std::vector<MovingValue>& moving);
  // "1/2020", with the partial number when it is not 0.
  static std::string PeriodName(const store::PayrollKey& key);
  static std::string PeriodName(const store::PayrollRecord& record) {
    return PeriodName(record.key());
  }
  // ClearPayrollFields keeping what the clerk typed, and LoadPayPeriod;
  // LoadPayPeriod empties the chooser text, as every selector must.
  void ReloadPayPeriod(PeriodChoice choice);
  // Writes a month's own values into master-data fields for the period
  // only (PeriodOnlyValues::WriteBasisValues), as a stored record is shown.
  void WriteMonthsValues(const std::vector<WindowValue>& values);
  // The month, year and current-month selectors once month and year are
  // set: partial number 0, reload, the buttons of a new month.
  void ShowPeriodOfMonth(PeriodChoice choice);
  void SlideAwayBothOverlays();

  // pers_form_calculation.cc
  enum class RunEnd { kFailed, kWithoutWarning, kWithWarning };
  RunEnd CalculateAndStore();
  // Whether the shown period lies before the employee's newest stored
  // period (so its copies of the master data are older than the record);
  // nothing after a failure, which was shown as one of the run's employee
  // step.
  std::optional<bool> ShownPeriodIsOlderThanNewest();
  // After a load that could not read the payroll file: true when the
  // shown period is not stored; else false after the read's failure or
  // the refusal of a month whose period the window never showed.
  bool ShownPeriodIsUnstored();
  // Saves the employee for the run unless the period is `older` than the
  // newest stored one; then the record stays and the user is told once.
  // False when the run must stop (the reason was shown).
  bool SaveEmployeeForRun(bool older);
  // The overwrite question before a stored month is recalculated, with
  // the notice about its basis; then, where the month was calculated with
  // unstored values or a family bonus other than today's, whether the run
  // takes today's. False when the clerk declined; nothing when the year's
  // stored periods the question needs could not be read (the reason was
  // shown).
  std::optional<bool> ConfirmRecalculation();
  // `moving`: the fields of unknown value whose values the month's result
  // allows the clerk's correction makes give different results.
  void AskTodaysValues(const std::vector<TodaysValue>& from_today,
                       const std::vector<MovingValue>& moving);
  // The fields of the shown month whose value its result does not tell
  // and whose values it allows the clerk's correction makes give
  // different results (NotKnownMovingTheRun); the failure when the year's
  // stored periods the run needs could not be read.
  platform::Result<std::vector<MovingValue>> NotKnownMovingRun();

  // pers_form_redo.cc
  // What a run of the shown month as it will be done (what the clerk
  // typed, the month's values for the rest) takes from today although
  // another value would give another result: the family bonus, where the
  // month's claim is not known. Fails when the year's stored periods
  // cannot be read.
  platform::Result<std::vector<TodaysValue>> TakenFromToday();
  // The window as a run of the shown month would read it with the
  // defaults of the question about today's values; nothing when a field
  // is no number. Fails when the year's stored periods cannot be read.
  platform::Result<std::optional<calc::PayrollInput>> RunAsItWillBeDone();
  // The family bonus as claimed and its children, as the shown month had
  // them where known.
  std::optional<long double> MonthsBonusClaim() const;
  std::optional<std::int32_t> MonthsBonusChildren() const;
  // Lines naming the values the clerk typed while another period was shown
  // and carried into this one (`carried`), each with the value the shown
  // month was calculated with, where known, else the record's: "Gehalt:
  // eingegeben 2.600,00, 2/2020 berechnet mit 2.500,00".
  std::string CarriedValueLines(const std::vector<PeriodOnlyValues::Carried>& carried);
  // The window's own boxes the clerk unticked, on the shown month or
  // carried to it, over a month calculated with them whose amounts stay in
  // their fields, which the run takes as typed: each box with what the
  // notice says of it (the amounts stay), in place of its "nein".
  std::vector<std::pair<std::string_view, std::string>> AmountsStayingWithoutTheirBox();
  // Before a new period is calculated on values typed in another year:
  // whether the clerk wants it (the record takes them unless `older`).
  bool ConfirmCarriedValues(bool older);
  // The value of a field that the shown month holds, or of the family
  // bonus, as the notices name it; nothing where the month does not tell.
  std::optional<std::string> MonthsStoredValue(std::string_view control) const;
  // How the notices name a field.
  std::string FieldLabel(std::string_view control) const;
  // After "Speichern" with a stored month shown: the unstored values a run
  // compares with the month's are the record's now; the one line about
  // typed fields whose value the shown month keeps until it is
  // recalculated; and those fields show the month's own value again, as
  // choosing the month again would.
  void TakeSavedRecordForMonth(const std::vector<std::string>& typed);
  // `ran` receives the input the calculation ran with; a failure says
  // whether the run stored the employee before (`employee_stored`).
  std::optional<calc::PayrollResult> CalculatePayPeriod(calc::PayrollInput& ran,
                                                        bool employee_stored);
  // A failure of the run's period step (PeriodFailureMessages), as
  // messages or as an error.
  void ShowPeriodFailure(std::vector<std::string> messages, bool employee_stored) const;
  void ShowPeriodError(const std::string& text, bool employee_stored) const;
  void ShowCalculationMessages(const calc::PayrollResult& result);
  void TakePartialMonthDays();
  bool ShowUpdateNotice();
  void ShowZeroContributionWarning();

  // pers_form_toolbar.cc
  void WireToolbar();
  void SpeedButton19Click();  // missing-payroll check
  // Starts a companion program with the base name as its argument, after
  // the hint about blanks around the name.
  void StartWithBaseName(const char* name);

  // pers_form_field_rules.cc: the amount rule (KeepAmountChars, then the
  // number or the conversion error shown) and the digit rule (KeepDigits,
  // values above a limit other than 0 cut to it) on the field's text.
  void WireFieldRules();
  std::optional<std::int32_t> KeepDigitsUpTo(std::string_view name, int limit);
  void TageMaxSVExit();
  void SozialeStellungEditExit();
  void RefundGroupExit(std::string_view name);
  // Tells once per employee that a ticked credit box without a child
  // changes nothing; not while an employee is being shown.
  void TellCreditNeedsChild();

  // pers_form_links.cc
  using NoteFileName = std::string (*)(const std::string& base, std::int32_t pers_nr);
  void WireFieldLinks();
  // The number of PersNrEdit; nothing (and the conversion error shown)
  // for a text that is no number. Files of the employee are named from it.
  std::optional<std::int32_t> ShownPersNr();
  void OpenNoteFile(NoteFileName name_of, const char* first_text);
  void SpeedButton29Click();
  void SpeedButton32Click();

  // pers_form_more_fields.cc
  void WireStatementFields();
  void WireEmployeeFiles();
  void WireMenuPanel();
  void KFABOeditChange();
  void Label269Click();  // "Daten der Kinder"
  void LabelNotizenClick();
  void LabelOrdnerClick();
  void ShowMenuPanel(bool shown);
  void GuardFirstHalf2014();

  // Shows the texts of a store routine in order.
  void ShowMessages(const std::vector<std::string>& messages) const;
  // The texts of a save of the employee as the clerk reads them: where it
  // failed or was refused as the run's first step, they end saying that
  // nothing was stored.
  std::vector<std::string> EmployeeSaveMessages(std::vector<std::string> messages,
                                                store::StoreStatus status) const;
  // Removes the markers a click took, naming one that stays
  // (store::MarkerLeftText).
  void ReleaseMarkers(store::MarkerGuard& markers) const;

  app::ProgramContext& program_;
  EmployeeWindowHost& host_;
  std::vector<std::unique_ptr<ui::Control>> owned_;
  std::unordered_map<std::string, ui::Control*> by_name_;
  store::EmployeeRecord edited_employee_;
  // The employee shown was prepared by "Neu" and is not stored yet: its
  // save only ever adds it, never replaces a record another program
  // stored under the number meanwhile.
  bool new_employee_ = false;
  bool payroll_record_loaded_ = false;
  // The payroll file could not be read when the shown month was loaded:
  // whether the month has a stored period is unknown, so a run looks again
  // before it stores the month as new.
  bool period_unread_ = false;
  // The employee last chosen (nothing when a browse button could not read
  // the list), when the employee file could not be read for him, with the
  // failure: the window still shows what it showed before, which a save,
  // a run or a deletion must not take for him.
  struct UnreadChoice {
    std::optional<std::int32_t> pers_nr;
    std::string failure;
  };
  std::optional<UnreadChoice> unread_choice_;
  // The period this window loaded or stored: only it is replaced by a
  // save, any other period is only ever added.
  std::optional<store::PayrollKey> own_period_;
  // Whether the user was told, for the employee shown, that a run of an
  // older period kept the master data.
  bool master_data_kept_told_ = false;
  // The employee is being saved as a run's first step.
  bool saving_for_run_ = false;
  // Whether the user was told, for the employee shown, that the credit
  // needs a child; and whether the window is showing a stored record, the
  // employee's or a month's (its boxes come before its number of
  // children).
  bool credit_needs_child_told_ = false;
  bool showing_record_ = false;
  // A month's own values are being written into master-data fields.
  bool writing_months_values_ = false;
  // The year of the period shown, in which a value typed now is typed.
  int shown_year_ = 0;
  // The stored period shown (as loaded or last stored): what it holds of
  // the master data, and the fields a recalculation takes from today
  // although the month was calculated with other values.
  std::optional<store::PayrollRecord> shown_period_;
  std::vector<BasisValue> month_basis_;
  std::optional<MonthsValues> todays_values_;
  // Of a redo, the fields whose value the run takes without the month's
  // result telling it; the basis it stores says so.
  std::vector<std::string_view> run_not_known_;
  // The input a run of the shown month reads with nothing typed, as it
  // was loaded or last calculated; its unstored values are the record's
  // once the clerk saves one of them.
  std::optional<calc::PayrollInput> loaded_input_;
  calc::PayrollFields last_calculation_;
  PeriodOnlyValues period_only_;
  std::unique_ptr<MbgmPanel> mbgm_;
  std::unique_ptr<EldaPanel> elda_;
  std::unique_ptr<AnnualSixthPanel> sixth_;
  std::unique_ptr<SideCalculatorLaunchers> calculators_;
};

// Told when a new employee's number was taken by another program since
// "Neu" and the employee is stored under `stored` instead.
std::string EmployeeNumberTakenText(std::int32_t taken, std::int32_t stored);
// Told when a period's partial number was taken by another program
// meanwhile and the period is stored under `stored` instead.
std::string PartialNumberTakenText(std::int32_t taken, std::int32_t stored);
// "Der Dienstnehmer mit Personal Nr. N wurde beim Auswählen nicht gelesen;
// wählen Sie ihn bitte erneut aus. Ihre Änderungen wurden nicht
// gespeichert." (with `deletion`: "Es wurde nichts gelöscht.") and, on a
// line of its own, `failure`: a save, run or deletion after a choice of
// employee N whose record could not be read ("Der Dienstnehmer wurde ..."
// without N, after a browse button that could not read the list).
std::string UnreadEmployeeText(std::optional<std::int32_t> pers_nr, const std::string& failure,
                               bool deletion);

// The main window's item "Dienstnehmer und &Abrechnung": fills the
// chooser, prepares a new employee, puts the employer's base name into
// DG_Label, shows the window modally and clears the pay-period fields when
// it closes. At the first opening the window is built here, and its
// creation does the filling and preparing. The main window shows its own
// tip before and appends its protocol entry after.
void ShowEmployeeWindow(app::ProgramContext& program);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_WINDOW_PERS_FORM_H_
