// The locations list of the locations data module ("Daten-Liste"): a block
// of twelve lines per location. Written into the report text file; no
// pages, totals or date.
#ifndef VODRIX_REPORTS_LISTS_LOCATIONS_TEXT_REPORT_H_
#define VODRIX_REPORTS_LISTS_LOCATIONS_TEXT_REPORT_H_

#include <cstdint>
#include <string>

#include "platform/files/file_system.h"
#include "reports/dispatch/report_request.h"

namespace reports {

// Rewrites the report text file with "STANDORT-DATEN von " + base and the
// block of every record of base + ".STO" in file order (only those with
// `number` when it is not 0; a number stored twice prints twice). A
// missing or held file: kInUse with "Personaldatei wird gerade verwendet"
// when another program holds it, else with what is wrong
// (store::UnavailableText), the report holds the title; a damaged file or a failed write: kFailed
// with the reason.
ReportOutcome LocationsTextReport(platform::FileSystem& fs, const std::string& base,
                                  std::int32_t number);

}  // namespace reports

#endif  // VODRIX_REPORTS_LISTS_LOCATIONS_TEXT_REPORT_H_
