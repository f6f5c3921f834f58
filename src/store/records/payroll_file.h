// The payroll file (base + ".ABR") read whole once and indexed by pay-period
// key, for the store routines and for every report: an employee's period,
// the last record of a month whatever its partial number, or all periods
// of an employee's year. Lookups search the order by key
// (indexed_records.h) and never rescan the bytes; when several records
// carry one key, the last one in the file counts. A report that goes
// through the months of every employee asks for all of them at once
// instead (PeriodsOfEveryEmployee, EmployeesWithPeriodIn): one pass over
// the records (in parts, on several threads), and no order by key is built
// for it.
// The content read is kept for the session (session_files.h) and shared by
// every copy: the program's own appends and in-place writes show in it.
#ifndef VODRIX_STORE_RECORDS_PAYROLL_FILE_H_
#define VODRIX_STORE_RECORDS_PAYROLL_FILE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "store/record_files/indexed_records.h"
#include "store/record_files/record_file.h"
#include "store/records/payroll_record.h"
#include "store/sharing/record_journal.h"

namespace store {

class PayrollFile {
 public:
  // An empty file.
  PayrollFile();
  // A copy of `block`, which holds records of kPayrollRecordSize bytes.
  explicit PayrollFile(const RecordBlock& block);

  // The file as kept for the session, read when it changed. Fails with the
  // platform's error (a missing file included) or DamagedFileText; makes
  // no availability test.
  static platform::Result<PayrollFile> Read(platform::FileSystem& fs, const std::string& file_name);

  // Records in file order, by position (0 = first).
  std::size_t size() const { return contents_->records().count(); }
  std::size_t record_size() const { return contents_->records().record_size(); }
  std::string_view RecordAt(std::size_t position) const {
    return contents_->records().at(position);
  }
  PayrollKey KeyAt(std::size_t position) const { return PayrollKeyOf(RecordAt(position)); }
  PayrollRecord PayrollAt(std::size_t position) const;

  // The last record with the full key.
  std::optional<std::size_t> LastPosition(const PayrollKey& key) const;
  bool Has(const PayrollKey& key) const { return LastPosition(key).has_value(); }
  std::optional<PayrollRecord> Find(const PayrollKey& key) const;

  // The last record in the file of the employee's month, whatever its
  // partial number.
  std::optional<std::size_t> LastPositionAnyPartial(std::int32_t pers_nr, std::int32_t year,
                                                    std::int32_t month) const;

  // The employee's periods of a year, each key once (its last record), by
  // month and then partial number.
  std::vector<std::size_t> PeriodPositions(std::int32_t pers_nr, std::int32_t year) const;
  // As above, only the months from `from_month` to `to_month`.
  std::vector<std::size_t> PeriodPositions(std::int32_t pers_nr, std::int32_t year,
                                           std::int32_t from_month, std::int32_t to_month) const;
  // The employee's periods of every year, each key once (its last record),
  // by year, month and partial number.
  std::vector<std::size_t> PeriodPositions(std::int32_t pers_nr) const;

  // Whether the employee has a record of the year with a month from
  // `from_month` to `to_month`.
  bool HasPeriodIn(std::int32_t pers_nr, std::int32_t year, std::int32_t from_month,
                   std::int32_t to_month) const;

  // The periods of the months from `from_month` to `to_month` of a year,
  // of every employee.
  class EmployeePeriods {
   public:
    // What PeriodPositions(pers_nr, year, from_month, to_month) gives.
    std::span<const std::uint32_t> Of(std::int32_t pers_nr) const;
    // The same positions in file order, into `positions` (whose storage a
    // caller going through many employees reuses).
    void InFileOrder(std::int32_t pers_nr, std::vector<std::uint32_t>& positions) const;

   private:
    friend class PayrollFile;
    struct Employee {
      std::int32_t pers_nr;
      // Where the employee's positions start in positions_.
      std::uint32_t first;
    };
    // Ascending by personnel number.
    std::vector<Employee> employees_;
    std::vector<std::uint32_t> positions_;
  };
  EmployeePeriods PeriodsOfEveryEmployee(std::int32_t year, std::int32_t from_month,
                                         std::int32_t to_month) const;
  // As above for the employees a report covers: every employee (`only`
  // 0, in one pass), or only that one (looked up; none for the others).
  EmployeePeriods PeriodsOfEmployees(std::int32_t only, std::int32_t year, std::int32_t from_month,
                                     std::int32_t to_month) const;
  // Every period up to the month of a year, those of earlier years
  // included, each key once (its last record), by key: of every employee
  // (`only` 0) or of that one, in one pass.
  EmployeePeriods PeriodsUpTo(std::int32_t only, std::int32_t year, std::int32_t month) const;
  // Every period of every year, each key once (its last record), by key: of
  // every employee (`only` 0) or of that one, in one pass.
  EmployeePeriods PeriodsOfEveryYear(std::int32_t only) const;
  // Personnel numbers: a bit each while they lie close together (as the
  // program numbers employees), else a list.
  class EmployeeSet {
   public:
    bool Has(std::int32_t pers_nr) const;

   private:
    friend class PayrollFile;
    void Add(std::int32_t pers_nr);
    // Adds every number of `other`.
    void Add(const EmployeeSet& other);
    template <typename Visit>
    void ForEachNumber(Visit visit) const;
    void ToList();
    // Makes the list ascending, each number once.
    void Finish();

    bool listed_ = false;
    // Bit b of bits_[i] stands for the number 64 * (first_word_ + i) + b.
    std::int64_t first_word_ = 0;
    std::vector<std::uint64_t> bits_;
    std::size_t bit_count_ = 0;
    std::vector<std::int32_t> numbers_;
    // How many numbers at the start of numbers_ are ascending and distinct.
    std::size_t distinct_ = 0;
  };
  // The personnel numbers for which HasPeriodIn(pers_nr, year, from_month,
  // to_month) holds.
  EmployeeSet EmployeesWithPeriodIn(std::int32_t year, std::int32_t from_month,
                                    std::int32_t to_month) const;

  // The records in one block, for a whole rewrite.
  RecordBlock ToBlock() const { return contents_->records().ToBlock(); }

  // The file this was read from and the bytes read of it, for an addition
  // decided on them; nothing when it was not read from a file.
  const std::optional<ScannedFile>& scanned() const { return scanned_; }

  // Whether the keys never descend in file order (then no order of them is
  // kept); the answers above are the same either way.
  bool in_key_order() const { return contents_->in_key_order(); }

 private:
  // The key lies in the first bytes and, for the partial number, at 1916.
  using Contents = IndexedRecords<PayrollKey, PayrollKeyOf, 1916>;

  explicit PayrollFile(std::shared_ptr<Contents> contents) : contents_(std::move(contents)) {}

  // The first entry whose key is not below `key`.
  std::size_t LowerBound(const PayrollKey& key) const;
  // From entry `i` on, while `same` holds for the key: the last position of
  // each key.
  template <typename Same>
  std::vector<std::size_t> LastPositions(std::size_t i, Same same) const;
  // The parts of the file on several threads, in file order: each part's
  // `add(part, key, position)` for its records whose key is `wanted`.
  template <typename Part, typename Wanted, typename Add>
  std::vector<Part> ScanInParts(Wanted wanted, Add add) const;
  // The records whose key is `wanted`, as EmployeePeriods gives them.
  template <typename Wanted>
  EmployeePeriods CollectPeriods(Wanted wanted) const;

  std::shared_ptr<Contents> contents_;
  std::optional<ScannedFile> scanned_;
};

}  // namespace store

#endif  // VODRIX_STORE_RECORDS_PAYROLL_FILE_H_
