/*
 * Keeps the fixed texts of several pick lists and of a five-paragraph memo as constexpr
 * string_view arrays in an unnamed namespace. Each is handed out through an accessor that returns
 * a span over the whole array. The arrays have static storage duration, so a span stays valid for
 * the whole run of the program, and nothing is copied or can be changed through it. Callers get
 * the items in array order. Where a text starts with a code, the position in the array need not
 * equal that code, as the comments on the lists show.
 */
#include "payroll/pers_form_lists.h"

namespace payroll {
namespace {

// The list mixes codes with two "-" entries and three captions ending in a colon, each placed in
// front of a run of codes, so an item taken from it is not always a code. The order is kept as
// written and is not sorted: for example, L4ru stands before L3ru.
constexpr std::string_view kOldGroups[] = {
    "A1", "A13", "A1l", "A2", "A2l", "A2lu", "A2u", "A3lu", "A3u", "A3v",
    "A3y", "A4lu", "A4u", "A4v", "A4y", "A7v", "A7y", "A8v", "A8y", "D1",
    "D1e", "D1p", "D2", "D2p", "D2pu", "D2u", "D2x", "D3b", "D3l", "D3u",
    "D3w", "D4b", "D4l", "D4pu", "D4u", "D4xu", "D7b", "D7l", "D7w", "D8b",
    "D8l", "D8w", "L14", "L14u", "L1r", "L2r", "L2ru", "L4ru", "L3ru", "M1r",
    "M24", "M24u", "M2r", "M2ru", "M4ru", "N12o", "N13o", "N14", "N14u",
    "N21r", "N22r", "N22u", "N23a", "N23u", "N24", "N24u", "N72", "N74",
    "NKand", "-", "Geringf. ab 2017:", "N14k", "N14o", "N24k", "N24o", "L14k",
    "L14o", "M24k", "M24o", "-", "Lehrlinge seit 2016:", "A3z", "A3x", "D3z",
    "D3x", "D3j", "alte Beitragsgruppen:", "A11", "A11l", "A12", "A12l",
    "A12u", "A13u", "A1a", "A1p", "A1t", "A22u", "A23u", "A2a", "A2au", "A2o",
    "A2p", "A2pu", "A2t", "A2tu", "A4au", "A4pu", "A4tu", "A4z", "A6p", "A7pu",
    "D1t", "D2eu", "D2k", "D2o", "D2t", "D2tu", "D3c", "D3pu", "D4eu", "D4tu",
    "D4z", "D6", "D7", "D7u", "G12p", "G13u", "G22p", "G23u", "J1", "J1a",
    "J1l", "J1p", "J1r", "J1t", "J3u", "K22", "K23u", "N13u", "N13x", "N22p",
    "N23c", "P11p", "P12p", "P12u", "P13u", "Q15", "Q15u", "Q25", "Q25u",
    "S21r", "T22", "T23u", "Y1", "Y1e", "Y1p", "Y1r", "Y1t", "Z22", "Z23u"};

// Three items, handed out in this order by SpecialPaymentKindItems.
constexpr std::string_view kSpecialPaymentKinds[] = {
    "Urlaubsgeld", "Weihnachtsgeld", "Url.& Weihnachtsgeld"};

// Seven items, each a two-character code, a blank and a description; index 0 holds M3 and index 6
// holds S4, so the index is not the code.
constexpr std::string_view kNotificationKinds[] = {
    "M3 Anmeldung", "M4 Abmeldung", "M6 Änderungsmeldung",
    "M8 Richtigstellung Anmeldung", "M9 Richtigstellung Abmeldung",
    "S3 Storno Anmeldung", "S4 Storno Abmeldung"};

// Index i holds code i + 1 for i from 0 to 21, and index 22 holds 99, so the index matches the
// code only for the first 22 items.
constexpr std::string_view kContinuedPayBases[] = {
    "01 - EFZG", "02 - Angestelltengesetz", "03 - Gutsangestelltengesetz",
    "04 - Vertragsbedienstetengesetz", "05 - Journalistengesetz",
    "06 - Schauspielergesetz", "07 - Landarbeitsgesetz",
    "08 - Hausbesorgergesetz", "09 - Hausgehilfen- und Hausang.",
    "10 - Heimarbeitsgesetz", "11 - Berufsausbildungsgesetz",
    "12 - freier Dienstvertrag", "13 - Unterrichtspraktikum",
    "14 - Rechtspraktikantengesetz", "15 - Zahnärztlicher Lehrgang",
    "16 - Universitätsorganisationsg.", "17 - Wehrgesetz (WehrG)",
    "18 - Zivildienstgesetz", "19 - Studienr. Veterinärmedizin",
    "20 - § 9 ASVG", "21 - Bauarbeiter Urlaubs- und Abfertigungsg.",
    "22 - Sozialhilfeempfänger", "99 - andere Gesetze"};

// Here the leading digit equals the index: 0, 1 and 2.
constexpr std::string_view kRelationships[] = {
    "0 - nicht verwandt", "1 - verheir./eing.Partnerschaft", "2 - verwandt"};

// The dash in 08 and 09 is the en dash of Windows-1252.
constexpr std::string_view kInsuredCategories[] = {
    "01 - Arbeiter", "02 - Angestellter", "03 - Arbeiterlehrling",
    "04 - Angestelltenlehrling", "05 - Beamte", "06 - Asylwerber",
    "07 - Zivildiener", "08 - Umschüler, Rehabilitanden – Arbeiter",
    "09 - Umschüler, Rehabilitanden – Angestellter", "10 - Mindestsicherung",
    "11 - Sonstige Personen ohne KV-Schutz"};

// 26 and 28 do not occur; 00 comes last.
constexpr std::string_view kEndReasons[] = {
    "01 - Kündigung durch den Dienstgeber",
    "02 - Kündigung durch den Dienstnehmer", "03 - Einvernehmliche Lösung",
    "04 - Zeitablauf", "05 - Berechtigter vorzeitiger Austritt",
    "06 - Fristlose Entlassung", "07 - Karenz nach MSchG / VKG",
    "08 - Präsenzdienstleistung im Bundesheer", "09 - Zivildienst",
    "10 - Pragmatisierung", "11 - Länger als 1 Monat währ. unbez. Urlaub",
    "12 - Ummeldung", "13 - Tod des Dienstnehmers",
    "14 - Änderung der SV-Pflicht", "15 - Truppenübung", "16 - Pensionierung",
    "17 - Ende freier Dienstvertrag gemäß § 4 Abs. 4 ASVG",
    "18 - Enthebung von der Gerichtspraxis",
    "19 - Unterbrechung der Gerichtspraxis",
    "20 - Entlassung aus der Bundesbetreuung",
    "21 - Kündigung durch den Dienstnehmer während einer Elternteilzeit nach dem MSchG oder VKG",
    "22 - Unberechtigter vorzeitiger Austritt",
    "23 - Bildungskarenz gemäß § 11 AVRAG",
    "24 - Vorzeitiger Austritt gemäß § 25 IO durch Dienstnehmer",
    "25 - Kündigung gemäß § 25 IO durch Insolvenzverwalter/in",
    "27 - Kündigung gemäß § 25 IO durch Dienstgeber",
    "29 - SV-Ende – Beschäftigung aufrecht",
    "30 - Lösung in der Probezeit durch Dienstgeber",
    "31 - Pflegekarenz (interner SV-Abmeldegrund)",
    "32 - Bildungskarenz gem. § 12 AVRAG",
    "33 - Familienhospizkarenz (für Neugewährungen ab 2014) (interner SV-Abmeldegrund)",
    "34 - Lösung in der Probezeit durch Dienstnehmer",
    "00 - sonstiger Grund mit Ende des Beschäftigungsverhältnisses"};

// Each paragraph is followed by an empty line in the memo.
constexpr std::string_view kCommuterEuro[] = {
    "Pendlerinnen/Pendlern steht zusätzlich zur Pendlerpauschale der Pendlereuro, der abhängig von der Entfernung zum Arbeitsplatz ist, als steuerlicher Absetzbetrag zur Verfügung. Voraussetzung ist der Anspruch auf ein Pendlerpauschale. ",
    "Der Pendlereuro ist ein Jahresbetrag und wird berechnet, indem die Entfernung zwischen Wohnung und Arbeitsstätte mit \"zwei\" multipliziert wird. ",
    "Der Pendlereuro steht Bezieherinnen/Beziehern des sogenannten \"großen\" und des \"kleinen\" Pendlerpauschales gleichermaßen zu. Für Teilzeitkräfte wird der Pendlereuro wie das Pendlerpauschale aliquotiert.",
    "Anders als das Pendlerpauschale vermindert der Pendlereuro als Absetzbetrag direkt die Lohnsteuer.",
    "Der Pendlereuro kann vom Dienstgeber monatlich berücksichtigt werden oder im Rahmen des Veranlagungsverfahrens (Arbeitnehmerveranlagung L1) geltend gemacht werden.",
};

}  // namespace

// Each accessor converts its array to a span, which takes the length from the array type, so
// adding or removing an item needs no change here.
std::span<const std::string_view> OldContributionGroupItems() { return kOldGroups; }
std::span<const std::string_view> SpecialPaymentKindItems() { return kSpecialPaymentKinds; }
std::span<const std::string_view> NotificationKindItems() { return kNotificationKinds; }
std::span<const std::string_view> ContinuedPayBasisItems() { return kContinuedPayBases; }
std::span<const std::string_view> RelationshipItems() { return kRelationships; }
// Eleven items; index i holds code i + 1.
std::span<const std::string_view> InsuredCategoryItems() { return kInsuredCategories; }
// 33 items: index 24 holds code 25, index 25 code 27, index 26 code 29 and index 32 code 00, so
// the index cannot stand in for the code.
std::span<const std::string_view> EmploymentEndReasonItems() { return kEndReasons; }
// Five paragraphs; the first two end with a blank and the last three do not, and none of them
// holds the empty line that follows it in the memo.
std::span<const std::string_view> CommuterEuroParagraphs() { return kCommuterEuro; }

}  // namespace payroll
