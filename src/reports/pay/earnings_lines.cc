/*
 * Formats the earnings part of a pay period in the three PayLineLayouts. WriteEarningsLines writes
 * in a fixed order the salary, normal hours, other pay, remark, extra hours with their surcharge,
 * the four overtime lines with breakdowns, night work, leave and absent hours, the insurance-free
 * share (spreadsheet only) and the wage-type slots, each under its own condition. WriteColumnHead
 * goes before these lines and WriteCurrentGross after them. The spreadsheet layout puts ';'
 * between cells; the print and details layouts use fixed widths.
 */
#include "reports/pay/earnings_lines.h"

#include <string_view>

#include "platform/text/cp1252.h"
#include "platform/text/number_conversion.h"
#include "reports/pay/wage_type_slot.h"
#include "store/records/payroll_wage_type_line.h"

namespace reports {

const char kDashLine[] = "--------------------------------------------------------";
const char kDoubleLine[] = "========================================================";

namespace {

using store::PayrollRecord;
using Amount = long double PayrollRecord::*;

// A longer remark is split once: the first 50 characters with a trailing "-", then the rest,
// whatever its length.
constexpr std::size_t kRemarkLineLength = 50;

// Only kSpreadsheet counts as a sheet; kDetails formats like kPrint except for the remark.
bool Sheet(PayLineLayout layout) { return layout == PayLineLayout::kSpreadsheet; }

// An hour line: hours, rate and amount in the three number columns.
struct HourLine {
  // Labels are twelve characters wide, so the number columns line up across hour lines.
  const char* print_label;
  const char* sheet_label;
  Amount hours;
  Amount rate;
  Amount amount;
  // A premium other than zero adds a breakdown line with the base amount and the surcharge.
  long double premium = 0;  // overtime: share of the base amount, with a breakdown
};

// The normal, leave and absent hour lines show gehalt in the rate column.
constexpr HourLine kNormalHours = {"Normalstd:  ", "Normalstd  ;", &PayrollRecord::normalstunden,
                                   &PayrollRecord::gehalt, &PayrollRecord::lohn_normalstunden};
constexpr HourLine kExtraHours = {"Mehrstd:    ", "Mehrstd    ;", &PayrollRecord::mehrstunden,
                                  &PayrollRecord::mehrstd_satz,
                                  &PayrollRecord::lohn_gehalt_mehrstunden};
// Every overtime line's rate is stundenlohn; its premium is the surcharge share of the base.
constexpr HourLine kOvertime[] = {
    {"Überstd 50% ", "Überstd 50% ;", &PayrollRecord::ueberstunden50, &PayrollRecord::stundenlohn,
     &PayrollRecord::lohn_gehalt_ueberstunden50, 0.5L},
    {"Überstd 75% ", "Überstd 75% ;", &PayrollRecord::ueberstunden75, &PayrollRecord::stundenlohn,
     &PayrollRecord::lohn_gehalt_ueberstunden75, 0.75L},
    {"Übstd  100% ", "Übstd  100% ;", &PayrollRecord::ueberstunden100, &PayrollRecord::stundenlohn,
     &PayrollRecord::lohn_gehalt_ueberstunden100, 1.0L},
    {"Übstd  200% ", "Übstd  200% ;", &PayrollRecord::ueberstunden200, &PayrollRecord::stundenlohn,
     &PayrollRecord::lohn_gehalt_ueberstunden200, 2.0L},
};
constexpr HourLine kLeaveHours = {"UrlaubStd:  ", "UrlaubStd  ;", &PayrollRecord::urlaubstunden,
                                  &PayrollRecord::gehalt, &PayrollRecord::lohn_urlaubstunden};
constexpr HourLine kAbsentHours = {"FehlStd:    ", "FehlStd    ;", &PayrollRecord::fehlstunden,
                                   &PayrollRecord::gehalt, &PayrollRecord::lohn_fehlstunden};

void WriteHourLine(ReportTextWriter& out, const PayrollRecord& pay, const HourLine& line,
                   PayLineLayout layout) {
  // The negated test also skips an amount that is not a number; a zero or negative amount writes
  // nothing, breakdown included.
  if (!(pay.*line.amount > 0)) return;
  const char* separator = Sheet(layout) ? ";" : "";
  out.Text(Sheet(layout) ? line.sheet_label : line.print_label)
      .Number(pay.*line.hours, 12, 2)
      .Text(separator)
      .Number(pay.*line.rate, 9, 2)
      .Text(separator)
      .Number(pay.*line.amount, 10, 2)
      .EndLine();
  if (line.premium == 0) return;
  // The base is hours times stundenlohn, e.g. 4 h at 20 gives 80, and a 50 % line shows a
  // surcharge of 40.
  const long double base = pay.*line.hours * pay.stundenlohn;
  if (Sheet(layout)) {
    out.Text("  (Grundbetrag:;")
        .Number(base, 10, 2)
        .Text(";Zuschlag: ;")
        .Number(base * line.premium, 12, 2)
        .Line(")");
  } else {
    out.Text("  (Grundbetrag:")
        .Number(base, 9, 2)
        .Text(" Zuschlag: ")
        .Number(base * line.premium, 8, 2)
        .Line(")");
  }
}

void WriteSalary(ReportTextWriter& out, const PayrollRecord& pay, PayLineLayout layout) {
  if (pay.gehalt == 0) return;
  static const char* const kPrint[] = {
      "Bezüge:                        ", "Lehrlingsentschädigung:        ",
      "Lohn:                          ", "Gehalt:                        "};
  static const char* const kSheet[] = {"Bezüge                 ;;;", "Lehrlingsentschädigung ;;;",
                                       "Lohn                   ;;;", "Gehalt                 ;;;"};
  const int status = pay.soziale_stellung;
  // Statuses 1 to 3 pick the labels of the same index; any other status uses "Bezüge".
  const int row = (status >= 1 && status <= 3) ? status : 0;
  out.Text(Sheet(layout) ? kSheet[row] : kPrint[row]).Number(pay.gehalt, 12, 2).EndLine();
  // The single-payment line appears only outside the spreadsheet layout.
  if (!Sheet(layout) && pay.be_beitragspfl_einmalzahlung != 0) {
    out.Text("Beitragspflichtige Einmalzlg.: ")
        .Number(pay.be_beitragspfl_einmalzahlung, 12, 2)
        .EndLine();
  }
}

void WriteRemark(ReportTextWriter& out, const std::string& remark, PayLineLayout layout) {
  if (remark.empty()) return;
  const bool details = layout == PayLineLayout::kDetails;
  const char* open = details ? "" : "(";
  const char* close = details ? "" : ")";
  if (details) out.Line("Bemerkungen: ");
  // Length and split use the platform's character count, not the string's size.
  const std::size_t length = platform::CharCount(remark);
  if (length <= kRemarkLineLength) {
    out.Text(open).Text(remark).Line(close);
    return;
  }
  out.Text(open).Text(platform::CharPrefix(remark, kRemarkLineLength)).Line("-");
  // Outside the spreadsheet the continuation is indented by one blank.
  out.Text(Sheet(layout) ? "" : " ")
      .Text(platform::CharSubstr(remark, kRemarkLineLength, length - kRemarkLineLength))
      .Line(close);
}

void WriteNightWork(ReportTextWriter& out, const PayrollRecord& pay, PayLineLayout layout) {
  if (!(pay.davon_nacht_zuschl > 0)) return;
  if (Sheet(layout)) {
    // The spreadsheet shows only the tax-free night amount. Print shows a surcharge computed as
    // ueberstunden100 × stundenlohn, then the tax-free amount.
    out.Text("davon Zuschläge für Nachtarbeit:;;;").Number(pay.davon_nacht_zuschl, 12, 2).EndLine();
    return;
  }
  out.Text("(davon Zuschlag Nachtarbeit § 68:")
      .Number(pay.ueberstunden100 * pay.stundenlohn, 10, 2)
      .Line(")");
  out.Text("(steuerfrei für Nachtarbeit § 68:").Number(pay.davon_nacht_zuschl, 10, 2).Line(")");
}

void WriteWageType(ReportTextWriter& out, std::string_view code, std::string_view text,
                   long double quantity, long double rate, PayLineLayout layout) {
  // The amount is derived here, e.g. 2 × 10.50 = 21. A wage type whose product is zero writes no
  // line at all.
  const long double amount = quantity * rate;
  if (amount == 0) return;
  const bool sheet = Sheet(layout);
  out.Line(text);
  out.Text(" Code: ")
      .Cell(code, 3)
      .Text(sheet ? "; " : "  ")
      .Number(quantity, 12, 2)
      .Text(sheet ? "; " : " ")
      .Number(rate, 8, 2)
      .Text(sheet ? ";" : " ")
      .Number(amount, 9, 2)
      .EndLine();
}

// An empty slot is skipped. The plain form is tried first, and otherwise the slot is unpacked and
// its quantity and rate converted. The first failed conversion returns at once, with earlier lines
// written and later slots unread.
platform::Status WriteWageTypes(ReportTextWriter& out, const PayrollRecord& pay,
                                PayLineLayout layout) {
  for (const std::string& slot : pay.wage_type_lines) {
    if (slot.empty()) continue;
    if (PlainWageTypeSlot plain; ReadPlainWageTypeSlot(slot, plain)) {
      WriteWageType(out, plain.code, plain.text, plain.quantity, plain.rate, layout);
      continue;
    }
    const store::WageTypeLine line = store::UnpackWageTypeLine(slot);
    const auto quantity = platform::FloatFromText(line.quantity);
    if (!quantity) return quantity.status();
    const auto rate = platform::FloatFromText(line.rate);
    if (!rate) return rate.status();
    WriteWageType(out, line.code, line.text, *quantity, *rate, layout);
  }
  return platform::Status::Ok();
}

}  // namespace

// In the spreadsheet layout there is no dash line; a line holding one blank starts the head
// instead.
void WriteColumnHead(ReportTextWriter& out, PayLineLayout layout) {
  if (Sheet(layout)) {
    out.Line(" ").Line("Lohnart;Anzahl;Satz;EUR;Gesamt EUR");
    return;
  }
  out.Line(kDashLine)
      .Line("Lohnart           Anzahl     Satz       EUR   Gesamt EUR")
      .Line(kDashLine);
}

// The order of these calls is the order of lines on the payslip and the details.
platform::Status WriteEarningsLines(ReportTextWriter& out, const PayrollRecord& pay,
                                    PayLineLayout layout) {
  const bool sheet = Sheet(layout);
  WriteSalary(out, pay, layout);
  WriteHourLine(out, pay, kNormalHours, layout);
  if (pay.zulage > 0) {
    out.Text(sheet ? "Sonstige Bezüge;;;" : "Sonstige Bezüge:               ")
        .Number(pay.zulage, 12, 2)
        .EndLine();
  }
  WriteRemark(out, pay.bemerkungen, layout);
  WriteHourLine(out, pay, kExtraHours, layout);
  if (pay.mehrstd_zuschlag != 0) {
    if (sheet) {
      out.Text("mit Mehrstunden-Zuschlag %:;;").Number(pay.mehrstd_zuschlag, 5, 2).EndLine();
    } else {
      out.Text("(mit Mehrstunden-Zuschlag:  ").Number(pay.mehrstd_zuschlag, 5, 2).Line(" %)");
    }
  }
  for (const HourLine& line : kOvertime) WriteHourLine(out, pay, line, layout);
  WriteNightWork(out, pay, layout);
  WriteHourLine(out, pay, kLeaveHours, layout);
  WriteHourLine(out, pay, kAbsentHours, layout);
  // The insurance-free share appears only in the spreadsheet layout.
  if (sheet && pay.sv_freibetrag > 0) {
    out.Text("davon sozialversicherungsfrei:;;;").Number(pay.sv_freibetrag, 12, 2).EndLine();
  }
  // The wage types come last, so a conversion failure leaves every other earnings line written.
  return WriteWageTypes(out, pay, layout);
}

// Always writes, even for a gross of zero.
void WriteCurrentGross(ReportTextWriter& out, const PayrollRecord& pay, PayLineLayout layout) {
  if (Sheet(layout)) {
    out.Line(" ").Text("Brutto lfd. Bezüge; ;;;");
  } else {
    out.Line(kDashLine).Text("Brutto lfd. Bezüge:                         ");
  }
  out.Number(pay.brutto, 12, 2).EndLine();
}

}  // namespace reports
