// The rules of the mBGM inputs of the employee window as plain functions:
// the employment-group check, the tariff text, the supplement cleaner with
// the two levy boxes it decides and the day numbers of a short employment.
#ifndef VODRIX_PAYROLL_PANELS_MBGM_FIELDS_H_
#define VODRIX_PAYROLL_PANELS_MBGM_FIELDS_H_

#include <optional>
#include <string>
#include <string_view>

#include "calc/insurance/rate_table.h"
#include "calc/tax_year.h"

namespace payroll {

inline constexpr char kGroupUnknownText[] = "Beschäftigtengruppe nicht verfügbar";
inline constexpr char kGroupLengthText[] =
    "Geben Sie bitte eine Beschäftigtengruppe mit 4 Zeichen ein.";
inline constexpr char kSupplementCharsText[] =
    "ACHTUNG: fehlerhafte Zeichen wurden im Feld Ergänzungen entfernt! Überprüfen Sie bitte "
    "die eingegebenen Werte!";
inline constexpr char kSupplementLengthText[] =
    "ACHTUNG: die Länge der Codes im Feld Ergänzungen ist falsch! Überprüfen Sie bitte die "
    "eingegebenen Werte!";

// The message that refuses a group typed into mBSGRedit: another length
// than 4 characters, or a group the rate table does not know (case
// counts). Nothing for an acceptable group.
std::optional<std::string> GroupRefusal(std::string_view group, std::string_view supplements,
                                        bool carinthia, const calc::TaxYear& year);

// "Tarif lfd. Bezug DN 18,12 % DG 21,23 % = 39,35 % / Sonderzahlung ..."
// for rates of a known group, else "BGruppe nicht verfügbar".
std::string TariffText(const calc::EmploymentGroupRates& rates);

struct SupplementCheck {
  std::string text;            // what the field holds afterwards
  bool dropped_chars = false;  // kSupplementCharsText is due
  bool wrong_length = false;   // kSupplementLengthText is due
  bool night_work = false;     // NB
  bool bad_weather = false;    // SW
};

// The exit rule of mERGBedit: only capital "E" and digits are kept, in
// order; a kept text whose length is no multiple of 3 up to 18 stays with
// the length warning. "E01" ticks NB, "E02" SW; a text starting with both
// codes, in either order, ticks both, as the rate table adds both.
SupplementCheck CheckSupplements(std::string_view text);

// A day number of VonDatumEdit or BisDatumEdit: its digits as a number, 0
// when there are none; a digit string too long for a day reads as 999.
int DayNumber(std::string_view text);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_PANELS_MBGM_FIELDS_H_
