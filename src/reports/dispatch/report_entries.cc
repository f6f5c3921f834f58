/*
 * Prepares the shared report options window for each report entry of the main window.
 * OpenReportEntry shows the work-confirmation notice for that entry, then Begin either loads the
 * stored options or, for the L16 file entry only, marks them not read, and resets the window with
 * AbbrechenClick. A per-entry function then sets that report's own controls and calls Present,
 * which proposes the period, shows the window, sets the period and levy visibility and writes the
 * title into DruckErgebnis. Controls an entry sets before Present can be overridden by it, so
 * anything that must differ from Present's period or levy visibility is set after it.
 */
#include "reports/dispatch/report_entries.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "calc/tax_year.h"
#include "reports/dispatch/report_dispatch.h"
#include "reports/dispatch/report_options_file.h"
#include "reports/windows/dru_opt_form.h"
#include "store/data_folder/switch_file.h"

namespace reports {
namespace {

// LoadReportOptions shows this whenever the municipal-rate input is still empty after loading,
// including when no options file exists.
constexpr char kCheckOptionsText[] = "Prüfen Sie bitte die Optionen für den Bericht!";
// MonthlyTax shows this every time the monthly tax entry opens, after the window is already
// presented.
constexpr char kCheckDzRateText[] =
    "Hinweis: Prüfen Sie bitte den für Ihr Bundesland aktuellen DZ-Prozentsatz und setzten "
    "diesen ein.";
// OpenReportEntry shows this before Begin, so it appears even when the options file then fails to
// load.
constexpr char kWorkConfirmationText[] =
    "Für DienstgeberInnen, die ihre SV-Meldungen per ELDA übermitteln, entfällt ab 1. Dezember "
    "2008 das Ausfüllen der Arbeitsbescheinigung. Das AMS kann ab diesem Zeitpunkt online auf "
    "die Abmeldung zur Sozialversicherung zugreifen.";

// How an entry proposes the period and whether it shows the period inputs.
enum class Period {
  kMonth,            // LastPayrollMonth into both month fields
  kYear,             // months 1 to 12
  kYearL16,          // months 1 to 12, to-day 31
  kYearOnly,         // only the year field shown, no proposal
  kShownNoProposal,  // period shown as it stands
  kHidden,           // lists without a period
};

// Dereferences every pointer in the list, so each entry must point at a live control of the
// window.
void SetVisible(std::initializer_list<ui::Control*> controls, bool visible) {
  for (ui::Control* control : controls) control->SetVisible(visible);
}

// Steps 1 and 2 of every entry: the stored options, then the reset.
bool Begin(app::ProgramContext& program, TDruOptForm& f, bool load = true) {
  // Only the L16 file entry passes load false: the file is not opened and the window is marked
  // kNotRead, but the reset below still runs.
  if (!load) {
    f.SetStoredOptionsRead(TDruOptForm::StoredOptionsRead::kNotRead);
  } else if (!LoadReportOptions(program)) {
    return false;
  }
  // The reset runs after loading, so each entry starts from the window's reset state and then
  // shows only its own inputs.
  f.AbbrechenClick();
  return true;
}

void Propose(app::ProgramContext& program, TDruOptForm& f, Period period) {
  if (period == Period::kMonth) {
    // last is a reference, so a zero is written back to the program state even when the proposal
    // box is unchecked; e.g. 0 in month 7 becomes 7 and both month fields get "7".
    int& last = program.state().last_payroll_month;
    if (last == 0) last = program.clock().Now().month;
    if (!f.DatumVorschlagenCheckBox.checked()) return;
    f.AbfrageMonatVonEdit.SetText(std::to_string(last));
    f.AbfrageMonatBisEdit.SetText(std::to_string(last));
  } else if (period == Period::kYear || period == Period::kYearL16) {
    if (!f.DatumVorschlagenCheckBox.checked()) return;
    f.AbfrageMonatVonEdit.SetText("1");
    f.AbfrageMonatBisEdit.SetText("12");
    // Only the L16 entries propose to-day 31; the from-day field keeps whatever it holds.
    if (period == Period::kYearL16) f.bisTagEdit.SetText("31");
  }
}

void ShowPeriodInputs(TDruOptForm& f, Period period) {
  // Every kind except kHidden shows the seven period controls; kYearOnly then hides the month
  // fields, VonDLabel and Label3 again, leaving BisDLabel, the year field and the proposal box.
  const bool shown = period != Period::kHidden;
  SetVisible({&f.AbfrageMonatVonEdit, &f.VonDLabel, &f.Label3, &f.AbfrageMonatBisEdit, &f.BisDLabel,
              &f.AbfrageJahrEdit, &f.DatumVorschlagenCheckBox},
             shown);
  if (period == Period::kYearOnly) {
    SetVisible({&f.AbfrageMonatVonEdit, &f.VonDLabel, &f.Label3, &f.AbfrageMonatBisEdit}, false);
  }
}

// Shows or hides the levy group as a whole; company totals and municipal tax need only part of it
// and re-show those controls after Present.
void ShowLevyInputs(TDruOptForm& f, bool shown) {
  SetVisible({&f.DBedit, &f.DZedit, &f.DZButton, &f.KommunalstEdit, &f.DBlabel, &f.DZlabel,
              &f.KommunalstLabel, &f.DGACheckBox, &f.Label4, &f.Label5, &f.Label6, &f.Wochen,
              &f.DGAAnzMitarbCBox, &f.DGABeitrag, &f.Label7},
             shown);
}

// Steps 4 to 8: proposal, showing, period inputs, title, levy inputs.
void Present(app::ProgramContext& program, TDruOptForm& f, const char* title, Period period,
             bool levy_shown = false) {
  // The proposal is written before the window is shown; visibility, caption and levy inputs are
  // applied after Show.
  Propose(program, f, period);
  f.Show();
  ShowPeriodInputs(f, period);
  f.DruckErgebnis.SetCaption(title);
  ShowLevyInputs(f, levy_shown);
}

void ShowExcel(TDruOptForm& f) { SetVisible({&f.CheckBox1, &f.CSVimage}, true); }
void ShowPersNr(TDruOptForm& f) { SetVisible({&f.nurEinePersNrEdit, &f.nurEinePersNrLabel}, true); }
void ShowSvMonths(TDruOptForm& f) {
  SetVisible({&f.Label12, &f.Label13, &f.SVvonEdit, &f.SVbisEdit}, true);
}
void ShowAbroad(TDruOptForm& f) {
  f.MitAuslandsTaetPar3CheckBox.SetTop(208);
  f.AuslandstaetHilfeLabel.SetTop(208);
  SetVisible({&f.MitAuslandsTaetPar3CheckBox, &f.AuslandstaetHilfeLabel}, true);
}
// The speed button shares the edit's top and sits 45 to its right; TransferList passes left 152,
// so the button lands at 197.
void ShowCostCentre(TDruOptForm& f, int label_top, int label_left, int top, int left) {
  f.KostenstelleLabel.SetTop(label_top);
  f.KostenstelleLabel.SetLeft(label_left);
  f.KostenstelleEdit.SetTop(top);
  f.KostenstelleEdit.SetLeft(left);
  f.KostenstellenSpeedButton.SetTop(top);
  f.KostenstellenSpeedButton.SetLeft(left + 45);
  SetVisible({&f.KostenstelleLabel, &f.KostenstelleEdit, &f.KostenstellenSpeedButton}, true);
}

void Payslips(app::ProgramContext& p, TDruOptForm& f) {
  SetVisible({&f.ZeilenEdit, &f.ZeilenLabel}, true);
  ShowExcel(f);
  ShowPersNr(f);
  Present(p, f, kTitlePayslips, Period::kMonth);
}

void TransferList(app::ProgramContext& p, TDruOptForm& f) {
  f.KontierungCheckBox.SetVisible(true);
  f.LohnartenDetailCheckBox.SetTop(233);
  f.LohnartenDetailCheckBox.SetLeft(152);
  f.LohnartenDetailCheckBox.SetVisible(true);
  ShowCostCentre(f, 211, 73, 208, 152);
  // CheckBox1 is cleared without being shown, so a checked state left by another entry does not
  // carry into this report.
  f.CheckBox1.SetChecked(false);
  ShowPersNr(f);
  Present(p, f, kTitleTransferList, Period::kMonth);
}

void Mbgm(app::ProgramContext& p, TDruOptForm& f) {
  ShowCostCentre(f, 235, 380, 232, 459);
  ShowExcel(f);
  SetVisible({&f.ELDADateiCheckBox, &f.ELDATestDatenCheckBox, &f.ELDASatzartComboBox}, true);
  // Offers the cancellation kind and a blank, and empties the text so no kind is preselected.
  f.ELDASatzartComboBox.SetItems({kMbgmCancellationKind, " "});
  f.ELDASatzartComboBox.SetText("");
  f.AufloesAbgabePanel.SetVisible(true);
  SetVisible({&f.Label8, &f.AufloesAbgEdit, &f.SpeedButton4}, false);
  ShowPersNr(f);
  Present(p, f, kTitleMbgm, Period::kMonth);
  // Runs after Present, so it overrides the period visibility: hiding the to-month field and
  // Label3 leaves a single month input.
  SetVisible({&f.Label3, &f.AbfrageMonatBisEdit, &f.KontierungCheckBox, &f.RueckVerr,
              &f.MalusArbLabel, &f.AnzMalusArbEdit, &f.MalusArbEdit, &f.MalusAngLabel,
              &f.AnzMalusAngEdit, &f.MalusAngEdit, &f.unbezUrlLabel, &f.unbezUrlEdit, &f.Label9,
              &f.Label11, &f.N64Edit, &f.Label10, &f.ELDASatzartLabel, &f.VorschreiberCB},
             false);
}

void MonthlyTax(app::ProgramContext& p, TDruOptForm& f) {
  // The box computes the report and sets or clears the switch when it
  // changes: a look that fails must do neither, so the report is not
  // offered then.
  std::optional<bool> without_allowance;
  // The switch is looked up only when the tax year offers the allowance option; otherwise
  // without_allowance stays empty and the box is neither set nor shown.
  if (p.tax_year().municipal_allowance_option) {
    const std::string name = store::NoMunicipalAllowanceSwitch(p.state().employer_base_name);
    const auto on = store::LookForSwitch(p.fs(), name);
    // A failed look shows its message and returns before Present, so this entry shows no window.
    if (!on) {
      p.dialogs().Error(on.message());
      return;
    }
    without_allowance = *on;
  }
  f.KontierungCheckBox.SetVisible(true);
  ShowCostCentre(f, 211, 73, 208, 152);
  f.CheckBox1.SetChecked(false);
  // The only entry that passes levy_shown true, showing the whole levy group.
  Present(p, f, kTitleMonthlyTax, Period::kMonth, true);
  SetVisible({&f.DGAabzugEdit, &f.befreitDGA, &f.Label2, &f.DGAabzugLabel}, true);
  if (without_allowance) {
    // The box starts at the switch's looked-up state before it is shown.
    f.ohneFreibetragCB.SetChecked(*without_allowance);
    f.ohneFreibetragCB.SetVisible(true);
  }
  p.dialogs().Info(kCheckDzRateText);
}

void L16Form(app::ProgramContext& p, TDruOptForm& f) {
  ShowAbroad(f);
  f.CheckBox1.SetChecked(false);
  SetVisible({&f.vonTagEdit, &f.bisTagEdit}, true);
  ShowPersNr(f);
  Present(p, f, kTitleL16Form, Period::kYearL16);
  // The SV month inputs are shown after Present, which does not touch them.
  ShowSvMonths(f);
}

void L16File(app::ProgramContext& p, TDruOptForm& f) {
  ShowAbroad(f);
  SetVisible({&f.vonTagEdit, &f.bisTagEdit}, true);
  ShowPersNr(f);
  f.ELDATestDatenCheckBox.SetVisible(true);
  // The ELDA record-kind pair is hidden while the payslip record-kind pair is moved up and shown
  // in its place.
  SetVisible({&f.ELDASatzartLabel, &f.ELDASatzartComboBox}, false);
  f.LohnzettelSatzartLabel.SetTop(275);
  f.LohnzettelSatzartComboBox.SetTop(271);
  SetVisible({&f.LohnzettelSatzartLabel, &f.LohnzettelSatzartComboBox}, true);
  f.LohnzettelArt5CheckBox.SetChecked(false);
  Present(p, f, kTitleL16File, Period::kYearL16);
  ShowSvMonths(f);
}

void MunicipalTax(app::ProgramContext& p, TDruOptForm& f) {
  f.CheckBox1.SetChecked(false);
  // kYearOnly shows only the year; the dispatcher runs this return for months 1 to 12 whatever the
  // month fields hold.
  Present(p, f, kTitleMunicipalTax, Period::kYearOnly);
  f.ELDADateiCheckBox.SetCaption("XML-Datei erstellen");
  f.ELDADateiCheckBox.SetVisible(true);
  // Re-shows only the municipal rate and the Vienna levy box from the group Present just hid.
  SetVisible({&f.KommunalstEdit, &f.KommunalstLabel, &f.DGACheckBox}, true);
  SetVisible({&f.nurStandortLabel, &f.nurStandortEdit, &f.SpeedButton3}, true);
}

void CompanyTotals(app::ProgramContext& p, TDruOptForm& f) {
  ShowExcel(f);
  // The number is emptied as well as hidden, so one left by an earlier entry cannot restrict the
  // company totals.
  f.nurEinePersNrEdit.SetText("");
  SetVisible({&f.nurEinePersNrEdit, &f.nurEinePersNrLabel}, false);
  Present(p, f, kTitleCompanyTotals, Period::kYear);
  // Only the DZ rate input and its button come back from the levy group Present hid.
  SetVisible({&f.DZedit, &f.DZButton, &f.DZlabel}, true);
}

void PayrollAccounts(app::ProgramContext& p, TDruOptForm& f) {
  ShowExcel(f);
  Present(p, f, kTitlePayrollAccounts, Period::kYear);
  ShowPersNr(f);
}

void WageTypeDetails(app::ProgramContext& p, TDruOptForm& f) {
  // Hides the Excel option explicitly, since this entry does not offer it.
  SetVisible({&f.CheckBox1, &f.CSVimage}, false);
  ShowPersNr(f);
  Present(p, f, kTitleWageTypeDetails, Period::kYear);
}

void WorkConfirmation(app::ProgramContext& p, TDruOptForm& f) {
  f.CheckBox1.SetChecked(false);
  ShowPersNr(f);
  Present(p, f, kTitleWorkConfirmation, Period::kMonth);
}

void LeaveAccounts(app::ProgramContext& p, TDruOptForm& f) {
  ShowPersNr(f);
  // Emptied while shown, so the leave accounts open with no employee restriction; kHidden hides
  // the whole period.
  f.nurEinePersNrEdit.SetText("");
  Present(p, f, kTitleLeaveAccounts, Period::kHidden);
}

}  // namespace

bool LoadReportOptions(app::ProgramContext& program) {
  TDruOptForm& f = *program.windows().DruOptForm;
  using Read = TDruOptForm::StoredOptionsRead;
  const std::string& base = program.state().employer_base_name;
  auto loaded = LoadReportOptionsFile(program.fs(), base);
  // kUnread keeps the window from saving options until a later read succeeds.
  if (!loaded) {
    f.SetStoredOptionsRead(Read::kUnread);
    program.dialogs().Error(loaded.message());
    return false;
  }
  // The stored inputs of base are shown even when the file held nothing; ShowStoredOptions runs
  // only when the result holds options.
  f.ShowStoredInputsOf(base);
  if (*loaded) f.ShowStoredOptions(**loaded);
  f.SetStoredOptionsRead(Read::kRead, *loaded);
  if (f.KommunalstEdit.Text().empty()) program.dialogs().Info(kCheckOptionsText);
  return true;
}

void OpenReportEntry(app::ProgramContext& program, app::ReportEntry entry) {
  TDruOptForm& f = *program.windows().DruOptForm;
  using E = app::ReportEntry;
  // The notice comes before Begin, so it shows even if loading fails.
  if (entry == E::kWorkConfirmation) program.dialogs().Info(kWorkConfirmationText);
  if (!Begin(program, f, entry != E::kL16File)) return;
  // An entry without a case here still ran Begin but shows no window.
  switch (entry) {
    case E::kPayslips:
      return Payslips(program, f);
    case E::kTransferList:
      return TransferList(program, f);
    case E::kMbgm:
      return Mbgm(program, f);
    case E::kMonthlyTax:
      return MonthlyTax(program, f);
    case E::kL16Form:
      return L16Form(program, f);
    case E::kL16File:
      return L16File(program, f);
    case E::kMunicipalTax:
      return MunicipalTax(program, f);
    case E::kCompanyTotals:
      return CompanyTotals(program, f);
    case E::kPayrollAccounts:
      return PayrollAccounts(program, f);
    case E::kWageTypeDetails:
      return WageTypeDetails(program, f);
    case E::kWorkConfirmation:
      return WorkConfirmation(program, f);
    case E::kWageSalaryList:
      return Present(program, f, kTitleWageSalaryList, Period::kHidden);
    case E::kLeaveAccounts:
      return LeaveAccounts(program, f);
    case E::kEmployeeTimes:
      return Present(program, f, kTitleEmployeeTimes, Period::kShownNoProposal);
    case E::kEmployeeAddresses:
      return Present(program, f, kTitleEmployeeAddresses, Period::kHidden);
    case E::kEmployeeBirthDates:
      return Present(program, f, kTitleEmployeeBirthDates, Period::kHidden);
    case E::kEmployeeDataSheets:
      return Present(program, f, kTitleEmployeeDataSheets, Period::kHidden);
  }
}

}  // namespace reports
