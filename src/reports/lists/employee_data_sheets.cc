/*
 * Prints one data sheet per employee through RunEmployeeList, each on its own page. SheetReader
 * lists the fields to read and WriteSheet lays them out: the title, address, phone, insurance
 * data, social status, pay amounts, remark, bank and personal details, and the vacation
 * entitlement. Amounts are width 9 with two decimals; WriteSocialStatus and WriteListRemark write
 * their own lines after the given label. The two lists must stay in step.
 */
#include "reports/lists/employee_data_sheets.h"

#include <string>

namespace reports {
namespace {

using E = store::EmployeeRecord;

// Rule of 73 dashes below the personnel number and at the end of each sheet.
const std::string kRule(73, '-');
// Every label is 22 characters wide, so continuation lines indented by this many blanks line up
// under the first value.
const std::string kIndent(22, ' ');

// What a sheet prints of an employee.
const store::EmployeeFieldReader& SheetReader() {
  // The 22 members WriteSheet prints, each once; a field added to the sheet must be added here.
  static const store::EmployeeFieldReader::Member kMembers[] = {&E::pers_nr,
                                                                &E::fam_name,
                                                                &E::vorname,
                                                                &E::strasse,
                                                                &E::plz,
                                                                &E::ort,
                                                                &E::telefon,
                                                                &E::sv_nr,
                                                                &E::m_bsgr,
                                                                &E::soziale_stellung,
                                                                &E::gehalt,
                                                                &E::stundenlohn,
                                                                &E::zulage,
                                                                &E::sachbezuege,
                                                                &E::bemerkungen,
                                                                &E::bank,
                                                                &E::bank_kto_nr,
                                                                &E::fam_stand,
                                                                &E::staat,
                                                                &E::beruf,
                                                                &E::eintritts_datum,
                                                                &E::urlaubs_anspruch};
  static const store::EmployeeFieldReader kReader(kMembers);
  return kReader;
}

void WriteSheet(ReportTextWriter& out, const std::string& base, const E& e) {
  // Each sheet starts a page, so no two employees share one.
  out.NewPage();
  out.Text("DIENSTNEHMER-DATEN von ").Line(base);
  out.Text("Personal-Nr:          ").Integer(e.pers_nr).EndLine();
  out.Line(kRule);
  out.Text("Anschrift:            ").Text(e.fam_name).Text(" ").Line(e.vorname);
  out.Text(kIndent).Line(e.strasse);
  out.Text(kIndent).Integer(e.plz, 4).Text(" ").Line(e.ort);
  out.Line();
  out.Text("Telefon:              ").Line(e.telefon);
  out.Line();
  out.Line("Versicherungsdaten:");
  out.Text(" SV-Nummer:           ").Line(e.sv_nr);
  out.Text(" Beschäftigtengruppe: ").Line(e.m_bsgr);
  out.Line();
  // The social status is printed by WriteSocialStatus after this label.
  WriteSocialStatus(out, "Soziale Stellung:     ", e.soziale_stellung);
  out.Line();
  out.Line("Bezüge:");
  out.Text("      Gehalt:         ").Number(e.gehalt, 9, 2).EndLine();
  out.Text("      Stundenlohn:    ").Number(e.stundenlohn, 9, 2).EndLine();
  out.Text("      Sonst.Bezüge:   ").Number(e.zulage, 9, 2).EndLine();
  out.Text("      Sachbezüge:     ").Number(e.sachbezuege, 9, 2).EndLine();
  // The remark is printed by WriteListRemark after this label.
  WriteListRemark(out, "      Bemerkung:      ", e.bemerkungen);
  out.Line();
  out.Line("Sonstiges:");
  out.Text("      BIC (BLZ/Bank): ").Line(e.bank);
  out.Text("      IBAN (Konto):   ").Line(e.bank_kto_nr);
  out.Text("      Familienstand:  ").Line(e.fam_stand);
  out.Text("      Landeskennz.:   ").Line(e.staat);
  out.Text("      Beruf:          ").Line(e.beruf);
  out.Text("      Info Ein/Austr: ").Line(e.eintritts_datum);
  out.Line();
  // This label is three characters shorter than the others; the width-9 number still ends in the
  // value column, followed by " Tage".
  out.Text("Urlaubsanspruch:   ").Number(e.urlaubs_anspruch, 9, 2).Line(" Tage");
  out.Line(kRule);
}

}  // namespace

ReportOutcome PrintEmployeeDataSheets(platform::FileSystem& fs,
                                      const EmployeeListRequest& request) {
  return RunEmployeeList(
      fs, request, SheetReader(), RunJoin::kNewPage,
      [&](ReportTextWriter& out, const E& e, bool) { WriteSheet(out, request.base, e); });
}

}  // namespace reports
