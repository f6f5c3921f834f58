#include "testing/employee_window.h"

#include <stdexcept>
#include <string>

#include "shell/program.h"
#include "store/payroll_file.h"

namespace testing_support {

void RunEmployeeWindow(ProgramFixture& f, const std::function<void(payroll::TPersForm&)>& steps) {
  payroll::TPersForm& w = *f.program().windows().PersForm;
  f.backend().Then([&] {
    steps(w);
    w.Ctl("Button3").UserClick();
  });
  payroll::ShowEmployeeWindow(f.program());
}

void ChooseEmployee(payroll::TPersForm& w, std::int32_t pers_nr) {
  ui::ComboBox& chooser = w.Combo("PersonalNrComboBox");
  const std::string suffix = "| Nr. " + std::to_string(pers_nr);
  for (const std::string& item : chooser.Items()) {
    if (item.size() >= suffix.size() && item.ends_with(suffix)) {
      chooser.UserChooseText(item);
      return;
    }
  }
  throw std::logic_error("Dienstnehmer nicht in der Auswahl: " + suffix);
}

void ChoosePeriod(payroll::TPersForm& w, int month, int year) {
  if (!w.Combo("JahrComboBox").UserChooseText(std::to_string(year)) ||
      !w.Combo("MonatComboBox").UserChooseText(std::to_string(month))) {
    throw std::logic_error("Zeitraum nicht wählbar");
  }
}

std::vector<store::PayrollRecord> StoredPeriods(ProgramFixture& f) {
  std::vector<store::PayrollRecord> records;
  auto file = store::PayrollFile::Read(f.dir().fs(), "DEMO.ABR");
  if (!file) return records;
  for (std::size_t i = 0; i < file->size(); ++i) records.push_back(file->PayrollAt(i));
  return records;
}

std::optional<store::PayrollRecord> StoredPeriod(ProgramFixture& f, const store::PayrollKey& key) {
  auto file = store::PayrollFile::Read(f.dir().fs(), "DEMO.ABR");
  if (!file) return std::nullopt;
  return file->Find(key);
}

}  // namespace testing_support
