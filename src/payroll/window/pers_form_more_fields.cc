// The further fields of the annual wage statement and the family bonus,
// the employee's notes and documents folder, the menu panel of training
// videos and manuals, and the guard against the first half of 2014.
#include "app/commands.h"
#include "app/program_context.h"
#include "app/web_addresses.h"
#include "payroll/window/pers_form.h"
#include "platform/text/number_conversion.h"
#include "platform/text/trim.h"
#include "store/data_folder/note_files.h"
#include "store/record_files/filters.h"

namespace payroll {
namespace {

// Message texts shown by the handlers below.
constexpr char kChildrenTooManyText[] = "\"FABO Plus\" Anzahl Kinder ist nicht plausibel!";
constexpr char kFamilyBonusHelpText[] =
    "Tragen Sie hier den FABO ein (z.B. EUR 250 für 2 Kinder), der tatsächlich steuerwirksame "
    "FABO wird berechnet.";
constexpr char kSaveEmployeeFirstText[] =
    "Speichern Sie bitte vorher den Dienstnehmer oder wählen einen DN aus.";
constexpr char kFirstHalf2014Text[] =
    "Achtung: für die Monate 1-6 2014 öffnen Sie bitte, wegen des geänderten UV-Beitrages, im "
    "Hauptmenü unter \"Bearbeiten / 2014 Monate 1-6 bearbeiten\" aus.";
// Paths appended to the host constants from app/web_addresses.h when opening a page.
constexpr char kCommuterVideoPath[] = "/Video/Pendlereuro/Pendlereuro.html";
constexpr char kFamilyBonusPath[] = "/top-themen/familienbonusplus.html";
constexpr ui::Color kMaroon = 0x000080;
constexpr ui::Color kNavy = 0x800000;

// Amount fields share the amount rule and a hint on entry. The month fields are limited on exit to
// digits up to 12.
constexpr const char* kStatementAmounts[] = {"ENTW_Edit", "PREI_Edit", "BPEND_Edit", "BSROL_Edit",
                                             "FamBonusMonatlEdit"};
constexpr const char* kStatementMonths[] = {"WERK_Edit", "UEBMO_Edit"};

// Each entry opens a training video when video is set, otherwise the document path.
struct MenuLink {
  const char* label;
  const char* video;     // of "S-Videos"; null: a document
  const char* document;  // of the data directory
};

// Label176 is the only document entry. The others are videos.
constexpr MenuLink kMenuLinks[] = {
    {"Label173", "Dienstgeber_anlegen.exe", nullptr},
    {"Label174", "NeuenDN-anlegen.exe", nullptr},
    {"Label175", "Abrechnung_erstellen_Vodrix.exe", nullptr},
    {"Label176", nullptr, "HTML\\VersichertenMeldungElda.pdf"},
    {"Label177", "mBGM.exe", nullptr},
    {"Label178", "ELDA-Übermittlung.exe", nullptr},
};

// Labels that underline on hover. Label166 and Label169 are underlined here too, although they are
// not in kMenuLinks.
constexpr const char* kMenuCaptions[] = {"Label173", "Label174", "Label175", "Label176",
                                         "Label177", "Label178", "Label166", "Label169"};

// The font is copied, changed and set back, because it is read and written as a whole value.
void SetUnderline(ui::Control& label, bool on) {
  ui::Font font = label.font();
  font.underline = on;
  label.SetFont(font);
}

}  // namespace

// Wires the opening and closing of the statement panel and the commuter-info panel, hint and rule
// handlers on the statement fields, and the family bonus help, link and children program.
void TPersForm::WireStatementFields() {
  Ctl("SpeedButton37").OnClick([this] {
    SlideAwayIntroPanel2();
    Ctl("ErgaenzHilfePanel").SetVisible(false);
    Ctl("SonderFaellePanel").SetBounds(349, 215, 97, 15);
    Ctl("Label232").SetFontColor(kNavy);
    Ctl("mehrPanel").SetBounds(340, 226, 360, 287);
    Ctl("mehrPanel").SetVisible(true);
  });
  Ctl("Label194").OnClick([this] {
    Ctl("mehrPanel").SetVisible(false);
    Ctl("PendlerEuroInfo").SetVisible(false);
  });
  Ctl("Label195").OnClick([this] {
    ShowMenuPanel(true);
    Ctl("PendlerEuroInfo").SetLeft(664);
    Ctl("PendlerEuroInfo").SetTop(256);
    Ctl("PendlerEuroInfo").SetVisible(true);
  });
  Ctl("Label196").OnClick([this] { Ctl("PendlerEuroInfo").SetVisible(false); });
  Ctl("Label199").OnClick([this] { program_.OpenWebPage(app::kMakerHost, kCommuterVideoPath); });
  for (const char* field : kStatementAmounts) {
    Ctl(field).OnEnter([this, field] { ShowHint(Ctl(field)); });
    // The field pointer is captured as it stands, pointing into the constexpr table, which lives
    // for the whole program.
    WireAmountRule(field);
  }
  for (const char* field : kStatementMonths) {
    Ctl(field).OnEnter([this, field] { ShowHint(Ctl(field)); });
    // KeepDigitsUpTo runs with a limit of 12 when the month field is left, and its return value is
    // not used here.
    Ctl(field).OnExit([this, field] { (void)KeepDigitsUpTo(field, 12); });
  }
  Ed("KFABO_edit").OnChange([this] { KFABOeditChange(); });
  Ctl("Label272").OnClick([this] { program_.dialogs().Info(kFamilyBonusHelpText); });
  Ctl("Label268").OnClick([this] {
    program_.OpenWebPage(app::kFinanceMinistryHost, kFamilyBonusPath);
  });
  Ctl("Label269").OnClick([this] { Label269Click(); });
}

// Strips non-digits first. Setting the cleaned text fires this handler again, and the return
// prevents checking the same input twice. Example: "1a6" becomes "16", the rerun warns because 16
// exceeds 15, and 16 stays.
void TPersForm::KFABOeditChange() {
  ui::Edit& field = Ed("KFABO_edit");
  const std::string digits = store::KeepDigits(field.Text());
  if (digits != field.Text()) {
    field.SetText(digits);  // runs this handler again on the digits
    return;
  }
  const auto children = platform::IntFromText(digits);
  if (!children) {
    ShowError(children.message());
    return;
  }
  if (*children > 15) program_.dialogs().Info(kChildrenTooManyText);
  // Above 99 the warning is followed by a reset to 15. That reset reruns the handler, which then
  // stays quiet because 15 is not above 15.
  if (*children > 99) field.SetText("15");
}

// The children program edits the children of the employee as stored.
void TPersForm::Label269Click() {
  // A blank family name shows the message and neither saves nor starts anything.
  if (platform::Trim(Text("FamNameEdit")).empty()) {
    program_.dialogs().Info(kSaveEmployeeFirstText);
    return;
  }
  // The children belong to a stored employee: a save stopped by the
  // fields starts nothing.
  if (Button2Click() == EmployeeSave::kStopped) return;
  // Even after a save, no shown personnel number means no program is started.
  const auto pers_nr = ShownPersNr();
  if (!pers_nr) return;
  // The external program gets the employer base name and the personnel number as its two
  // arguments.
  program_.StartProgram("Pelvana", {program_.state().employer_base_name, std::to_string(*pers_nr)});
}

void TPersForm::WireEmployeeFiles() {
  Ctl("LabelNotizen").OnClick([this] { LabelNotizenClick(); });
  Ctl("LabelOrdner").OnClick([this] { LabelOrdnerClick(); });
}

void TPersForm::LabelNotizenClick() {
  Ctl("LabelNotizen").SetFontColor(kMaroon);
  const auto pers_nr = ShownPersNr();
  if (!pers_nr) return;
  const std::string& base = program_.state().employer_base_name;
  // The notes file name comes from the base name and the number. The header line names both and
  // ends with CR LF. A failure is reported and the editor is not started.
  const auto note = store::EnsureNoteFile(
      program_.fs(), store::EmployeeNotesFileName(base, *pers_nr),
      "Meine Notizen zu Personal-Nr. " + std::to_string(*pers_nr) + " Firma: " + base + ": \r\n");
  if (!note) {
    ShowError(note.message());
    return;
  }
  program_.StartProgram("tarvTEdit", {*note});
}

void TPersForm::LabelOrdnerClick() {
  Ctl("LabelOrdner").SetFontColor(kMaroon);
  const auto pers_nr = ShownPersNr();
  if (!pers_nr) return;
  const std::string folder =
      store::EmployeeFolderName(program_.state().employer_base_name, *pers_nr);
  platform::FileSystem& fs = program_.fs();
  // Also when it exists: a link in its place is refused, not opened.
  if (auto made = fs.MakeDirectories(folder); !made) {
    ShowError(made.message());
    return;
  }
  Host().OpenDocument(folder);
  // Appending an empty component gives the folder path a trailing separator. The path goes both
  // into tempClipBoardEdit and onto the clipboard.
  const std::string path = (fs.Root() / folder / "").string();
  Ed("tempClipBoardEdit").SetText(path);
  program_.clipboard().SetText(path);
}

void TPersForm::WireMenuPanel() {
  for (const MenuLink& link : kMenuLinks) {
    // The link is captured by value, so each handler keeps its own table entry.
    Ctl(link.label).OnClick([this, link] {
      if (link.video != nullptr) {
        Host().OpenTrainingVideo(link.video);
      } else {
        Host().OpenDocument(link.document);
      }
    });
  }
  Ctl("Label169").OnClick([this] { Host().RunMainCommand(app::MainCommand::kTrainingVideos); });
  Ctl("Label191").OnClick([this] { ShowMenuPanel(false); });
  Ctl("Label193").OnClick([this] { ShowMenuPanel(true); });
  Ctl("Label10").OnClick([this] { Host().OpenDocument("HTML\\Beitragsgruppen.pdf"); });
  for (const char* caption : kMenuCaptions) {
    ui::Control& label = Ctl(caption);
    // Hovering a caption underlines it, and moving over the menu panel background clears every
    // underline again.
    label.OnMouseMove([&label] { SetUnderline(label, true); });
  }
  Ctl("MenuePanel").OnMouseMove([this] {
    for (const char* caption : kMenuCaptions) SetUnderline(Ctl(caption), false);
  });
  // Leaving either the month or the year combo box reruns the 2014 guard.
  for (const char* period : {"MonatComboBox", "JahrComboBox"}) {
    Ctl(period).OnExit([this] { GuardFirstHalf2014(); });
  }
}

// Widens the form while the menu panel shows, and shows Label193 only while the panel is hidden.
void TPersForm::ShowMenuPanel(bool shown) {
  SetWidth(shown ? 1006 : 810);
  Ctl("MenuePanel").SetVisible(shown);
  Ctl("Label172").SetVisible(shown);
  Ctl("Label193").SetVisible(!shown);
}

void TPersForm::GuardFirstHalf2014() {
  // Only digits are parsed. If either value fails, the month's message is reported before the
  // year's.
  const auto month = platform::IntFromText(store::KeepDigits(Text("MonatComboBox")));
  const auto year = platform::IntFromText(store::KeepDigits(Text("JahrComboBox")));
  if (!month || !year) {
    ShowError(!month ? month.message() : year.message());
    return;
  }
  // Example: month 3 of 2014 becomes 7 and the message follows. Month 7 of 2014, or any month of
  // 2013, passes unchanged.
  if (*month < 7 && *year == 2014) {
    Combo("MonatComboBox").SetText("7");
    program_.dialogs().Info(kFirstHalf2014Text);
  }
}

}  // namespace payroll
