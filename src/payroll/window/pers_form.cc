/*
 * Builds the employee payroll window and handles its creation, showing and closing. The
 * constructor creates every control from the layout table, then the four panel objects, then wires
 * all handlers, and last fills the lists and prepares a new employee. Controls are owned by owned_
 * in layout order and found by name through by_name_, so a parent must come before its children in
 * the layout. Each showing resets sizes, overlays, captions and the boxes that hold for one
 * opening only. ShowEmployeeWindow is how the main window opens it, each time modally.
 */
#include "payroll/window/pers_form.h"

#include <stdexcept>

#include "app/program_context.h"
#include "calc/tax_year.h"
#include "payroll/panels/annual_sixth_panel.h"
#include "payroll/panels/elda_panel.h"
#include "payroll/panels/mbgm_panel.h"
#include "payroll/panels/side_calculator_launchers.h"
#include "payroll/window/pers_form_layout.h"
#include "payroll/window/pers_form_lists.h"
#include "store/data_folder/switch_file.h"
#include "store/sharing/lock_marker.h"

namespace payroll {
namespace {

// The window is 990 wide while the menu panel is visible and 810 without it (FormShow).
constexpr int kClientHeight = 582;
constexpr int kFullWidth = 990;
constexpr int kNarrowWidth = 810;
constexpr ui::Color kGrey128 = 0x808080;
// Panels are opaque: the face colour of dialogs, the picture overlays white.
constexpr ui::Color kPanelFace = 0xF0F0F0;

// Maps a layout kind to its control type; labels, edits, combo boxes, check boxes, buttons and
// panels take the layout text, while memos, images and status bars get no text. A kind outside the
// switch throws instead of returning null.
std::unique_ptr<ui::Control> MakeControl(const ControlDef& def, ui::Control* parent) {
  switch (def.kind) {
    case ControlKind::kLabel:
      return std::make_unique<ui::Label>(parent, def.name, def.text);
    case ControlKind::kEdit:
      return std::make_unique<ui::Edit>(parent, def.name, def.text);
    case ControlKind::kMemo:
      return std::make_unique<ui::Memo>(parent, def.name);
    case ControlKind::kComboBox:
      return std::make_unique<ui::ComboBox>(parent, def.name, def.text);
    case ControlKind::kCheckBox:
      return std::make_unique<ui::CheckBox>(parent, def.name, def.text);
    case ControlKind::kButton:
      return std::make_unique<ui::Button>(parent, def.name, def.text);
    case ControlKind::kBitBtn:
      return std::make_unique<ui::BitBtn>(parent, def.name, def.text);
    case ControlKind::kSpeedButton:
      return std::make_unique<ui::SpeedButton>(parent, def.name, def.text);
    case ControlKind::kPanel:
      return std::make_unique<ui::Panel>(parent, def.name, def.text);
    case ControlKind::kGroupBox:
      return std::make_unique<ui::GroupBox>(parent, def.name, def.text);
    case ControlKind::kImage:
      return std::make_unique<ui::Image>(parent, def.name);
    case ControlKind::kStatusBar:
      return std::make_unique<ui::StatusBar>(parent, def.name);
  }
  throw std::logic_error("Unbekannte Steuerelementart");
}

}  // namespace

// The order matters: the panel objects are built after CreateControls, and WireHandlers
// dereferences them, so it must follow them; FormCreate comes last, once every handler is wired.
TPersForm::TPersForm(app::ProgramContext& program, EmployeeWindowHost& host)
    : ui::Form(program.app(), "PersForm", "Dienstnehmer und Abrechnungsdaten"),
      program_(program),
      host_(host) {
  SetBorderStyle(ui::BorderStyle::kDialog);
  SetPosition(ui::FormPosition::kScreenCenter);
  ui::Font font;
  font.name = "Arial";
  SetFont(font);
  SetBounds(0, 0, kFullWidth, kClientHeight);
  CreateControls();
  mbgm_ = std::make_unique<MbgmPanel>(*this, program_);
  elda_ = std::make_unique<EldaPanel>(*this, program_);
  sixth_ = std::make_unique<AnnualSixthPanel>(*this, program_);
  calculators_ = std::make_unique<SideCalculatorLaunchers>(*this, program_);
  WireHandlers();
  FormCreate();
}

TPersForm::~TPersForm() {
  // Children go before their parents.
  while (!owned_.empty()) owned_.pop_back();
}

// The parent is looked up through Ctl, which throws for a name not yet created, so the layout must
// list each parent before its children; an empty parent name means the window itself.
void TPersForm::CreateControls() {
  for (const ControlDef& def : PersFormLayout()) {
    ui::Control* parent = *def.parent == '\0' ? this : &Ctl(def.parent);
    std::unique_ptr<ui::Control> control = MakeControl(def, parent);
    control->SetBounds(def.left, def.top, def.width, def.height);
    control->SetHint(def.hint);
    control->SetVisible(def.visible);
    if (def.kind == ControlKind::kPanel) {
      const std::string_view name = def.name;
      // The two intro picture panels are white; every other panel takes the dialog face colour.
      control->SetColor(name == "Panel1" || name == "Panel2" ? ui::kClWhite : kPanelFace);
    }
    // A label laid out for two lines wraps its caption.
    if (def.kind == ControlKind::kLabel && def.height >= 28) {
      dynamic_cast<ui::Label&>(*control).SetWordWrap(true);
    }
    // Only the font name is changed, so the size and style each control already has are kept.
    ui::Font font = control->font();
    font.name = "Arial";
    control->SetFont(font);
    by_name_[def.name] = control.get();
    owned_.push_back(std::move(control));
  }
  // These code lists only allow picking one of their items, never free text.
  for (const char* list : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5"}) {
    Combo(list).SetStyle(ui::ComboBox::Style::kDropDownList);
  }
  for (const char* read_only : {"DN_Satzart", "ZUGE", "AGRD", "VWVC"}) {
    Ed(read_only).SetReadOnly(true);
  }
  // The pick lists and side panels open over the fields and the intro
  // pictures, which come later in the layout.
  for (const char* pop_up :
       {"ZuAbschlaegePanel", "HBgrPanel", "ErgaenzHilfePanel", "mehrPanel", "PendlerEuroInfo",
        "FreibetragNachtzuschlagPanel", "JahresSechstelPanel", "DnEldaPanel"}) {
    // The cast to a reference throws std::bad_cast if a named control is not a panel.
    dynamic_cast<ui::Panel&>(Ctl(pop_up)).SetPopUp(true);
  }
}

// Throws for an unknown name, so a misspelt control name fails at its first use instead of
// yielding null.
ui::Control& TPersForm::Ctl(std::string_view name) const {
  const auto it = by_name_.find(std::string(name));
  if (it == by_name_.end()) {
    throw std::logic_error("TPersForm hat kein Steuerelement " + std::string(name));
  }
  return *it->second;
}

SideCalculatorResults& TPersForm::side_calculators() { return *calculators_; }

// These three delegate to period_only_, which reads and writes the controls through this window.
void TPersForm::WritePeriodOnly(std::string_view field, std::string text) {
  period_only_.Write(*this, field, std::move(text));
}

std::string TPersForm::BasisText(std::string_view field) const {
  return period_only_.BasisText(*this, field);
}

std::string TPersForm::MasterText(std::string_view field) const {
  return period_only_.MasterText(*this, field);
}

// Both go through the program's dialogs; ShowMessages shows one info dialog per text, in order.
void TPersForm::ShowError(const std::string& text) const { program_.dialogs().Error(text); }

void TPersForm::ShowMessages(const std::vector<std::string>& messages) const {
  for (const std::string& m : messages) program_.dialogs().Info(m);
}

// A marker left in place refuses the next save; told now, the clerk knows
// why, and how to remove it.
void TPersForm::ReleaseMarkers(store::MarkerGuard& markers) const {
  // Release returns one failure text per marker it could not remove, and each becomes its own info
  // dialog.
  for (const std::string& failure : markers.Release()) {
    program_.dialogs().Info(store::MarkerLeftText(failure, store::kPayrollMarkerTexts));
  }
}

// The current employer's base name followed by the suffix, with nothing in between.
std::string TPersForm::EmployerFile(std::string_view suffix) const {
  return program_.state().employer_base_name + std::string(suffix);
}

// Called once from the constructor, after the panel objects exist, because elda_, calculators_,
// mbgm_ and sixth_ are dereferenced here. Clicking an intro picture slides its panel away; Button3
// and SpeedButton5 both close the window.
void TPersForm::WireHandlers() {
  OnShow([this] { FormShow(); });
  OnClose([this](ui::CloseAction& action) { FormClose(action); });
  dynamic_cast<ui::Image&>(Ctl("Image20")).SetPicture("Bild_Stammdaten.svg");
  dynamic_cast<ui::Image&>(Ctl("Image21")).SetPicture("Bild_Abrechnung.svg");
  Ctl("Image20").OnClick([this] { SlideAwayIntroPanel1(); });
  Ctl("Image21").OnClick([this] { SlideAwayIntroPanel2(); });
  Ctl("Button3").OnClick([this] { Close(); });
  Ctl("SpeedButton5").OnClick([this] { Close(); });
  WireMasterData();
  WireHints();
  elda_->Wire();
  WirePayPeriod();
  calculators_->Wire();
  WireToolbar();
  WireFieldRules();
  WireFieldLinks();
  mbgm_->Wire();
  sixth_->Wire();
  WireStatementFields();
  WireEmployeeFiles();
  WireMenuPanel();
}

// Each commuter-euro paragraph is followed by an empty line in the memo.
void TPersForm::FormCreate() {
  std::vector<std::string> lines;
  for (std::string_view paragraph : CommuterEuroParagraphs()) {
    lines.emplace_back(paragraph);
    lines.emplace_back();
  }
  dynamic_cast<ui::Memo&>(Ctl("MemoPendlerEuro")).SetLines(lines);
  Ctl("TageslohnButton").SetEnabled(false);
  std::vector<std::string> months, years, partials;
  for (int m = 1; m <= 12; ++m) months.push_back(std::to_string(m));
  const int year = program_.tax_year().year;
  // For tax year 2019 the list holds only 2019; otherwise it runs from the tax year to 2030, so
  // 2021 gives ten years.
  for (int y = year; y <= (year == 2019 ? 2019 : 2030); ++y) years.push_back(std::to_string(y));
  // Partial numbers 0 to 31 make 32 items, and the window starts at "0"; month and year start
  // empty, so nothing is selected until the clerk chooses.
  for (int p = 0; p <= 31; ++p) partials.push_back(std::to_string(p));
  Combo("MonatComboBox").SetItems(months);
  Combo("MonatComboBox").SetText("");
  Combo("JahrComboBox").SetItems(years);
  Combo("JahrComboBox").SetText("");
  Combo("AbrechngComboBox").SetItems(partials);
  Combo("AbrechngComboBox").SetText("0");
  Combo("BeitragsgruppeComboBox")
      .SetItems({OldContributionGroupItems().begin(), OldContributionGroupItems().end()});
  Combo("SonderZlgComboBox")
      .SetItems({SpecialPaymentKindItems().begin(), SpecialPaymentKindItems().end()});
  FillEmployeeChooser();
  // Ticked before the new employee is prepared.
  Box("AngestellterCheckBox").SetChecked(true);
  PrepareNewEmployee();
  const std::pair<const char*, std::span<const std::string_view>> kCodeLists[] = {
      {"ComboBox1", NotificationKindItems()},
      {"ComboBox2", ContinuedPayBasisItems()},
      {"ComboBox3", RelationshipItems()},
      {"ComboBox4", InsuredCategoryItems()},
      {"ComboBox5", EmploymentEndReasonItems()}};
  // Each code list gets a leading empty item, so the field can be left without a code.
  for (const auto& [name, items] : kCodeLists) {
    std::vector<std::string> with_empty{""};
    with_empty.insert(with_empty.end(), items.begin(), items.end());
    Combo(name).SetItems(std::move(with_empty));
  }
}

void TPersForm::FormShow() {
  // Button33 is only made visible here, and only while the development-tools switch is on.
  if (store::SwitchOn(program_.fs(), store::kSwitchDevelopmentTools)) {
    Ctl("Button33").SetVisible(true);
  }
  // Restores the height, and below it the bounds of the intro panels and their pictures, which
  // SlideAway narrows and moves.
  SetHeight(kClientHeight);
  Ctl("ErgaenzHilfePanel").SetVisible(false);
  Ctl("ZuAbschlaegePanel").SetVisible(false);
  Ctl("Panel1").SetBounds(1, 247, 341, 293);
  Ctl("Image20").SetBounds(0, 0, 341, 293);
  Ctl("Panel2").SetBounds(349, 74, 440, 466);
  Ctl("Image21").SetBounds(1, 1, 438, 464);
  elda_->ResetEldaPanel();
  // Width after the menu panel: 990 with it, 810 without it.
  SetWidth(Ctl("MenuePanel").visible() ? kFullWidth : kNarrowWidth);
  // For example, "Dienstnehmer und Abrechnungsdaten 2020" in tax year 2020.
  SetCaption("Dienstnehmer und Abrechnungsdaten " + std::to_string(program_.tax_year().year));
  Box("Lst2009Checkbox").SetChecked(true);
  // The box is stored nowhere: every opening computes the reduced
  // unemployment insurance until the user unticks it.
  Box("AMPFGautoCheckBox").SetChecked(true);
  // At width 12 only the box itself shows, not a caption.
  Ctl("JSmanuellCB").SetWidth(12);
  Ctl("JSmanuellCB").SetColor(ui::kClWhite);
  Box("JSmanuellCB").SetChecked(false);
  Ctl("xLabel").SetVisible(false);
  Ctl("mBGMPanel").SetBounds(1, 172, 160, 22);
  Ctl("SonderFaellePanel").SetBounds(349, 215, 97, 15);
  Ctl("mBGMPanel").SetVisible(true);
  Ctl("SonderFaellePanel").SetVisible(true);
  for (const char* grey :
       {"HalbPvBeitragCB", "ueberSechzigCheckBox", "SZohneAllgBeitrCheckBox", "Label85",
        "TeilentgeltEdit", "Label86", "TageTeilentgeltEdit", "SZanspruchCheckBox"}) {
    Ctl(grey).SetFontColor(kGrey128);
  }
  Ctl("SpeedButton10").SetHint("mBGM - Monatliche Beitragsgrundlagenmeldung");
  for (const char* hidden : {"Umlagen", "DGLabel", "DNLabel", "DGAnteilEdit", "DNAnteilEdit"}) {
    Ctl(hidden).SetVisible(false);
  }
  // The levy boxes are disabled and their result labels emptied at every opening.
  for (const char* levy : {"KU", "WF", "LK", "IE", "SW", "NB"}) Ctl(levy).SetEnabled(false);
  for (const char* result : {"DNKULabel", "DNWFLabel", "DNLKLabel"}) Lbl(result).SetCaption("");
  Ctl("Umlagen").SetHint(
      "Umlagen werden durch die neue Beschäftigtengruppe und Ergänzungen bestimmt");
  Ctl("AMPFG_RueckVerrGruppe_SZEdit").SetHint("Code");
  Ctl("AMPFG_RueckVerrGruppeEdit").SetHint("Code");
  Lbl("Label106").SetCaption("Code       Grundlage    Beitrag         ");
}

void TPersForm::FormClose(ui::CloseAction& /*action*/) {
  // A notification panel left open gets its Button9Click run, as if the clerk had clicked it,
  // before the window closes.
  if (Ctl("DnEldaPanel").visible()) elda_->Button9Click();
}

// Nothing happens for a hidden panel. Otherwise the panel shrinks and moves in 20 steps,
// repainting its first child and the window each step so the motion is seen, then it is hidden;
// the panel must have at least one child. For Panel1 (341 wide, step 15) the last step leaves it
// 41 wide at left 300.
void TPersForm::SlideAway(ui::Control& panel, int width0, int left0, int width_step,
                          int left_step) {
  if (!panel.visible()) return;
  for (int i = 1; i <= 20; ++i) {
    panel.SetWidth(width0 - width_step * i);
    panel.SetLeft(left0 + left_step * i);
    panel.children().front()->Repaint();
    Repaint();
  }
  panel.SetVisible(false);
}

void TPersForm::SlideAwayIntroPanel1() { SlideAway(Ctl("Panel1"), 341, 0, 15, 15); }

// Panel2: after 20 steps of 20 it is 41 wide at left 749.
void TPersForm::SlideAwayIntroPanel2() { SlideAway(Ctl("Panel2"), 441, 349, 20, 20); }

void ShowEmployeeWindow(app::ProgramContext& program) {
  // A window built just now has filled its chooser and prepared a new
  // employee in its creation; doing it again would read the file twice
  // more and repeat any message about it.
  const bool built_before = program.windows().PersForm.built();
  // Dereferencing builds the window on first use, which is why built() is read beforehand.
  TPersForm& window = *program.windows().PersForm;
  if (built_before) {
    window.FillEmployeeChooser();
    window.PrepareNewEmployee();
  }
  // Set at every opening from the current employer's base name.
  window.Lbl("DG_Label").SetCaption(program.state().employer_base_name);
  window.ShowModal();
  // Runs after ShowModal returns, with keep_typed false, so typed pay-period values are discarded
  // too.
  window.ClearPayrollFields();
}

}  // namespace payroll
