#include "reports/rueck_verr_av56_form.h"

#include "shell/program.h"

namespace reports {

TRueckVerrAV56Form::TRueckVerrAV56Form(shell::Program& program)
    : ui::Form(program.app(), "RueckVerrAV56Form", "Rückverrechnung geringf. DN C14"),
      program_(program) {}

}  // namespace reports
