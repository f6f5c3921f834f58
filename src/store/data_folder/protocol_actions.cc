/*
 * Builds the protocol's action texts that carry a value, while the header holds the fixed ones;
 * the texts must match the stored protocol exactly.
 */
#include "store/data_folder/protocol_actions.h"

namespace store {

std::string ReportAction(const std::string& title) { return "Bericht " + title; }

std::string EldaPortalAction(const std::string& portal_address) {
  return portal_address + " gestartet ";
}

std::string PreviousYearAction(int previous_year) {
  return "Vorjahresdaten bearbeiten" + std::to_string(previous_year);
}

std::string DataDeletionAction(int period) {
  return "DSGVO Daten löschen bis " + std::to_string(period);
}

std::string PurgeAction(int count, int limit_yyyymmdd) {
  // For example, PurgeAction(2, 20190315) gives "2 Einträge gelöscht vor 20190315!", which is the
  // text the purge test reads back.
  return std::to_string(count) + " Einträge gelöscht vor " + std::to_string(limit_yyyymmdd) + "!";
}

}  // namespace store
