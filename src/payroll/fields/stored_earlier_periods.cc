/*
 * Reads an employee's stored pay periods from the payroll file (base plus kPayrollExtension in
 * fs), and opens it again on every call. StoredEarlierPeriods::OfYear turns each position of one
 * year into a calc::EarlierPeriod. NewestStoredPeriod and NewestStoredBasis share a helper that
 * takes the raw bytes at the last position PeriodPositions lists for the employee. They then
 * decode that record's key or its run basis. A failed open is passed on with its first message.
 */
#include "payroll/fields/stored_earlier_periods.h"

#include "store/record_files/record_store.h"
#include "store/records/payroll_file.h"
#include "store/records/payroll_store.h"

namespace payroll {

platform::Result<std::vector<calc::EarlierPeriod>> StoredEarlierPeriods::OfYear(
    int personnel_number, int year) const {
  using Periods = std::vector<calc::EarlierPeriod>;
  auto open = store::OpenRecordFileToLook<store::PayrollFile>(fs_, base_, store::kPayrollExtension);
  if (!open.done()) return platform::Result<Periods>::Error(open.messages.front());
  Periods periods;
  for (std::size_t position : open.value.PeriodPositions(personnel_number, year)) {
    const store::PayrollRecord r = open.value.PayrollAt(position);
    // The braced list fills calc::EarlierPeriod's members in declaration order, so this list and
    // that struct must stay aligned.
    periods.push_back({r.pers_nr, r.jahr, r.monat, r.abrechng, r.brutto, r.sachbezuege_abre,
                       r.sonderzahlung, r.sz_sv_frei, r.lst_freibetrag_sz, r.innerh_sechstel});
  }
  return periods;
}

namespace {

// The bytes of the employee's latest stored period, by year, month and
// partial number; nothing when none is stored.
platform::Result<std::optional<std::string>> NewestStoredRecord(platform::FileSystem& fs,
                                                                const std::string& base,
                                                                int personnel_number) {
  using Record = std::optional<std::string>;
  auto open = store::OpenRecordFileToLook<store::PayrollFile>(fs, base, store::kPayrollExtension);
  if (!open.done()) return platform::Result<Record>::Error(open.messages.front());
  const auto positions = open.value.PeriodPositions(personnel_number);
  if (positions.empty()) return Record();
  // The last position is taken as the newest period. The std::string owns its copy of the bytes,
  // so they outlive the file held in open.
  return Record(std::string(open.value.RecordAt(positions.back())));
}

}  // namespace

platform::Result<std::optional<std::pair<int, int>>> NewestStoredPeriod(platform::FileSystem& fs,
                                                                        const std::string& base,
                                                                        int personnel_number) {
  using Newest = std::optional<std::pair<int, int>>;
  const auto record = NewestStoredRecord(fs, base, personnel_number);
  if (!record) return record.status();
  // The file opened but holds no period for this employee: this is success with no value, not an
  // error.
  if (!*record) return Newest();
  const store::PayrollKey newest = store::PayrollKeyOf(**record);
  return Newest(std::pair(newest.year, newest.month));
}

platform::Result<std::optional<store::RunBasis>> NewestStoredBasis(platform::FileSystem& fs,
                                                                   const std::string& base,
                                                                   int personnel_number) {
  using Basis = std::optional<store::RunBasis>;
  const auto record = NewestStoredRecord(fs, base, personnel_number);
  if (!record) return record.status();
  if (!*record) return Basis();
  // Gives no basis when the newest record keeps none, even where an older record has one.
  return store::ReadRunBasis(**record);
}

}  // namespace payroll
