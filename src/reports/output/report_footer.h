// The footer line of printed and PDF reports, naming where the report was
// made. The web address and the organisation are one setting each for the
// whole installation, taken from the environment.
#ifndef VODRIX_REPORTS_OUTPUT_REPORT_FOOTER_H_
#define VODRIX_REPORTS_OUTPUT_REPORT_FOOTER_H_

#include <optional>
#include <string>

#include "platform/files/file_system.h"

namespace reports {

inline constexpr char kDefaultFooterWebAddress[] = "www.tarvello.at";

// "Erstellt mit " + web address + " von " + organisation, from the settings
// VODRIX_FOOTER_WEB_ADDRESS (the default above when unset or empty) and
// VODRIX_FOOTER_ORGANISATION of the environment; without an organisation
// the line ends after the web address, as nobody else may be named as its
// user. Nothing while the switch file "DruckOhneErstelltMit.cfg" exists.
std::optional<std::string> ReportFooter(const platform::FileSystem& fs);
// The same line whatever the switch file says, as the data modules print
// it.
std::string ReportCreditLine();

// The web address alone (VODRIX_FOOTER_WEB_ADDRESS or the default).
std::string FooterWebAddress();

}  // namespace reports

#endif  // VODRIX_REPORTS_OUTPUT_REPORT_FOOTER_H_
