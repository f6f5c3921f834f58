// The employment group and supplements of the mBGM panel with their pick
// lists, and the folding of the mBGM, special-case and surcharge panels.
#include "payroll/panels/mbgm_panel.h"
#include "app/commands.h"
#include "app/program_context.h"
#include "calc/tax_year.h"
#include "payroll/panels/mbgm_fields.h"
#include "platform/text/trim.h"

namespace payroll {
namespace {

using app::MainCommand;

// Shown by Label273.
constexpr char kGroupHelpText[] =
    "Wählen Sie aus der Mappingtabelle die Beschäftigtengruppe. Für DN die nicht SV- und "
    "mBGM-relevant sind tragen Sie \"B999\" ohne Häckchen bei BMVG ein.";
constexpr ui::Color kNavy = 0x800000;
constexpr ui::Color kGreen = 0x009700;
constexpr ui::Color kVeryLightGrey = 0xF8F8F8;
// A panel narrower than this counts as folded; only then does its caption turn red on mouse-over,
// which invites a click to unfold it.
constexpr int kNarrowPanel = 200;

// The loops wire entries 1 to this count by name; each entry's caption must begin with its code.
constexpr int kGroupEntries = 11;       // HBgrLabel1..11 put their code in
constexpr int kSupplementEntries = 10;  // ErgLabel1..10 put their code in

// For example, Numbered("HBgrLabel", 3) gives "HBgrLabel3".
std::string Numbered(const char* stem, int n) { return stem + std::to_string(n); }

// The code an entry of a pick list puts in: its caption up to the first
// blank; the entry "keine Ergänzung" puts in nothing.
std::string CodeOfEntry(const std::string& caption) {
  if (caption == "keine Ergänzung") return "";
  // "B001 Arbeiter" puts in "B001"; a caption with no blank gives npos to substr, so it puts in
  // the whole caption.
  return caption.substr(0, caption.find(' '));
}

}  // namespace

// Every control is looked up by name once, here; the handlers then reuse these references.
MbgmPanel::MbgmPanel(PersFormAccess& form, app::ProgramContext& program)
    : PersFormPanel(form, program),
      group_(Ed("mBSGRedit")),
      supplements_(Ed("mERGBedit")),
      group_list_(Ctl("HBgrPanel")),
      supplement_list_(Ctl("ErgaenzHilfePanel")),
      mbgm_panel_(Ctl("mBGMPanel")),
      mbgm_caption_(Ctl("Label220")),
      special_cases_(Ctl("SonderFaellePanel")),
      special_cases_caption_(Ctl("Label232")),
      surcharges_(Ctl("ZuAbschlaegePanel")),
      mapping_excel_(Ctl("Label230")),
      from_day_(Ed("VonDatumEdit")),
      to_day_(Ed("BisDatumEdit")) {}

// Wiring is split across two source files, and WireMbgmValues lives in mbgm_panel_values.cc.
void MbgmPanel::Wire() {
  WireMbgmGroup();
  WireMbgmSupplements();
  WireMbgmPanels();
  WireMbgmValues();
}

void MbgmPanel::WireMbgmGroup() {
  group_.OnEnter([this] { MBSGReditEnter(); });
  group_.OnExit([this] { MBSGReditExit(); });
  // The group, supplements and Carinthia box are read at click time, so the tariff shown follows
  // unsaved edits.
  Ctl("Label221").OnClick([this] {
    program_.dialogs().Info(TariffText(
        calc::LookupEmploymentGroupRates(group_.Text(), supplements_.Text(),
                                         Checked("KaerntenCheckBox"), program_.tax_year())
            .rates));
  });
  Ctl("Label273").OnClick([this] { program_.dialogs().Info(kGroupHelpText); });
  Ctl("Label294").OnClick([this] { ShowGroupList(); });
  // Clicking greys the label as visited, and mouse-over colours it green.
  mapping_excel_.OnClick([this] {
    form_.Host().RunMainCommand(MainCommand::kMappingExcel);
    mapping_excel_.SetFontColor(ui::kClGray);
  });
  mapping_excel_.OnMouseMove([this] { mapping_excel_.SetFontColor(kGreen); });
  // Both labels open the PDF; HBgrLabel12 and HBgrLabel13 sit inside the group pick list next to
  // the code entries.
  for (const char* pdf : {"Label264", "HBgrLabel13"}) {
    Ctl(pdf).OnClick([this] { form_.Host().RunMainCommand(MainCommand::kMappingPdf); });
  }
  Ctl("HBgrLabel12").OnClick([this] { form_.Host().RunMainCommand(MainCommand::kMappingExcel); });
  Ctl("Label281").OnClick([this] { group_list_.SetVisible(false); });
  for (int n = 1; n <= kGroupEntries; ++n) {
    ui::Control& entry = Ctl(Numbered("HBgrLabel", n));
    // A picked code is written into the field without MBSGReditExit, and the list closes.
    entry.OnClick([this, &entry] {
      group_.SetText(CodeOfEntry(entry.caption()));
      group_list_.SetVisible(false);
    });
  }
}

void MbgmPanel::WireMbgmSupplements() {
  supplements_.OnExit([this] { MERGBeditExit(); });
  Ctl("Label240").OnClick([this] {
    // The list is placed 119 pixels above the mBGM panel's current top, so it follows the panel
    // when the panel moves.
    supplement_list_.SetBounds(292, mbgm_panel_.top() - 119, 329, 201);
    supplement_list_.SetVisible(true);
  });
  // This clears the field without running MERGBeditExit, so NB and SW keep their state until the
  // field's exit rule runs.
  Ctl("Label260").OnClick([this] { supplements_.SetText(""); });
  Ctl("Label242").OnClick([this] { supplement_list_.SetVisible(false); });
  for (int n = 1; n <= kSupplementEntries; ++n) {
    ui::Control& entry = Ctl(Numbered("ErgLabel", n));
    entry.OnClick([this, &entry] {
      supplements_.SetText(CodeOfEntry(entry.caption()));
      // The exit rule runs at once, so the NB and SW boxes match the picked code before the list
      // closes.
      MERGBeditExit();
      supplement_list_.SetVisible(false);
    });
  }
}

void MbgmPanel::WireMbgmPanels() {
  mbgm_caption_.OnClick([this] { ExpandMbgmPanel(); });
  mbgm_caption_.OnMouseMove([this] {
    if (mbgm_panel_.width() < kNarrowPanel) mbgm_caption_.SetFontColor(ui::kClRed);
  });
  Ctl("Label227").OnClick([this] {
    // This folds the mBGM panel down to a caption-sized strip, narrows the combo box and reference
    // fields again, hides the surcharges and shows the special cases.
    mbgm_panel_.SetBounds(1, 172, 160, 22);
    Ctl("BeitragsgruppeComboBox").SetWidth(72);
    mbgm_caption_.SetFontColor(kNavy);
    surcharges_.SetVisible(false);
    for (const char* field : {"mREFVedit", "mREFUedit"}) Ctl(field).SetWidth(131);
    special_cases_.SetVisible(true);
  });
  special_cases_caption_.OnClick([this] {
    // Unfolding the special-case panel; Label233 below folds it back to a small strip.
    special_cases_.SetWidth(440);
    special_cases_.SetHeight(226);
  });
  special_cases_caption_.OnMouseMove([this] {
    if (special_cases_.width() < kNarrowPanel) {
      special_cases_caption_.SetFontColor(ui::kClRed);
    }
  });
  Ctl("Label233").OnClick([this] {
    special_cases_.SetBounds(349, 215, 97, 15);
    special_cases_caption_.SetFontColor(kNavy);
  });
  Ctl("Label252").OnClick([this] {
    // The surcharge panel opens at a fixed place; Label254 hides it again.
    surcharges_.SetBounds(338, 305, 281, 225);
    surcharges_.SetVisible(true);
  });
  Ctl("Label254").OnClick([this] { surcharges_.SetVisible(false); });
}

void MbgmPanel::ShowGroupList() {
  group_list_.SetBounds(320, 189, 340, 247);
  group_list_.SetVisible(true);
}

void MbgmPanel::ExpandMbgmPanel() {
  // Expanding also greys the old contribution-group combo and relabels Label10 as the group from
  // before mBGM.
  form_.SlideAwayIntroPanel1();
  mbgm_panel_.SetBounds(1, 193, 340, 189);
  Ctl("BeitragsgruppeComboBox").SetColor(kVeryLightGrey);
  ui::Label& old_group = Lbl("Label10");
  old_group.SetFontColor(ui::kClGray);
  old_group.SetLeft(6);
  old_group.SetCaption("BGR alt");
  old_group.SetHint("Beitragsgruppe alt - vor mBGM");
}

void MbgmPanel::MBSGReditEnter() {
  form_.ShowHint(group_);
  ExpandMbgmPanel();
  mbgm_caption_.SetFontColor(ui::kClRed);
  // The pick list opens only when the field holds nothing but blanks.
  if (platform::Trim(group_.Text()).empty()) ShowGroupList();
}

// A group the rate table cannot price cannot be left except as "B999".
void MbgmPanel::MBSGReditExit() {
  // The supplements and the Carinthia box take part, since the table's answer depends on them as
  // well as on the group.
  const auto refusal = GroupRefusal(group_.Text(), supplements_.Text(), Checked("KaerntenCheckBox"),
                                    program_.tax_year());
  if (!refusal) return;
  program_.dialogs().Info(*refusal);
  group_.SetText("B999");
  // Focus goes back to the field holding "B999", so the user can type another group at once.
  form_.Window().FocusControl(&group_);
}

void MbgmPanel::MERGBeditExit() {
  ui::Edit& field = supplements_;
  const SupplementCheck check = CheckSupplements(field.Text());
  // An empty field is left as it is, but the boxes below are still cleared, because all the flags
  // are false then.
  if (!field.Text().empty()) {
    field.SetText(check.text);
    if (check.dropped_chars) program_.dialogs().Info(kSupplementCharsText);
    // Both messages can show one after the other; for example, "e01" gives both.
    if (check.wrong_length) program_.dialogs().Info(kSupplementLengthText);
  }
  Box("NB").SetChecked(check.night_work);
  Box("SW").SetChecked(check.bad_weather);
}

}  // namespace payroll
