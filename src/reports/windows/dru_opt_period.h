// The report period rules of the report options window and its dispatcher,
// by the tax year of the program: the correction of a typed year and the
// check of months and year before a report runs.
#ifndef VODRIX_REPORTS_WINDOWS_DRU_OPT_PERIOD_H_
#define VODRIX_REPORTS_WINDOWS_DRU_OPT_PERIOD_H_

#include <string>
#include <string_view>

namespace reports {

// "Dieser Bericht ist monatlich zu erstellen!"
extern const char kMonthlyReportText[];

// The year field's rule, applied on every change and on "&OK": the digits
// of the text ("0" when none); a four-digit year below the tax year other
// than the year before it becomes the tax year, and then any year above
// 2030 does too. Shorter texts stay as typed (the period check refuses
// them).
std::string CorrectReportYear(std::string_view text, int tax_year);

// The year proposed at the window's creation: the clock's year, or the
// tax year when the clock shows a year before the year before it.
int ProposedReportYear(int clock_year, int tax_year);

// A year the dispatcher accepts: from the year before the tax year to 2200.
bool ValidReportYear(int year, int tax_year);
// Months 1 to 12, from-month not after to-month, and a valid year.
bool ValidReportPeriod(int from_month, int to_month, int year, int tax_year);

// "Die Felder müssen folgende Daten enthalten: "Monat" 1 - 12 / "Jahr" ab "
// + the tax year.
std::string InvalidPeriodText(int tax_year);

}  // namespace reports

#endif  // VODRIX_REPORTS_WINDOWS_DRU_OPT_PERIOD_H_
