/*
 * Builds the refund window with its form name and caption, and keeps a reference to the program
 * context.
 */
#include "reports/rueck_verr_av56_form.h"

#include "app/program_context.h"

namespace reports {

TRueckVerrAV56Form::TRueckVerrAV56Form(app::ProgramContext& program)
    : ui::Form(program.app(), "RueckVerrAV56Form", "Rückverrechnung geringf. DN C14"),
      program_(program) {}

}  // namespace reports
