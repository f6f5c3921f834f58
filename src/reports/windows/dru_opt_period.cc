/*
 * Applies the report period rules against the program's tax year: a typed year is cleaned to
 * digits and corrected, and months and year are checked before a report runs, with the refusal
 * text naming the tax year.
 */
#include "reports/windows/dru_opt_period.h"

#include "store/record_files/filters.h"

namespace reports {
namespace {

constexpr int kLastCorrectedYear = 2030;
constexpr int kLastAcceptedYear = 2200;

// The value of a digit string, saturated far above every year limit.
long YearValue(std::string_view digits) {
  long value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    // Saturating keeps long digit strings from overflowing while the value stays above both 2030
    // and 2200.
    if (value > 1000000) return 1000000;
  }
  return value;
}

}  // namespace

const char kMonthlyReportText[] = "Dieser Bericht ist monatlich zu erstellen!";

std::string CorrectReportYear(std::string_view text, int tax_year) {
  std::string year = store::KeepDigits(text);
  const long value = YearValue(year);
  // With tax year 2020, 2018 becomes 2020 and 2019 stays; a two-digit 18 skips this step.
  if (year.size() == 4 && value < tax_year && value != tax_year - 1) {
    year = std::to_string(tax_year);
  }
  // Checked on the possibly replaced text, so 2031 also becomes the tax year.
  if (YearValue(year) > kLastCorrectedYear) year = std::to_string(tax_year);
  return year;
}

int ProposedReportYear(int clock_year, int tax_year) {
  return clock_year < tax_year - 1 ? tax_year : clock_year;
}

bool ValidReportYear(int year, int tax_year) {
  return year >= tax_year - 1 && year <= kLastAcceptedYear;
}

bool ValidReportPeriod(int from_month, int to_month, int year, int tax_year) {
  const auto month = [](int m) { return m >= 1 && m <= 12; };
  return month(from_month) && month(to_month) && from_month <= to_month &&
         ValidReportYear(year, tax_year);
}

std::string InvalidPeriodText(int tax_year) {
  return "Die Felder müssen folgende Daten enthalten: \"Monat\" 1 - 12 / \"Jahr\" ab " +
         std::to_string(tax_year);
}

}  // namespace reports
