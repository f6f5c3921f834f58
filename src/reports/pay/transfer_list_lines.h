// Line elements shared by the transfer list, the confirmation of work and
// wages and the booking list: the 97-character rules, the cost-centre
// heading and a labelled amount.
#ifndef VODRIX_REPORTS_PAY_TRANSFER_LIST_LINES_H_
#define VODRIX_REPORTS_PAY_TRANSFER_LIST_LINES_H_

#include <functional>
#include <string>
#include <string_view>

#include "reports/output/report_text_writer.h"
#include "reports/pay/booking_sums.h"

namespace reports {

inline const std::string kUnderscoreRule(97, '_');
inline const std::string kDoubleRule(97, '=');
inline const std::string kDashRule(97, '-');

// With a cost centre other than 0: the underscore rule and
// "F Ü R   K O S T E N S T E L L E   N R. " + the number; else nothing.
void WriteCostCentreHeading(ReportTextWriter& out, int cost_centre);

// The label padded to `label_width`, then the amount with two decimals
// right-aligned in `amount_width`; the line is left open.
ReportTextWriter& LabelledAmount(ReportTextWriter& out, std::string_view label, int label_width,
                                 long double amount, int amount_width);

// What follows the amount on the line of main sum `i`.
using MainSumLineEnd = std::function<std::string(int i)>;

// The ten main sums, each its label padded to 31 and the amount in 14,
// closed by `line_end`; the dash rule before the wage tax and before the
// advance, the double rule after the payout. `after_gross` writes what
// stands between the gross line and the next.
void WriteMainSumLines(
    ReportTextWriter& out, const MainSums& sums, const MainSumLineEnd& line_end,
    const std::function<void()>& after_gross = [] {});

}  // namespace reports

#endif  // VODRIX_REPORTS_PAY_TRANSFER_LIST_LINES_H_
