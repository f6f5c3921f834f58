// Every action text the data-protection protocol records, in one place, so
// that callers and tests share the exact texts (trailing blanks included).
#ifndef VODRIX_STORE_DATA_FOLDER_PROTOCOL_ACTIONS_H_
#define VODRIX_STORE_DATA_FOLDER_PROTOCOL_ACTIONS_H_

#include <string>

namespace store {

inline constexpr char kActionCreateEmployer[] = "Dienstgeber anlegen ";
inline constexpr char kActionOpenEmployer[] = "Dienstgeber öffnen ";
inline constexpr char kActionOpenEmployeeWindow[] = "Dienstnehmer und Abrechnung öffnen ";
inline constexpr char kActionEditEmployerData[] = "Dienstgeberdaten bearbeiten ";
inline constexpr char kActionChangePassword[] = "Kennwort ändern ausgewählt";
inline constexpr char kActionBackupProgram[] = "Daten sichern und wiederherstellen ";
inline constexpr char kActionLocations[] = "Ostrilo bearbeiten ";
inline constexpr char kActionCostCentres[] = "Kostenstellendaten bearbeiten";
inline constexpr char kActionQueryProtocol[] = "DSGVO-Protokoll abfragen";

// "Bericht " + the report title.
std::string ReportAction(const std::string& title);
// The ELDA portal's full address (ending in "/") followed by " gestartet ".
std::string EldaPortalAction(const std::string& portal_address);
// "Vorjahresdaten bearbeiten" + the previous year, without a blank.
std::string PreviousYearAction(int previous_year);
// "DSGVO Daten löschen bis " + year * 100 + month.
std::string DataDeletionAction(int period);
// The purge's own entry: count + " Einträge gelöscht vor " + limit + "!".
std::string PurgeAction(int count, int limit_yyyymmdd);

}  // namespace store

#endif  // VODRIX_STORE_DATA_FOLDER_PROTOCOL_ACTIONS_H_
