// The children list of the children data module ("Daten-Liste"): a block
// per child, grouped by parent personnel number. Written into the report
// text file; no pages, totals or date.
#ifndef VODRIX_REPORTS_LISTS_CHILDREN_TEXT_REPORT_H_
#define VODRIX_REPORTS_LISTS_CHILDREN_TEXT_REPORT_H_

#include <cstdint>
#include <string>

#include "platform/files/file_system.h"
#include "reports/dispatch/report_request.h"

namespace reports {

// Rewrites the report text file with "KINDER-DATEN von " + base and, for
// every parent number that occurs in base + ".KIN" (only `parent` when it
// is not 0), in ascending order, the block of each of its children in file
// order. A missing or held children file: kInUse with "Personaldatei wird
// gerade verwendet" when another program holds it, else with what is
// wrong (store::UnavailableText), the report holds the title; a damaged file or a
// failed write: kFailed with the reason.
ReportOutcome ChildrenTextReport(platform::FileSystem& fs, const std::string& base,
                                 std::int32_t parent);

}  // namespace reports

#endif  // VODRIX_REPORTS_LISTS_CHILDREN_TEXT_REPORT_H_
