// The main window's click labels with their highlighting, the picture,
// the notice and welcome panels, and the developer controls.
#include "shell/main_window/hauptmenue.h"

#include <cmath>

#include "platform/text/cp1252.h"
#include "platform/text/formats.h"
#include "platform/text/number_conversion.h"
#include "shell/start/program.h"
#include "store/record_files/field_format.h"
#include "store/record_files/real6.h"

namespace shell {
namespace {

using C = MainCommand;
using E = app::ReportEntry;

// The highlight set on mouse-over; ResetMenuLabelColours turns it back to white.
constexpr ui::Color kHighlightColor = 0x88FFFF;

// The report and edit labels, which light up under the mouse.
constexpr ui::Label THauptmenue::*kMenuLabels[] = {
    &THauptmenue::Label5,  &THauptmenue::Label6,  &THauptmenue::Label7,  &THauptmenue::Label8,
    &THauptmenue::Label9,  &THauptmenue::Label10, &THauptmenue::Label11, &THauptmenue::Label12,
    &THauptmenue::Label13, &THauptmenue::Label14, &THauptmenue::Label15, &THauptmenue::Label16,
    &THauptmenue::Label17, &THauptmenue::Label18, &THauptmenue::Label19, &THauptmenue::Label20,
    &THauptmenue::Label24, &THauptmenue::Label25, &THauptmenue::Label28, &THauptmenue::Label43};

// Each line, the last included, ends in CRLF, and the empty strings become blank lines. The data
// directory is spliced into the fourth line.
std::string VirusScannerQuestion(const std::string& data_directory) {
  std::string text;
  for (const std::string& line :
       {std::string("Wichtige INFO zu Ihrem Virenscanner:"), std::string(),
        std::string("Es wird dringend empfohlen den installierten Virenscanner so zu "
                    "konfigurieren,"),
        "dass das Installationsverzeichnis " + data_directory,
        std::string("vom Echtzeitscann ausgeschlossen wird."), std::string(),
        std::string("Das erhöht die Arbeitsgeschwindigkeit und die Stabilität des Systems."),
        std::string(), std::string(),
        std::string("Wollen Sie jetzt mehr Details dazu erfahren?")}) {
    text += line + "\r\n";
  }
  return text;
}

// The number of an edit as the conversion every window applies; nothing
// after the conversion error has been shown.
std::optional<long> IntegerOf(Program& program, const ui::Edit& edit) {
  // The message comes from the conversion itself; for "x" the test expects "'x' ist kein gültiger
  // Integerwert". Callers stop on nullopt.
  const auto value = platform::IntFromText(edit.Text());
  if (value) return *value;
  program.dialogs().Error(value.message());
  return std::nullopt;
}

}  // namespace

// Must run after the labels exist, since the handlers capture this and members by reference.
void THauptmenue::WirePanels() {
  Label6.OnClick([this] { OpenEmployerData(/*with_protocol_entry=*/true); });
  WireReports({{&Label8, E::kPayslips},
               {&Label9, E::kTransferList},
               {&Label10, E::kMbgm},
               {&Label11, E::kMonthlyTax},
               {&Label12, E::kL16Form},
               {&Label13, E::kL16File},
               {&Label14, E::kMunicipalTax},
               {&Label15, E::kPayrollAccounts},
               {&Label16, E::kWageSalaryList},
               {&Label17, E::kEmployeeTimes},
               {&Label18, E::kEmployeeAddresses},
               {&Label19, E::kEmployeeBirthDates},
               {&Label20, E::kEmployeeDataSheets},
               {&Label24, E::kWorkConfirmation},
               {&Label25, E::kCompanyTotals},
               {&Label28, E::kLeaveAccounts},
               {&Label43, E::kWageTypeDetails}});
  // Each label highlights only itself, and no mouse-leave handler exists; the colour returns to
  // white only when the pointer moves over Panel1, Panel2 or the window itself.
  for (ui::Label THauptmenue::*member : kMenuLabels) {
    ui::Label& label = this->*member;
    // The lambda keeps a reference to a member label, which lives as long as the window.
    label.OnMouseMove([&label] { label.SetColor(kHighlightColor); });
  }
  for (ui::Control* area : std::initializer_list<ui::Control*>{&Panel1, &Panel2, this}) {
    area->OnMouseMove([this] { ResetMenuLabelColours(); });
  }
  Label39.OnClick([this] { BerichteStarterPanel.SetVisible(false); });

  // These clicks go through main commands rather than direct calls; Label3 and Label21 both open
  // the manual.
  WireCommands({{&Label5, C::kEmployeeWindow},
                {&Label7, C::kLocationsQuiet},
                {&Homepage, C::kHomePage},
                {&Label3, C::kManual},
                {&Label21, C::kManual},
                {&DienstgeberLabel, C::kExplorer},
                {&Label30, C::kTrainingVideos},
                {&Label35, C::kSupport},
                {&Label36, C::kOrder},
                {&NavrelImage, C::kNavrel}});
  // The video label and Image6 share one handler.
  VideoLabel.OnClick([this] { VideoLabelClick(); });
  Image6.OnClick([this] { VideoLabelClick(); });
  Label53.OnClick([this] { OpenWebPage(program_, MakerPage("Vodrix_Handbuch_SZJ6.pdf")); });
  Image1.OnDblClick([this] { Image1DblClick(); });
  Panel3.OnClick([this] { Panel3Click(); });
  // Label37 acts as the notice panel's close mark.
  Label37.OnClick([this] { Panel3.SetVisible(false); });

  Label41.OnClick([this] { Label41Click(); });
  Label42.OnClick([this] { Label42Click(); });
  Label38.OnClick([this] { Label38Click(); });
  Label46.OnClick([this] { OpenWebPage(program_, SocialInsuranceMbgmPage()); });
  Label47.OnClick([this] { OpenDataDocument(program_, "HTML\\mBGM.pdf"); });
  Label48.OnClick([this] { OpenWebPage(program_, MakerPage("OnlineSupport_mBGM.htm")); });
  Label49.OnClick([this] { OpenWebPage(program_, MakerPage("FamilienBonusPLUS.pdf")); });
}

void THauptmenue::ResetMenuLabelColours() {
  for (ui::Label THauptmenue::*member : kMenuLabels) (this->*member).SetColor(ui::kClWhite);
}

// The label is set to grey on white before the videos window opens, marking it as used.
void THauptmenue::VideoLabelClick() {
  VideoLabel.SetColor(ui::kClWhite);
  VideoLabel.SetFontColor(ui::kClGray);
  Run(C::kTrainingVideos);
}

void THauptmenue::Label41Click() {
  // The same bounds Layout gives keep the panel in place however often it is shown and hidden.
  BerichteStarterPanel.SetBounds(376, 0, 353, 169);
  BerichteStarterPanel.SetBevelOuter(ui::Bevel3d::kNone);
  BerichteStarterPanel.SetColor(ui::kClWhite);
  BerichteStarterPanel.SetVisible(true);
  StarterPanel.SetVisible(false);
  // Label41 shows the report starter and the sliding wizard, and Label42 the plain wizard; both
  // close the welcome panel first.
  Run(C::kStartWizardSliding);
}

void THauptmenue::Label42Click() {
  StarterPanel.SetVisible(false);
  Run(C::kStartWizardPlain);
}

void THauptmenue::Label38Click() {
  // Only a confirmation opens the support page; declining does nothing further.
  if (program_.dialogs().Confirm(VirusScannerQuestion(program_.DataDirectoryPath()))) {
    OpenWebPage(program_, MakerPage("OnlineSupportSicherheitsprogramm.htm"));
  }
}

void THauptmenue::WireDeveloperControls() {
  Button2.OnClick([this] { Button2Click(); });
  Button4.OnClick([this] { checkStringLengthEdit.SetText(""); });
  Button5.OnClick([this] { Button5Click(); });
  Button6.OnClick([this] { Button6Click(); });
}

void THauptmenue::Button2Click() {
  // Counts characters: the tests' "Löhnverrechnung" gives 15.
  program_.dialogs().Info(std::to_string(platform::CharCount(checkStringLengthEdit.Text())));
}

// The characters from the 1-based position in Edit2, as many as Edit3 says.
void THauptmenue::Button5Click() {
  const auto start = IntegerOf(program_, Edit2);
  if (!start) return;
  const auto count = IntegerOf(program_, Edit3);
  if (!count) return;
  // Positions below 1 count as 1, so "0" reads from index 0 just as "1" does. For
  // "Löhnverrechnung", 2 and 4 give "öhnv".
  const long from = std::max(*start, 1L) - 1;
  // A zero or negative count gives an empty text. The tests also expect empty for a start past the
  // end (30 and 3) and a shortened part for a count past the end (14 and 10 give "ng").
  Edit1.SetText(*count <= 0 ? std::string()
                            : platform::CharSubstr(checkStringLengthEdit.Text(),
                                                   static_cast<std::size_t>(from),
                                                   static_cast<std::size_t>(*count)));
}

// Shows how the cents rounding treats a half cent stored as a Real6.
void THauptmenue::Button6Click() {
  // The tests expect the fraction dialog to show "-0,8150" and the rounded field "-0000017082", so
  // the half cent rounds to -170.82.
  const long double amount = store::RoundToReal6(-170.815L);
  const long double fraction = amount - std::trunc(amount);
  program_.dialogs().Info(platform::ProcessFormats().Fixed(fraction, 4));
  auto rounded = store::RoundMoney(amount);
  // A failed rounding shows its message instead of the second information dialog.
  if (!rounded) {
    program_.dialogs().Error(rounded.message());
    return;
  }
  program_.dialogs().Info(store::NumericField(*rounded, 2, 11).text);
}

}  // namespace shell
