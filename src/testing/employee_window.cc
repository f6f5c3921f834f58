/*
 * Drives the employee window from tests: the two run functions queue the user's steps on the
 * fixture's backend and only then show the window, so the steps act on it while it is open. The
 * choose helpers work through the window's combo boxes as a user would, and the stored helpers
 * read back what the program saved in the DEMO files.
 */
#include "testing/employee_window.h"

#include <stdexcept>
#include <string>

#include "shell/start/program.h"
#include "store/records/employee_store.h"
#include "store/records/payroll_file.h"
#include "testing/record_fixtures.h"

namespace testing_support {

void RunEmployeeWindow(ProgramFixture& f, const std::function<void(payroll::TPersForm&)>& steps) {
  payroll::TPersForm& w = *f.program().windows().PersForm;
  // Queued before the window is shown, since the steps must act on the open window; they end with
  // a click on Button3, while the variant below closes by code instead.
  f.backend().Then([&] {
    steps(w);
    w.Ctl("Button3").UserClick();
  });
  payroll::ShowEmployeeWindow(f.program());
}

void RunEmployeeWindowThenClose(ProgramFixture& f,
                                const std::function<void(payroll::TPersForm&)>& steps) {
  payroll::TPersForm& w = *f.program().windows().PersForm;
  f.backend().Then([&] {
    steps(w);
    w.Close();
  });
  payroll::ShowEmployeeWindow(f.program());
}

store::EmployeeRecord Clerk(std::int32_t pers_nr, long double salary) {
  store::EmployeeRecord e = SampleEmployee(pers_nr);
  e.sv_nr.clear();
  e.austritts_datum.clear();
  e.beitragsgruppe = "D1";
  e.gehalt = salary;
  return e;
}

void ChooseEmployee(payroll::TPersForm& w, std::int32_t pers_nr) {
  ui::ComboBox& chooser = w.Combo("PersonalNrComboBox");
  const std::string suffix = "| Nr. " + std::to_string(pers_nr);
  for (const std::string& item : chooser.Items()) {
    // Matching the end keeps the number whole: for 7 the suffix is "| Nr. 7", which an item ending
    // in "| Nr. 17" does not end with; the first matching item wins.
    if (item.size() >= suffix.size() && item.ends_with(suffix)) {
      chooser.UserChooseText(item);
      return;
    }
  }
  throw std::logic_error("Dienstnehmer nicht in der Auswahl: " + suffix);
}

void ChoosePeriod(payroll::TPersForm& w, int month, int year) {
  // A false answer from either selector throws, and the month is not tried once the year fails.
  if (!w.Combo("JahrComboBox").UserChooseText(std::to_string(year)) ||
      !w.Combo("MonatComboBox").UserChooseText(std::to_string(month))) {
    throw std::logic_error("Zeitraum nicht wählbar");
  }
}

void CalculateWithSalary(payroll::TPersForm& w, std::int32_t pers_nr, int month,
                         const char* salary) {
  ChooseEmployee(w, pers_nr);
  ChoosePeriod(w, month, 2020);
  w.Ed("GehaltEdit").SetText(salary);
  w.Ctl("BerechnenButon").UserClick();
}

store::EmployeeRecord StoredEmployee(ProgramFixture& f, std::int32_t pers_nr) {
  const auto read = store::RecordFileRead(f.dir().fs(), "DEMO", "PER", pers_nr);
  // An empty value means no record under that number was read from DEMO.PER.
  if (!read.value) {
    throw std::logic_error("Dienstnehmer nicht gespeichert: " + std::to_string(pers_nr));
  }
  return store::DecodeEmployeeRecord(*read.value);
}

std::vector<store::PayrollRecord> StoredPeriods(ProgramFixture& f) {
  return ReadPayrollFile(f.dir().fs(), "DEMO");
}

std::optional<store::PayrollRecord> StoredPeriod(ProgramFixture& f, const store::PayrollKey& key) {
  auto file = store::PayrollFile::Read(f.dir().fs(), "DEMO.ABR");
  if (!file) return std::nullopt;
  return file->Find(key);
}

}  // namespace testing_support
