// The old contribution-group box, the input hints in the status bar and
// the small handlers that keep related fields consistent.
#include "app/program_context.h"
#include "calc/insurance/contribution_groups.h"
#include "payroll/fields/window_fields.h"
#include "payroll/window/pers_form.h"
#include "platform/text/decimal.h"
#include "platform/text/number_conversion.h"

namespace payroll {
namespace {

// Shown by dialogs().Info when GeringfCheckBox gains the focus (rule kMarginalNote), right after
// the status-bar hint has been set.
constexpr char kMarginalEmploymentText[] =
    "Wichtiger Hinweis: bei mehr als einem geringf. Beschäftigten und > 1,5 der "
    "Geringfügigkeitsgrenze ist die Dienstgeberabgabe (Z01) zu verrechnen! Mehr Infos "
    "im Handbuch und auf www.sozialversicherung.at";

// Picks the handlers WireHints gives a field listed in kFocusHints: each rule installs one OnEnter
// lambda, and only kWiden also installs an OnExit.
enum class HintRule {
  kSlideFirst1,   // the first overlay slides away, then the hint
  kSlideFirst2,   // the second overlay slides away, then the hint
  kWiden,         // the hint; the field widens and narrows again on leaving
  kNoHint,        // the status text is emptied
  kMarginalNote,  // the hint, then the marginal-employment message
};

// One row of kFocusHints; wide and narrow are read only for kWiden, so the other rows leave them
// at 0.
struct FocusHint {
  const char* field;
  HintRule rule;
  int wide = 0;    // kWiden: width while the field has the focus
  int narrow = 0;  // kWiden: width after leaving it
};

// Each field named here is wired by its rule. For example, EintrittsDatumEdit is 130 wide while it
// has the focus and 87 wide after it loses it.
constexpr FocusHint kFocusHints[] = {
    {"SVNrEdit", HintRule::kSlideFirst1},
    {"FamNameEdit", HintRule::kSlideFirst1},
    {"ZulageEdit", HintRule::kSlideFirst1},
    {"NormalstundenEdit", HintRule::kSlideFirst2},
    {"EintrittsDatumEdit", HintRule::kWiden, 130, 87},
    {"BemerkungenEdit", HintRule::kWiden, 230, 95},
    {"SonderZlgComboBox", HintRule::kWiden, 114, 72},
    {"SZSVfreiTextEdit", HintRule::kWiden, 110, 72},
    {"SonstSZTextEdit", HintRule::kWiden, 110, 72},
    {"GeringfCheckBox", HintRule::kMarginalNote},
    {"StrasseEdit", HintRule::kNoHint},
    {"PLZEdit", HintRule::kNoHint},
    {"OrtEdit", HintRule::kNoHint},
    {"TelefonEdit", HintRule::kNoHint},
    {"AuszahlungsbetragEdit", HintRule::kNoHint},
    {"NettoBetragEdit", HintRule::kNoHint},
};

}  // namespace

// Puts "Hinweis: " plus the control's own hint text into the status bar, replacing whatever text
// was there before.
void TPersForm::ShowHint(const ui::Control& control) { StatusText("Hinweis: " + control.hint()); }

void TPersForm::StatusText(std::string text) {
  // A dynamic_cast to a reference throws std::bad_cast if the control named StatusBar1 is not a
  // ui::StatusBar.
  dynamic_cast<ui::StatusBar&>(Ctl("StatusBar1")).SetSimpleText(std::move(text));
}

// The plain-hint fields are wired first, then the table rows. Every lambda keeps references to
// this window and to the control, so they stay valid only as long as the window does.
void TPersForm::WireHints() {
  for (std::string_view name : FieldsWith(kPlainHint)) {
    ui::Control& c = Ctl(name);
    c.OnEnter([this, &c] { ShowHint(c); });
  }
  for (const FocusHint& h : kFocusHints) {
    ui::Control& c = Ctl(h.field);
    switch (h.rule) {
      case HintRule::kSlideFirst1:
        c.OnEnter([this, &c] {
          SlideAwayIntroPanel1();
          ShowHint(c);
        });
        break;
      case HintRule::kSlideFirst2:
        c.OnEnter([this, &c] {
          SlideAwayIntroPanel2();
          ShowHint(c);
        });
        break;
      case HintRule::kWiden:
        // The width is copied out of the table row, so the lambda does not depend on h after the
        // loop has moved on.
        c.OnEnter([this, &c, w = h.wide] {
          ShowHint(c);
          c.SetWidth(w);
        });
        // Leaving the field only restores the narrow width; the hint stays in the status bar.
        c.OnExit([&c, w = h.narrow] { c.SetWidth(w); });
        break;
      case HintRule::kNoHint:
        // Emptying the status text keeps the previous field's hint from standing beside a field
        // that has none.
        c.OnEnter([this] { StatusText(""); });
        break;
      case HintRule::kMarginalNote:
        c.OnEnter([this, &c] {
          ShowHint(c);
          program_.dialogs().Info(kMarginalEmploymentText);
        });
        break;
    }
  }
  // The group box has no table row: its enter width depends on mBGMPanel, and its exit handler
  // recomputes the group.
  Ctl("BeitragsgruppeComboBox").OnEnter([this] { BeitragsgruppeComboBoxEnter(); });
  Ctl("BeitragsgruppeComboBox").OnExit([this] { BeitragsgruppeComboBoxExit(); });
  // One entry, one message: the amount is checked when the field is left.
  WireAmountRule("Einkommen");
  WireAmountRule("KrankenschEdit");
  Ctl("Button8").OnClick([this] { Button8Click(); });
  // The two boxes are kept opposite: a click sets the other box to the negation of this one, so
  // ticking Arbeiter unticks Angestellter.
  Ctl("ArbeiterCheckBox").OnClick([this] {
    Box("AngestellterCheckBox").SetChecked(!Box("ArbeiterCheckBox").checked());
  });
  Ctl("AngestellterCheckBox").OnClick([this] {
    Box("ArbeiterCheckBox").SetChecked(!Box("AngestellterCheckBox").checked());
  });
}

void TPersForm::BeitragsgruppeComboBoxEnter() {
  ui::Control& group = Ctl("BeitragsgruppeComboBox");
  ShowHint(group);
  const ui::Control& mbgm = Ctl("mBGMPanel");
  // The box widens to 130 only when mBGMPanel is hidden or wider than 200; otherwise it keeps its
  // width.
  if (!mbgm.visible() || mbgm.width() > 200) group.SetWidth(130);
}

void TPersForm::BeitragsgruppeComboBoxExit() {
  ui::ComboBox& group = Combo("BeitragsgruppeComboBox");
  // The box is narrowed first. LeaveOldContributionGroup then decides the group text and the
  // worker and marginal boxes, and the text is rewritten only when it differs.
  group.SetWidth(72);
  const calc::OldGroupExit decision = calc::LeaveOldContributionGroup(group.Text());
  if (decision.group != group.Text()) group.SetText(decision.group);
  Box("ArbeiterCheckBoxNeu").SetChecked(decision.worker);
  Box("GeringfCheckBox").SetChecked(decision.marginal);
  // The five levy boxes are unticked only when the decision carries a question and the user
  // confirms it.
  if (!decision.question.empty() && program_.dialogs().Confirm(decision.question)) {
    for (const char* levy : {"KU", "SW", "WF", "IE", "NB"}) Box(levy).SetChecked(false);
  }
}

void TPersForm::Button8Click() {
  // A non-number shows the conversion message and leaves MVzuschlagEdit as it was. Otherwise 2.5
  // percent is written with two decimals, so 1000 gives "25,00".
  const auto amount = platform::FloatFromText(Ed("BMVGbetragEdit").Text());
  if (!amount) {
    ShowError(amount.message());
    return;
  }
  Ed("MVzuschlagEdit").SetText(platform::FormatFixed(*amount * 2.5L / 100, 2));
}

}  // namespace payroll
