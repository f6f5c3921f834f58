/*
 * Builds the main window: a white, maximized form centred on the screen, whose quit item saves the
 * last-employer settings and then closes.
 */
#include "shell/hauptmenue.h"

#include "shell/program.h"

namespace shell {

THauptmenue::THauptmenue(Program& program)
    : ui::Form(program.app(), "Hauptmenue", "tarvello Lohnverrechnung - Version"),
      program_(program) {
  SetBounds(0, 0, 1024, 700);
  SetColor(ui::kClWhite);
  SetPosition(ui::FormPosition::kScreenCenter);
  SetWindowState(ui::WindowState::kMaximized);
  SetShowHint(true);
  EldaModulLabel.SetBounds(8, 620, 200, 13);
  Beenden1.OnClick([this] { Beenden1Click(); });
}

void THauptmenue::Beenden1Click() {
  ProgramState& state = program_.state();
  auto saved =
      store::SaveLastEmployerSettings(program_.fs(), state.settings, state.employer_base_name);
  // A failed save is shown but does not stop the close.
  if (!saved) program_.dialogs().Error(saved.message());
  Close();
}

}  // namespace shell
