/*
 * Plain checks for the mBGM inputs, each working only on its arguments with no shared state.
 * GroupRefusal first counts characters, then asks the rate table whether it knows the group.
 * TariffText prints the rates with two decimals. CheckSupplements filters the typed codes and
 * works out the NB and SW boxes from what it keeps. DayNumber turns the digits of a day field into
 * a number.
 */
#include "payroll/panels/mbgm_fields.h"

#include "platform/text/cp1252.h"
#include "platform/text/decimal.h"
#include "store/record_files/filters.h"

namespace payroll {
namespace {

// A current rate below this floor counts as no rate.
constexpr long double kKnownRateFloor = -99;
// Any value above 31 trips the callers' day check; capping at 999 also keeps std::stoi away from
// long digit strings such as "99999999999".
constexpr int kLongDay = 999;

std::string Percent(long double value) { return platform::FormatFixed(value, 2); }

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<std::string> GroupRefusal(std::string_view group, std::string_view supplements,
                                        bool carinthia, const calc::TaxYear& year) {
  // CharCount counts characters, not bytes, so "Bä01" passes this length check and is then refused
  // by the table.
  if (platform::CharCount(group) != 4) return kGroupLengthText;
  if (!calc::LookupEmploymentGroupRates(group, supplements, carinthia, year).known) {
    return kGroupUnknownText;
  }
  return std::nullopt;
}

std::string TariffText(const calc::EmploymentGroupRates& r) {
  // Only when both current rates are missing is the group unavailable; a single known rate still
  // prints the whole line.
  if (r.employee_current < kKnownRateFloor && r.employer_current < kKnownRateFloor) {
    return "BGruppe nicht verfügbar";
  }
  // Each sum adds the unrounded rates before formatting; for example, 18.12 + 21.23 prints as
  // "39,35".
  return "Tarif lfd. Bezug DN " + Percent(r.employee_current) + " % DG " +
         Percent(r.employer_current) + " % = " + Percent(r.employee_current + r.employer_current) +
         " % / Sonderzahlung DN " + Percent(r.employee_special) + " % DG " +
         Percent(r.employer_special) + " % = " + Percent(r.employee_special + r.employer_special) +
         " %  (+/- Zu- und Abschläge!)";
}

SupplementCheck CheckSupplements(std::string_view text) {
  SupplementCheck out;
  if (!text.empty()) {
    for (char c : text) {
      if (c == 'E' || (c >= '0' && c <= '9')) out.text += c;
    }
    // Any removed character raises the warning; for example, " E01" keeps "E01", and 3 differs
    // from 4.
    out.dropped_chars = out.text.size() != text.size();
    const std::size_t n = out.text.size();
    // "E0" (2 characters) and a 21-character text get the warning, but 18 characters do not; a
    // text with every character dropped gets none.
    out.wrong_length = n != 0 && (n % 3 != 0 || n > 18);
  }
  // A three-character text ticks a box only on an exact match; a longer text ticks both boxes only
  // if it starts with both codes, so "E01E03" ticks neither.
  if (out.text.size() == 3) {
    out.night_work = out.text == "E01";
    out.bad_weather = out.text == "E02";
  } else if (StartsWith(out.text, "E01E02") || StartsWith(out.text, "E02E01")) {
    out.night_work = out.bad_weather = true;
  }
  return out;
}

int DayNumber(std::string_view text) {
  const std::string digits = store::KeepDigitsMayBeEmpty(text);
  if (digits.size() > 3) return kLongDay;
  return digits.empty() ? 0 : std::stoi(digits);
}

}  // namespace payroll
