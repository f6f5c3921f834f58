/*
 * Writes the rules, the cost-centre heading and the labelled amounts shared by the pay reports
 * into a ReportTextWriter the caller passes in.
 */
#include "reports/pay/transfer_list_lines.h"

namespace reports {

void WriteCostCentreHeading(ReportTextWriter& out, int cost_centre) {
  // Cost centre 0 stands for all cost centres, so nothing is written.
  if (cost_centre == 0) return;
  out.Line(kUnderscoreRule);
  out.Text("F Ü R   K O S T E N S T E L L E   N R. ").Integer(cost_centre).EndLine();
}

ReportTextWriter& LabelledAmount(ReportTextWriter& out, std::string_view label, int label_width,
                                 long double amount, int amount_width) {
  return out.Padded(label, label_width).Number(amount, amount_width, 2);
}

void WriteMainSumLines(ReportTextWriter& out, const MainSums& sums, const MainSumLineEnd& line_end,
                       const std::function<void()>& after_gross) {
  for (int i = 0; i < kMainSumCount; ++i) {
    // The dash rule comes before the wage tax and advance lines, so each opens a new group.
    if (i == kWageTaxSum || i == kAdvanceSum) out.Line(kDashRule);
    LabelledAmount(out, kMainSumLabels[i], 31, sums[i], 14).Line(line_end(i));
    if (i == kGrossSum) after_gross();
  }
  out.Line(kDoubleRule);
}

}  // namespace reports
