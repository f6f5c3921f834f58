// The tool buttons of the employee window that reach the main window's
// reports and commands, the missing-payroll check, the program starts
// with the employer's name, and the colours of the wage-tax fields.
#include "app/commands.h"
#include "app/program_context.h"
#include "payroll/window/pers_form.h"
#include "platform/text/number_conversion.h"
#include "platform/text/trim.h"
#include "reports/dispatch/check_missing_payroll.h"
#include "reports/windows/show_report_file.h"

namespace payroll {
namespace {

using app::MainCommand;
using app::ReportEntry;

// Shown when the month or year box is empty, before any number conversion is tried.
constexpr char kSelectPeriodFirstText[] = "Wählen Sie bitte vorher einen Abrechnungszeitraum aus!";
// Face colour that marks the wage-tax fields as computed; the toolbar test expects this same value
// on first showing.
constexpr ui::Color kButtonFace = 0xF0F0F0;

// Pairs a toolbar button name with the main-window report entry its click opens.
struct ReportButton {
  const char* button;
  ReportEntry entry;
};

constexpr ReportButton kReportButtons[] = {
    {"SpeedButton8", ReportEntry::kPayslips},      {"SpeedButton9", ReportEntry::kL16Form},
    {"SpeedButton10", ReportEntry::kMbgm},         {"SpeedButton11", ReportEntry::kMonthlyTax},
    {"SpeedButton12", ReportEntry::kMunicipalTax}, {"SpeedButton13", ReportEntry::kPayrollAccounts},
    {"SpeedButton14", ReportEntry::kTransferList}, {"SpeedButton27", ReportEntry::kL16File},
};

// Computed fields have the face colour, fields typed by hand the window's.
constexpr const char* kWageTaxFields[] = {"LohnsteuerBetragEdit", "GrundlageLSTEdit", "LstSZ",
                                          "GrundlLstSZ"};

}  // namespace

// Binds the toolbar's click handlers. Each report lambda captures its entry by value, so every
// button keeps its own entry after the loop ends. The LstBerechnen handler reads the box's state
// after the click: ticked gives the face colour, unticked gives white, applied to all four
// wage-tax fields.
void TPersForm::WireToolbar() {
  for (const char* manual : {"SpeedButton1", "Label166"}) {
    Ctl(manual).OnClick([this] { Host().RunMainCommand(MainCommand::kManual); });
  }
  Ctl("SpeedButton2").OnClick([this] { program_.OpenCalendar(); });
  Ctl("SpeedButton3").OnClick([this] { Host().RunMainCommand(MainCommand::kCalculator); });
  Ctl("SpeedButton6").OnClick([this] { program_.OpenDocuments(); });
  Ctl("SpeedButton7").OnClick([this] { Host().EditEmployerData(); });
  for (const ReportButton& b : kReportButtons) {
    Ctl(b.button).OnClick([this, entry = b.entry] { Host().OpenReportEntry(entry); });
  }
  Ctl("SpeedButton19").OnClick([this] { SpeedButton19Click(); });
  Ctl("SpeedButton20").OnClick([this] { StartWithBaseName("Ostrilo"); });
  Ctl("LstBerechnen").OnClick([this] {
    const ui::Color color = Checked("LstBerechnen") ? kButtonFace : ui::kClWhite;
    for (const char* field : kWageTaxFields) Ctl(field).SetColor(color);
  });
}

// Checks for empty period boxes first so the selection hint wins over conversion errors. The
// request covers a single month by passing it as both start and end, and presentation is handed
// the main window's report viewer as its callback.
void TPersForm::SpeedButton19Click() {
  if (Text("MonatComboBox").empty() || Text("JahrComboBox").empty()) {
    program_.dialogs().Info(kSelectPeriodFirstText);
    return;
  }
  const auto month = platform::IntFromText(Text("MonatComboBox"));
  const auto year = platform::IntFromText(Text("JahrComboBox"));
  if (!month || !year) {
    ShowError(!month ? month.message() : year.message());
    return;
  }
  const reports::ReportRequest request{
      program_.state().employer_base_name, "ABR", *month, *month, *year, 0};
  constexpr auto kMode = reports::MissingPayrollMode::kStandAlone;
  const auto check = reports::CheckMissingPayroll(program_.fs(), request, kMode);
  (void)reports::PresentMissingPayroll(program_.dialogs(), check, kMode,
                                       [this] { return Host().ShowReportFile(); });
}

// Warns when the base name has leading or trailing blanks but still starts the program with the
// untrimmed name, as the " DEMO" and "DEMO " cases expect.
void TPersForm::StartWithBaseName(const char* name) {
  const std::string& base = program_.state().employer_base_name;
  if (platform::Trim(base) != base) program_.dialogs().Info(app::kBlankNameWarningText);
  program_.StartProgram(name, {base});
}

}  // namespace payroll
