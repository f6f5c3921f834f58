/*
 * Builds the messages and decisions of the employee window's calculation run as plain functions of
 * their inputs. OutdatedGroupRefusal checks a group against a fixed list. The failure-message
 * functions rewrite the last message of a save's failure. The rest assemble notice texts around
 * the values passed in.
 */
#include "payroll/fields/calculation_run_rules.h"

#include <algorithm>
#include <array>
#include <utility>

#include "store/sharing/record_journal.h"

namespace payroll {
namespace {

// Matched exactly and case-sensitively, spaces included, so "D1" alone is not in the list.
constexpr std::array<std::string_view, 8> kOutdatedGroups = {
    "A1 Arbeiter",  "D1 Angest",    "N14 geringf.Arb", "N24 geringf.Ang",
    "A1x Lehrling", "A1y Lehrling", "A6x Lehrling",    "A7x Lehrling"};

}  // namespace

std::optional<std::string> OutdatedGroupRefusal(std::string_view group) {
  const std::string retry =
      " Wählen Sie bitte eine Beitragsgruppe aus der Liste und berechnen Sie dann erneut; "
      "die Abrechnung wurde nicht gespeichert.";
  // The empty group is refused before the list is searched; both refusals end with the same retry
  // text.
  if (group.empty()) return "Es ist keine Beitragsgruppe ausgewählt." + retry;
  if (std::find(kOutdatedGroups.begin(), kOutdatedGroups.end(), group) == kOutdatedGroups.end()) {
    return std::nullopt;
  }
  return "Die Beitragsgruppe \"" + std::string(group) + "\" wird nicht mehr verwendet." + retry;
}

std::vector<std::string> PeriodFailureMessages(std::vector<std::string> messages,
                                               bool employee_stored) {
  // Without a stored employee, the save's own wording holds and nothing is rewritten.
  if (!employee_stored) return messages;
  // Even with no message at all, the clerk gets one line saying the employee was stored.
  if (messages.empty()) return {kPeriodNotStoredEmployeeStoredText};
  // The save's own ending would call the employee's stored change unstored.
  messages.back() = store::WithoutChangeNotStored(std::move(messages.back())) + " " +
                    kPeriodNotStoredEmployeeStoredText;
  return messages;
}

std::vector<std::string> EmployeeStepFailureMessages(std::vector<std::string> messages) {
  if (messages.empty()) return {kNothingStoredText};
  // Example: "Datei wird von einer anderen Anwendung verwendet" gets a full stop before
  // kNothingStoredText. A text ending in ".", "!" or "?" keeps its end.
  std::string text = store::WithoutChangeNotStored(std::move(messages.back()));
  // Some refusals are worded without a full stop ("Datei wird von einer
  // anderen Anwendung verwendet").
  if (!text.empty() && text.find_last_of(".!?") != text.size() - 1) text += '.';
  messages.back() = text + " " + kNothingStoredText;
  return messages;
}

bool UpdateNoticeDue(int selected_year, int today_year, int tax_year) {
  // Both comparisons are strict. With tables of 2020, a run for 2021 warns only once today's year
  // is 2021 or later.
  return selected_year > tax_year && today_year > tax_year;
}

std::string CarriedIntoNewPeriodQuestion(int year, const std::string& lines,
                                         const std::string& period, bool record_takes) {
  // `lines` is inserted as given, right after the colon. The record sentence is added only with
  // record_takes.
  return "Auf einem Monat von " + std::to_string(year) +
         " eingegeben und weder gespeichert noch berechnet:" + lines + "\r\nSoll " + period +
         " damit berechnet werden?" +
         (record_takes ? " Die Stammdaten übernehmen die eingegebenen Werte." : "");
}

std::string CommuterDeductionStaysText(const std::string& deduction) {
  return "Pendler-Euro monatlich berücksichtigen: nein; der Abzug von " + deduction +
         " bleibt in \"sonst.SZ LSt\" stehen und wird weiter abgezogen. Um ihn zu entfernen, "
         "setzen Sie \"sonst.SZ LSt\" bitte auf 0,00.";
}

std::string AmpfgRefundsStayText(const std::string& refunds) {
  return "AMPFG automatisch berechnen: nein; die eingetragene AMPFG-Rückverrechnung (" + refunds +
         ") bleibt stehen und wird weiter verrechnet. Um sie zu entfernen, setzen Sie ihren "
         "Betrag bitte auf 0,00 und löschen den Code.";
}

std::string UpdateNoticeText(int selected_year, std::string_view web_address) {
  return "Beachten Sie bitte, dass es aufgrund geänderter Berechnungsgrundlagen ab dem Jahr" +
         std::to_string(selected_year) +
         " ohne entsprechendes Update Ihrer Software zu falschen Abrechnungen kommt. "
         "Informieren Sie sich bitte bei " +
         std::string(web_address) + " über verfügbare Updates!";
}

std::string UpdateStartText(int selected_year) {
  const std::string year = std::to_string(selected_year);
  return "Wenn Sie das Update für " + year + " bereits erworben haben, starten Sie jetzt " +
         "bitte die Lohnverrechnung " + year +
         " und speichern die Abrechnung in der neuen Version!";
}

}  // namespace payroll
