/*
 * Builds the main window and runs its creation, showing and closing steps. The constructor sets
 * the window's size and state, lays out and wires the controls, and registers the show and close
 * handlers. It then calls FormCreate directly, so employer strings and the picture switch apply
 * before the first showing. FormShow reads switch files from the program's file system to choose
 * developer controls, the welcome panel and captions, then runs the month notices, places the
 * picture and purges the protocol. FormClose backs up the current employer and reports any
 * exception as a lost data connection.
 */
#include "shell/main_window/hauptmenue.h"

#include <exception>

#include "shell/employer/adresse_form.h"
#include "shell/employer/employer_session.h"
#include "shell/main_window/hauptmenue_notices.h"
#include "shell/start/program.h"
#include "store/data_folder/switch_file.h"

namespace shell {
namespace {

// Shown when the closing backup throws any std::exception; closing still goes on.
constexpr char kBackupLostText[] = "Daten-Verbindung ist nicht mehr verfügbar!";
// Shown on close while the auto-backup stop switch is on, whether or not the backup worked.
constexpr char kBackupReminderText[] =
    "Führen Sie bitte regelmässig eine Datensicherung durch! Sehen Sie dazu die "
    "Hinweise im Handbuch unter Hilfe.";
// One title shared by a label, a menu caption and a tool-bar hint, so the three always match.
constexpr char kMbgmTitle[] = "mBGM - Monatliche Beitragsgrundlagenmeldung";

}  // namespace

THauptmenue::THauptmenue(Program& program)
    : ui::Form(program.app(), "Hauptmenue", "tarvello Lohnverrechnung - Version"),
      program_(program) {
  // The 1024 by 700 bounds are set before the maximized state is applied.
  SetBounds(0, 0, 1024, 700);
  SetColor(ui::kClWhite);
  SetPosition(ui::FormPosition::kScreenCenter);
  SetWindowState(ui::WindowState::kMaximized);
  SetShowHint(true);
  Layout();
  WireMenu();
  WireToolBar();
  WirePanels();
  WireDeveloperControls();
  // Handlers are registered before FormCreate runs. program_ and every member control already
  // exist at this point, since members are built before the body.
  OnShow([this] { FormShow(); });
  OnClose([this](ui::CloseAction& action) { FormClose(action); });
  FormCreate();
}

// The report file name is the constant reports::kReportFileName.
void THauptmenue::FormCreate() {
  // The employer strings must be loaded before the next line reads employer_base_name from state.
  LoadEmployerStrings(program_);
  DienstgeberLabel.SetCaption(program_.state().employer_base_name);
  ApplyPictureSwitch();
}

void THauptmenue::FormShow() {
  // Read once and used twice: Button6 first, the other developer controls further down.
  const bool dev_tools = store::SwitchOn(program_.fs(), store::kSwitchDevelopmentTools);
  if (dev_tools) Button6.SetVisible(true);
  program_.state().session_date.Fix(program_.clock().Now());
  Label10.SetCaption(std::string("· ") + kMbgmTitle);
  Beitragsnachweisung1.SetCaption(kMbgmTitle);
  SpeedButton25.SetHint(kMbgmTitle);
  const int year = program_.tax_year().year;
  // The switch is per tax year. For example, year 2020 checks NoStartWizardSwitch(2020), and the
  // welcome panel shows only while it is off.
  if (!store::SwitchOn(program_.fs(), store::NoStartWizardSwitch(year))) ShowWelcomePanel();
  SetCaption(MainWindowEditionFor(year).title);
  if (dev_tools) SetAllVisible({&checkStringLengthEdit, &Button4, &Button2, &DevTestPanel}, true);
  // The caption offers the opposite of the switch's state: with auto-backup stopped, the item
  // reads "Autobackup einschalten".
  Autobackupausschalten1.SetCaption(store::SwitchOn(program_.fs(), store::kSwitchStopAutoBackup)
                                        ? "Autobackup einschalten"
                                        : "Autobackup ausschalten");
  N5.SetVisible(true);
  VorJahrBearbeiten.SetVisible(true);
  // For tax year 2020 this gives "Jahr 2019 bearbeiten ...".
  VorJahrBearbeiten.SetCaption("Jahr " + std::to_string(year - 1) + " bearbeiten ...");
  Panel3.SetVisible(true);
  ShowMonthNotices();
  PlaceNavrelImage();
  PurgeCurrentProtocol(program_);
}

void THauptmenue::ShowWelcomePanel() {
  const int w = width();
  const int h = height();
  // The welcome panel fills the window below 112 pixels, less a margin. A 1024 by 700 window gives
  // bounds 1, 112, 1019, 583.
  StarterPanel.SetBounds(1, 112, w - 5, h - 117);
  StarterPanel.SetBevelOuter(ui::Bevel3d::kNone);
  StarterPanel.SetColor(ui::kClWhite);
  StarterPanel.SetVisible(true);
  // Centres the inner panel using integer halves. In a 1024 by 700 window, an inner panel 400 wide
  // and 200 high lands at left 512 - 200 - 5 = 307 and top 350 - 100 - 117 = 133.
  StarterMenuePanel.SetLeft(w / 2 - StarterMenuePanel.width() / 2 - 5);
  StarterMenuePanel.SetTop(h / 2 - StarterMenuePanel.height() / 2 - 117);
  StarterMenuePanel.SetColor(ui::kClWhite);
  StarterMenuePanel.SetBevelOuter(ui::Bevel3d::kNone);
}

void THauptmenue::ShowMonthNotices() {
  // The notices are three independent flags derived from the current time and the tax year.
  const MonthNotices notices = MonthNoticesFor(program_.clock().Now(), program_.tax_year().year);
  // The update question is asked only when ask_update is set; the web page opens only on a yes.
  if (notices.ask_update &&
      program_.dialogs().Confirm(UpdateQuestionText(program_.tax_year().year))) {
    program_.dialogs().Info(UpdateInfoText());
    OpenWebPage(program_, MakerPage("Updates.htm"));
  }
  if (notices.panel_yellow) Panel3.SetColor(ui::kClYellow);
  if (notices.check_corrections) program_.dialogs().Info(kCheckCorrectionsText);
}

void THauptmenue::PlaceNavrelImage() {
  // Windows 600 pixels high or less keep the image hidden.
  if (height() <= 600) return;
  // The image is placed from the bottom right. In a 1024 by 700 window it lands at left 304, top
  // 538; with the narrow switch it is 569 wide at left 416.
  NavrelImage.SetLeft(width() - 720);
  NavrelImage.SetTop(height() - 162);
  if (store::SwitchOn(program_.fs(), store::kSwitchNarrowPicture)) {
    NavrelImage.SetWidth(569);
    NavrelImage.SetLeft(NavrelImage.left() + 112);
  }
  NavrelImage.SetVisible(true);
}

void THauptmenue::FormClose(ui::CloseAction& /*action*/) {
  // Backup failure is caught here so that closing goes ahead; the action is left untouched.
  try {
    BackupCurrentEmployer(program_);
  } catch (const std::exception&) {
    program_.dialogs().Error(kBackupLostText);
  }
  if (store::SwitchOn(program_.fs(), store::kSwitchStopAutoBackup)) {
    program_.dialogs().Info(kBackupReminderText);
  }
}

void THauptmenue::Beenden1Click() {
  // Settings are saved before Close, so the closing backup in FormClose runs after them.
  SaveProgramSettings(program_);
  Close();
}

void THauptmenue::ApplyPictureSwitch() {
  // Also called after Image1DblClick writes the switch, so the picture hides without a restart.
  if (!store::SwitchOn(program_.fs(), store::kSwitchHidePicture)) return;
  Image1.SetVisible(false);
  Label21.SetTop(144);
  Label21.SetLeft(584);
}

void THauptmenue::Image1DblClick() {
  if (!program_.dialogs().Confirm("Wollen Sie das Bild wirklich ausblenden?")) return;
  // The switch is written with a text; on failure its message is shown and the picture stays.
  auto written =
      store::SetSwitch(program_.fs(), store::kSwitchHidePicture, "itstarv Bild entfernt");
  if (!written) {
    program_.dialogs().Error(written.message());
    return;
  }
  ApplyPictureSwitch();
}

void THauptmenue::Panel3Click() {
  // Opens the update page of this tax year's edition, then hides the notice.
  OpenWebPage(program_, MakerPage(MainWindowEditionFor(program_.tax_year().year).update_page));
  Panel3.SetVisible(false);
}

void THauptmenue::Run(MainCommand command) { RunMainCommand(program_, command); }

}  // namespace shell
