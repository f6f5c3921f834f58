// The further wage types of a pay period: the built-in table of 44 codes
// with their texts and liabilities, and the amounts and sums of the ten
// rows (WageTypeTotals) that the gross-to-net calculation reads.
#ifndef VODRIX_CALC_WAGE_TYPES_H_
#define VODRIX_CALC_WAGE_TYPES_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

inline constexpr int kWageTypeRows = 10;

struct WageType {
  std::string_view text;          // empty for an unknown code
  bool wage_tax = false;          // liable to wage tax
  bool social_insurance = false;  // liable to social insurance
  bool levies = false;            // liable to DB, DZ and municipal tax
  // "Code 5 ist nicht verfügbar!" for an unknown code, else empty.
  std::string message;
};

// The table row of `code`; any other code gives an empty text, no
// liabilities and the message.
WageType LookupWageType(int code);

// One row of the further-wage-types window as it stands.
struct WageTypeRow {
  std::string count;              // AnzahlEdit, text
  std::string rate;               // SatzEdit, text
  bool wage_tax = false;          // LstCheck
  bool social_insurance = false;  // SVCheck
  bool levies = false;            // DB_KommCheck
};

// WageTypeTotals.
struct WageTypeTotals {
  long double total = 0;          // SummeLohnartenEdit, added to the gross
  long double wage_tax_free = 0;  // rows with the wage-tax box cleared
  long double sv_free = 0;        // rows with the SV box cleared
  long double levy_free = 0;      // rows with the levy box cleared
};

struct WageTypeAmounts {
  // BetragEdit of each row: count x rate rounded to cents (precision 10).
  std::array<long double, kWageTypeRows> amounts{};
  // Rows whose amount was computed; all of them unless a count or rate is
  // no number, in which case the window writes only these amounts and
  // keeps its totals, and shows the conversion error for `bad_number`.
  int rows_done = 0;
  std::optional<std::string> bad_number;
  WageTypeTotals totals;
  // FreiBetrLabel: "(Lst-frei: 0,00  SV-frei: 0,00  DB,Komm-frei: 0,00)".
  std::string free_label;
};

// The computation of BetraegeBerechnen: every sum is built from the
// amounts already rounded to cents.
WageTypeAmounts ComputeWageTypeAmounts(const std::array<WageTypeRow, kWageTypeRows>& rows);

// Keeps, in order, the characters whose Windows-1252 code is 32 to 252.
std::string StripControlChars(std::string_view text);

}  // namespace calc

#endif  // VODRIX_CALC_WAGE_TYPES_H_
