/*
 * Formats a stored social-insurance carrier code as its digits, " - " and a carrier name from a
 * fixed table keyed by numbers below 100. InsuranceCarrierName prints the digits as KeepDigits
 * returns them. CarrierOf strips leading zeros only for the lookup, so "011" is printed as "011"
 * and names table entry 11. A number that is missing from the table, or longer than two
 * significant digits, gives kUnknownCarrier.
 */
#include "reports/submissions/insurance_carrier_name.h"

#include <utility>

#include "store/record_files/filters.h"

namespace reports {
namespace {

constexpr std::pair<int, const char*> kCarriers[] = {
    {4, "Versicherungsanstalt des österreichischen Bergbaues"},
    {5, "Versicherungsanstalt der österreichischen Eisenbahnen"},
    {11, "Wiener Gebietskrankenkasse"},
    {12, "Niederösterreichische Gebietskrankenkasse"},
    {13, "Burgenländische Gebietskrankenkasse"},
    {14, "Oberösterreichische Gebietskrankenkasse"},
    {15, "Steiermärkische Gebietskrankenkasse"},
    {16, "Kärntner Gebietskrankenkasse"},
    {17, "Salzburger Gebietskrankenkasse"},
    {18, "Tiroler Gebietskrankenkasse"},
    {19, "Vorarlberger Gebietskrankenkasse"},
    {21, "Betriebskrankenkasse Austria Tabak"},
    {22, "Betriebskrankenkasse d. Wiener Verkehrsbetriebe"},
    {23, "Betriebskrankenkasse Semperit"},
    {24, "Betriebskrankenkasse Neusiedler"},
    {25, "Betriebskrankenkasse VOEST-ALPINE Donawitz"},
    {26, "Betriebskrankenkasse Zeltweg"},
    {27, "Betriebskrankenkasse Kindberg"},
    {28, "Betriebskrankenkasse Kapfenberg"},
    {74, "KFG – Kranken- und Unfallfürsorgeträger der OÖ Gemeinden"},
    {94, "Bundesrechenzentrum GmbH"},
};

constexpr char kUnknownCarrier[] = "(kein gültiger Code gespeichert)";

// The carrier numbers have two digits, so the digits are compared as a
// number without leading zeros and never converted as a whole.
const char* CarrierOf(const std::string& digits) {
  // Digits that are all zeros, or no digits at all, give "0", which matches no table entry.
  const std::size_t first = digits.find_first_not_of('0');
  const std::string number = first == std::string::npos ? "0" : digits.substr(first);
  // Checking the length first keeps std::stoi away from runs too long for an int. For example,
  // "00000000000000000094" becomes "94" and is found, while "111" stops here.
  if (number.size() > 2) return kUnknownCarrier;
  const int value = std::stoi(number);
  // The table is searched in order, and the first matching number wins.
  for (const auto& [carrier, name] : kCarriers) {
    if (carrier == value) return name;
  }
  return kUnknownCarrier;
}

}  // namespace

std::string InsuranceCarrierName(std::string_view code) {
  const std::string digits = store::KeepDigits(code);
  return digits + " - " + CarrierOf(digits);
}

}  // namespace reports
