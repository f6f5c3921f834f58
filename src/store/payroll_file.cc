#include "store/payroll_file.h"

#include <algorithm>
#include <limits>

#include "store/record_sizes.h"

namespace store {
namespace {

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
  return contents_->PartitionPoint([&key](const PayrollKey& k, std::size_t) { return k < key; });
}

std::optional<std::size_t> PayrollFile::LastPosition(const PayrollKey& key) const {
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
  for (std::size_t i = LowerBound({pers_nr, year, month, kMinInt}); i < size(); ++i) {
    const PayrollKey key = contents_->KeyAt(i);
    if (key.pers_nr != pers_nr || key.year != year || key.month != month) break;
    last = std::max(last.value_or(0), contents_->PositionAt(i));
  }
  return last;
}

template <typename Same>
std::vector<std::size_t> PayrollFile::LastPositions(std::size_t i, Same same) const {
  std::vector<std::size_t> positions;
  if (i == size()) return positions;
  PayrollKey key = contents_->KeyAt(i);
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
  const std::size_t i = LowerBound({pers_nr, year, from_month, kMinInt});
  if (i == size()) return false;
  const PayrollKey key = contents_->KeyAt(i);
  return key.pers_nr == pers_nr && key.year == year && key.month <= to_month;
}

template <typename Visit>
void PayrollFile::ForEachPeriodIn(std::int32_t year, std::int32_t from_month, std::int32_t to_month,
                                  Visit visit) const {
  contents_->ForEachRecord([&](std::size_t position, std::string_view record) {
    const PayrollKey key = PayrollKeyOf(record);
    if (key.year == year && key.month >= from_month && key.month <= to_month) {
      visit(key, static_cast<std::uint32_t>(position));
    }
  });
}

std::span<const std::uint32_t> PayrollFile::EmployeePeriods::Of(std::int32_t pers_nr) const {
  const auto it =
      std::lower_bound(employees_.begin(), employees_.end(), pers_nr,
                       [](const Employee& e, std::int32_t key) { return e.pers_nr < key; });
  if (it == employees_.end() || it->pers_nr != pers_nr) return {};
  const std::uint32_t end = it + 1 == employees_.end()
                                ? static_cast<std::uint32_t>(positions_.size())
                                : std::next(it)->first;
  return std::span<const std::uint32_t>(positions_).subspan(it->first, end - it->first);
}

PayrollFile::EmployeePeriods PayrollFile::PeriodsOfEveryEmployee(std::int32_t year,
                                                                 std::int32_t from_month,
                                                                 std::int32_t to_month) const {
  struct Found {
    PayrollKey key;
    std::uint32_t position;
  };
  std::vector<Found> found;
  ForEachPeriodIn(year, from_month, to_month, [&found](const PayrollKey& key, std::uint32_t at) {
    found.push_back({key, at});
  });
  // By key, equal keys in file order. A month saved after the other is
  // already in order.
  const auto by_key = [](const Found& a, const Found& b) { return a.key < b.key; };
  if (!std::is_sorted(found.begin(), found.end(), by_key)) {
    std::stable_sort(found.begin(), found.end(), by_key);
  }
  EmployeePeriods periods;
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (i + 1 < found.size() && found[i + 1].key == found[i].key) continue;  // not the last
    if (periods.employees_.empty() || periods.employees_.back().pers_nr != found[i].key.pers_nr) {
      periods.employees_.push_back(
          {found[i].key.pers_nr, static_cast<std::uint32_t>(periods.positions_.size())});
    }
    periods.positions_.push_back(found[i].position);
  }
  return periods;
}

std::vector<std::int32_t> PayrollFile::EmployeesWithPeriodIn(std::int32_t year,
                                                             std::int32_t from_month,
                                                             std::int32_t to_month) const {
  // Kept small on the way: a number repeats in every month (a month saved
  // after the other), so when the list is full and at least half of it was
  // added since it was last made distinct, that half is sorted and merged
  // into the rest instead of the list growing.
  std::vector<std::int32_t> numbers;
  std::size_t distinct = 0;
  const auto make_distinct = [&numbers, &distinct] {
    const auto middle = numbers.begin() + static_cast<std::ptrdiff_t>(distinct);
    std::sort(middle, numbers.end());
    std::inplace_merge(numbers.begin(), middle, numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    distinct = numbers.size();
  };
  ForEachPeriodIn(year, from_month, to_month, [&](const PayrollKey& key, std::uint32_t) {
    if (!numbers.empty() && numbers.back() == key.pers_nr) return;
    if (numbers.size() == numbers.capacity() && 2 * distinct <= numbers.size()) make_distinct();
    numbers.push_back(key.pers_nr);
  });
  make_distinct();
  return numbers;
}

}  // namespace store
