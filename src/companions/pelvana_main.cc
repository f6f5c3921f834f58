/*
 * Runs the children module: a DataModuleKind row of captions, the children file kind, true as its
 * flag and the children text report is handed with a factory for the children editor to the shared
 * DataModuleMain.
 */
#include "companions/pelvana_main.h"

#include "companions/children_pers_form.h"
#include "reports/lists/children_text_report.h"

namespace companions {

const DataModuleKind kPelvana = {
    "Kinder-Daten",
    "Kinder",
    "tarvello Lohnverrechnung Datenmodul",
    &store::kChildrenFileKind,
    true,
    &reports::ChildrenTextReport,
    "Daten Liste",
    "Daten von Personalnummer",
    "Personal Nr. eingeben - oder leeres Feld für ALLE DN drucken",
    "Kinder-Daten",
    "Kinder der Dienstnehmer für den Familienbonus Plus und den Lohnzettel",
};

int PelvanaMain(const app::Services& services, const std::filesystem::path& lock_directory,
                const std::vector<std::string>& args) {
  // The factory receives the program DataModuleMain has set up and gives back the children editor
  // window as a unique_ptr.
  return DataModuleMain(kPelvana, services, lock_directory, args, [](DataModuleProgram& program) {
    return std::make_unique<children::TPersForm>(program);
  });
}

}  // namespace companions
