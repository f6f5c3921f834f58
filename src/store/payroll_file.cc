#include "store/payroll_file.h"

#include <algorithm>
#include <limits>

#include "store/record_sizes.h"

namespace store {
namespace {

constexpr auto kMinInt = std::numeric_limits<std::int32_t>::min();
constexpr auto kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr auto kLastPosition = std::numeric_limits<std::uint32_t>::max();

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

std::vector<PayrollFile::Entry>::const_iterator PayrollFile::LowerBound(
    const PayrollKey& key, std::uint32_t position) const {
  return std::lower_bound(contents_->index.begin(), contents_->index.end(), Entry{key, position});
}

std::optional<std::size_t> PayrollFile::LastPosition(const PayrollKey& key) const {
  auto it =
      std::upper_bound(contents_->index.begin(), contents_->index.end(), Entry{key, kLastPosition});
  if (it == contents_->index.begin() || std::prev(it)->key != key) return std::nullopt;
  return std::prev(it)->position;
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
  for (auto it = LowerBound({pers_nr, year, month, kMinInt}, 0);
       it != contents_->index.end() && it->key.pers_nr == pers_nr && it->key.year == year &&
       it->key.month == month;
       ++it) {
    if (!last || it->position > *last) last = it->position;
  }
  return last;
}

template <typename Same>
std::vector<std::size_t> PayrollFile::LastPositions(std::vector<Entry>::const_iterator it,
                                                    Same same) const {
  std::vector<std::size_t> positions;
  for (; it != contents_->index.end() && same(it->key); ++it) {
    const auto next = std::next(it);
    if (next == contents_->index.end() || next->key != it->key) positions.push_back(it->position);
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
  return LastPositions(LowerBound({pers_nr, year, from_month, kMinInt}, 0),
                       [&](const PayrollKey& k) {
                         return k.pers_nr == pers_nr && k.year == year && k.month <= to_month;
                       });
}

std::vector<std::size_t> PayrollFile::PeriodPositions(std::int32_t pers_nr) const {
  return LastPositions(LowerBound({pers_nr, kMinInt, kMinInt, kMinInt}, 0),
                       [&](const PayrollKey& k) { return k.pers_nr == pers_nr; });
}

bool PayrollFile::HasPeriodIn(std::int32_t pers_nr, std::int32_t year, std::int32_t from_month,
                              std::int32_t to_month) const {
  auto it = LowerBound({pers_nr, year, from_month, kMinInt}, 0);
  return it != contents_->index.end() && it->key.pers_nr == pers_nr && it->key.year == year &&
         it->key.month <= to_month;
}

}  // namespace store
