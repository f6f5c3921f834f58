/*
 * Writes the confirmation's employee block and closing totals. The employee fields and the month
 * line pad their labels to one 22-character width, so their values start in the same column.
 */
#include "reports/pay/work_wage_confirmation.h"

#include <string>

#include "reports/pay/transfer_list_lines.h"

namespace reports {
namespace {

constexpr int kLabelWidth = 22;
// Lines without a label, such as street and town, start in that value column.
const std::string kIndent(kLabelWidth, ' ');

void Field(ReportTextWriter& out, const char* label, const std::string& text) {
  out.Padded(label, kLabelWidth).Line(text);
}

}  // namespace

void WriteConfirmationEmployee(ReportTextWriter& out, const store::EmployeeRecord& e) {
  out.Line();
  Field(out, "Dienstnehmer:", e.fam_name + " " + e.vorname);
  out.Line(kIndent + e.strasse);
  out.Text(kIndent).Integer(e.plz, 4).Line(" " + e.ort);
  out.Line();
  Field(out, "Personal-Nr:", std::to_string(e.pers_nr));
  Field(out, "SV-Nummer:", e.sv_nr);
  Field(out, "Beschäftigtengruppe:", e.m_bsgr);
  Field(out, "Tätigkeit/Beruf:", e.beruf);
  out.Line();
  Field(out, "Info Ein-Austritt:", e.eintritts_datum);
  out.Line(kDoubleRule).Line();
}

void WriteConfirmationClosing(ReportTextWriter& out, int month, int year, const MainSums& totals) {
  out.Padded("Abrechnungsmonat:", kLabelWidth).Integer(month).Text(" / ").Integer(year).EndLine();
  out.Line(kUnderscoreRule);
  // An empty line end closes each main sum line right after its amount.
  WriteMainSumLines(out, totals, [](int) { return ""; });
  // Eleven empty lines stand between the totals and the signature rule.
  for (int i = 0; i < 11; ++i) out.Line();
  out.Line(kUnderscoreRule);
  out.Line("  Datum" + std::string(46, ' ') + "Stempel und Unterschrift des DIENSTGEBERS");
  out.Line();
}

}  // namespace reports
