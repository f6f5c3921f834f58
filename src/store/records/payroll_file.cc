/*
 * Answers payroll lookups from records kept in a shared IndexedRecords. Single keys and
 * per-employee ranges use partition points over the key order, and LastPositions keeps the last
 * file position of each run of equal keys. Reports over many employees instead scan the records in
 * ordered parts on several threads. ByEmployee regroups the matches by personnel number, and
 * CollectPeriods reduces them to one position per key. EmployeesWithPeriodIn gathers only
 * personnel numbers into an EmployeeSet, which switches from a bitmap to a sorted list when the
 * numbers lie far apart.
 */
#include "store/records/payroll_file.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "platform/ordered_chunks.h"
#include "store/record_files/record_sizes.h"

namespace store {
namespace {

constexpr auto kMinInt = std::numeric_limits<std::int32_t>::min();
constexpr auto kMaxInt = std::numeric_limits<std::int32_t>::max();

}  // namespace

// No pages at all, so size() is 0 and every lookup finds nothing.
PayrollFile::PayrollFile()
    : contents_(std::make_shared<Contents>(RecordPages(kPayrollRecordSize, nullptr, 0))) {}

PayrollFile::PayrollFile(const RecordBlock& block)
    : contents_(std::make_shared<Contents>(RecordPages(block))) {}

platform::Result<PayrollFile> PayrollFile::Read(platform::FileSystem& fs,
                                                const std::string& file_name) {
  std::uint64_t inode = 0;
  // The inode comes back through the pointer and is stored with the byte count read, so an
  // addition can be decided on both.
  auto file = Contents::Read(fs, file_name, kPayrollRecordSize, "PayrollFile", &inode);
  if (!file) return file.status();
  PayrollFile read(std::move(*file));
  read.scanned_ = ScannedFile{inode, read.size() * std::uint64_t{kPayrollRecordSize}};
  return read;
}

PayrollRecord PayrollFile::PayrollAt(std::size_t position) const {
  return DecodePayrollRecord(RecordAt(position));
}

std::size_t PayrollFile::LowerBound(const PayrollKey& key) const {
  // PartitionPoint gives the count of leading entries in key order for which the predicate holds,
  // which here is the first entry not below `key`. These are indexes into the order; PositionAt
  // maps them to file positions.
  return contents_->PartitionPoint([&key](const PayrollKey& k, std::size_t) { return k < key; });
}

std::optional<std::size_t> PayrollFile::LastPosition(const PayrollKey& key) const {
  // Using <= moves past every equal key, so end - 1 is the last of the equal entries, which stands
  // for the last record in the file with that key.
  const std::size_t end =
      contents_->PartitionPoint([&key](const PayrollKey& k, std::size_t) { return k <= key; });
  // An empty file, or no entry equal to key, in which case end - 1 holds a smaller key.
  if (end == 0 || contents_->KeyAt(end - 1) != key) return std::nullopt;
  return contents_->PositionAt(end - 1);
}

std::optional<PayrollRecord> PayrollFile::Find(const PayrollKey& key) const {
  const auto position = LastPosition(key);
  if (!position) return std::nullopt;
  return PayrollAt(*position);
}

std::optional<std::size_t> PayrollFile::LastPositionAnyPartial(std::int32_t pers_nr,
                                                               std::int32_t year,
                                                               std::int32_t month) const {
  std::optional<std::size_t> last;
  // Starting at the smallest partial number finds the month's first entry; the loop stops at the
  // first key of another month.
  for (std::size_t i = LowerBound({pers_nr, year, month, kMinInt}); i < size(); ++i) {
    const PayrollKey key = contents_->KeyAt(i);
    if (key.pers_nr != pers_nr || key.year != year || key.month != month) break;
    // Entries of one month are ordered by partial number, not by file position, so the largest
    // position is taken; value_or(0) only seeds the first comparison.
    last = std::max(last.value_or(0), contents_->PositionAt(i));
  }
  return last;
}

template <typename Same>
std::vector<std::size_t> PayrollFile::LastPositions(std::size_t i, Same same) const {
  std::vector<std::size_t> positions;
  if (i == size()) return positions;
  PayrollKey key = contents_->KeyAt(i);
  // Walks the run while `same` holds and keeps an entry only when the next key differs or the file
  // ends. For keys A, A, B this returns the positions of the second A and of B.
  while (same(key)) {
    const bool last = i + 1 == size();
    const PayrollKey next = last ? PayrollKey{} : contents_->KeyAt(i + 1);
    if (last || next != key) positions.push_back(contents_->PositionAt(i));
    if (last) break;
    key = next;
    ++i;
  }
  return positions;
}

std::vector<std::size_t> PayrollFile::PeriodPositions(std::int32_t pers_nr,
                                                      std::int32_t year) const {
  return PeriodPositions(pers_nr, year, kMinInt, kMaxInt);
}

std::vector<std::size_t> PayrollFile::PeriodPositions(std::int32_t pers_nr, std::int32_t year,
                                                      std::int32_t from_month,
                                                      std::int32_t to_month) const {
  // The lower bound skips months before from_month, and `same` stops at the first key past
  // to_month, of another year or of another employee.
  return LastPositions(LowerBound({pers_nr, year, from_month, kMinInt}), [&](const PayrollKey& k) {
    return k.pers_nr == pers_nr && k.year == year && k.month <= to_month;
  });
}

std::vector<std::size_t> PayrollFile::PeriodPositions(std::int32_t pers_nr) const {
  // The smallest year, month and partial number start the walk at the employee's first entry.
  return LastPositions(LowerBound({pers_nr, kMinInt, kMinInt, kMinInt}),
                       [&](const PayrollKey& k) { return k.pers_nr == pers_nr; });
}

bool PayrollFile::HasPeriodIn(std::int32_t pers_nr, std::int32_t year, std::int32_t from_month,
                              std::int32_t to_month) const {
  // Only the first entry at or after the from-month matters: if it is not this employee's year
  // within to_month, no later, larger key can be either.
  const std::size_t i = LowerBound({pers_nr, year, from_month, kMinInt});
  if (i == size()) return false;
  const PayrollKey key = contents_->KeyAt(i);
  return key.pers_nr == pers_nr && key.year == year && key.month <= to_month;
}

namespace {

// Whether a key lies in the months from `from_month` to `to_month` of the
// year.
auto InMonths(std::int32_t year, std::int32_t from_month, std::int32_t to_month) {
  return [=](const PayrollKey& key) {
    return key.year == year && key.month >= from_month && key.month <= to_month;
  };
}

}  // namespace

std::span<const std::uint32_t> PayrollFile::EmployeePeriods::Of(std::int32_t pers_nr) const {
  const auto it =
      std::lower_bound(employees_.begin(), employees_.end(), pers_nr,
                       [](const Employee& e, std::int32_t key) { return e.pers_nr < key; });
  if (it == employees_.end() || it->pers_nr != pers_nr) return {};
  // An employee's positions run up to the next employee's start, or to the end for the last one.
  // For example, starts 0 and 3 over 5 positions give [0,3) and [3,5).
  const std::uint32_t end = it + 1 == employees_.end()
                                ? static_cast<std::uint32_t>(positions_.size())
                                : std::next(it)->first;
  return std::span<const std::uint32_t>(positions_).subspan(it->first, end - it->first);
}

void PayrollFile::EmployeePeriods::InFileOrder(std::int32_t pers_nr,
                                               std::vector<std::uint32_t>& positions) const {
  const std::span<const std::uint32_t> of = Of(pers_nr);
  positions.assign(of.begin(), of.end());
  std::sort(positions.begin(), positions.end());
}

PayrollFile::EmployeePeriods PayrollFile::PeriodsOfEmployees(std::int32_t only, std::int32_t year,
                                                             std::int32_t from_month,
                                                             std::int32_t to_month) const {
  if (only == 0) return PeriodsOfEveryEmployee(year, from_month, to_month);
  EmployeePeriods periods;
  // One entry starting at 0, so Of(only) covers all positions and any other number finds nothing.
  periods.employees_.push_back({only, 0});
  for (const std::size_t position : PeriodPositions(only, year, from_month, to_month)) {
    periods.positions_.push_back(static_cast<std::uint32_t>(position));
  }
  return periods;
}

namespace {

struct Found {
  PayrollKey key;
  std::uint32_t position;
};

// Parts of the file below this many records are not worth a thread.
constexpr std::size_t kMinScanRecords = 4096;

// The found records of the parts (in file order) by personnel number,
// each employee's in file order.
std::vector<Found> ByEmployee(std::vector<std::vector<Found>> parts) {
  // The spread of personnel numbers decides between sorting and counting; 64-bit bounds keep high
  // - low from overflowing across the whole int32 range.
  std::size_t count = 0;
  std::int64_t low = kMaxInt;
  std::int64_t high = kMinInt;
  for (const auto& part : parts) {
    count += part.size();
    for (const Found& f : part) {
      low = std::min<std::int64_t>(low, f.key.pers_nr);
      high = std::max<std::int64_t>(high, f.key.pers_nr);
    }
  }
  std::vector<Found> found;
  found.reserve(count);
  // Numbers far apart: sorted, equal ones keeping their order.
  if (count == 0 || high - low > static_cast<std::int64_t>(2 * count + 1024)) {
    // Parts are appended in file order, so the stable sort keeps each employee's records in file
    // order.
    for (auto& part : parts) found.insert(found.end(), part.begin(), part.end());
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.key.pers_nr < b.key.pers_nr; });
    return found;
  }
  // Close together, as the program numbers employees: counted into place.
  std::vector<std::uint32_t> starts(static_cast<std::size_t>(high - low) + 2, 0);
  // Each number is counted one slot up, so after the running sum starts[n - low] is where number n
  // begins. For example, 5, 7, 5 with low 5 give counts [0,2,0,1] and starts [0,2,2,3].
  for (const auto& part : parts) {
    for (const Found& f : part) ++starts[static_cast<std::size_t>(f.key.pers_nr - low) + 1];
  }
  for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
  found.resize(count);
  for (const auto& part : parts) {
    // Each placement advances its start, so the records of one number land in the order the parts
    // give them, which is file order.
    for (const Found& f : part) found[starts[static_cast<std::size_t>(f.key.pers_nr - low)]++] = f;
  }
  return found;
}

}  // namespace

template <typename Part, typename Wanted, typename Add>
std::vector<Part> PayrollFile::ScanInParts(Wanted wanted, Add add) const {
  // The parts come back in range order, which CollectPeriods and EmployeesWithPeriodIn rely on for
  // file order; kMinScanRecords is the smallest part given its own thread.
  return platform::RunInOrderedChunks<Part>(
      size(), kMinScanRecords, [&](std::size_t first, std::size_t last) {
        Part part;
        contents_->ForEachRecordIn(first, last, [&](std::size_t position, std::string_view r) {
          const PayrollKey key = PayrollKeyOf(r);
          if (wanted(key)) add(part, key, static_cast<std::uint32_t>(position));
        });
        return part;
      });
}

template <typename Wanted>
PayrollFile::EmployeePeriods PayrollFile::CollectPeriods(Wanted wanted) const {
  std::vector<Found> found = ByEmployee(ScanInParts<std::vector<Found>>(
      wanted, [](std::vector<Found>& part, const PayrollKey& key, std::uint32_t position) {
        part.push_back({key, position});
      }));
  EmployeePeriods periods;
  periods.positions_.reserve(found.size());
  const auto by_key = [](const Found& a, const Found& b) { return a.key < b.key; };
  for (auto first = found.begin(); first != found.end();) {
    const std::int32_t pers_nr = first->key.pers_nr;
    const auto last =
        std::find_if(first, found.end(), [&](const Found& f) { return f.key.pers_nr != pers_nr; });
    // By key, equal keys in file order. A month saved after the other is
    // already in order.
    if (!std::is_sorted(first, last, by_key)) std::stable_sort(first, last, by_key);
    periods.employees_.push_back({pers_nr, static_cast<std::uint32_t>(periods.positions_.size())});
    for (auto f = first; f != last; ++f) {
      // After the stable sort, equal keys sit in file order, so keeping only the last of each run
      // keeps the last record in the file.
      if (f + 1 != last && (f + 1)->key == f->key) continue;  // not the last
      periods.positions_.push_back(f->position);
    }
    first = last;
  }
  return periods;
}

PayrollFile::EmployeePeriods PayrollFile::PeriodsOfEveryEmployee(std::int32_t year,
                                                                 std::int32_t from_month,
                                                                 std::int32_t to_month) const {
  return CollectPeriods(InMonths(year, from_month, to_month));
}

PayrollFile::EmployeePeriods PayrollFile::PeriodsUpTo(std::int32_t only, std::int32_t year,
                                                      std::int32_t month) const {
  // Earlier years pass whole; in the given year, only months up to `month` pass.
  return CollectPeriods([&](const PayrollKey& key) {
    return (only == 0 || key.pers_nr == only) &&
           (key.year < year || (key.year == year && key.month <= month));
  });
}

PayrollFile::EmployeePeriods PayrollFile::PeriodsOfEveryYear(std::int32_t only) const {
  return CollectPeriods([&](const PayrollKey& key) { return only == 0 || key.pers_nr == only; });
}

bool PayrollFile::EmployeeSet::Has(std::int32_t pers_nr) const {
  if (listed_) return std::binary_search(numbers_.begin(), numbers_.end(), pers_nr);
  // The word is the number shifted right by 6, rounding down also for negatives, relative to
  // first_word_. For example, 130 lies in word 2 at bit 2.
  const std::int64_t word = (std::int64_t{pers_nr} >> 6) - first_word_;
  return word >= 0 && word < static_cast<std::int64_t>(bits_.size()) &&
         (bits_[static_cast<std::size_t>(word)] >> (pers_nr & 63) & 1) != 0;
}

void PayrollFile::EmployeeSet::Add(std::int32_t pers_nr) {
  if (!listed_) {
    const std::int64_t word = std::int64_t{pers_nr} >> 6;
    // The first number fixes the base word, so the set starts with a single word.
    if (bits_.empty()) first_word_ = word;
    const std::int64_t size = static_cast<std::int64_t>(bits_.size());
    const std::int64_t first = std::min(word, first_word_);
    const std::int64_t end = std::max(word + 1, first_word_ + size);
    // Far apart: more words than numbers.
    if (end - first > static_cast<std::int64_t>(bit_count_) + 64) {
      // ToList moves every number so far into the list, and this number is then appended below.
      ToList();
    } else {
      if (first < first_word_) {
        // Room below for as many again, within the bound.
        const std::int64_t below =
            std::min(std::max(first_word_ - first, size),
                     static_cast<std::int64_t>(bit_count_) + 64 - (end - first_word_));
        // Inserting at the front shifts the existing words up, so first_word_ drops by the same
        // count and every bit keeps its number.
        bits_.insert(bits_.begin(), static_cast<std::size_t>(below), 0);
        first_word_ -= below;
      } else if (end > first_word_ + size) {
        bits_.resize(static_cast<std::size_t>(end - first_word_));
      }
      std::uint64_t& bits = bits_[static_cast<std::size_t>(word - first_word_)];
      const std::uint64_t bit = std::uint64_t{1} << (pers_nr & 63);
      // bit_count_ counts distinct numbers, so a repeated number leaves both it and the bound
      // unchanged.
      if ((bits & bit) == 0) ++bit_count_;
      bits |= bit;
      return;
    }
  }
  // A number repeats in every month (a month saved after the other): when
  // the list is full and at least half of it was added since it was last
  // made distinct, that half is sorted and merged into the rest instead of
  // the list growing.
  if (!numbers_.empty() && numbers_.back() == pers_nr) return;
  if (numbers_.size() == numbers_.capacity() && 2 * distinct_ <= numbers_.size()) Finish();
  numbers_.push_back(pers_nr);
}

template <typename Visit>
void PayrollFile::EmployeeSet::ForEachNumber(Visit visit) const {
  if (listed_) {
    for (const std::int32_t pers_nr : numbers_) visit(pers_nr);
    return;
  }
  for (std::size_t i = 0; i < bits_.size(); ++i) {
    // bits &= bits - 1 clears the lowest set bit, so each number is visited once, in ascending
    // order.
    for (std::uint64_t bits = bits_[i]; bits != 0; bits &= bits - 1) {
      visit(static_cast<std::int32_t>((first_word_ + static_cast<std::int64_t>(i)) * 64 +
                                      std::countr_zero(bits)));
    }
  }
}

void PayrollFile::EmployeeSet::Add(const EmployeeSet& other) {
  // Each number goes through Add, so the receiving bitmap may switch to a list while merging.
  other.ForEachNumber([this](std::int32_t pers_nr) { Add(pers_nr); });
}

void PayrollFile::EmployeeSet::ToList() {
  ForEachNumber([this](std::int32_t pers_nr) { numbers_.push_back(pers_nr); });
  // The bitmap yields numbers ascending and once each, so the whole list starts out distinct.
  distinct_ = numbers_.size();
  bits_ = {};
  listed_ = true;
}

void PayrollFile::EmployeeSet::Finish() {
  // Sorts the unsorted tail, merges it with the distinct head and drops duplicates; head [3,8] and
  // tail [8,1] become [1,3,8]. With a bitmap the list is empty and nothing changes.
  const auto middle = numbers_.begin() + static_cast<std::ptrdiff_t>(distinct_);
  std::sort(middle, numbers_.end());
  std::inplace_merge(numbers_.begin(), middle, numbers_.end());
  numbers_.erase(std::unique(numbers_.begin(), numbers_.end()), numbers_.end());
  distinct_ = numbers_.size();
}

PayrollFile::EmployeeSet PayrollFile::EmployeesWithPeriodIn(std::int32_t year,
                                                            std::int32_t from_month,
                                                            std::int32_t to_month) const {
  // A set for each part: a set is small next to the records it is drawn
  // from.
  std::vector<EmployeeSet> parts = ScanInParts<EmployeeSet>(
      InMonths(year, from_month, to_month),
      [](EmployeeSet& part, const PayrollKey& key, std::uint32_t) { part.Add(key.pers_nr); });
  EmployeeSet set = std::move(parts.front());
  for (std::size_t k = 1; k < parts.size(); ++k) set.Add(parts[k]);
  // Makes a listed set ascending and distinct, which the binary search in Has needs.
  set.Finish();
  return set;
}

}  // namespace store
