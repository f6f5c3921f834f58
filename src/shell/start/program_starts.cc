/*
 * Maps each main-window command to the program it starts and carries that start out.
 * ProgramStartFor only computes: from the employer's base name, the tax year and the main window's
 * size it builds the program name, the argument vector, the blank-name warning, the notice and the
 * protocol entry. RunProgramStart gathers that context from Program, shows the warning and the
 * notice, starts through StartProgram, and writes the protocol entry only after a successful
 * start. The quiet variants start the same program without a warning or a protocol entry.
 */
#include "shell/start/program_starts.h"

#include <filesystem>

#include "platform/text/trim.h"
#include "shell/employer/employer_session.h"
#include "shell/main_window/hauptmenue.h"
#include "shell/start/program.h"
#include "store/data_folder/protocol_actions.h"

namespace shell {
namespace {

using C = MainCommand;

std::string PreviousYearNotice(int previous_year) {
  return "tarvello öffnet jetzt das Fenster für das Abrechnungsjahr " +
         std::to_string(previous_year) +
         ". Beachten Sie bitte, dass nachträgliche Änderungen in den Personaldaten oder "
         "Abrechnungen im alten Jahr auch Auswirkungen auf den Datenbestand des aktuellen "
         "Jahres haben können!";
}

}  // namespace

std::optional<ProgramStart> ProgramStartFor(MainCommand command, const StartContext& c) {
  // The whole base name is one argument, so blanks in it do not split it.
  const std::vector<std::string> base{c.base};
  // For tax year 2020 this is 2019: kPreviousYear starts the program whose name ends in 2019,
  // shows the notice for 2019 and records that year's action.
  const int previous = c.tax_year - 1;
  switch (command) {
    case C::kLocations:
      return ProgramStart{"Ostrilo", base, true, "", store::kActionLocations};
    case C::kLocationsQuiet:
      return ProgramStart{"Ostrilo", base};
    case C::kAccountOptions:
      return ProgramStart{"Grendak", base, true};
    case C::kChildren:
      return ProgramStart{"Pelvana", {c.base, "0"}};
    case C::kCostCentres:
      return ProgramStart{"Quorvant", base, true, "", store::kActionCostCentres};
    case C::kBackupProgram:
      return ProgramStart{"tarvBackup", {"Vodrix"}, false, "", store::kActionBackupProgram};
    case C::kBackupProgramQuiet:
      return ProgramStart{"tarvBackup", {"Vodrix"}};
    case C::kPreviousYear:
      return ProgramStart{"Vodrix" + std::to_string(previous),
                          {},
                          false,
                          PreviousYearNotice(previous),
                          store::PreviousYearAction(previous)};
    case C::kNavrel:
      // Passes the main window's size minus 720 and 120; a 1000 by 700 window gives "280" and
      // "580". Without a main window the context holds 0, which gives "-720" and "-120".
      return ProgramStart{
          "Navrel", {std::to_string(c.window_width - 720), std::to_string(c.window_height - 120)}};
    case C::kRemoteSupport:
      return ProgramStart{"TeamViewerQS_de", base};
    case C::kTransmissionNotes:
      return ProgramStart{"tarvTEdit", {"ElUeNoti.TXT"}};
    case C::kCalculator:
      return ProgramStart{CalculatorProgram(), {}};
    default:
      return std::nullopt;
  }
}

bool StartProgram(Program& program, const std::string& name, const std::vector<std::string>& args) {
  const std::filesystem::path file(name);
  // A relative name is taken from the program's own folder, never from the data directory; an
  // absolute path is used as it is.
  const std::filesystem::path path = file.is_absolute() ? file : program.ProgramFolder() / file;
  // The program's launcher shows a failure itself, so here only success is reported.
  return program.launcher().Start(path.string(), args).ok();
}

bool RunProgramStart(Program& program, MainCommand command) {
  const THauptmenue* main = program.windows().Hauptmenue;
  const StartContext context{program.state().employer_base_name, program.tax_year().year,
                             main != nullptr ? main->width() : 0,
                             main != nullptr ? main->height() : 0};
  const auto start = ProgramStartFor(command, context);
  if (!start) return false;
  // Trim changes the name only when it has leading or trailing blanks: " ACME" warns, "ACME" does
  // not. After the warning the start still goes on.
  if (start->blank_name_warning && platform::Trim(context.base) != context.base) {
    program.dialogs().Info(app::kBlankNameWarningText);
  }
  if (!start->notice.empty()) program.dialogs().Info(start->notice);
  const bool started = StartProgram(program, start->program, start->args);
  // A failed start writes no protocol entry.
  if (started && !start->protocol_entry.empty()) ProtocolAction(program, start->protocol_entry);
  // True means only that the command has a start, even when that start failed.
  return true;
}

}  // namespace shell
