/*
 * Maps a program name to a function that runs that program's start-up on the driver's services and
 * returns its exit code. Each entry is a small adapter: the two payroll entries fix a tax year and
 * pass the single-instance runtime directory, Grendak gets a narrowed services struct, and Pelvana
 * and Ostrilo get the full services plus the runtime directory. FindProgram and ProgramNames both
 * walk the one fixed table, so a new program needs an adapter and a row in kPrograms.
 */
#include "tools/uidrive/programs.h"

#include <utility>

#include "companions/grendak_main.h"
#include "companions/ostrilo_main.h"
#include "companions/pelvana_main.h"
#include "platform/files/single_instance.h"
#include "shell/start/payroll_main.h"

namespace uidrive {
namespace {

// Script arguments are ignored here; the tax year comes only from which name was chosen.
int Vodrix2020(const shell::Services& services, const std::vector<std::string>& /*args*/) {
  return shell::PayrollProgramMain(calc::TaxYear2020(), services,
                                   platform::SingleInstanceLock::RuntimeDirectory());
}

int Vodrix2019(const shell::Services& services, const std::vector<std::string>& /*args*/) {
  return shell::PayrollProgramMain(calc::TaxYear2019(), services,
                                   platform::SingleInstanceLock::RuntimeDirectory());
}

// The companion programs get only what they use of the services.
companions::Services CompanionServices(const shell::Services& s) {
  // The braces fill companions::Services in its member order, so reordering that struct's members
  // changes which service lands where.
  return {s.fs, s.dialogs, s.backend};
}

int Grendak(const shell::Services& services, const std::vector<std::string>& args) {
  return companions::GrendakMain(CompanionServices(services), args);
}

int Pelvana(const shell::Services& services, const std::vector<std::string>& args) {
  return companions::PelvanaMain(services, platform::SingleInstanceLock::RuntimeDirectory(), args);
}

int Ostrilo(const shell::Services& services, const std::vector<std::string>& args) {
  return companions::OstriloMain(services, platform::SingleInstanceLock::RuntimeDirectory(), args);
}

// Row order decides the order of ProgramNames' output and, for a repeated name, which entry
// FindProgram returns (the first).
const std::pair<const char*, ProgramEntry> kPrograms[] = {
    {"Vodrix2020", &Vodrix2020}, {"Vodrix2019", &Vodrix2019}, {"Grendak", &Grendak},
    {"Pelvana", &Pelvana},       {"Ostrilo", &Ostrilo},
};

}  // namespace

// Exact, case-sensitive comparison over the whole table; an unknown name gives nullptr, which
// callers must check before calling.
ProgramEntry FindProgram(const std::string& name) {
  for (const auto& [n, entry] : kPrograms) {
    if (name == n) return entry;
  }
  return nullptr;
}

std::string ProgramNames() {
  std::string out;
  // The separator goes only between names, so five rows give "Vodrix2020, Vodrix2019, Grendak,
  // Pelvana, Ostrilo" with no trailing comma.
  for (const auto& [n, entry] : kPrograms) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

}  // namespace uidrive
