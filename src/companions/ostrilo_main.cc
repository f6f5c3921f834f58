/*
 * Runs the locations module: a DataModuleKind row of captions, the locations file kind and its
 * text report is handed with a factory for the locations editor to the shared DataModuleMain,
 * which returns the exit code.
 */
#include "companions/ostrilo_main.h"

#include "companions/locations_pers_form.h"
#include "reports/lists/locations_text_report.h"

namespace companions {

const DataModuleKind kOstrilo = {
    "Standort-Daten",
    "Standorte",
    "tarvello Standort-Daten",
    &store::kLocationsFileKind,
    false,
    &reports::LocationsTextReport,
    "Standort-Daten Liste",
    "nur für Standort Nr.:",
    "ID eingeben - oder leeres Feld für ALLE IDs drucken",
    "Standort-Daten",
    "Standorte des Dienstgebers für die Kommunalsteuer",
};

int OstriloMain(const app::Services& services, const std::filesystem::path& lock_directory,
                const std::vector<std::string>& args) {
  // The factory receives the program DataModuleMain has set up and gives back the locations editor
  // window as a unique_ptr.
  return DataModuleMain(kOstrilo, services, lock_directory, args, [](DataModuleProgram& program) {
    return std::make_unique<locations::TPersForm>(program);
  });
}

}  // namespace companions
