/*
 * Builds the byte images of a synthetic employer's employee file (.PER) and payroll file (.ABR)
 * for benchmarks, plus children and locations files. Employees 1 to N are encoded first, then each
 * month 1 to 12 in turn, so payroll records lie in the order they were saved.
 * MakeSyntheticEmployer keeps each built employer per count. WriteSyntheticEmployer writes from
 * that cache up to 10,000 employees and builds larger ones chunk by chunk, then backdates both
 * files and syncs.
 */
#include "synthetic_employer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>

#include "store/records/child_record.h"
#include "store/records/location_record.h"
#include "store/records/payroll_record.h"
#include "testing/record_fixtures.h"

namespace bench_support {
namespace {

// Any encoding failure aborts, so a benchmark never runs on incomplete files.
std::string Encoded(const store::PayrollRecord& p) {
  auto bytes = store::EncodePayrollRecord(p);
  if (!bytes) std::abort();
  return *bytes;
}

// A pay period whose amounts vary with the employee and the month.
store::PayrollRecord Period(int pers_nr, int month, int partial) {
  store::PayrollRecord p = testing_support::SamplePayroll(pers_nr, month, kSyntheticYear, partial);
  // Hours cycle through 0, 2.5, 5, 7.5 and 10 with employee plus month. For example, employee 1 in
  // month 3 gives (1 + 3) % 5 = 4 and 4 * 2.5 = 10 hours, paid 10 * 24.5 * 1.5 = 367.5, which is
  // added to both gross fields.
  const long double overtime = (pers_nr + month) % 5 * 2.5L;
  p.ueberstunden50 = overtime;
  p.lohn_gehalt_ueberstunden50 = overtime * 24.5L * 1.5L;
  p.brutto += p.lohn_gehalt_ueberstunden50;
  p.brutto_gesamt += p.lohn_gehalt_ueberstunden50;
  if (partial > 0) p.bemerkungen = "Teilabrechnung " + std::to_string(partial);
  return p;
}

// The employee file's records of the employees from `first` to `last`.
std::string EmployeeRecords(int first, int last) {
  std::string bytes;
  for (int n = first; n <= last; ++n) {
    auto record = store::EncodeEmployeeRecord(testing_support::SampleEmployee(n));
    if (!record) std::abort();
    bytes += *record;
  }
  return bytes;
}

// The payroll file's records of one month of every employee, as saved.
std::string MonthRecords(int employee_count, int month) {
  std::string bytes;
  for (int n = 1; n <= employee_count; ++n) {
    bytes += Encoded(Period(n, month, 0));
    // Employees 10, 20 and so on get a second record with partial 1 in months 3 and 7, right after
    // their full one. At 1,000 employees, a year then holds 12,000 + 200 records.
    const bool partials = n % 10 == 0 && (month == 3 || month == 7);
    if (partials) bytes += Encoded(Period(n, month, 1));
  }
  return bytes;
}

SyntheticEmployer Build(int employee_count) {
  SyntheticEmployer employer;
  employer.employees = EmployeeRecords(1, employee_count);
  for (int month = 1; month <= 12; ++month)
    employer.payrolls += MonthRecords(employee_count, month);
  return employer;
}

// Larger employers are written as they are built and never kept: at
// 100,000 employees the files are 3 GB.
constexpr int kMostKeptEmployees = 10000;

// Builds and writes at most 10,000 employees' records or one month of payrolls at a time, so
// memory stays bounded. For example, 25,000 employees are written as 1–10,000, 10,001–20,000 and
// 20,001–25,000. Only the results of Finish decide an abort.
void WriteLarge(platform::FileSystem& fs, const std::string& base, int employee_count) {
  constexpr int kEmployeesAtOnce = 10000;
  auto employees = fs.OpenWriter(base + ".PER", platform::WriteMode::kRewrite);
  for (int first = 1; first <= employee_count; first += kEmployeesAtOnce) {
    (void)employees->Write(
        EmployeeRecords(first, std::min(employee_count, first + kEmployeesAtOnce - 1)));
  }
  auto payrolls = fs.OpenWriter(base + ".ABR", platform::WriteMode::kRewrite);
  for (int month = 1; month <= 12; ++month)
    (void)payrolls->Write(MonthRecords(employee_count, month));
  if (!employees->Finish() || !payrolls->Finish()) std::abort();
}

}  // namespace

const SyntheticEmployer& MakeSyntheticEmployer(int employee_count) {
  // Each count is built once per process and kept. The returned reference stays valid because
  // std::map insertions do not move existing elements.
  static std::map<int, SyntheticEmployer> built;
  auto it = built.find(employee_count);
  if (it == built.end()) it = built.emplace(employee_count, Build(employee_count)).first;
  return it->second;
}

void WriteSyntheticEmployer(platform::FileSystem& fs, const std::string& base, int employee_count) {
  if (employee_count > kMostKeptEmployees) {
    WriteLarge(fs, base, employee_count);
  } else {
    const SyntheticEmployer& employer = MakeSyntheticEmployer(employee_count);
    if (!fs.Write(base + ".PER", employer.employees) ||
        !fs.Write(base + ".ABR", employer.payrolls)) {
      std::abort();
    }
  }
  // As files written long before the session: a file changed just before
  // it is read is read again at its next use.
  for (const std::string ext : {".PER", ".ABR"}) {
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    // Both access and modification times are set to now minus an hour, on the path under the file
    // system's root.
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    if (::utimensat(AT_FDCWD, (fs.Root() / (base + ext)).c_str(), times, 0) != 0) std::abort();
  }
  // Measure reading, not the write-back of what was just written.
  ::sync();
}

std::string SyntheticChildrenFile(int parents) {
  std::string bytes;
  for (int parent = 1; parent <= parents; ++parent) {
    for (int n = 0; n < 2; ++n) {
      store::ChildRecord child;
      // Ids are parent * 2 + n, so parent 1 has children 2 and 3 and parent 2 has 4 and 5, unique
      // across parents. The sv_nr prefix 1000 + parent % 9000 repeats after 9,000 parents.
      child.id = parent * 2 + n;
      child.parent_pers_nr = parent;
      child.vorname = n == 0 ? "Jürgen" : "Bärbel";
      child.fam_name = "Müller-" + std::to_string(parent);
      child.sv_nr = std::to_string(1000 + parent % 9000) + "010115";
      child.geburtsdatum = "0101201" + std::to_string(n);
      child.full_bonus_begin = "1";
      bytes += store::EncodeChildRecord(child);
    }
  }
  return bytes;
}

std::string SyntheticLocationsFile(int count) {
  std::string bytes;
  for (int n = 1; n <= count; ++n) {
    store::LocationRecord location;
    location.number = n;
    location.name = "Filiale Währinger Straße " + std::to_string(n);
    location.geschaeftsfuehrer = "Grete Öller";
    location.strasse = "Hauptstraße";
    location.haus_nr = std::to_string(n % 200 + 1);
    // plz runs from 1010 to 1900 in steps of 10 (n = 1 gives 1020, n = 90 gives 1010). haus_nr
    // cycles from 1 to 200 and beschaeftigte from 1 to 40.
    location.plz = 1010 + n % 90 * 10;
    location.ort = "Wien";
    location.komm_st_nr = std::to_string(900000 + n);
    location.gemeinde_nr = "90001";
    location.beschaeftigte = n % 40 + 1;
    bytes += store::EncodeLocationRecord(location);
  }
  return bytes;
}

}  // namespace bench_support
