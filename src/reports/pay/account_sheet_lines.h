// Line elements shared by the payroll account sheet and the company totals
// sheet: the 210-character rules, the employer and period lines of their
// headers, and number cells that take the spreadsheet layout's ";".
#ifndef VODRIX_REPORTS_PAY_ACCOUNT_SHEET_LINES_H_
#define VODRIX_REPORTS_PAY_ACCOUNT_SHEET_LINES_H_

#include <string>

#include "calc/tax_year.h"
#include "reports/output/report_text_writer.h"
#include "store/data_folder/employer_strings.h"
#include "store/records/payroll_record.h"

namespace reports {

inline const std::string kAccountRule(210, '_');
inline const std::string kAccountDoubleRule(210, '=');

// What the headers of both sheets show.
struct AccountSheetFrame {
  store::EmployerStrings employer;
  int from_month = 1;
  int to_month = 12;
  int year = 0;
  bool excel = false;  // the spreadsheet layout
};

// "Dienstgeber: " + salutation + " " + name, then, only when the town is
// not empty, postcode + " " + town + ", " + street.
void WriteAccountEmployerLines(ReportTextWriter& out, const store::EmployerStrings& employer);

// "Für den Zeitraum von: 1. 1. bis 31.12.2020" when the period ends in
// December, else "Für den Zeitraum von:  4 bis  6/2020".
void WriteAccountPeriodLine(ReportTextWriter& out, const AccountSheetFrame& frame);

// Cells of a sheet row: in the spreadsheet layout each is preceded by ";".
class AccountCells {
 public:
  AccountCells(ReportTextWriter& out, bool excel) : out_(out), excel_(excel) {}

  // Two decimals.
  AccountCells& Amount(long double value, int width = 9);
  AccountCells& Integer(long long value, int width = 9);
  AccountCells& Blank(int width);
  // The remark behind two blanks; in the spreadsheet layout behind ";" and
  // with every ";" of it written as ",".
  AccountCells& Remark(const std::string& text);

 private:
  AccountCells& Separator();

  ReportTextWriter& out_;
  bool excel_;
};

// What the payroll account sheet and the company totals sheet read of a
// pay period (the latter also kLevyBaseMembers), so that they decode no
// more of each record (store::PayrollFieldReader).
inline const store::PayrollFieldReader::Member kAccountSheetMembers[] = {
    &store::PayrollRecord::monat,
    &store::PayrollRecord::abrechng,
    &store::PayrollRecord::brutto,
    &store::PayrollRecord::sonderzahlung,
    &store::PayrollRecord::sz_sv_frei,
    &store::PayrollRecord::sonst_sz,
    &store::PayrollRecord::brutto_gesamt,
    &store::PayrollRecord::sachbezuege_abre,
    &store::PayrollRecord::sv_freibetrag,
    &store::PayrollRecord::sv_beitragsgrundlage,
    &store::PayrollRecord::special_excess_in_current_basis,
    &store::PayrollRecord::sueberschreitung,
    &store::PayrollRecord::sv_dn_gesamt,
    &store::PayrollRecord::sv_beitrags_grundlage_sonderzahlung,
    &store::PayrollRecord::sv_dn_sz_gesamt,
    &store::PayrollRecord::sonst_sz_sv,
    &store::PayrollRecord::sv_abz_ges,
    &store::PayrollRecord::service_entgelt_e_card,
    &store::PayrollRecord::freibetr,
    &store::PayrollRecord::grundlage_lst,
    &store::PayrollRecord::lohnsteuer_betrag,
    &store::PayrollRecord::lst_freibetrag_sz,
    &store::PayrollRecord::grundl_lst_sz,
    &store::PayrollRecord::lst_sz,
    &store::PayrollRecord::sonst_sz_lst,
    &store::PayrollRecord::fabo_betrag,
    &store::PayrollRecord::lst_gesamt,
    &store::PayrollRecord::netto_betrag,
    &store::PayrollRecord::spesenersatz,
    &store::PayrollRecord::vorschuss,
    &store::PayrollRecord::exekution,
    &store::PayrollRecord::krankensch,
    &store::PayrollRecord::auszahlungsbetrag,
    &store::PayrollRecord::auslands_taet,
    &store::PayrollRecord::zukunftssicherung,
    &store::PayrollRecord::ausl_pens_dg,
    &store::PayrollRecord::bmvg_betrag,
    &store::PayrollRecord::norm_arbeitszeit,
    &store::PayrollRecord::gehoert_zu_standort,
    &store::PayrollRecord::ueber_sechzig,
    &store::PayrollRecord::db_dz_komm_st_freier_betrag,
    &store::PayrollRecord::bemerkungen,
};

// Quantities both sheets derive from a pay period.
// The contribution base of current pay, with the part of the special
// payments above the annual sixth that belongs to it.
inline long double CurrentContributionBase(const store::PayrollRecord& p) {
  return p.sv_beitragsgrundlage + p.special_excess_in_current_basis - p.sueberschreitung;
}
inline long double SpecialContributionBase(const store::PayrollRecord& p) {
  return p.sv_beitrags_grundlage_sonderzahlung + p.sueberschreitung -
         p.special_excess_in_current_basis;
}
inline long double OtherWageTaxLessFamilyBonus(const store::PayrollRecord& p) {
  return p.sonst_sz_lst - p.fabo_betrag;
}
inline long double NetLessECardFee(const store::PayrollRecord& p) {
  return p.netto_betrag - p.service_entgelt_e_card;
}
// The staff-provision base: the contribution divided by its rate.
inline long double StaffProvisionBase(long double contribution) {
  return contribution * 100 / calc::kStaffProvisionRate;
}

}  // namespace reports

#endif  // VODRIX_REPORTS_PAY_ACCOUNT_SHEET_LINES_H_
