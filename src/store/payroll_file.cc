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

}  // namespace store
