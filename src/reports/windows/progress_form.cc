/*
 * Builds the shared progress window and updates its progress label; each subclass only passes its
 * names and texts, and the output code calls Progress as each step runs.
 */
#include "reports/windows/progress_form.h"

namespace reports {

ProgressForm::ProgressForm(ui::Application& app, std::string name, std::string caption,
                           std::string line1, std::string line2, std::string label_name)
    : ui::Form(app, std::move(name), std::move(caption)),
      Label1(this, "Label1", std::move(line1)),
      Label2(this, "Label2", std::move(line2)),
      ProgressLabel(this, std::move(label_name)) {
  SetBounds(0, 0, 300, 140);
  SetPosition(ui::FormPosition::kScreenCenter);
  SetBorderStyle(ui::BorderStyle::kDialog);
  Label1.SetBounds(16, 20, 268, 16);
  Label2.SetBounds(16, 38, 268, 16);
  ProgressLabel.SetBounds(16, 72, 268, 16);
}

void ProgressForm::Progress(const std::string& text) {
  ProgressLabel.SetCaption(text);
  // Repaints the label at once instead of waiting for the next paint, so each text shows while the
  // output goes on.
  ProgressLabel.Repaint();
}

}  // namespace reports
