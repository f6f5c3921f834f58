/*
 * Writes the employer and period lines of the account sheets' headers and the cells of their rows.
 * Every cell method goes through Separator, which writes ";" only in the spreadsheet layout, so
 * the same row code serves both layouts.
 */
#include "reports/pay/account_sheet_lines.h"

#include <algorithm>

namespace reports {

void WriteAccountEmployerLines(ReportTextWriter& out, const store::EmployerStrings& employer) {
  out.Line("Dienstgeber: " + employer.salutation + " " + employer.name);
  if (!employer.town.empty()) {
    out.Line(employer.postcode + " " + employer.town + ", " + employer.street);
  }
}

void WriteAccountPeriodLine(ReportTextWriter& out, const AccountSheetFrame& frame) {
  // Only a period ending in December is written with day numbers; Integer pads each month to two
  // places, so from 1 to 12 prints " 1" and "12".
  if (frame.to_month == 12) {
    out.Text("Für den Zeitraum von: 1.")
        .Integer(frame.from_month, 2)
        .Text(". bis 31.")
        .Integer(frame.to_month, 2)
        .Text(".");
  } else {
    out.Text("Für den Zeitraum von: ")
        .Integer(frame.from_month, 2)
        .Text(" bis ")
        .Integer(frame.to_month, 2)
        .Text("/");
  }
  // Both branches leave the year to this shared call, which also ends the line.
  out.Integer(frame.year, 4).EndLine();
}

AccountCells& AccountCells::Separator() {
  if (excel_) out_.Text(";");
  return *this;
}

AccountCells& AccountCells::Amount(long double value, int width) {
  Separator();
  out_.Number(value, width, 2);
  return *this;
}

AccountCells& AccountCells::Integer(long long value, int width) {
  Separator();
  out_.Integer(value, width);
  return *this;
}

AccountCells& AccountCells::Blank(int width) {
  Separator();
  out_.Text(std::string(width, ' '));
  return *this;
}

// A ";" of the remark would start a column of its own in the spreadsheet.
AccountCells& AccountCells::Remark(const std::string& text) {
  // Remark bypasses Separator: the plain layout gets two blanks instead of a cell separator.
  if (!excel_) {
    out_.Text("  ").Text(text);
    return *this;
  }
  // The copy leaves the caller's text unchanged.
  std::string cell = text;
  std::replace(cell.begin(), cell.end(), ';', ',');
  out_.Text(";").Text(cell);
  return *this;
}

}  // namespace reports
