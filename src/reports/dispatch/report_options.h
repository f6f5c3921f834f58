// What a report routine learns of its request: every input of the report
// options window that a routine reads, taken from the window once when
// "&OK" dispatches the request. Routines never reach into the window; they
// get this struct (and the arguments of their calling contract).
#ifndef VODRIX_REPORTS_DISPATCH_REPORT_OPTIONS_H_
#define VODRIX_REPORTS_DISPATCH_REPORT_OPTIONS_H_

#include <string>

namespace reports {

// "Storno mBGM", the choice of ELDASatzartComboBox for a cancellation.
inline constexpr char kMbgmCancellationKind[] = "Storno mBGM";

struct ReportOptions {
  std::string base;   // EmployerBaseName
  std::string title;  // ReportTitle, the text of DruckErgebnis

  // The period and employee inputs as the cleaned texts stand in the window
  // (routines that name files after them use these) ...
  std::string from_month_text;   // AbfrageMonatVonEdit
  std::string to_month_text;     // AbfrageMonatBisEdit
  std::string year_text;         // AbfrageJahrEdit
  std::string pers_nr_text;      // nurEinePersNrEdit, may be empty
  std::string cost_centre_text;  // KostenstelleEdit, may be empty
  // ... and as numbers. Empty personnel number, cost centre and location
  // give 0 (all employees, all cost centres, no split by location).
  int from_month = 0;
  int to_month = 0;
  int year = 0;
  int from_day = 0;  // vonTagEdit
  int to_day = 0;    // bisTagEdit
  int pers_nr = 0;
  int cost_centre = 0;  // KostenstelleEdit
  int location = 0;     // nurStandortEdit

  // Rates in percent and the Vienna levy inputs, each already rounded to
  // the stored 6-byte number, as the routines receive them.
  long double db_rate = 0;           // DBedit
  long double dz_rate = 0;           // DZedit
  long double municipal_rate = 0;    // KommunalstEdit
  long double weeks = 0;             // Wochen
  long double employees_vienna = 0;  // DGAAnzMitarbCBox
  long double levy_per_week = 0;     // DGABeitrag
  long double weeks_deducted = 0;    // DGAabzugEdit
  bool vienna_levy = false;          // DGACheckBox

  bool excel_export = false;                 // ExcelExportFlag ("Export für Excel")
  std::string address_lines_text;            // ZeilenEdit ("Zeilen vor/nach Adresse")
  bool wage_type_details = false;            // LohnartenDetailCheckBox
  bool booking_accounts = false;             // KontierungCheckBox
  bool without_municipal_allowance = false;  // ohneFreibetragCB
  bool foreign_activity = false;             // MitAuslandsTaetPar3CheckBox

  // Electronic submissions.
  bool write_file = false;          // ELDADateiCheckBox: offer to open the output folder
  bool elda_test_data = false;      // ELDATestDatenCheckBox
  std::string mbgm_kind;            // ELDASatzartComboBox ("Storno mBGM" or blank)
  std::string wage_statement_kind;  // LohnzettelSatzartComboBox
  bool prescribed = false;          // VorschreiberCB ("Vorschreiber")
  std::string sv_from_month_text;   // SVvonEdit, empty or 1 to 12
  std::string sv_to_month_text;     // SVbisEdit, empty or 1 to 12
};

}  // namespace reports

#endif  // VODRIX_REPORTS_DISPATCH_REPORT_OPTIONS_H_
