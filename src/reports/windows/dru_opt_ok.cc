// "&OK" of the report options window and the dispatcher it ends with.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/program_context.h"
#include "app/protocol_entry.h"
#include "calc/tax_year.h"
#include "platform/text/number_conversion.h"
#include "reports/dispatch/report_dispatch.h"
#include "reports/dispatch/report_options_file.h"
#include "reports/output/report_text_writer.h"
#include "reports/windows/dru_opt_form.h"
#include "reports/windows/dru_opt_numbers.h"
#include "reports/windows/dru_opt_period.h"
#include "store/data_folder/protocol_actions.h"
#include "store/record_files/filters.h"
#include "ui/waiting.h"

namespace reports {
namespace {

constexpr char kCancelAllQuestion[] =
    "Keine Personal Nr. eingegeben - wollen Sie für alle DN ein Storno erstellen?";
constexpr char kReportFileBusyText[] =
    "Der Bericht kann derzeit nicht erstellt werden. Komponenten werden von einem anderen "
    "Programm (z.B. Word oder Excel) oder von einem anderen Benutzer verwendet bzw. sind nicht "
    "verfügbar. Beenden Sie bitte alle Programme und starten Sie tarvello neu!";
constexpr char kPreparingText[] = "Die Daten für den Bericht werden vorbereitet ...";

// A rate or levy input and the option that holds it. Only the reports that
// read an input convert it, so a value one report keeps (and the options
// file stores) never stops another.
struct RateInput {
  const ui::Control& control;
  std::string text;
  long double ReportOptions::*option;
  bool read;  // by the requested report
};

std::vector<RateInput> RateInputs(const TDruOptForm& f) {
  const std::string& title = f.DruckErgebnis.caption();
  const bool monthly = title == kTitleMonthlyTax;
  const bool db_dz = monthly || title == kTitleCompanyTotals;
  const bool municipal = monthly || title == kTitleMunicipalTax;
  return {
      {f.DBedit, f.DBedit.Text(), &ReportOptions::db_rate, db_dz},
      {f.DZedit, f.DZedit.Text(), &ReportOptions::dz_rate, db_dz},
      {f.KommunalstEdit, f.KommunalstEdit.Text(), &ReportOptions::municipal_rate, municipal},
      {f.Wochen, f.Wochen.Text(), &ReportOptions::weeks, monthly},
      {f.DGAAnzMitarbCBox, f.DGAAnzMitarbCBox.Text(), &ReportOptions::employees_vienna, monthly},
      {f.DGABeitrag, f.DGABeitrag.Text(), &ReportOptions::levy_per_week, monthly},
      {f.DGAabzugEdit, f.DGAabzugEdit.Text(), &ReportOptions::weeks_deducted, monthly}};
}

// The conversion error of the first shown input that the dispatcher
// converts to a number and whose text is no number.
std::optional<std::string> ShownInputThatIsNoNumber(const TDruOptForm& f) {
  std::vector<std::pair<const ui::Control*, platform::Status>> inputs;
  for (const ui::Edit* edit : {&f.AbfrageMonatVonEdit, &f.AbfrageMonatBisEdit, &f.AbfrageJahrEdit,
                               &f.vonTagEdit, &f.bisTagEdit}) {
    inputs.emplace_back(edit, platform::IntFromText(edit->Text()).status());
  }
  for (const ui::Edit* edit : {&f.nurEinePersNrEdit, &f.KostenstelleEdit, &f.nurStandortEdit}) {
    inputs.emplace_back(edit, OptionIntOrZero(edit->Text()).status());
  }
  for (const RateInput& rate : RateInputs(f)) {
    inputs.emplace_back(&rate.control, OptionReal6(rate.text).status());
  }
  for (const auto& [control, converted] : inputs) {
    if (control->visible() && !converted) return converted.message();
  }
  return std::nullopt;
}

}  // namespace

void TDruOptForm::druckOKClick() {
  if (DruckErgebnis.caption() == kTitleMbgm &&
      ELDASatzartComboBox.Text() == kMbgmCancellationKind &&
      store::KeepDigits(nurEinePersNrEdit.Text()) == "0") {
    nurEinePersNrEdit.SetColor(ui::kClYellow);
    FocusControl(&nurEinePersNrEdit);
    if (!program_.dialogs().Confirm(kCancelAllQuestion)) return;
  }
  nurEinePersNrEdit.SetColor(ui::kClWhite);
  CleanInputs();
  // Refused before anything is stored, so no later report meets the text.
  if (const auto refused = ShownInputThatIsNoNumber(*this)) {
    program_.dialogs().Error(*refused);
    return;
  }
  // The window stood open while another employer was chosen: its rates and
  // levy inputs are the other's, neither to be stored as this one's nor to
  // make his report.
  if (const auto other = ShowsOtherEmployersInputs()) {
    program_.dialogs().Info(OtherEmployersOptionsText(*other));
    return;
  }
  // Decided before anything is protocolled or written: a report not built
  // yet leaves the options, the protocol and the last report as they are.
  if (!ReportAvailable(routines_, DruckErgebnis.caption())) {
    program_.dialogs().Info(ReportNotAvailableText(DruckErgebnis.caption()));
    HideOptionalReportInputs();
    Close();
    return;
  }
  // A report whose request cannot be protocolled is not made.
  if (!app::ProtocolAction(program_, store::ReportAction(DruckErgebnis.caption()),
                           app::kReportNotMadeText)) {
    return;
  }
  if (!StoreOptionFiles()) return;
  // A report text file that another program holds would only give a
  // report without content; the user is told and nothing runs. Any other
  // refusal (a full disk, a link or a pipe in its place) says what it is.
  platform::FileSystem& fs = program_.fs();
  if (auto cleared = fs.Write(kReportFileName, ""); !cleared) {
    const bool held = fs.Access(kReportFileName).kind == platform::Availability::kHeld;
    program_.dialogs().Info(held ? kReportFileBusyText : cleared.message());
    return;
  }
  const ui::WaitScope waiting(program_.app());
  druckOptionOK();
}

void TDruOptForm::CleanInputs() {
  for (ui::Edit* edit :
       {&KommunalstEdit, &DBedit, &DZedit, &Wochen, &DGAabzugEdit, &DGABeitrag, &befreitDGA}) {
    Filter(*edit, store::KeepAmountChars);
  }
  DGAAnzMitarbCBox.SetText(store::KeepAmountChars(DGAAnzMitarbCBox.Text()));
  AbfrageJahrEdit.SetText(CorrectReportYear(AbfrageJahrEdit.Text(), program_.tax_year().year));
  for (ui::Edit* edit : {&vonTagEdit, &AbfrageMonatVonEdit, &bisTagEdit, &AbfrageMonatBisEdit}) {
    Filter(*edit, store::KeepDigits);
  }
  Filter(nurStandortEdit, store::KeepDigitsMayBeEmpty);
  Filter(nurEinePersNrEdit, store::KeepDigitsMayBeEmpty);
  Filter(AnzMalusArbEdit, store::KeepDigits);
  Filter(AnzMalusAngEdit, store::KeepDigits);
  for (ui::Edit* edit : {&MalusArbEdit, &MalusAngEdit, &unbezUrlEdit}) {
    Filter(*edit, store::KeepAmountChars);
  }
  Filter(KostenstelleEdit, store::KeepDigitsMayBeEmpty);
  Filter(ZeilenEdit, store::KeepDigits);
}

bool TDruOptForm::StoreOptionFiles() {
  const std::string& base = program_.state().employer_base_name;
  platform::Status saved = platform::Status::Ok();
  if (stored_read_ == StoredOptionsRead::kUnread && ShowsStoredInput()) {
    program_.dialogs().Info(kReportOptionsUnreadText);
  } else if (auto options = OptionsToStore()) {
    saved = SaveReportOptionsFile(program_.fs(), base, *options);
    // What the file holds now, for an "OK" once more without a new entry.
    if (saved) as_read_ = std::move(options);
  }
  if (saved && DGAAnzMitarbCBox.visible()) {
    const MonthLevyOptions month{DGAAnzMitarbCBox.Text(), Wochen.Text(), DGAabzugEdit.Text(),
                                 DGABeitrag.Text(), befreitDGA.Text()};
    saved = program_.fs().WriteAtomic(
        DgaReportOptionsFileName(base, AbfrageJahrEdit.Text(), AbfrageMonatVonEdit.Text()),
        FormatMonthLevyOptions(month));
  }
  if (!saved) program_.dialogs().Error(saved.message());
  return saved.ok();
}

platform::Result<ReportOptions> TDruOptForm::CollectOptions() const {
  ReportOptions o;
  o.base = program_.state().employer_base_name;
  o.title = DruckErgebnis.caption();
  o.from_month_text = AbfrageMonatVonEdit.Text();
  o.to_month_text = AbfrageMonatBisEdit.Text();
  o.year_text = AbfrageJahrEdit.Text();
  o.pers_nr_text = nurEinePersNrEdit.Text();
  o.cost_centre_text = KostenstelleEdit.Text();
  const std::pair<int*, platform::Result<int>> ints[] = {
      {&o.from_month, platform::IntFromText(o.from_month_text)},
      {&o.to_month, platform::IntFromText(o.to_month_text)},
      {&o.year, platform::IntFromText(o.year_text)},
      {&o.from_day, platform::IntFromText(vonTagEdit.Text())},
      {&o.to_day, platform::IntFromText(bisTagEdit.Text())},
      {&o.pers_nr, OptionIntOrZero(o.pers_nr_text)},
      {&o.cost_centre, OptionIntOrZero(KostenstelleEdit.Text())},
      {&o.location, OptionIntOrZero(nurStandortEdit.Text())}};
  for (const auto& [field, value] : ints) {
    if (!value) return value.status();
    *field = *value;
  }
  for (const RateInput& rate : RateInputs(*this)) {
    if (!rate.read) continue;
    const auto value = OptionReal6(rate.text);
    if (!value) return value.status();
    o.*rate.option = *value;
  }
  o.vienna_levy = DGACheckBox.checked();
  o.excel_export = program_.state().excel_export_flag;
  o.address_lines_text = ZeilenEdit.Text();
  o.wage_type_details = LohnartenDetailCheckBox.checked();
  o.booking_accounts = KontierungCheckBox.checked();
  o.without_municipal_allowance =
      program_.tax_year().municipal_allowance_option && ohneFreibetragCB.checked();
  o.foreign_activity = MitAuslandsTaetPar3CheckBox.checked();
  o.write_file = ELDADateiCheckBox.checked();
  o.elda_test_data = ELDATestDatenCheckBox.checked();
  o.mbgm_kind = ELDASatzartComboBox.Text();
  o.wage_statement_kind = LohnzettelSatzartComboBox.Text();
  o.prescribed = VorschreiberCB.checked();
  o.sv_from_month_text = SVvonEdit.Text();
  o.sv_to_month_text = SVbisEdit.Text();
  return o;
}

// The period is checked where the window shows it: months and year while
// the month fields are shown, the year alone where only it is shown.
void TDruOptForm::druckOptionOK() {
  const int tax_year = program_.tax_year().year;
  ELDADateiCheckBox.SetCaption("ELDA-Datenträger erstellen");
  bool valid = true;
  if (AbfrageMonatVonEdit.visible() || AbfrageJahrEdit.visible()) {
    const auto from = platform::IntFromText(AbfrageMonatVonEdit.Text());
    const auto to = platform::IntFromText(AbfrageMonatBisEdit.Text());
    const auto year = platform::IntFromText(AbfrageJahrEdit.Text());
    for (const auto* value : {&from, &to, &year}) {
      if (!*value) {
        program_.dialogs().Error(value->message());
        return;
      }
    }
    valid = AbfrageMonatVonEdit.visible() ? ValidReportPeriod(*from, *to, *year, tax_year)
                                          : ValidReportYear(*year, tax_year);
    if (AbfrageMonatVonEdit.visible() && DruckErgebnis.caption() == kTitleMonthlyTax) {
      if (AbfrageMonatVonEdit.Text() != AbfrageMonatBisEdit.Text()) {
        program_.dialogs().Info(kMonthlyReportText);
      }
      AbfrageMonatBisEdit.SetText(AbfrageMonatVonEdit.Text());
    }
  }
  if (!valid) {
    program_.dialogs().Info(InvalidPeriodText(tax_year));
  } else {
    auto options = CollectOptions();
    if (!options) {
      program_.dialogs().Error(options.message());
      return;
    }
    StatusBar1.SetSimpleText(kPreparingText);
    const bool finished = DispatchReport(viewers_, routines_, *options);
    StatusBar1.SetSimpleText("");
    if (!finished) return;
  }
  HideOptionalReportInputs();
  Close();
}

}  // namespace reports
