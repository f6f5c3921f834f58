// What the employee window reads from an Austrian social-insurance number:
// whether its check digit holds, and the birth date that its last six
// digits carry (for the hint at age 60).
#ifndef VODRIX_PAYROLL_FIELDS_SV_NUMBER_H_
#define VODRIX_PAYROLL_FIELDS_SV_NUMBER_H_

#include <optional>
#include <string_view>

namespace payroll {

// The check-digit test. Accepted: the empty text; a text of more than 4
// characters starting with "0000" (0000TTMMJJ, a person without a
// number); a text of more than 3 characters whose weighted digit sum
// (weights 3 7 9 0 5 8 4 2 1 6 over positions 1 to 10; non-digits and
// positions beyond the end add nothing) modulo 11 equals its 4th
// character. A remainder of 10, a text of 1 to 3 characters and a
// non-digit in position 4 are not accepted. The date part is not checked,
// so replacement months (13 and up) pass when the check digit holds.
bool CheckSvNumber(std::string_view text);

// The birth date as YYYYMMDD from a text of exactly 10 characters: day =
// characters 5-6, month = 7-8, two-digit year = 9-10 in the century 19
// when it is 30 or more, else 20. Nothing for another length or when
// those characters are not digits.
std::optional<int> BirthDateFromSvNumber(std::string_view text);

// Whether someone born on `birth_ymd` is 60 or older on `today_ymd` (both
// YYYYMMDD): today >= birth + 600000.
bool ReachedSixty(int today_ymd, int birth_ymd);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_SV_NUMBER_H_
