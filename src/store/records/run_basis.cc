/*
 * Packs a RunBasis into a 58-byte block inside a whole payroll record and reads it back, guarded
 * by a tag and by a checksum over the record that ties the block to that period. StampRunBasis
 * must run after every other byte is set, because it sums the finished record. ReadRunBasis
 * decodes through ReadRunBasisUnchecked only when RunBasisHolds finds the size, tag and checksum
 * right.
 */
#include "store/records/run_basis.h"

#include <cassert>
#include <string>

#include "store/record_files/record_sizes.h"
#include "store/sharing/checked_bytes.h"

namespace store {
namespace {

constexpr std::string_view kTag = "VXB1";
constexpr std::size_t kBoxesAt = 4;
constexpr std::size_t kChildrenAt = 6;
constexpr std::size_t kBonusChildrenAt = 10;
constexpr std::size_t kCommuterEuroAt = 14;
constexpr std::size_t kBaseBeforePartTimeAt = 20;
constexpr std::size_t kFamilyBonusAt = 26;
constexpr std::size_t kCeilingDaysAt = 32;
constexpr std::size_t kNotKnownAt = 34;
// Bit 10 lies just past the ten boxes of kBoxes and is written only together with the ceiling
// days.
constexpr unsigned kAmpfgAutoBit = 10;
constexpr std::size_t kChecksumAt = 50;
static_assert(kChecksumAt + kChecksumSize == kRunBasisSize);

// The boxes in the order of their bits.
constexpr bool RunBasis::*kBoxes[] = {
    &RunBasis::salaried,          &RunBasis::hourly,
    &RunBasis::single_parent,     &RunBasis::commuter_euro_monthly,
    &RunBasis::mv_applies,        &RunBasis::carinthia,
    &RunBasis::free_employee,     &RunBasis::special_entitlement,
    &RunBasis::mostly_night_work, &RunBasis::manual_sixth,
};

// Offset 0 is left out: other programs write it from whatever record they
// read last, as they do the block.
std::uint64_t PeriodChecksum(std::string_view period) {
  // Sums bytes 4 to 747, then carries that sum on from byte 756 to the end, so only bytes 0 to 3
  // and the stored checksum at 748 to 755 stay outside.
  constexpr std::size_t kSum = kRunBasisOffset + kChecksumAt;
  const std::uint64_t before = Checksum(period.substr(4, kSum - 4));
  return Checksum(period.substr(kSum + kChecksumSize), before);
}

std::uint64_t GetChecksum(std::string_view period) {
  return GetU64(period, kRunBasisOffset + kChecksumAt);
}

}  // namespace

platform::Status StampRunBasis(RecordBytes& period, const RunBasis& basis) {
  assert(period.size() == kPayrollRecordSize);
  // Building the block in its own buffer leaves `period` unchanged on every early return below.
  RecordBytes block(kRunBasisSize, '\0');
  block.replace(0, kTag.size(), kTag);
  std::uint16_t boxes = 0;
  // Bit i is the box kBoxes[i]: hourly (bit 1) and carinthia (bit 5) alone give 0b100010, which is
  // 34.
  for (std::size_t bit = 0; bit < std::size(kBoxes); ++bit) {
    if (basis.*kBoxes[bit]) boxes |= static_cast<std::uint16_t>(1u << bit);
  }
  // When either optional is missing, neither the AMPFG bit nor the days are written, and the zero
  // days then read back as neither. With days 15 and ampfg_auto false, bit 10 stays clear and 15
  // lands at offset 32.
  if (basis.ceiling_days && basis.ampfg_auto) {
    if (*basis.ampfg_auto) boxes |= static_cast<std::uint16_t>(1u << kAmpfgAutoBit);
    if (*basis.ceiling_days < 1 || *basis.ceiling_days > INT16_MAX) {
      return platform::Status::Error("Tage HB: Der Wert " + std::to_string(*basis.ceiling_days) +
                                     " ist ungültig.");
    }
    PutInt16(block, kCeilingDaysAt, static_cast<std::int16_t>(*basis.ceiling_days));
  }
  PutInt16(block, kBoxesAt, static_cast<std::int16_t>(boxes));
  PutInt16(block, kNotKnownAt, static_cast<std::int16_t>(basis.not_known));
  PutInt32(block, kChildrenAt, basis.children);
  PutInt32(block, kBonusChildrenAt, basis.family_bonus_children);
  for (const auto& [at, value] : {std::pair{kCommuterEuroAt, basis.commuter_euro},
                                  {kBaseBeforePartTimeAt, basis.base_before_part_time},
                                  {kFamilyBonusAt, basis.family_bonus}}) {
    if (auto put = PutReal6(block, at, value); !put) return put;
  }
  // The checksum is taken only after the block is in place, because the block's own bytes, apart
  // from the checksum field, are summed too.
  period.replace(kRunBasisOffset, kRunBasisSize, block);
  std::string sum;
  PutU64(sum, PeriodChecksum(period));
  period.replace(kRunBasisOffset + kChecksumAt, kChecksumSize, sum);
  return platform::Status::Ok();
}

std::optional<RunBasis> ReadRunBasis(std::string_view period) {
  if (!RunBasisHolds(period)) return std::nullopt;
  return ReadRunBasisUnchecked(period);
}

bool RunBasisHolds(std::string_view period) {
  return period.size() == kPayrollRecordSize &&
         period.substr(kRunBasisOffset, kTag.size()) == kTag &&
         GetChecksum(period) == PeriodChecksum(period);
}

std::optional<RunBasis> ReadRunBasisUnchecked(std::string_view period) {
  if (period.size() != kPayrollRecordSize) return std::nullopt;
  const std::string_view block = period.substr(kRunBasisOffset, kRunBasisSize);
  if (block.substr(0, kTag.size()) != kTag) return std::nullopt;
  RunBasis basis;
  const auto boxes = static_cast<std::uint16_t>(GetInt16(block, kBoxesAt));
  for (std::size_t bit = 0; bit < std::size(kBoxes); ++bit) {
    basis.*kBoxes[bit] = (boxes >> bit) & 1u;
  }
  basis.children = GetInt32(block, kChildrenAt);
  basis.family_bonus_children = GetInt32(block, kBonusChildrenAt);
  basis.commuter_euro = GetReal6(block, kCommuterEuroAt);
  basis.base_before_part_time = GetReal6(block, kBaseBeforePartTimeAt);
  basis.family_bonus = GetReal6(block, kFamilyBonusAt);
  // Days of 0 or below, as in a block of the earlier version, leave both ceiling_days and
  // ampfg_auto empty.
  if (const std::int16_t days = GetInt16(block, kCeilingDaysAt); days > 0) {
    basis.ceiling_days = days;
    basis.ampfg_auto = (boxes >> kAmpfgAutoBit) & 1u;
  }
  basis.not_known = static_cast<std::uint16_t>(GetInt16(block, kNotKnownAt));
  return basis;
}

void RestampRunBasis(RecordBytes& period, std::optional<RunBasis> held) {
  if (!held) return;
  // Its amounts came out of Real6 fields, so they go back in.
  [[maybe_unused]] const platform::Status stamped = StampRunBasis(period, *held);
  assert(stamped);
}

}  // namespace store
