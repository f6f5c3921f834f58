/*
 * Sets up the printer progress dialog as a 300 by 140 window, centred on screen with a dialog
 * border. Progress repaints its label at once.
 */
#include "reports/senden_an_drucker_form.h"

namespace reports {

TsendenAnDruckerForm::TsendenAnDruckerForm(ui::Application& app)
    : ui::Form(app, "sendenAnDruckerForm", "Bericht an den Drucker senden") {
  SetBounds(0, 0, 300, 140);
  SetPosition(ui::FormPosition::kScreenCenter);
  SetBorderStyle(ui::BorderStyle::kDialog);
}

void TsendenAnDruckerForm::Progress(const std::string& text) {
  InfoLabel.SetCaption(text);
  InfoLabel.Repaint();
}

}  // namespace reports
