// The report entries of the main window.
#include "shell/hauptmenue.h"
#include "shell/program.h"
#include "shell/report_entries.h"

namespace shell {

// Each handler passes one ReportEntry to OpenReportEntry, so what an item opens is decided by the
// entry value alone.
void THauptmenue::Lohnzettel1Click() { OpenReportEntry(program_, ReportEntry::kPayslips); }
void THauptmenue::berweisungslisteLohnzettel1Click() {
  OpenReportEntry(program_, ReportEntry::kTransferList);
}
void THauptmenue::Beitragsnachweisung1Click() { OpenReportEntry(program_, ReportEntry::kMbgm); }
void THauptmenue::D1Click() { OpenReportEntry(program_, ReportEntry::kMonthlyTax); }
void THauptmenue::JahreslohnzettelmitFormularL16ab20071Click() {
  OpenReportEntry(program_, ReportEntry::kL16Form);
}
// Lohnzettel2 opens the L16 file entry, while the item above opens the L16 form entry.
void THauptmenue::Lohnzettel2Click() { OpenReportEntry(program_, ReportEntry::kL16File); }
void THauptmenue::KommunalsteuerJahresbericht1Click() {
  OpenReportEntry(program_, ReportEntry::kMunicipalTax);
}
void THauptmenue::Betriebssummenblatt1Click() {
  OpenReportEntry(program_, ReportEntry::kCompanyTotals);
}
// Lohnkonten1 and LohnkontenDetails1 lead to separate entries: the payroll accounts and the
// wage-type details.
void THauptmenue::Lohnkonten1Click() { OpenReportEntry(program_, ReportEntry::kPayrollAccounts); }
void THauptmenue::LohnkontenDetails1Click() {
  OpenReportEntry(program_, ReportEntry::kWageTypeDetails);
}
void THauptmenue::ArbeitsundLohnbesttigung1Click() {
  OpenReportEntry(program_, ReportEntry::kWorkConfirmation);
}
void THauptmenue::MitarbeiterLohnGehaltsliste1Click() {
  OpenReportEntry(program_, ReportEntry::kWageSalaryList);
}
void THauptmenue::UrlaubsundZeitkonto1Click() {
  OpenReportEntry(program_, ReportEntry::kLeaveAccounts);
}
void THauptmenue::MitarbeiterZeiten1Click() {
  OpenReportEntry(program_, ReportEntry::kEmployeeTimes);
}
void THauptmenue::MitarbeiterAdressen1Click() {
  OpenReportEntry(program_, ReportEntry::kEmployeeAddresses);
}
void THauptmenue::MitarbeiterGeburtstagsliste1Click() {
  OpenReportEntry(program_, ReportEntry::kEmployeeBirthDates);
}
// PersonalListe1 maps to the employee data sheets, not to the address list.
void THauptmenue::PersonalListe1Click() {
  OpenReportEntry(program_, ReportEntry::kEmployeeDataSheets);
}

}  // namespace shell
