// What the pay-period scenarios share: the employer "DEMO" with a
// salaried clerk, the script around steps in the employee window, the
// stored periods and employees, and the comparison of a stored period with
// the gross-to-net calculation of the same inputs.
#ifndef VODRIX_TESTS_PAY_PERIODS_SCENARIO_STEPS_H_
#define VODRIX_TESTS_PAY_PERIODS_SCENARIO_STEPS_H_

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "calc/calculate_payroll.h"
#include "store/records/employee_record.h"
#include "store/records/payroll_record.h"
#include "testing/uidrive_run.h"

namespace pay_period_scenarios {

// A day without update notices.
inline constexpr char kToday[] = "2020-06-15";
inline constexpr char kDemoTip[] =
    "Tipp: Für Ihre Lohndaten legen Sie bitte einen neuen Dienstgeber an";

// Script steps in the employee window.
// The program and year a scenario runs in. The 2019 tariff: 1.750,00 +
// 35 % of 6.372,00 - 400,00 = 3.580,20 a year on the 24.372,00 taxable
// of a salary of 2500,00: 298,35 a month, net 1748,65.
struct Program {
  const char* name;
  const char* today;
  const char* year;
};
inline constexpr Program k2020 = {"Vodrix2020", kToday, "2020"};
inline constexpr Program k2019 = {"Vodrix2019", "2019-06-15", "2019"};

inline constexpr char kBerechnen[] = "click PersForm.BerechnenButon\n";
inline constexpr char kSpeichern[] = "click PersForm.Button2\n";
inline std::string Expect(const char* control, const char* text) {
  return std::string("expect PersForm.") + control + " " + text + "\n";
}

// A salaried clerk "Gruber" of group B001 with MV, whose numbers raise no
// warning.
store::EmployeeRecord Clerk(std::int32_t pers_nr, long double salary);

inline constexpr char kOverwriteQuestion[] =
    "Wollen Sie die vorhandene Abrechnung wirklich neu berechnen und überschreiben?";

// The overwrite question as a script expects it, after the notice about
// the month's own basis when there is one.
std::string OverwriteQuestion(const std::string& notice = "");

// "DEMO" is the employer last worked on, with these employees and periods.
// Fails the test when it cannot be prepared.
void PrepareDemo(testing_support::UidriveSession& s,
                 const std::vector<store::EmployeeRecord>& employees,
                 const std::vector<store::PayrollRecord>& periods = {});

// The employee window opened from the menu (with the tip shown for DEMO)
// on employee 1, `steps`, then both windows closed.
std::string InEmployeeWindow(const std::string& steps);
// Steps that close the employee window and open it again on employee 1.
std::string ReopenEmployeeWindow();

// Steps of a redone month, as a clerk works it in the employee window of
// "Huber" (group B002, salary 2500, overtime rate 20).
store::EmployeeRecord Huber();
inline constexpr char kOlderPeriod[] =
    "Hinweis: Dieser Abrechnungszeitraum liegt vor der letzten gespeicherten Abrechnung*";
inline constexpr char kYear[] = "choose PersForm.JahrComboBox 2020\n";
std::string Month(int month);
// A dialog the script expects, with its answer.
std::string Dialog(const std::string& text, const char* answer = "ok");
// The employee window on Huber, `steps`, then both windows closed.
std::string InWindow(const std::string& steps);
// The commuter euro of `annual` a year typed into the window and
// "Pendler-Euro monatlich berücksichtigen" ticked.
std::string CommuterEuro(const char* annual);
// The question before a stored month is recalculated whose unstored
// values are not today's, with its lines ("Kinder: 1/2020 1, heute 2")
// joined as the script writes line ends.
std::string TodaysQuestion(const std::string& lines, const std::string& period = "1/2020");
// Huber with one child: January calculated (tax 269,18), then `changes`
// made in the window and saved (telling `saved`), then February
// calculated (telling `february`); January is 2500,00 / 269,18 / 1777,82.
void ChangesSavedAfterJanuary(testing_support::UidriveSession& s, const std::string& changes,
                              const std::string& saved, const std::string& february);

// The steps of January chosen (telling `notice`) and recalculated: the
// overwrite question answered "Ja", `question` (none where empty) answered
// `answer`, and the notice that January is older than the newest month.
std::string RedoneJanuarySteps(const std::string& notice, const std::string& question,
                               const char* answer = "no");
// Those steps run in the window of Huber: January's wage tax is `tax` in
// the window and as stored.
void RedoJanuary(testing_support::UidriveSession& s, const std::string& notice,
                 const std::string& question, const char* answer, const char* tax);
// The last stored period of each month.
std::map<int, store::PayrollRecord> LastOfEachMonth(testing_support::UidriveSession& s);

// January's mBGM file, written from the main window.
std::string JanuarysMbgm(testing_support::UidriveSession& s);

// The steps in the employee window that write the L16 file of 2020.
std::string WageStatementsSteps();
// The first annual wage statement (L1 record) of that file, from its
// record type on; empty (and a failed test) when there is none.
std::string FirstWageStatement(testing_support::UidriveSession& s);

inline constexpr char kECardNotice[] =
    "Hinweis: Mit der Abrechnung November ist das Service-Entgelt für die e-card zu verrechnen "
    "(ausgen. geringf. Beschäftigte u.a.)";

// "DEMO.ABR" with the reserved bytes of every January cleared, as a
// program that keeps no basis stores the month.
void ClearJanuarysBasis(testing_support::UidriveSession& s);

// "DEMO.ABR" in file order; the employee of "DEMO.PER" (an empty record,
// and a failed test, when it is missing).
std::vector<store::PayrollRecord> StoredPeriods(testing_support::UidriveSession& s);
store::EmployeeRecord StoredEmployee(testing_support::UidriveSession& s, std::int32_t pers_nr);

// Two decimals, as the window shows amounts.
std::string Two(long double v);

// The stored period against the calculation's fields, as the window shows
// them: two decimals, four for the MV contribution.
void ExpectStoredAsCalculated(const store::PayrollRecord& r, const calc::PayrollFields& f);

// What the window gives the calculation for the clerk in 2020: salary,
// special payment and the stored months of the year.
calc::PayrollInput ClerkInput(int month, long double salary, long double special_payment,
                              std::vector<calc::EarlierPeriod> earlier);

}  // namespace pay_period_scenarios

#endif  // VODRIX_TESTS_PAY_PERIODS_SCENARIO_STEPS_H_
