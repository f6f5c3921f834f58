/*
 * Answers queries over the payroll file's records by pay-period key. Lookups for one employee go
 * through the shared contents' index, which is ordered by key and maps each entry to a record
 * position; where a key repeats, only the last entry of its run counts. Queries over every
 * employee instead scan the records in file order, reading just each key. They build either an
 * EmployeePeriods table, which gives each employee a slice of positions, or an EmployeeSet of
 * personnel numbers.
 */
#include "store/payroll_file.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "store/record_sizes.h"

namespace store {
namespace {

// kMinInt serves as the lowest month or partial number, so a lower bound lands on the first entry
// of a group; kMaxInt serves as the highest month.
constexpr auto kMinInt = std::numeric_limits<std::int32_t>::min();
constexpr auto kMaxInt = std::numeric_limits<std::int32_t>::max();

}  // namespace

PayrollFile::PayrollFile()
    : contents_(std::make_shared<Contents>(RecordPages(kPayrollRecordSize, nullptr, 0))) {}

PayrollFile::PayrollFile(const RecordBlock& block)
    : contents_(std::make_shared<Contents>(RecordPages(block))) {}

platform::Result<PayrollFile> PayrollFile::Read(platform::FileSystem& fs,
                                                const std::string& file_name) {
  auto file = Contents::Read(fs, file_name, kPayrollRecordSize, "PayrollFile");
  if (!file) return file.status();
  return PayrollFile(std::move(*file));
}

PayrollRecord PayrollFile::PayrollAt(std::size_t position) const {
  return DecodePayrollRecord(RecordAt(position));
}

std::size_t PayrollFile::LowerBound(const PayrollKey& key) const {
  // Index of the first entry whose key is not below `key`, or size() when there is none.
  return contents_->PartitionPoint([&key](const PayrollKey& k, std::size_t) { return k < key; });
}

std::optional<std::size_t> PayrollFile::LastPosition(const PayrollKey& key) const {
  // First entry past every key equal to `key`, so the entry before it, if equal, is the last of
  // that key in index order.
  const std::size_t end =
      contents_->PartitionPoint([&key](const PayrollKey& k, std::size_t) { return k <= key; });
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
  // Partial kMinInt starts at the month's first partial, and the highest position among all
  // partials wins: partial 0 at 5, partial 1 at 9 and partial 0 again at 12 give 12.
  for (std::size_t i = LowerBound({pers_nr, year, month, kMinInt}); i < size(); ++i) {
    const PayrollKey key = contents_->KeyAt(i);
    if (key.pers_nr != pers_nr || key.year != year || key.month != month) break;
    last = std::max(last.value_or(0), contents_->PositionAt(i));
  }
  return last;
}

// Walks the index from `i` while `same` holds and keeps only the last position of each run of
// equal keys: keys A, A, B at positions 3, 7, 4 give 7 and 4.
template <typename Same>
std::vector<std::size_t> PayrollFile::LastPositions(std::size_t i, Same same) const {
  std::vector<std::size_t> positions;
  if (i == size()) return positions;
  PayrollKey key = contents_->KeyAt(i);
  while (same(key)) {
    const bool last = i + 1 == size();
    // At the end there is no next key; the default is never compared, since `last` short-circuits
    // the test and the loop breaks.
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
  // The lower bound already gives month >= from_month, so only the upper end is tested; positions
  // come in month, then partial order.
  return LastPositions(LowerBound({pers_nr, year, from_month, kMinInt}), [&](const PayrollKey& k) {
    return k.pers_nr == pers_nr && k.year == year && k.month <= to_month;
  });
}

std::vector<std::size_t> PayrollFile::PeriodPositions(std::int32_t pers_nr) const {
  return LastPositions(LowerBound({pers_nr, kMinInt, kMinInt, kMinInt}),
                       [&](const PayrollKey& k) { return k.pers_nr == pers_nr; });
}

bool PayrollFile::HasPeriodIn(std::int32_t pers_nr, std::int32_t year, std::int32_t from_month,
                              std::int32_t to_month) const {
  // Keys are sorted, so if any entry lies in the range, the first one at or after its start does.
  const std::size_t i = LowerBound({pers_nr, year, from_month, kMinInt});
  if (i == size()) return false;
  const PayrollKey key = contents_->KeyAt(i);
  return key.pers_nr == pers_nr && key.year == year && key.month <= to_month;
}

// Reads each record's key straight from its bytes in file order, without the index.
template <typename Wanted, typename Visit>
void PayrollFile::ForEachWanted(Wanted wanted, Visit visit) const {
  contents_->ForEachRecord([&](std::size_t position, std::string_view record) {
    const PayrollKey key = PayrollKeyOf(record);
    if (wanted(key)) visit(key, static_cast<std::uint32_t>(position));
  });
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
  // employees_ ascends by number, each with the offset of its first position. A slice ends where
  // the next employee's begins, or at the end of positions_; an unknown number gives an empty
  // span.
  const auto it =
      std::lower_bound(employees_.begin(), employees_.end(), pers_nr,
                       [](const Employee& e, std::int32_t key) { return e.pers_nr < key; });
  if (it == employees_.end() || it->pers_nr != pers_nr) return {};
  const std::uint32_t end = it + 1 == employees_.end()
                                ? static_cast<std::uint32_t>(positions_.size())
                                : std::next(it)->first;
  return std::span<const std::uint32_t>(positions_).subspan(it->first, end - it->first);
}

PayrollFile::EmployeePeriods PayrollFile::PeriodsOfEmployees(std::int32_t only, std::int32_t year,
                                                             std::int32_t from_month,
                                                             std::int32_t to_month) const {
  // 0 selects every employee, which takes the file scan instead of the index.
  if (only == 0) return PeriodsOfEveryEmployee(year, from_month, to_month);
  EmployeePeriods periods;
  periods.employees_.push_back({only, 0});
  for (const std::size_t position : PeriodPositions(only, year, from_month, to_month)) {
    periods.positions_.push_back(static_cast<std::uint32_t>(position));
  }
  return periods;
}

template <typename Wanted>
PayrollFile::EmployeePeriods PayrollFile::CollectPeriods(Wanted wanted) const {
  struct Found {
    PayrollKey key;
    std::uint32_t position;
  };
  std::vector<Found> found;
  ForEachWanted(wanted, [&found](const PayrollKey& key, std::uint32_t position) {
    found.push_back({key, position});
  });
  // By key, equal keys in file order. A month saved after the other is
  // already in order.
  const auto by_key = [](const Found& a, const Found& b) { return a.key < b.key; };
  // stable_sort keeps file order among equal keys, so the entry kept below is the record stored
  // last.
  if (!std::is_sorted(found.begin(), found.end(), by_key)) {
    std::stable_sort(found.begin(), found.end(), by_key);
  }
  EmployeePeriods periods;
  periods.positions_.reserve(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (i + 1 < found.size() && found[i + 1].key == found[i].key) continue;  // not the last
    // A new employee starts when the number changes; numbers ascend because the entries are sorted
    // by key.
    if (periods.employees_.empty() || periods.employees_.back().pers_nr != found[i].key.pers_nr) {
      periods.employees_.push_back(
          {found[i].key.pers_nr, static_cast<std::uint32_t>(periods.positions_.size())});
    }
    periods.positions_.push_back(found[i].position);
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
  // Every period up to and including `month` of `year`, for one employee, or for all when `only`
  // is 0.
  return CollectPeriods([&](const PayrollKey& key) {
    return (only == 0 || key.pers_nr == only) &&
           (key.year < year || (key.year == year && key.month <= month));
  });
}

bool PayrollFile::EmployeeSet::Has(std::int32_t pers_nr) const {
  // The list is sorted and distinct only after Finish, and binary_search relies on that.
  if (listed_) return std::binary_search(numbers_.begin(), numbers_.end(), pers_nr);
  // Word pers_nr >> 6 sits at index word minus first_word_, bit pers_nr & 63; both floor for
  // negative numbers, so -1 is bit 63 of word -1.
  const std::int64_t word = (std::int64_t{pers_nr} >> 6) - first_word_;
  return word >= 0 && word < static_cast<std::int64_t>(bits_.size()) &&
         (bits_[static_cast<std::size_t>(word)] >> (pers_nr & 63) & 1) != 0;
}

void PayrollFile::EmployeeSet::Add(std::int32_t pers_nr) {
  if (!listed_) {
    const std::int64_t word = std::int64_t{pers_nr} >> 6;
    if (bits_.empty()) first_word_ = word;
    const std::int64_t size = static_cast<std::int64_t>(bits_.size());
    const std::int64_t first = std::min(word, first_word_);
    const std::int64_t end = std::max(word + 1, first_word_ + size);
    // Far apart: more words than numbers.
    if (end - first > static_cast<std::int64_t>(bit_count_) + 64) {
      // The bitmap would span more words than bit_count_ + 64, so its numbers move to the list and
      // this one is appended below.
      ToList();
    } else {
      if (first < first_word_) {
        // Room below for as many again, within the bound.
        const std::int64_t below =
            std::min(std::max(first_word_ - first, size),
                     static_cast<std::int64_t>(bit_count_) + 64 - (end - first_word_));
        // Grows by at least as many words as it holds: two words at 10 and a number in word 9
        // prepend two, starting at 8. The cap still covers the new word, because the span passed
        // the bound check.
        bits_.insert(bits_.begin(), static_cast<std::size_t>(below), 0);
        first_word_ -= below;
      } else if (end > first_word_ + size) {
        bits_.resize(static_cast<std::size_t>(end - first_word_));
      }
      std::uint64_t& bits = bits_[static_cast<std::size_t>(word - first_word_)];
      const std::uint64_t bit = std::uint64_t{1} << (pers_nr & 63);
      // bit_count_ counts distinct numbers, and the bound above depends on it.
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

void PayrollFile::EmployeeSet::ToList() {
  for (std::size_t i = 0; i < bits_.size(); ++i) {
    // bits &= bits - 1 clears the lowest set bit, so numbers come out ascending and distinct,
    // which is why distinct_ is the whole list.
    for (std::uint64_t bits = bits_[i]; bits != 0; bits &= bits - 1) {
      numbers_.push_back(static_cast<std::int32_t>(
          (first_word_ + static_cast<std::int64_t>(i)) * 64 + std::countr_zero(bits)));
    }
  }
  distinct_ = numbers_.size();
  bits_ = {};
  listed_ = true;
}

void PayrollFile::EmployeeSet::Finish() {
  // The first distinct_ numbers are sorted and distinct. The rest is sorted, merged in and
  // deduplicated: [2, 5] with 5, 1, 5 added becomes [1, 2, 5].
  const auto middle = numbers_.begin() + static_cast<std::ptrdiff_t>(distinct_);
  std::sort(middle, numbers_.end());
  std::inplace_merge(numbers_.begin(), middle, numbers_.end());
  numbers_.erase(std::unique(numbers_.begin(), numbers_.end()), numbers_.end());
  distinct_ = numbers_.size();
}

PayrollFile::EmployeeSet PayrollFile::EmployeesWithPeriodIn(std::int32_t year,
                                                            std::int32_t from_month,
                                                            std::int32_t to_month) const {
  EmployeeSet set;
  ForEachWanted(InMonths(year, from_month, to_month),
                [&set](const PayrollKey& key, std::uint32_t) { set.Add(key.pers_nr); });
  // Sorts and deduplicates the list so that Has can search it.
  set.Finish();
  return set;
}

}  // namespace store
