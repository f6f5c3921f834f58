#include "store/data_folder/switch_file.h"

#include "platform/text/cp1252.h"

namespace store {

std::string NoStartWizardSwitch(int tax_year) {
  return "keinStartAssistent" + std::to_string(tax_year) + ".opt";
}

std::string NoMunicipalAllowanceSwitch(const std::string& base) {
  return base + "_ohneFreibKommSt.opt";
}

bool SwitchOn(const platform::FileSystem& fs, const std::string& name) { return fs.Exists(name); }

platform::Result<bool> LookForSwitch(const platform::FileSystem& fs, const std::string& name) {
  return fs.LookForFile(name);
}

platform::Status SetSwitch(platform::FileSystem& fs, const std::string& name,
                           const std::string& text) {
  // Whole or not at all: a switch that failed to be written is not on.
  return fs.WriteAtomic(name, platform::ToCp1252(text));
}

platform::Status ClearSwitch(platform::FileSystem& fs, const std::string& name) {
  // A look that fails would leave the switch on, said cleared.
  auto there = fs.LookForFile(name);
  if (!there || !*there) return there.status();
  return fs.Remove(name);
}

}  // namespace store
