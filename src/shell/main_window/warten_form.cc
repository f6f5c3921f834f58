/*
 * Lays out the borderless white splash window centred on the screen, and makes its timer close it
 * on the first tick.
 */
#include "shell/main_window/warten_form.h"

#include "shell/start/program.h"

namespace shell {

TWartenForm::TWartenForm(Program& program)
    : ui::Form(program.app(), "WartenForm", " tarvello Lohnverrechnung") {
  SetBounds(0, 0, 420, 180);
  SetPosition(ui::FormPosition::kScreenCenter);
  SetBorderStyle(ui::BorderStyle::kNone);
  SetColor(ui::kClWhite);
  Panel1.SetBounds(0, 0, 420, 180);
  Panel1.SetColor(ui::kClWhite);
  Image1.SetBounds(16, 16, 64, 64);
  Image2.SetBounds(340, 16, 64, 64);
  Label1.SetBounds(110, 120, 200, 16);
  Label1.SetFont({"MS Sans Serif", 10, true});
  // The timer is only wired here; ShowSplash enables it once the window is shown.
  Timer1.OnTimer([this] { Timer1Timer(); });
}

void TWartenForm::Timer1Timer() { Close(); }

}  // namespace shell
