// WriteMunicipalTaxReturn: the municipal-tax return of one calendar year
// ("KOMMUNALSTEUER-ERKLÄRUNG") for the whole employer or one location: the
// pay liable to municipal tax month by month, the allowance for small
// employers, the tax base and the tax, optionally with the Vienna employer
// levy as extra columns; then, in the same call, the XML file of the
// return for the tax office's portal.
#ifndef VODRIX_REPORTS_SUBMISSIONS_MUNICIPAL_TAX_RETURN_H_
#define VODRIX_REPORTS_SUBMISSIONS_MUNICIPAL_TAX_RETURN_H_

#include <cstdint>
#include <string>

#include "calc/tax_year.h"
#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "reports/dispatch/report_dispatch_routines.h"
#include "reports/dispatch/report_request.h"
#include "store/data_folder/employer_strings.h"

namespace reports {

// The three pages the heading names.
struct MunicipalTaxWebAddresses {
  std::string forms;               // the finance ministry's forms
  std::string municipality_codes;  // the statistics office's code lookup
  std::string portal;              // FinanzOnline
};

struct MunicipalTaxReturnOptions {
  std::string base;  // EmployerBaseName
  std::string extension = "ABR";
  int year = 0;
  long double rate = 0;      // KommunalstEdit, percent
  bool vienna_levy = false;  // DGACheckBox: the levy columns
  // The Vienna levy window's values: exempt and liable employments, levy
  // per employment and week, weeks of the month, weeks without levy; twelve
  // months each.
  LevyValues levy{};
  std::int32_t location = 0;  // nurStandortEdit; 0 = all employees
  store::EmployerStrings employer;
  // The program's tax year: whether the switch "ohne Freibetrag KommSt"
  // applies (without it the allowance is always granted), and the levy
  // threshold of the levy heading.
  const calc::TaxYear* tax_year = nullptr;
  MunicipalTaxWebAddresses addresses;
  platform::DateTime now;  // the XML file's date and time
};

struct [[nodiscard]] MunicipalTaxReturnOutcome {
  ReportOutcome report;
  bool xml_written = false;  // "XML/" + the file name is written
};

extern const char kMunicipalRateZeroText[];      // "Kommunalsteuersatz darf nicht 0 sein!"
extern const char kMunicipalRateNegativeText[];  // "... darf nicht < 0 sein!"
// The question after the XML file is written, when "XML-Datei erstellen"
// is ticked: "tarvello hat eine XML-Datei ... öffnen?"
extern const char kOpenXmlFolderText[];
// "Für den Standort Nr. "N" existieren keine Standort-Daten, ..."
std::string LocationMissingText(std::int32_t location);

// Takes the place of business from the location's record (base + ".STO"),
// or from the employer when location is 0 or the location is not stored
// (then with LocationMissingText and no municipality code). A rate of 0 or
// below is refused (kRefused) and the report file is not touched. Else
// reads the employee and payroll files once (in use: kInUse with the
// file's message; damaged: kFailed; the report file is then not touched
// and no XML file is written), sums for every employee each pay period of
// the year once (its last record) whose stored location is the one asked
// for, and rewrites the report file. Then writes the XML file
// (elda::WriteMunicipalTaxXml); what keeps it from being written comes
// after the earlier messages, with kRefused, and a package counter's
// marker that stayed after the draw last. A failed read of the
// locations file or write of the report: kFailed, no XML file.
MunicipalTaxReturnOutcome WriteMunicipalTaxReturn(platform::FileSystem& fs,
                                                  const MunicipalTaxReturnOptions& options);

}  // namespace reports

#endif  // VODRIX_REPORTS_SUBMISSIONS_MUNICIPAL_TAX_RETURN_H_
