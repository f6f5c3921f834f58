// A synthetic employer for benchmarks: N employees, twelve calculated
// months of one year each, every tenth employee with partial payrolls, the
// payroll file in the order the months were saved.
#ifndef VODRIX_BENCH_SYNTHETIC_EMPLOYER_H_
#define VODRIX_BENCH_SYNTHETIC_EMPLOYER_H_

#include <string>

#include "platform/files/file_system.h"

namespace bench_support {

inline constexpr int kSyntheticYear = 2020;

// The bytes of the employee file and of the payroll file (built once per
// employee count and kept; for the benchmarks up to 10,000 employees).
struct SyntheticEmployer {
  std::string employees;
  std::string payrolls;
};
const SyntheticEmployer& MakeSyntheticEmployer(int employee_count);

// Writes base + ".PER" and base + ".ABR", dates them an hour back (as
// files written before the session) and flushes them to disk. Above
// 10,000 employees the files are written as they are built, not kept.
void WriteSyntheticEmployer(platform::FileSystem& fs, const std::string& base, int employee_count);

// The bytes of a children file with two children for each of `parents`
// employees, and of a locations file of `count` locations, with umlauts.
std::string SyntheticChildrenFile(int parents);
std::string SyntheticLocationsFile(int count);

}  // namespace bench_support

#endif  // VODRIX_BENCH_SYNTHETIC_EMPLOYER_H_
