// The employment group and supplements of the mBGM panel with their pick
// lists, and the folding of the mBGM, special-case and surcharge panels.
#include "payroll/mbgm_panel.h"
#include "app/commands.h"
#include "app/program_context.h"
#include "payroll/calc/tax_year.h"
#include "payroll/mbgm_fields.h"
#include "platform/trim.h"

namespace payroll {
namespace {

using app::MainCommand;

constexpr char kGroupHelpText[] =
    "Wählen Sie aus der Mappingtabelle die Beschäftigtengruppe. Für DN die nicht SV- und "
    "mBGM-relevant sind tragen Sie \"B999\" ohne Häckchen bei BMVG ein.";
constexpr ui::Color kNavy = 0x800000;
constexpr ui::Color kGreen = 0x009700;
constexpr ui::Color kVeryLightGrey = 0xF8F8F8;
// The width below which the mBGM and special-case panels count as folded; their labels turn red on
// mouse move only in that state.
constexpr int kNarrowPanel = 200;

// Ctl is called with every numbered name from 1 up to these counts, so each count must match the
// numbered labels the layout defines.
constexpr int kGroupEntries = 11;       // HBgrLabel1..11 put their code in
constexpr int kSupplementEntries = 10;  // ErgLabel1..10 put their code in

std::string Numbered(const char* stem, int n) { return stem + std::to_string(n); }

// The code an entry of a pick list puts in: its caption up to the first
// blank; the entry "keine Ergänzung" puts in nothing.
std::string CodeOfEntry(const std::string& caption) {
  // An entry "B001 Arbeiter" puts in "B001"; a caption without a blank makes find return npos, so
  // substr keeps the whole caption.
  if (caption == "keine Ergänzung") return "";
  return caption.substr(0, caption.find(' '));
}

}  // namespace

// The group, supplements and folding are wired here, and the values half of the panel is wired
// last.
void MbgmPanel::Wire() {
  WireMbgmGroup();
  WireMbgmSupplements();
  WireMbgmPanels();
  WireMbgmValues();
}

void MbgmPanel::WireMbgmGroup() {
  Ctl("mBSGRedit").OnEnter([this] { MBSGReditEnter(); });
  Ctl("mBSGRedit").OnExit([this] { MBSGReditExit(); });
  // Prices the group and supplement as currently typed, with the Kärnten box, for the program's
  // tax year, and shows the rates found.
  Ctl("Label221").OnClick([this] {
    program_.dialogs().Info(TariffText(
        calc::LookupEmploymentGroupRates(Text("mBSGRedit"), Text("mERGBedit"),
                                         Checked("KaerntenCheckBox"), program_.tax_year())
            .rates));
  });
  Ctl("Label273").OnClick([this] { program_.dialogs().Info(kGroupHelpText); });
  Ctl("Label294").OnClick([this] { ShowGroupList(); });
  // Running the mapping Excel command greys the label; moving the mouse over it turns it green
  // again.
  Ctl("Label230").OnClick([this] {
    form_.Host().RunMainCommand(MainCommand::kMappingExcel);
    Ctl("Label230").SetFontColor(ui::kClGray);
  });
  Ctl("Label230").OnMouseMove([this] { Ctl("Label230").SetFontColor(kGreen); });
  for (const char* pdf : {"Label264", "HBgrLabel13"}) {
    Ctl(pdf).OnClick([this] { form_.Host().RunMainCommand(MainCommand::kMappingPdf); });
  }
  Ctl("HBgrLabel12").OnClick([this] { form_.Host().RunMainCommand(MainCommand::kMappingExcel); });
  Ctl("Label281").OnClick([this] { Ctl("HBgrPanel").SetVisible(false); });
  for (int n = 1; n <= kGroupEntries; ++n) {
    ui::Control& entry = Ctl(Numbered("HBgrLabel", n));
    // The handler captures entry by reference, so it relies on the control that Ctl returned
    // staying at that address for as long as the handler can run.
    entry.OnClick([this, &entry] {
      Ed("mBSGRedit").SetText(CodeOfEntry(entry.caption()));
      Ctl("HBgrPanel").SetVisible(false);
    });
  }
}

void MbgmPanel::WireMbgmSupplements() {
  Ctl("mERGBedit").OnExit([this] { MERGBeditExit(); });
  Ctl("Label240").OnClick([this] {
    // The supplement pick list opens 119 pixels above the current top of mBGMPanel, so it follows
    // the panel wherever it is folded or unfolded.
    Ctl("ErgaenzHilfePanel").SetBounds(292, Ctl("mBGMPanel").top() - 119, 329, 201);
    Ctl("ErgaenzHilfePanel").SetVisible(true);
  });
  Ctl("Label260").OnClick([this] { Ed("mERGBedit").SetText(""); });
  Ctl("Label242").OnClick([this] { Ctl("ErgaenzHilfePanel").SetVisible(false); });
  for (int n = 1; n <= kSupplementEntries; ++n) {
    ui::Control& entry = Ctl(Numbered("ErgLabel", n));
    // Unlike a group entry, a supplement entry also runs MERGBeditExit, so the NB and SW boxes
    // follow the picked code without the edit ever being left.
    entry.OnClick([this, &entry] {
      Ed("mERGBedit").SetText(CodeOfEntry(entry.caption()));
      MERGBeditExit();
      Ctl("ErgaenzHilfePanel").SetVisible(false);
    });
  }
}

void MbgmPanel::WireMbgmPanels() {
  Ctl("Label220").OnClick([this] { ExpandMbgmPanel(); });
  Ctl("Label220").OnMouseMove([this] {
    if (Ctl("mBGMPanel").width() < kNarrowPanel) Ctl("Label220").SetFontColor(ui::kClRed);
  });
  // Folds mBGMPanel back to a 160 by 22 strip, narrows the contribution-group combo and the two
  // reference fields, hides the surcharge panel and shows the special-case panel again.
  Ctl("Label227").OnClick([this] {
    Ctl("mBGMPanel").SetBounds(1, 172, 160, 22);
    Ctl("BeitragsgruppeComboBox").SetWidth(72);
    Ctl("Label220").SetFontColor(kNavy);
    Ctl("ZuAbschlaegePanel").SetVisible(false);
    for (const char* field : {"mREFVedit", "mREFUedit"}) Ctl(field).SetWidth(131);
    Ctl("SonderFaellePanel").SetVisible(true);
  });
  Ctl("Label232").OnClick([this] {
    Ctl("SonderFaellePanel").SetWidth(440);
    Ctl("SonderFaellePanel").SetHeight(226);
  });
  Ctl("Label232").OnMouseMove([this] {
    if (Ctl("SonderFaellePanel").width() < kNarrowPanel) {
      Ctl("Label232").SetFontColor(ui::kClRed);
    }
  });
  Ctl("Label233").OnClick([this] {
    Ctl("SonderFaellePanel").SetBounds(349, 215, 97, 15);
    Ctl("Label232").SetFontColor(kNavy);
  });
  Ctl("Label252").OnClick([this] {
    Ctl("ZuAbschlaegePanel").SetBounds(338, 305, 281, 225);
    Ctl("ZuAbschlaegePanel").SetVisible(true);
  });
  Ctl("Label254").OnClick([this] { Ctl("ZuAbschlaegePanel").SetVisible(false); });
}

void MbgmPanel::ShowGroupList() {
  Ctl("HBgrPanel").SetBounds(320, 189, 340, 247);
  Ctl("HBgrPanel").SetVisible(true);
}

// Unfolding also relabels Label10 as the old contribution group from before mBGM and greys the
// combo beside it.
void MbgmPanel::ExpandMbgmPanel() {
  form_.SlideAwayIntroPanel1();
  Ctl("mBGMPanel").SetBounds(1, 193, 340, 189);
  Ctl("BeitragsgruppeComboBox").SetColor(kVeryLightGrey);
  ui::Label& old_group = Lbl("Label10");
  old_group.SetFontColor(ui::kClGray);
  old_group.SetLeft(6);
  old_group.SetCaption("BGR alt");
  old_group.SetHint("Beitragsgruppe alt - vor mBGM");
}

void MbgmPanel::MBSGReditEnter() {
  form_.ShowHint(Ctl("mBSGRedit"));
  ExpandMbgmPanel();
  Ctl("Label220").SetFontColor(ui::kClRed);
  // The pick list opens only when the group edit is blank after trimming, so an existing code is
  // not covered by the list.
  if (platform::Trim(Text("mBSGRedit")).empty()) ShowGroupList();
}

// A group the rate table cannot price cannot be left except as "B999".
void MbgmPanel::MBSGReditExit() {
  ui::Edit& group = Ed("mBSGRedit");
  const auto refusal = GroupRefusal(group.Text(), Text("mERGBedit"), Checked("KaerntenCheckBox"),
                                    program_.tax_year());
  // With no refusal the typed group stands; with one, the group becomes "B999" after the message
  // and focus returns to the edit.
  if (!refusal) return;
  program_.dialogs().Info(*refusal);
  group.SetText("B999");
  form_.Window().FocusControl(&group);
}

void MbgmPanel::MERGBeditExit() {
  ui::Edit& field = Ed("mERGBedit");
  const SupplementCheck check = CheckSupplements(field.Text());
  // An empty supplement text is left as it is and raises no message, yet the NB and SW boxes are
  // still set from the check's result.
  if (!field.Text().empty()) {
    field.SetText(check.text);
    if (check.dropped_chars) program_.dialogs().Info(kSupplementCharsText);
    if (check.wrong_length) program_.dialogs().Info(kSupplementLengthText);
  }
  Box("NB").SetChecked(check.night_work);
  Box("SW").SetChecked(check.bad_weather);
}

}  // namespace payroll
