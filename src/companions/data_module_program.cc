/*
 * Builds the DataModuleProgram and carries out its host duties: opening files and the data
 * directory through the reporting launcher, and keeping calendars and report viewers alive in
 * kept_ until the program is destroyed.
 */
#include "companions/data_module_program.h"

#include "companions/module_dru_opt_form.h"
#include "reports/windows/druck_show_form.h"
#include "reports/windows/kalender_form.h"

namespace companions {

DataModuleProgram::DataModuleProgram(const DataModuleKind& kind, const app::Services& services,
                                     DataModuleStart start)
    : kind_(kind),
      services_(services),
      start_(std::move(start)),
      app_(services.backend),
      records_(services.fs, start_.base, *kind.file) {
  // Made in the body, after every member is set, because the options window is handed the whole
  // program.
  options_ = std::make_unique<TDruOptForm>(*this);
}

DataModuleProgram::~DataModuleProgram() {
  // Newest first, as they were made.
  while (!kept_.empty()) kept_.pop_back();
}

void DataModuleProgram::OpenDataFile(const std::string& name) {
  reports::OpenDataFile(*this, name);
}

void DataModuleProgram::OpenDataDirectory() { (void)launcher_.Open(services_.fs.Root().string()); }

void DataModuleProgram::OpenCalendar() {
  kept_.push_back(std::make_unique<reports::TKalenderForm>(app_, services_.clock));
  kept_.back()->Show();
}

void DataModuleProgram::StartCalculator() {
  (void)launcher_.Start(platform::CalculatorProgram(), {});
}

reports::TDruckShowForm& DataModuleProgram::KeepReportViewer(
    std::unique_ptr<reports::TDruckShowForm> viewer) {
  // The reference is taken before the move empties viewer; the form itself stays in place, now
  // owned by kept_.
  reports::TDruckShowForm& kept = *viewer;
  kept_.push_back(std::move(viewer));
  return kept;
}

}  // namespace companions
