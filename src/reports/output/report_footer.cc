/*
 * Builds the footer credit line from two environment settings and suppresses it while the print
 * switch file is on.
 */
#include "reports/output/report_footer.h"

#include <cstdlib>

#include "store/data_folder/switch_file.h"

namespace reports {
namespace {

std::string Setting(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset, so the fallback is used.
  return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

std::optional<std::string> ReportFooter(const platform::FileSystem& fs) {
  // Only this function honours the switch; ReportCreditLine ignores it.
  if (store::SwitchOn(fs, store::kSwitchPrintWithoutProducer)) return std::nullopt;
  return ReportCreditLine();
}

std::string ReportCreditLine() {
  const std::string organisation = Setting("VODRIX_FOOTER_ORGANISATION", "");
  std::string footer = "Erstellt mit " + FooterWebAddress();
  // With no organisation the line ends after the address, as "Erstellt mit " plus the address.
  if (!organisation.empty()) footer += " von " + organisation;
  return footer;
}

std::string FooterWebAddress() {
  return Setting("VODRIX_FOOTER_WEB_ADDRESS", kDefaultFooterWebAddress);
}

}  // namespace reports
