/*
 * Builds the refund-bases dialog: the constructor places the fixed labels and the close button,
 * LayOutRows places the six group rows, and every amount edit sends each change of its text
 * through the one static filter AmountEditChange.
 */
#include "reports/windows/rueck_verr_av56_form.h"

#include <array>

#include "app/program_context.h"
#include "store/record_files/filters.h"

namespace reports {

TRueckVerrAV56Form::TRueckVerrAV56Form(app::ProgramContext& program)
    : ui::Form(program.app(), "RueckVerrAV56Form", "Rückverrechnung geringf. DN C14") {
  SetBounds(0, 0, 480, 206);
  SetBorderStyle(ui::BorderStyle::kDialog);
  SetPosition(ui::FormPosition::kScreenCenter);
  Label1.SetBounds(12, 12, 456, 16);
  Label2.SetBounds(12, 44, 100, 16);
  Label3.SetBounds(120, 44, 150, 16);
  Label4.SetBounds(280, 44, 190, 16);
  LayOutRows();
  Label5.SetBounds(12, 104, 456, 16);
  Label6.SetBounds(12, 122, 456, 16);
  Button1.SetBounds(388, 164, 80, 25);
  Button1.OnClick([this] { Close(); });
}

// Only the group C14 is shown; the hidden groups would follow it row by
// row, where the notes stand now.
void TRueckVerrAV56Form::LayOutRows() {
  const std::array<Row, 6> rows{{{&N15gLabel, &N15gLfdEdit, &N15gSZEdit},
                                 {&N25gLabel, &N25gLfdEdit, &N25gSZEdit},
                                 {&N15mLabel, &N15mLfdEdit, &N15mSZEdit},
                                 {&N25mLabel, &N25mLfdEdit, &N25mSZEdit},
                                 {&N15nLabel, &N15nLfdEdit, &N15nSZEdit},
                                 {&N25nLabel, &N25nLfdEdit, &N25nSZEdit}}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    // Rows start at y 66 and lie 26 apart, so row 5 sits at 66 + 5 * 26 = 196; the group label is
    // 3 lower so it lines up with the 21-high edits.
    const int top = 66 + static_cast<int>(i) * 26;
    row.group->SetBounds(12, top + 3, 100, 16);
    row.current->SetBounds(120, top, 150, 21);
    row.special->SetBounds(280, top, 150, 21);
    for (ui::Edit* edit : {row.current, row.special}) {
      // Each edit is captured by pointer so one handler serves all twelve; hidden rows get it too,
      // so text the program sets there is filtered as well.
      edit->OnChange([edit] { AmountEditChange(*edit); });
    }
    // Only row 0, the C14 group, stays visible.
    if (i > 0) {
      row.group->SetVisible(false);
      row.current->SetVisible(false);
      row.special->SetVisible(false);
    }
  }
}

void TRueckVerrAV56Form::AmountEditChange(ui::Edit& edit) {
  // Going by the tests, "12a,5b" becomes "12,5" and a lone sign, comma or point becomes "0"; text
  // set by the program passes through here too.
  edit.SetText(store::KeepAmountCharsNoLoneSign(edit.Text()));
}

}  // namespace reports
