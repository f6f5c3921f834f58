/*
 * Prints one data sheet per employee through RunEmployeeList, each on its own page: the title,
 * address, phone, insurance data, social status, pay amounts, remark, bank and personal details,
 * and the vacation entitlement. Number fields use width 9 with two decimals; WriteSocialStatus and
 * WriteListRemark write their own lines after the given label.
 */
#include "reports/employee_data_sheets.h"

#include <string>

namespace reports {
namespace {

const std::string kRule(73, '-');
// Every label is 22 characters wide, so continuation lines indented by this many blanks line up
// under the first value.
const std::string kIndent(22, ' ');

void WriteSheet(ReportTextWriter& out, const std::string& base, const store::EmployeeRecord& e) {
  // Each sheet starts a page, so no two employees share one.
  out.NewPage();
  out.Line("DIENSTNEHMER-DATEN von " + base);
  out.Text("Personal-Nr:          ").Integer(e.pers_nr).EndLine();
  out.Line(kRule);
  out.Line("Anschrift:            " + e.fam_name + " " + e.vorname);
  out.Line(kIndent + e.strasse);
  out.Text(kIndent).Integer(e.plz, 4).Line(" " + e.ort);
  out.Line();
  out.Line("Telefon:              " + e.telefon);
  out.Line();
  out.Line("Versicherungsdaten:");
  out.Line(" SV-Nummer:           " + e.sv_nr);
  out.Line(" Beschäftigtengruppe: " + e.m_bsgr);
  out.Line();
  WriteSocialStatus(out, "Soziale Stellung:     ", e.soziale_stellung);
  out.Line();
  out.Line("Bezüge:");
  out.Text("      Gehalt:         ").Number(e.gehalt, 9, 2).EndLine();
  out.Text("      Stundenlohn:    ").Number(e.stundenlohn, 9, 2).EndLine();
  out.Text("      Sonst.Bezüge:   ").Number(e.zulage, 9, 2).EndLine();
  out.Text("      Sachbezüge:     ").Number(e.sachbezuege, 9, 2).EndLine();
  WriteListRemark(out, "      Bemerkung:      ", e.bemerkungen);
  out.Line();
  out.Line("Sonstiges:");
  out.Line("      BIC (BLZ/Bank): " + e.bank);
  out.Line("      IBAN (Konto):   " + e.bank_kto_nr);
  out.Line("      Familienstand:  " + e.fam_stand);
  out.Line("      Landeskennz.:   " + e.staat);
  out.Line("      Beruf:          " + e.beruf);
  out.Line("      Info Ein/Austr: " + e.eintritts_datum);
  out.Line();
  // This label is three characters shorter than the others; the width-9 number still ends in the
  // value column.
  out.Text("Urlaubsanspruch:   ").Number(e.urlaubs_anspruch, 9, 2).Line(" Tage");
  out.Line(kRule);
}

}  // namespace

ReportOutcome PrintEmployeeDataSheets(platform::FileSystem& fs,
                                      const EmployeeListRequest& request) {
  return RunEmployeeList(fs, request, [&](ReportTextWriter& out, const store::EmployeeRecord& e) {
    WriteSheet(out, request.base, e);
  });
}

}  // namespace reports
