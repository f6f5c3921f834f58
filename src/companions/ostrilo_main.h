// The locations module Ostrilo: the locations of one employer in base +
// ".STO", started by the payroll program with the employer's base name.
#ifndef VODRIX_COMPANIONS_OSTRILO_MAIN_H_
#define VODRIX_COMPANIONS_OSTRILO_MAIN_H_

#include <filesystem>
#include <string>
#include <vector>

#include "app/services.h"
#include "companions/data_module.h"

namespace companions {

extern const DataModuleKind kOstrilo;

// DataModuleMain of the locations module; returns the exit code.
int OstriloMain(const app::Services& services, const std::filesystem::path& lock_directory,
                const std::vector<std::string>& args);

}  // namespace companions

#endif  // VODRIX_COMPANIONS_OSTRILO_MAIN_H_
