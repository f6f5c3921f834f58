/*
 * Checks a municipal-tax declaration against what the portal's schema takes, renders it as
 * ISO-8859-1 XML with CR LF lines, and writes it. WriteMunicipalTaxXml runs the steps in a fixed
 * order: CheckMunicipalTaxDeclaration, then NextXmlPackageNumber, then RenderMunicipalTaxXml, then
 * WriteSubmissionFile. TaxAccountNumber and XmlIdentification feed both the check and the rendered
 * file, so what is checked is what is written. XmlLatin1Text turns each free text into escaped
 * Latin-1 bytes.
 */
#include "elda/municipal_tax_xml.h"

#include <algorithm>
#include <cctype>

#include "elda/submission_file.h"
#include "elda/xml_package_counter.h"
#include "platform/text/control_characters.h"
#include "platform/text/cp1252.h"
#include "platform/text/decimal.h"
#include "platform/text/trim.h"
#include "store/record_files/field_format.h"
#include "store/record_files/filters.h"

namespace elda {
namespace {

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool DigitsOfLength(std::string_view text, std::size_t length) {
  return text.size() == length && AllDigits(text);
}

// A tax-office-and-tax number the portal takes: nine digits from
// 020000010 to 989999999.
bool ValidNineDigitNumber(const std::string& text) {
  // Plain string comparison orders correctly here only because both sides are exactly nine digits:
  // "019999999" < "020000010".
  return DigitsOfLength(text, 9) && text >= "020000010" && text <= "989999999";
}

// Letters, umlauts, ß, blank and . - / , ( ) = ' * ´ `.
bool TownCharacter(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (std::u32string_view(U"ÄÖÜäöüß").find(c) != std::u32string_view::npos) return true;
  return std::u32string_view(U" .-/,()='*´`").find(c) != std::u32string_view::npos;
}

// Counts code points, not bytes, so "Wörgl" is 5 characters although it is 6 bytes; bad UTF-8 or
// an empty town is refused.
bool ValidTown(std::string_view town) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < town.size();) {
    char32_t c = 0;
    if (!platform::NextCodePoint(town, i, c) || !TownCharacter(c)) return false;
    ++count;
  }
  return count >= 1 && count <= 40;
}

// Two decimals, a point, at least "0.00".
std::string Amount(long double value) { return platform::FormatFixed(value, 2, '.'); }

std::string LocationName(std::int32_t location) {
  return location == 0 ? "Dienstgeberdaten" : "Standort Nr. " + std::to_string(location);
}

}  // namespace

std::string TaxAccountNumber(const MunicipalTaxDeclaration& d) {
  return store::KeepDigits(d.tax_office_no) + store::KeepDigits(d.tax_no);
}

std::string XmlIdentification(const MunicipalTaxDeclaration& d) {
  const std::string transmitter = store::KeepDigits(d.transmitter_tax_id);
  return transmitter.size() == 9 ? transmitter : TaxAccountNumber(d);
}

std::vector<std::string> CheckMunicipalTaxDeclaration(const MunicipalTaxDeclaration& d) {
  std::vector<std::string> reasons;
  // The transmitter check can only fail when its digits are exactly nine but out of range.
  // Otherwise XmlIdentification falls back to the account number that was just checked.
  if (!ValidNineDigitNumber(TaxAccountNumber(d))) {
    reasons.push_back(
        "Finanzamt Nr. und Steuernummer ergeben keine gültige 9-stellige Finanzamts- und "
        "Steuernummer (FASTNR).");
  } else if (!ValidNineDigitNumber(XmlIdentification(d))) {
    reasons.push_back(
        "Die Finanzamt- und Steuernummer des Übermittlers ist keine gültige 9-stellige Nummer "
        "(IDENTIFIKATIONSBEGRIFF).");
  }
  // The code is trimmed both here and where GD is written; postcode and town are checked and
  // written as given.
  if (!DigitsOfLength(platform::Trim(d.municipality_code), 5)) {
    reasons.push_back("Die Gemeindekennziffer (GD) fehlt oder hat nicht genau 5 Ziffern.");
  }
  if (!DigitsOfLength(d.postcode, 4)) {
    reasons.push_back("Die Postleitzahl (PLZ) hat nicht genau 4 Ziffern.");
  }
  if (!ValidTown(d.town)) {
    reasons.push_back(
        "Der Ort (GEM) muss 1 bis 40 Zeichen lang sein und darf nur Buchstaben, Leerzeichen "
        "und . - / , ( ) = ' * ´ ` enthalten.");
  }
  // The sign is read from the formatted text, the same text that is written, so a value is refused
  // exactly when its written form starts with a minus.
  if (Amount(d.base_sum).front() == '-') {
    reasons.push_back("Die Summe der Bemessungsgrundlagen (BMG) ist negativ.");
  }
  if (Amount(d.tax_sum).front() == '-') {
    reasons.push_back("Die Summe der Kommunalsteuer (STEUER) ist negativ.");
  }
  std::vector<std::string> messages;
  for (const std::string& reason : reasons) {
    // Every reason carries the location, so messages from several locations can be told apart.
    messages.push_back("Keine XML-Datei erstellt (" + LocationName(d.location) + "): " + reason);
  }
  return messages;
}

std::string MunicipalTaxXmlFileName(const std::string& base, int year, std::int32_t location) {
  // There is no separator between year and location: base "ABC", 2020 and 12 give
  // "ABC_KommSt202012.XML".
  return base + "_KommSt" + std::to_string(year) + std::to_string(location) + ".XML";
}

std::string XmlLatin1Text(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    // A byte sequence that is not UTF-8 becomes '?', which then passes the checks below as an
    // ordinary character.
    if (!platform::NextCodePoint(utf8, i, c)) c = '?';
    switch (c) {
      case '&':
        out += "&amp;";
        // continue skips the checks below and moves to the next character of the for loop; only
        // the default's break reaches those checks.
        continue;
      case '<':
        out += "&lt;";
        continue;
      case '>':
        out += "&gt;";
        continue;
      case '"':
        out += "&quot;";
        continue;
      case '\'':
        out += "&apos;";
        continue;
      default:
        break;
    }
    // Control characters are tested before the Latin-1 range, so tabs and line breaks become
    // blanks rather than raw bytes.
    if (platform::IsControlCharacter(c)) {
      out += ' ';
    } else if (c < 0x100) {
      out += static_cast<char>(c);
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF) {
      out += '?';
    } else {
      out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
    }
  }
  return out;
}

std::string RenderMunicipalTaxXml(const MunicipalTaxDeclaration& d, std::int64_t package_counter,
                                  const platform::DateTime& now) {
  // One fixed clock, so the date and time stamps come from the same `now`.
  const platform::FixedClock clock(now);
  // Formatted once, because the totals and the single municipality's figures are the same values.
  const std::string base_sum = Amount(d.base_sum);
  const std::string tax_sum = Amount(d.tax_sum);
  // The package number is "3" followed by the counter, so 17 gives "317".
  const std::vector<std::string> lines = {
      R"(<?xml version="1.0" encoding="iso-8859-1"?>)",
      "<ERKLAERUNGS_UEBERMITTLUNG>",
      " <INFO_DATEN>",
      "  <ART_IDENTIFIKATIONSBEGRIFF>FASTNR</ART_IDENTIFIKATIONSBEGRIFF>",
      "  <IDENTIFIKATIONSBEGRIFF>" + XmlLatin1Text(XmlIdentification(d)) +
          "</IDENTIFIKATIONSBEGRIFF>",
      "    <PAKET_NR>3" + std::to_string(package_counter) + "</PAKET_NR>",
      R"(  <DATUM_ERSTELLUNG type="datum">)" + store::DateStampIso(clock) + "</DATUM_ERSTELLUNG>",
      R"(  <UHRZEIT_ERSTELLUNG type="uhrzeit">)" + store::TimeStampColon(clock) +
          "</UHRZEIT_ERSTELLUNG>",
      "  <ANZAHL_ERKLAERUNGEN>1</ANZAHL_ERKLAERUNGEN>",
      " </INFO_DATEN>",
      R"( <KOMMUNALSTEUERERKLAERUNG art="KOMU">)",
      R"(  <ERKLAERUNG art="KOMMST1">)",
      "   <SATZNR>1</SATZNR>",
      "   <ALLGEMEINE_DATEN>",
      "    <ANBRINGEN>KOMMST1</ANBRINGEN>",
      "    <JAHR>" + std::to_string(d.year) + "</JAHR>",
      "    <FASTNR>" + XmlLatin1Text(TaxAccountNumber(d)) + "</FASTNR>",
      "    <KUNDENINFO>Kennung max. 20 Z.</KUNDENINFO>",
      "   </ALLGEMEINE_DATEN>",
      "   <GESAMTE_BEMESSUNGSGRUNDLAGE>",
      R"(    <GESAMT_BMG type="kz">)" + base_sum + "</GESAMT_BMG>",
      R"(    <GESAMT_STEUER type="kz">)" + tax_sum + "</GESAMT_STEUER>",
      "   </GESAMTE_BEMESSUNGSGRUNDLAGE>",
      "   <GEMEINDE>",
      "    <GD>" + XmlLatin1Text(platform::Trim(d.municipality_code)) + "</GD>",
      "    <PLZ>" + XmlLatin1Text(d.postcode) + "</PLZ>",
      "    <GEM>" + XmlLatin1Text(d.town) + "</GEM> ",
      R"(    <BMG type="kz">)" + base_sum + "</BMG>",
      R"(    <STEUER type="kz">)" + tax_sum + "</STEUER>",
      "   </GEMEINDE>",
      "  </ERKLAERUNG>",
      " </KOMMUNALSTEUERERKLAERUNG>",
      "</ERKLAERUNGS_UEBERMITTLUNG>",
  };
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

MunicipalTaxXmlOutcome WriteMunicipalTaxXml(platform::FileSystem& fs, const std::string& base,
                                            const MunicipalTaxDeclaration& d,
                                            const platform::DateTime& now) {
  MunicipalTaxXmlOutcome outcome;
  // Preset to refused, so each early return before the write reports kRefused.
  outcome.status = store::StoreStatus::kRefused;
  // The check runs before the counter is drawn, so a refused value spends no package number.
  outcome.messages = CheckMunicipalTaxDeclaration(d);
  if (!outcome.messages.empty()) return outcome;
  auto counter = NextXmlPackageNumber(fs, &outcome.marker_left);
  if (!counter) {
    outcome.messages.push_back(counter.message());
    return outcome;
  }
  const std::string name = MunicipalTaxXmlFileName(base, d.year, d.location);
  const std::string bytes = RenderMunicipalTaxXml(d, *counter, now);
  // The counter has already been drawn here, so a failed write has used up that number.
  if (auto written = WriteSubmissionFile(fs, kXmlFolder, name, bytes); !written) {
    outcome.status = store::StoreStatus::kFailed;
    outcome.messages.push_back(written.message());
    return outcome;
  }
  outcome.status = store::StoreStatus::kDone;
  outcome.file_name = std::string(kXmlFolder) + "/" + name;
  return outcome;
}

}  // namespace elda
