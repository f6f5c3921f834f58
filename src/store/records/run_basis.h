// What a calculation run took from the employee record that its pay
// period holds nowhere else (the pay kind, the children, the credits, the
// commuter euro, the boxes of the insurance, the family bonus as claimed),
// kept in the period's reserved bytes 698 to 755 so that a redone month
// can be calculated on the month's own values. Other programs write those
// bytes from whatever record they last read, so a block counts only where
// its tag and its checksum over the whole period (key, inputs, results and
// the block) agree: a block copied into another period, or a period stored
// anew by a program that does not know it, reads as none.
//
// The block (offsets within it; numbers little-endian):
//   0  4 bytes  tag "VXB1"
//   4  uint16   boxes, bit 0 up: Gehalt, Std-Lohn, Alleinerzieher,
//               Pendler-Euro monatlich, BMVG, Kärnten, freier DN,
//               SZ-Anspruch, überw. Nachtarbeit, J 1/6 manuell, AMPFG
//               automatisch
//   6  int32    children
//  10  int32    children of the family bonus
//  14  Real6    commuter euro (a year)
//  20  Real6    contribution basis before part-time of older workers
//  26  Real6    family bonus a month, as claimed (before the cap)
//  32  int16    days of the contribution ceiling ("Tage HB"); 0 in a block
//               of a version that kept neither them nor the AMPFG box
//  34  uint16   the values the run took without the month's result
//               telling them, one bit per RunBasisField
//  36  14 bytes zero
//  50  uint64   FNV-1a over the period's bytes 4 to 2235, this field left out
#ifndef VODRIX_STORE_RECORDS_RUN_BASIS_H_
#define VODRIX_STORE_RECORDS_RUN_BASIS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/result.h"
#include "store/record_files/record_bytes.h"

namespace store {

inline constexpr std::size_t kRunBasisOffset = 698;
inline constexpr std::size_t kRunBasisSize = 58;

// The values of a basis, as bits of RunBasis::not_known.
enum RunBasisField : unsigned {
  kBasisPayKind,
  kBasisChildren,
  kBasisSingleParent,
  kBasisCommuterEuro,
  kBasisCommuterEuroMonthly,
  kBasisCarinthia,
  kBasisMv,
  kBasisFreeEmployee,
  kBasisSpecialEntitlement,
  kBasisNightWork,
  kBasisManualSixth,
  kBasisBaseBeforePartTime,
  kBasisCeilingDays,
  kBasisAmpfgAuto,
};

struct RunBasis {
  bool salaried = false;
  bool hourly = false;
  std::int32_t children = 0;
  bool single_parent = false;
  long double commuter_euro = 0;
  bool commuter_euro_monthly = false;
  long double base_before_part_time = 0;
  bool mv_applies = false;
  bool carinthia = false;
  bool free_employee = false;
  bool special_entitlement = false;
  bool mostly_night_work = false;
  bool manual_sixth = false;
  long double family_bonus = 0;
  std::int32_t family_bonus_children = 0;
  // Both or neither: a block of an earlier version kept neither.
  std::optional<std::int32_t> ceiling_days;
  std::optional<bool> ampfg_auto;
  // The fields (1u << RunBasisField) whose value the run took from an
  // input that gave the month's stored result among others, or from
  // today's where none gave it: the month's own value is not known.
  std::uint16_t not_known = 0;

  bool operator==(const RunBasis&) const = default;
};

// Writes `basis` into the reserved bytes of `period`, a whole encoded
// payroll record, with its checksum over the record as it stands: call it
// after every other byte is set. Fails, the bytes unchanged, with the
// overflow message when an amount does not fit a Real6, and with "Tage
// HB: Der Wert N ist ungültig." for days not from 1 to 32767.
[[nodiscard]] platform::Status StampRunBasis(RecordBytes& period, const RunBasis& basis);

// The basis a period was calculated with; nothing where its reserved bytes
// hold none, hold another period's or the period was changed since. The
// amounts are read as stored (Real6).
std::optional<RunBasis> ReadRunBasis(std::string_view period);

// The basis the reserved bytes of `period` hold by their tag, its
// checksum not asked: for a reader of many periods that needs the basis
// of a few, and asks RunBasisHolds of those before it takes their values.
std::optional<RunBasis> ReadRunBasisUnchecked(std::string_view period);

// Whether `period` holds a basis: ReadRunBasis gives one.
bool RunBasisHolds(std::string_view period);

// Stamps the basis `period` holds anew, after a change of its bytes that
// keeps the period what it was (its partial number moved); a period
// without one stays without.
void RestampRunBasis(RecordBytes& period, std::optional<RunBasis> held);

}  // namespace store

#endif  // VODRIX_STORE_RECORDS_RUN_BASIS_H_
