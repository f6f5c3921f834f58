/*
 * Drives the main window through a ProgramFixture with a fixed date, a temporary data directory,
 * queued dialog answers and a recording launcher. After the first showing, clicks or closing, it
 * checks the dialog texts shown, control states, files written and targets opened. Every case
 * builds a fresh fixture, so switch files and queued answers do not carry over. Answers must be
 * queued before the action that asks for them.
 */
#include "shell/main_window/hauptmenue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reports/windows/dru_opt_form.h"
#include "reports/windows/kalender_form.h"
#include "shell/main_window/hauptmenue_notices.h"
#include "shell/start/program.h"
#include "store/data_folder/auto_backup.h"
#include "store/data_folder/protocol.h"
#include "testing/program_fixture.h"
#include "testing/temp_data_dir.h"

namespace shell {
namespace {

using testing_support::ProgramFixture;

// 15 June 2020 falls in no notice month, so tests using it see no update or corrections dialog on
// the first showing.
constexpr platform::DateTime kJune = {2020, 6, 15, 10, 0, 0, 0, 1};

// Keeps only the program string of each launch, in call order.
std::vector<std::string> Opened(ProgramFixture& f) {
  std::vector<std::string> targets;
  for (const auto& call : f.launcher().calls()) targets.push_back(call.program);
  return targets;
}

// The program owns the window; tests only borrow it.
THauptmenue& MainWindow(ProgramFixture& f) { return *f.program().windows().Hauptmenue; }

TEST(HauptmenueTest, FirstShowingGivesTheNoticesOfTheDay) {
  struct Case {
    platform::DateTime today;
    std::vector<std::string> answers;
    std::vector<std::string> texts;
    ui::Color panel;
    std::vector<std::string> opened;
  };
  const std::string question = UpdateQuestionText(2020);
  // Each case lists the answers queued, the texts expected in order, the panel colour and the
  // launches. On 31.12.2020, "yes" to the question and "ok" to the information open the update
  // page. On 15.1.2021, "no" opens nothing and leaves the panel yellow.
  const Case cases[] = {
      {{2020, 12, 31, 9},
       {"yes", "ok"},
       {question, UpdateInfoText()},
       0xF9F9F9,
       {"https://www.tarvello.at/Updates.htm"}},
      {{2021, 1, 15, 9}, {"no"}, {question}, ui::kClYellow, {}},
      {{2020, 1, 15, 9}, {}, {}, ui::kClYellow, {}},
      {{2020, 3, 5, 9}, {"ok"}, {kCheckCorrectionsText}, ui::kClYellow, {}},
      {{2020, 9, 1, 9}, {}, {}, ui::kClYellow, {}},
      {{2020, 6, 15, 9}, {}, {}, 0xF9F9F9, {}},
  };
  for (const Case& c : cases) {
    ProgramFixture f(calc::TaxYear2020(), c.today);
    for (const std::string& answer : c.answers) f.dialogs().Queue(answer);
    THauptmenue& main = MainWindow(f);
    main.Show();
    const std::string day = std::to_string(c.today.day) + "." + std::to_string(c.today.month) +
                            "." + std::to_string(c.today.year);
    EXPECT_EQ(f.dialogs().Texts(), c.texts) << day;
    EXPECT_EQ(main.Panel3.color(), c.panel) << day;
    // The notice panel is visible after every first showing, whatever its colour.
    EXPECT_TRUE(main.Panel3.visible()) << day;
    EXPECT_EQ(Opened(f), c.opened) << day;
  }
}

TEST(HauptmenueTest, FirstShowingFixesTheDateStampAndTheCaptions) {
  // 5 March lies in the corrections months, so one "ok" is queued for kCheckCorrectionsText.
  ProgramFixture f(calc::TaxYear2020(), {2020, 3, 5, 8});
  f.dialogs().Queue("ok");
  THauptmenue& main = MainWindow(f);
  // The session stamp is empty before Show and becomes day, month and year of the fixture date
  // (05032020) after it.
  EXPECT_EQ(f.program().state().session_date.Stamp(), "");
  main.Show();
  EXPECT_EQ(f.program().state().session_date.Stamp(), "05032020");
  EXPECT_EQ(main.caption(), "tarvello Lohnverrechnung - Version 2020 - Lst");
  EXPECT_EQ(main.Label10.caption(), "· mBGM - Monatliche Beitragsgrundlagenmeldung");
  EXPECT_EQ(main.Beitragsnachweisung1.caption(), "mBGM - Monatliche Beitragsgrundlagenmeldung");
  EXPECT_EQ(main.SpeedButton25.hint(), "mBGM - Monatliche Beitragsgrundlagenmeldung");
  EXPECT_TRUE(main.N5.visible());
  EXPECT_TRUE(main.VorJahrBearbeiten.visible());
  // The previous-year item names the tax year minus one.
  EXPECT_EQ(main.VorJahrBearbeiten.caption(), "Jahr 2019 bearbeiten ...");
  EXPECT_FALSE(main.N2014Monate7121.visible());
  EXPECT_TRUE(main.Label53.visible());
}

TEST(HauptmenueTest, PreviousYearProgramHasItsOwnTitleAndSwitch) {
  ProgramFixture f(calc::TaxYear2019(), kJune);
  // The wizard switch carries the year in its name; the 2019 one keeps the 2019 program's welcome
  // panel closed.
  f.dir().Write("keinStartAssistent2019.opt", "x");
  THauptmenue& main = MainWindow(f);
  main.Show();
  EXPECT_EQ(main.caption(), "tarvello Lohnverrechnung - Version 2019");
  EXPECT_EQ(main.VorJahrBearbeiten.caption(), "Jahr 2018 bearbeiten ...");
  EXPECT_FALSE(main.StarterPanel.visible());
  EXPECT_FALSE(main.Label53.visible());
  EXPECT_TRUE(main.Bevel1.visible());
}

TEST(HauptmenueTest, SwitchFilesShapeTheFirstShowing) {
  struct Case {
    std::vector<const char*> switches;
    int height;
    bool welcome, developer;
    const char* backup_caption;
    bool navrel;
    int navrel_left, navrel_width;
  };
  // Case two writes all four switches: no welcome panel, visible developer controls, the backup
  // caption flipped, and NavrelImage moved to 416 and narrowed to 569. Case three shows that the
  // 2019 switch does not close the 2020 welcome panel. At height 600 NavrelImage stays hidden,
  // while 601 already shows it.
  const Case cases[] = {
      {{}, 700, true, false, "Autobackup ausschalten", true, 304, 680},
      {{"keinStartAssistent2020.opt", "DevelopmentTools.cfg", "stopAutoBackup.cfg", "Vers_De.cfg"},
       700,
       false,
       true,
       "Autobackup einschalten",
       true,
       416,
       569},
      {{"keinStartAssistent2019.opt"}, 601, true, false, "Autobackup ausschalten", true, 304, 680},
      {{}, 600, true, false, "Autobackup ausschalten", false, 0, 0},
  };
  for (const Case& c : cases) {
    ProgramFixture f(calc::TaxYear2020(), kJune);
    for (const char* name : c.switches) f.dir().Write(name, "x");
    THauptmenue& main = MainWindow(f);
    main.SetHeight(c.height);
    main.Show();
    const std::string what =
        std::to_string(c.switches.size()) + " switches, height " + std::to_string(c.height);
    EXPECT_EQ(main.StarterPanel.visible(), c.welcome) << what;
    if (c.welcome) {
      EXPECT_EQ(main.StarterPanel.left(), 1);
      EXPECT_EQ(main.StarterPanel.top(), 112);
      EXPECT_EQ(main.StarterPanel.width(), 1024 - 5);
      // The welcome panel fills the window below y=112 with a 5-pixel margin, so height 700 gives
      // 583.
      EXPECT_EQ(main.StarterPanel.height(), c.height - 117);
      // The menu panel is centred on x=512, shifted 5 to the left.
      EXPECT_EQ(main.StarterMenuePanel.left(), 512 - main.StarterMenuePanel.width() / 2 - 5);
    }
    for (ui::Control* dev : {static_cast<ui::Control*>(&main.Button6),
                             static_cast<ui::Control*>(&main.checkStringLengthEdit),
                             static_cast<ui::Control*>(&main.DevTestPanel)}) {
      EXPECT_EQ(dev->visible(), c.developer) << what << " " << dev->name();
    }
    EXPECT_EQ(main.Autobackupausschalten1.caption(), c.backup_caption) << what;
    EXPECT_EQ(main.NavrelImage.visible(), c.navrel) << what;
    if (c.navrel) {
      EXPECT_EQ(main.NavrelImage.left(), c.navrel_left) << what;
      // The picture's top follows the height: 700 gives 538, the value Layout sets.
      EXPECT_EQ(main.NavrelImage.top(), c.height - 162) << what;
      EXPECT_EQ(main.NavrelImage.width(), c.navrel_width) << what;
    }
  }
}

// One encoded record; the test relies on each being 252 bytes.
store::RecordBytes ProtocolEntry(const std::string& action, std::int32_t date) {
  store::ProtocolRecord r;
  r.action = action;
  r.date = date;
  r.user = 1;
  return store::EncodeProtocolRecord(r);
}

TEST(HauptmenueTest, FirstShowingPurgesTheProtocolToOneYear) {
  ProgramFixture f(calc::TaxYear2020(), kJune);
  // Relative to 15.6.2020, the entry of 14.6.2019 is more than a year old and goes, while that of
  // 15.6.2019 stays.
  f.dir().Write("DEMO.DSP", ProtocolEntry("alt", 20190614) + ProtocolEntry("neu", 20190615));
  MainWindow(f).Show();
  const std::string bytes = f.dir().Read("DEMO.DSP");
  ASSERT_EQ(bytes.size(), 2 * 252u);
  EXPECT_EQ(store::DecodeProtocolRecord(bytes.substr(0, 252)).action, "neu");
  const store::ProtocolRecord purge = store::DecodeProtocolRecord(bytes.substr(252));
  // The purge appends its own record with user 0, naming the count and the cut-off date.
  EXPECT_EQ(purge.action, "1 Einträge gelöscht vor 20190615!");
  EXPECT_EQ(purge.user, 0);
}

TEST(HauptmenueTest, ClosingBacksUpTheEmployerOrReminds) {
  struct Case {
    const char* switch_file;  // null: none
    const char* prefix;       // "AutoBackupPfad.cfg", null: none
    std::vector<std::string> texts;
    bool backup;
    bool link = false;  // "AutoBackup" is a link to a folder elsewhere
  };
  // With no switch, the employer is backed up. stopAutoBackup.cfg only reminds. A prefix to a
  // missing folder reports that folder. An AutoBackup that is a symlink is refused and its target
  // stays empty.
  const Case cases[] = {
      {nullptr, nullptr, {}, true},
      {"stopAutoBackup.cfg",
       nullptr,
       {"Führen Sie bitte regelmässig eine Datensicherung durch! Sehen Sie dazu die Hinweise "
        "im Handbuch unter Hilfe."},
       false},
      {nullptr,
       "fehlt/;",
       {"Autobackup konnte keine Sicherungskopien erstellen! Prüfen Sie bitte die "
        "Verfügbarkeit des Datenträgers fehlt/AutoBackup\nDer Ordner \"fehlt\" existiert "
        "nicht."},
       false},
      {nullptr,
       nullptr,
       {"Autobackup konnte keine Sicherungskopien erstellen! Der Ordner \"AutoBackup\" ist eine "
        "Verknüpfung und wird nicht verwendet."},
       false,
       true},
  };
  for (const Case& c : cases) {
    ProgramFixture f(calc::TaxYear2020(), kJune);
    testing_support::TempDataDir elsewhere;
    if (c.switch_file) f.dir().Write(c.switch_file, "x");
    if (c.prefix) f.dir().Write("AutoBackupPfad.cfg", c.prefix);
    if (c.link) {
      std::filesystem::create_directory_symlink(elsewhere.path(), f.dir().path() / "AutoBackup");
    }
    // One "ok" for each expected message.
    for (std::size_t i = 0; i < c.texts.size(); ++i) f.dialogs().Queue("ok");
    THauptmenue& main = MainWindow(f);
    main.Show();
    main.Close();
    EXPECT_FALSE(main.visible());
    EXPECT_EQ(f.dialogs().Texts(), c.texts);
    // AutoBackup exists after a backup, and in the link case as the link itself.
    EXPECT_EQ(f.dir().fs().DirectoryExists("AutoBackup"), c.backup || c.link);
    // Nothing may be written through a linked folder in any case.
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
    if (c.backup) {
      // The folder name comes from store::BackupFolderName for DEMO and the fixture date, and both
      // files are expected in it.
      const std::string folder = store::BackupFolderName("", "DEMO", kJune);
      EXPECT_TRUE(f.dir().Exists(folder + "/DEMO.PER"));
      EXPECT_TRUE(f.dir().Exists(folder + "/Dezuvir.LOA"));
    }
  }
}

TEST(HauptmenueTest, DoubleClickOnThePictureHidesItForGood) {
  // "no" keeps the picture and writes nothing. "yes" hides it, writes the marker file and moves
  // Label21 to 584,144 while leaving it hidden.
  for (const bool yes : {false, true}) {
    ProgramFixture f(calc::TaxYear2020(), kJune);
    THauptmenue& main = MainWindow(f);
    main.Show();
    f.dialogs().Queue(yes ? "yes" : "no");
    main.Image1.UserDoubleClick();
    EXPECT_EQ(f.dialogs().Texts(),
              std::vector<std::string>{"Wollen Sie das Bild wirklich ausblenden?"});
    EXPECT_EQ(main.Image1.visible(), !yes);
    EXPECT_EQ(f.dir().Exists("itstarvPic.dat"), yes);
    if (!yes) continue;
    EXPECT_EQ(f.dir().Read("itstarvPic.dat"), "itstarv Bild entfernt");
    EXPECT_EQ(main.Label21.top(), 144);
    EXPECT_EQ(main.Label21.left(), 584);
    EXPECT_FALSE(main.Label21.visible());
  }
}

TEST(HauptmenueTest, ReportLabelsLightUpUntilThePointerLeavesThem) {
  ProgramFixture f(calc::TaxYear2020(), kJune);
  // The wizard switch keeps the welcome panel from covering the labels.
  f.dir().Write("keinStartAssistent2020.opt", "x");
  THauptmenue& main = MainWindow(f);
  main.Show();
  main.Label8.UserMouseMove();
  main.Label43.UserMouseMove();
  EXPECT_EQ(main.Label8.color(), 0x88FFFFu);
  EXPECT_EQ(main.Label43.color(), 0x88FFFFu);
  EXPECT_EQ(main.Label9.color(), ui::kClWhite);
  // A move over Panel2 resets every menu label at once, Label43 included.
  main.Panel2.UserMouseMove();
  EXPECT_EQ(main.Label8.color(), ui::kClWhite);
  EXPECT_EQ(main.Label43.color(), ui::kClWhite);
}

TEST(HauptmenueTest, EveryCalendarOpeningIsANewWindowAndTheEarlierOnesStay) {
  ProgramFixture f(calc::TaxYear2020(), kJune);
  MainWindow(f).Show();
  // Each click replaces windows().KalenderForm with a new window opened on the fixture date.
  // Closing the second leaves the first visible.
  MainWindow(f).SpeedButton31.UserClick();
  reports::TKalenderForm* first = f.program().windows().KalenderForm;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Calendar1.date(), (ui::Date{2020, 6, 15}));
  MainWindow(f).SpeedButton31.UserClick();
  reports::TKalenderForm* second = f.program().windows().KalenderForm;
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->visible());
  second->SpeedButton1.UserClick();
  EXPECT_FALSE(second->visible());
  EXPECT_TRUE(first->visible());
}

TEST(HauptmenueTest, VirusScannerInfoNamesTheDataDirectory) {
  ProgramFixture f(calc::TaxYear2020(), kJune);
  THauptmenue& main = MainWindow(f);
  main.Show();
  // The answer is queued before the click, since the question is asked during it.
  f.dialogs().Queue("yes");
  main.Label38.UserClick();
  const std::string dir = f.program().DataDirectoryPath();
  EXPECT_EQ(f.dialogs().Texts(),
            std::vector<std::string>{
                "Wichtige INFO zu Ihrem Virenscanner:\r\n\r\n"
                "Es wird dringend empfohlen den installierten Virenscanner so zu konfigurieren,\r\n"
                "dass das Installationsverzeichnis " +
                dir +
                "\r\n"
                "vom Echtzeitscann ausgeschlossen wird.\r\n\r\n"
                "Das erhöht die Arbeitsgeschwindigkeit und die Stabilität des Systems.\r\n\r\n\r\n"
                "Wollen Sie jetzt mehr Details dazu erfahren?\r\n"});
  EXPECT_EQ(Opened(f), std::vector<std::string>{
                           "https://www.tarvello.at/OnlineSupportSicherheitsprogramm.htm"});
}

TEST(HauptmenueTest, DeveloperPartOfTextAndRoundingCheck) {
  struct Case {
    const char* from;
    const char* count;
    const char* part;  // null: conversion error
  };
  // Each case gives a start and a count for "Löhnverrechnung". A null part means "x" fails the
  // conversion, and Edit1 must keep "vorher".
  const Case cases[] = {
      {"2", "4", "öhnv"}, {"0", "3", "Löh"}, {"14", "10", "ng"},
      {"30", "3", ""},    {"3", "-1", ""},   {"x", "2", nullptr},
  };
  ProgramFixture f(calc::TaxYear2020(), kJune);
  f.dir().Write("DevelopmentTools.cfg", "x");
  THauptmenue& main = MainWindow(f);
  main.Show();
  main.checkStringLengthEdit.SetText("Löhnverrechnung");
  for (const Case& c : cases) {
    // ClearShown empties the recorded texts, so each case sees only its own dialogs.
    f.dialogs().ClearShown();
    main.Edit1.SetText("vorher");
    main.Edit2.SetText(c.from);
    main.Edit3.SetText(c.count);
    if (c.part == nullptr) f.dialogs().Queue("ok");
    main.Button5.UserClick();
    if (c.part == nullptr) {
      EXPECT_EQ(f.dialogs().Texts(), std::vector<std::string>{"'x' ist kein gültiger Integerwert"});
      EXPECT_EQ(main.Edit1.Text(), "vorher");
    } else {
      EXPECT_EQ(main.Edit1.Text(), c.part) << c.from << "/" << c.count;
    }
  }
  f.dialogs().ClearShown();
  f.dialogs().Queue("ok");
  main.Button2.UserClick();
  f.dialogs().Queue("ok");
  f.dialogs().Queue("ok");
  main.Button6.UserClick();
  // Button2 reports 15 characters; Button6 shows the fraction first and then the rounded field.
  EXPECT_EQ(f.dialogs().Texts(), (std::vector<std::string>{"15", "-0,8150", "-0000017082"}));
}

TEST(ReportEntriesTest, MainWindowOpenersPrepareTheirReport) {
  ProgramFixture f;
  f.dialogs().set_lenient(true);
  f.dir().Write("keinStartAssistent2020.opt", "x");
  THauptmenue& main = *f.program().windows().Hauptmenue;
  main.Show();
  reports::TDruOptForm& o = *f.program().windows().DruOptForm;
  const std::pair<ui::Control*, const char*> cases[] = {
      {&main.Lohnkonten1, "Lohnkonten"},
      {&main.SpeedButton26, "Lohnsteuer DB DZ Kommunalsteuer"},
      {&main.Label43, "Lohnkonten-Details"},
      {&main.Label28, "Urlaubs- und Zeitkonten"},
      {&main.SpeedButton1, "elektronische Übermittlung Lohnzettel"},
  };
  // Each opener, whether a menu item, tool button or label, must put its report's title into
  // DruckErgebnis and show the options window.
  for (const auto& [opener, title] : cases) {
    opener->UserClick();
    EXPECT_EQ(o.DruckErgebnis.caption(), title) << opener->name();
    EXPECT_TRUE(o.visible()) << opener->name();
  }
}

}  // namespace
}  // namespace shell
