// The earnings lines of a pay period, from the salary line through the
// hours, overtime and wage-type lines, as the payslip (print and
// spreadsheet layout) and the wage-type details print them; one formatter,
// so that the reports cannot drift apart. Amounts are fixed notation with
// two decimals and a point, right-aligned in their cells.
#ifndef VODRIX_REPORTS_PAY_EARNINGS_LINES_H_
#define VODRIX_REPORTS_PAY_EARNINGS_LINES_H_

#include <string>

#include "platform/result.h"
#include "reports/output/report_text_writer.h"
#include "store/records/payroll_record.h"

namespace reports {

enum class PayLineLayout {
  kPrint,        // the payslip's fixed-width layout
  kSpreadsheet,  // the payslip with ';' between the columns
  kDetails,      // the wage-type details: print lines, the remark on its own
};

// 56 minus signs and 56 equals signs.
extern const char kDashLine[];
extern const char kDoubleLine[];

// The column head: 56 minus signs, the column titles, 56 minus signs; in
// the spreadsheet layout a line holding one blank and the titles with ';'.
void WriteColumnHead(ReportTextWriter& out, PayLineLayout layout);

// The salary, single-payment, hour, overtime (with their breakdowns),
// night-work, remark and wage-type lines of `pay`, each under its
// condition. Fails with the platform's conversion error when a used
// wage-type slot holds a quantity or rate that is no number; the lines
// before it stay written.
platform::Status WriteEarningsLines(ReportTextWriter& out, const store::PayrollRecord& pay,
                                    PayLineLayout layout);

// What WriteEarningsLines and WriteCurrentGross read of a pay period, with
// its key, so that a report printing them decodes no more of each record
// (store::PayrollFieldReader).
inline const store::PayrollFieldReader::Member kEarningsMembers[] = {
    &store::PayrollRecord::monat,
    &store::PayrollRecord::jahr,
    &store::PayrollRecord::pers_nr,
    &store::PayrollRecord::abrechng,
    &store::PayrollRecord::gehalt,
    &store::PayrollRecord::soziale_stellung,
    &store::PayrollRecord::be_beitragspfl_einmalzahlung,
    &store::PayrollRecord::normalstunden,
    &store::PayrollRecord::lohn_normalstunden,
    &store::PayrollRecord::zulage,
    &store::PayrollRecord::bemerkungen,
    &store::PayrollRecord::mehrstunden,
    &store::PayrollRecord::mehrstd_satz,
    &store::PayrollRecord::lohn_gehalt_mehrstunden,
    &store::PayrollRecord::mehrstd_zuschlag,
    &store::PayrollRecord::stundenlohn,
    &store::PayrollRecord::ueberstunden50,
    &store::PayrollRecord::lohn_gehalt_ueberstunden50,
    &store::PayrollRecord::ueberstunden75,
    &store::PayrollRecord::lohn_gehalt_ueberstunden75,
    &store::PayrollRecord::ueberstunden100,
    &store::PayrollRecord::lohn_gehalt_ueberstunden100,
    &store::PayrollRecord::ueberstunden200,
    &store::PayrollRecord::lohn_gehalt_ueberstunden200,
    &store::PayrollRecord::davon_nacht_zuschl,
    &store::PayrollRecord::urlaubstunden,
    &store::PayrollRecord::lohn_urlaubstunden,
    &store::PayrollRecord::fehlstunden,
    &store::PayrollRecord::lohn_fehlstunden,
    &store::PayrollRecord::sv_freibetrag,
    &store::PayrollRecord::brutto,
    store::PayrollFieldReader::WageTypeLines{},
};

// The current gross pay that closes the earnings: 56 minus signs and
// "Brutto lfd. Bezüge:"; in the spreadsheet layout a line holding one
// blank and "Brutto lfd. Bezüge; ;;;".
void WriteCurrentGross(ReportTextWriter& out, const store::PayrollRecord& pay,
                       PayLineLayout layout);

}  // namespace reports

#endif  // VODRIX_REPORTS_PAY_EARNINGS_LINES_H_
