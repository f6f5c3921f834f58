/*
 * Builds the annual wage statement preview window with its name and caption, keeping a reference
 * to the program.
 */
#include "reports/druckansicht_l16_2007_form.h"

#include "shell/program.h"

namespace reports {

TDruckansichtL16_2007Form::TDruckansichtL16_2007Form(shell::Program& program)
    : ui::Form(program.app(), "DruckansichtL16_2007Form", "Jahreslohnzettel mit Formular L16"),
      program_(program) {}

}  // namespace reports
