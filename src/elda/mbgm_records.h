// The records of the monthly contribution-basis report (mBGM) between the
// lead record and the trailer, each as the values it shows and its field
// table: the package records "PS"/"PE", the insured-person record
// ("G1".."R5"), the tariff records "T1".."T3", the base record "BS" and the
// position record "V1". Amounts are 64-bit cents, rates thousandths of a
// percent.
#ifndef VODRIX_ELDA_MBGM_RECORDS_H_
#define VODRIX_ELDA_MBGM_RECORDS_H_

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "elda/field_table.h"

namespace elda {

inline constexpr int kMbgmPackageLength = 305;
inline constexpr int kMbgmInsuredPersonLength = 326;
inline constexpr int kMbgmT1Length = 42;
inline constexpr int kMbgmT2Length = 41;
inline constexpr int kMbgmT3Length = 43;
inline constexpr int kMbgmBaseLength = 33;
inline constexpr int kMbgmPositionLength = 42;

// The kind of an employment by its first and last day in the month: casual
// ("fallweise") when the first day is set and the last is 0 or the same,
// short when both are set and differ, ordinary otherwise.
enum class EmploymentKind { kOrdinary, kCasual, kShort };
EmploymentKind EmploymentKindOf(std::int64_t first_day, std::int64_t last_day);

// "G1", "G3", "G5"; "R1", "R3", "R5" in a cancellation.
std::string InsuredPersonRecordType(EmploymentKind kind, bool cancellation);
// "T1", "T2", "T3".
std::string TariffRecordType(EmploymentKind kind);

// "V1": one contribution of a settlement block.
struct MbgmPositionRecord {
  std::int64_t number = 0;  // running number in the file
  std::string code;         // "T01", "A01", ..., "Z11"
  std::string rate_sign;    // "-" for the reductions A01-A15, else "+"
  std::int64_t rate = 0;    // magnitude, thousandths of a percent (1.2 % = 1200)
  std::int64_t amount = 0;  // cents, negative for a reduction
};
std::span<const Field<MbgmPositionRecord>> MbgmPositionFields();

// "BS": the base of a settlement block, followed by its positions.
struct MbgmBaseRecord {
  std::int64_t number = 0;
  std::string kind;       // "AB", "SZ", "AZ", "SA", "UU", "BV", "BB", "SO", "SW", "EH", ...
  std::int64_t base = 0;  // cents
  std::vector<MbgmPositionRecord> positions;
};
std::span<const Field<MbgmBaseRecord>> MbgmBaseFields();

// "T1", "T2", "T3" of one payroll record, followed by its blocks.
struct MbgmTariffRecord {
  std::int64_t number = 0;
  std::string record_type;
  std::string group;        // BSGR, the employment group
  std::string supplements;  // ERGB
  // T1: VVON, the first settlement day; T2: FTAG; T3: BTAB, first day.
  std::int64_t first_day = 0;
  std::int64_t last_day = 0;  // T3: BTBS
  std::string keue;           // T1: "J" or blank
  std::vector<MbgmBaseRecord> blocks;
};
// The table of the record's type.
std::span<const Field<MbgmTariffRecord>> MbgmTariffFields(std::string_view record_type);

// "G1".."G5", "R1".."R5": one included employee.
struct MbgmInsuredPersonRecord {
  std::int64_t number = 0;
  std::string record_type;
  std::string refw;      // reference of this report
  std::string refu;      // reference of the cancelled report
  std::string refv;      // reference of an insurance-number request
  std::string vsnr;      // insurance number
  std::string fana;      // family name
  std::string vona;      // first name
  std::int64_t sum = 0;  // VSUM, cents: the employee's positions
  std::string verg;      // settlement basis
  std::int32_t pers_nr = 0;
  std::vector<MbgmTariffRecord> tariffs;  // none in a cancellation
};
std::span<const Field<MbgmInsuredPersonRecord>> MbgmInsuredPersonFields();

// "PS" and "PE": start and end of the package.
struct MbgmPackageRecord {
  std::int64_t number = 0;
  std::string record_type;
  std::string refp;  // package reference
  std::string bknr;  // contribution account number
  std::string dgna;  // employer name
  std::string mpke;  // package identifier
  std::string dtel;  // employer phone
  std::string mail;  // employer e-mail
  std::int64_t month = 0;
  std::int64_t year = 0;
  std::int64_t total = 0;  // GSVZ and GSUM, cents
  std::int64_t count = 0;  // ANZM
};
std::span<const Field<MbgmPackageRecord>> MbgmPackageFields();

}  // namespace elda

#endif  // VODRIX_ELDA_MBGM_RECORDS_H_
