// The children module Pelvana: the children of the employees of one
// employer in base + ".KIN", started by the payroll program with the
// employer's base name and a personnel number.
#ifndef VODRIX_COMPANIONS_PELVANA_MAIN_H_
#define VODRIX_COMPANIONS_PELVANA_MAIN_H_

#include <filesystem>
#include <string>
#include <vector>

#include "app/services.h"
#include "companions/data_module.h"

namespace companions {

extern const DataModuleKind kPelvana;

// DataModuleMain of the children module; returns the exit code.
int PelvanaMain(const app::Services& services, const std::filesystem::path& lock_directory,
                const std::vector<std::string>& args);

}  // namespace companions

#endif  // VODRIX_COMPANIONS_PELVANA_MAIN_H_
