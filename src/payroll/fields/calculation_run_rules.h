// The rules of the employee window's calculation run that need no window:
// which contribution groups stop it, when the notice about a later tax
// year is due, and the texts the run shows.
#ifndef VODRIX_PAYROLL_FIELDS_CALCULATION_RUN_RULES_H_
#define VODRIX_PAYROLL_FIELDS_CALCULATION_RUN_RULES_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace payroll {

inline constexpr char kSelectBeforeRunText[] =
    "Selektieren Sie bitte vor der Berechnung Monat, Jahr und Dienstnehmer!";
inline constexpr char kMarginalPartTimeText[] =
    "Hinweis: Bei geringfügiger Beschäftigung liegt meistens Teilzeit vor. Aktivieren Sie "
    "bitte gegebenenfalls auch die Checkbox \"Teilzeit\"!";
// Told once per employee when a credit box is ticked with no child: the
// credit then changes nothing.
inline constexpr char kCreditNeedsChildText[] =
    "Hinweis: Der Alleinverdiener- bzw. Alleinerzieherabsetzbetrag steht nur mit mindestens "
    "einem Kind zu. Bei \"Kinder\" 0 wird er bei der Lohnsteuer nicht berücksichtigt.";
inline constexpr char kGarnishmentText[] =
    "HINWEIS: Das Optionskästchen \"Exekution\" ist markiert aber im Eingabefeld "
    "\"Exekution\" wurde kein gültiger Betrag erfasst!";
inline constexpr char kOverwriteQuestionText[] =
    "Wollen Sie die vorhandene Abrechnung wirklich neu berechnen und überschreiben?";
// A run of a month whose stored period the window could not read when
// the month was chosen: a new period would stand beside it.
inline constexpr char kStoredPeriodUnreadText[] =
    "Für diesen Monat ist eine Abrechnung gespeichert, die beim Auswählen des Monats nicht "
    "gelesen werden konnte. Wählen Sie bitte den Monat noch einmal aus und berechnen Sie dann "
    "erneut; die Abrechnung wurde nicht gespeichert.";
// A run of a new month whose employee's latest month could not be read
// when the month was chosen: the window's own boxes show the state of its
// opening, not his.
inline constexpr char kNewMonthUnreadText[] =
    "Die letzte Abrechnung des Dienstnehmers konnte beim Auswählen des Monats nicht gelesen "
    "werden; \"Pendler-Euro monatlich berücksichtigen\" und \"AMPFG automatisch berechnen\" "
    "zeigen deshalb nicht, wie sie berechnet wurde. Wählen Sie bitte den Monat noch einmal aus "
    "und berechnen Sie dann erneut; die Abrechnung wurde nicht gespeichert.";
// Ends a failure of a run's period after the run stored its employee
// (PeriodFailureMessages).
inline constexpr char kPeriodNotStoredEmployeeStoredText[] =
    "Die Abrechnung wurde nicht gespeichert; die Stammdaten des Dienstnehmers sind gespeichert.";
// Ends a failure of a run's employee step, after which the run stores
// nothing (EmployeeStepFailureMessages).
inline constexpr char kNothingStoredText[] =
    "Weder die Stammdaten des Dienstnehmers noch die Abrechnung wurden gespeichert.";
inline constexpr char kNegativeNetText[] =
    "Abrechnung mit negativem Nettobetrag kann nicht gespeichert werden. Wählen Sie "
    "vorherige Abrechnungen aus um diese ggf. zu korrigieren.";
inline constexpr char kZeroContributionsText[] =
    "ACHTUNG: Die SV-Beiträge dieser Abrechnung sind gleich Null, daher kann es bei der "
    "mBGM zu Fehlermeldungen kommen.\r\n\r\nNur wenn die Abrechnung für die mBGM nicht "
    "relevant ist geben Sie bitte als Beschäftigtengruppe \"B999\" ohne Häckchen bei BMVG "
    "ein oder löschen diese Abrechnung!";
// Told once per employee when a run of a period older than the employee's
// newest stored one leaves the employee record as it is.
inline constexpr char kMasterDataKeptText[] =
    "Hinweis: Dieser Abrechnungszeitraum liegt vor der letzten gespeicherten Abrechnung des "
    "Dienstnehmers. Die Abrechnung wird neu berechnet und gespeichert, die Stammdaten des "
    "Dienstnehmers (Gehalt, Bankverbindung, Gruppen, Zulagen, Name) bleiben aber unverändert "
    "und werden nicht aus diesem Zeitraum übernommen.";
// Before a stored month is recalculated with values the clerk typed while
// another period was shown, followed by one line for each.
inline constexpr char kCarriedIntoRedoText[] =
    "Auf einem anderen Monat eingegeben und weder gespeichert noch berechnet; die Neuberechnung "
    "verwendet den eingegebenen Wert:";
inline constexpr char kUpdateQuestionText[] =
    "Wollen Sie sich jetzt über ein Update ihrer Software informieren?";

// The refusal for an old-style contribution group that only employees
// stored long ago carry ("D1 Angest" and the like) or for an empty one:
// such a group has no rates, so the period cannot be calculated. Nothing
// for any other group.
std::optional<std::string> OutdatedGroupRefusal(std::string_view group);

// Whether a run for `selected_year` warns that the program has the tables
// of `tax_year` only: when both the selected year and today's lie later.
bool UpdateNoticeDue(int selected_year, int today_year, int tax_year);

// Before a stored month is recalculated with "Pendler-Euro monatlich
// berücksichtigen" unticked by the clerk over the month's deduction, which
// stays in its field and which the run takes as typed: `deduction` as the
// notice names it ("4,83").
std::string CommuterDeductionStaysText(const std::string& deduction);
// The same for "AMPFG automatisch berechnen" over the month's refunds,
// which the run takes as entered: `refunds` as the notice names them
// ("-51,00, N25a").
std::string AmpfgRefundsStayText(const std::string& refunds);

// Before a new period `period` is calculated with values typed in another
// year, `lines` naming them: whether the clerk wants it; with
// `record_takes` the employee record takes them with the run.
std::string CarriedIntoNewPeriodQuestion(int year, const std::string& lines,
                                         const std::string& period, bool record_takes);

// What the clerk reads of a failure that ended a run's period step: where
// the run stored the employee before (`employee_stored`), the last message
// ends with kPeriodNotStoredEmployeeStoredText, in place of a save's own
// "Die Änderung wurde nicht gespeichert."; else the messages as they are.
std::vector<std::string> PeriodFailureMessages(std::vector<std::string> messages,
                                               bool employee_stored);

// What the clerk reads of a failure or refusal that ended a run's employee
// step: the last message ends with kNothingStoredText, in place of a
// save's own "Die Änderung wurde nicht gespeichert." (after a full stop
// where the message has none).
std::vector<std::string> EmployeeStepFailureMessages(std::vector<std::string> messages);

// The two notices of that warning, naming the maker's web address.
std::string UpdateNoticeText(int selected_year, std::string_view web_address);
std::string UpdateStartText(int selected_year);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_CALCULATION_RUN_RULES_H_
