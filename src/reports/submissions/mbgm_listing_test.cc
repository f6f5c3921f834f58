/*
 * Checks the labels the mBGM listing writes for a short marginal employment, a casual employment
 * and an ordinary tariff. One insured person with three tariff records is built in memory and
 * written with default options and empty sums. The expected lines are then looked for in order,
 * with any other lines allowed between them.
 */
#include "reports/submissions/mbgm_listing.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/text/cp1252.h"

namespace reports {
namespace {

// Splits the writer's text at line feeds and drops a trailing carriage return, so expectations are
// written without the CRLF line ends. A last line without a line feed is still kept by getline.
std::vector<std::string> Lines(const ReportTextWriter& out) {
  std::vector<std::string> lines;
  std::istringstream in(out.text());
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Padded(const std::string& label, const std::string& column) {
  std::string line = label;
  // Pads by characters, not bytes, so a label with "ü" lines up like a plain one. A 50-character
  // label gets 8 spaces; one of 58 or more gets none, because the loop bound is then zero or
  // negative.
  for (int n = 0; n < 58 - static_cast<int>(platform::CharCount(label)); ++n) line += ' ';
  return line + column;
}

// Whether `wanted` stands in `lines` in this order (other lines between).
testing::AssertionResult InOrder(const std::vector<std::string>& lines,
                                 const std::vector<std::string>& wanted) {
  std::size_t at = 0;
  for (const std::string& line : wanted) {
    while (at < lines.size() && lines[at] != line) ++at;
    if (at == lines.size()) return testing::AssertionFailure() << "missing: " << line;
    ++at;
  }
  return testing::AssertionSuccess();
}

elda::MbgmPositionRecord Position(const char* code, std::int64_t rate, std::int64_t amount) {
  // Number 0, sign "-" for codes starting with 'A' and "+" otherwise. The amount is in hundredths:
  // -2400 is listed as "-24,00".
  return {0, code, code[0] == 'A' ? "-" : "+", rate, amount};
}

// A short marginal employment without employment group: the blocks whose
// labels differ from the plain pattern.
elda::MbgmPackage Package() {
  // The empty employment group yields the BSGR "F E H L T !" line, and the day fields 5 and 20 are
  // listed as "05" and "20". The block bases are in hundredths: 10000 becomes "100,00".
  elda::MbgmTariffRecord short_term{5, "T3", "", "", 5, 20, "", {}};
  short_term.blocks = {
      {6, "AB", 40000, {Position("T01", 0, 0), Position("A12", 6000, -2400)}},
      {9, "UU", 10000, {Position("T03", 37150, 3715), Position("A12", 6000, -600)}},
      {12, "SO", 40000, {Position("Z01", 16400, 6560)}},
  };
  // Group B031, supplement E01 and day 14 appear in the casual block's BSGR, ERGB and FTAG lines.
  elda::MbgmTariffRecord casual{14, "T2", "B031", "E01", 14, 0, "", {}};
  // The 1 is listed by VVON as "01" and the "J" by KEUE.
  elda::MbgmTariffRecord ordinary{15, "T1", "B001", "", 1, 0, "J", {}};
  elda::MbgmInsuredPersonRecord g;
  g.number = 3;
  g.record_type = "G5";
  g.vsnr = "12345";
  g.sum = 7275;
  g.tariffs = {short_term, casual, ordinary};
  elda::MbgmPackage package;
  package.employees = {g};
  return package;
}

TEST(MbgmListingTest, LabelsOfTheSpecialBlocksAndTariffs) {
  ReportTextWriter out;
  WriteMbgmListing(out, MbgmListingOptions{}, Package(), MbgmListingSums{});
  // Each block header runs to 99 characters: 45 + 54, 40 + 59 and 16 + 83 dashes.
  EXPECT_TRUE(InOrder(
      Lines(out),
      {"VSNR Versicherungsnummer       0000012345",
       "------Tarifblock kürzer 1 Monat Beschäftigte " + std::string(54, '-'),
       "BSGR Beschäftigtengruppe       F E H L T ! >> Berechnungen nicht möglich !",
       "BTAB erster Tag < 1 Monat      05",
       "BTBS letzter Tag < 1 Monat     20",
       Padded("T01 Standard-Tarifgruppenverrechnung              Tarif %", "                 0,00"),
       std::string(50, ' ') + "Beitrag        0,00",
       Padded("A12 AV Entfall Pensiosanspruch (IE-freie DV)", "     -24,00"),
       Padded("UU Beitragsgrundlage bei unbezahltem Urlaub", "               100,00"),
       Padded("T03 Standard-Tarifgruppenverrechnung (unbezahlter Urlaub)", "                37,15"),
       std::string(50, ' ') + "Beitrag       37,15",
       Padded("A12 AV Entfall Pensionsanspruch (IE-freie DV)", "      -6,00"),
       "SO Beitragsgrundlage DAG fallweise / kürzer als",
       Padded("   ... ein Monat vereinbarte geringf. Beschäftigung", "               400,00"),
       Padded("Z01 Dienstgeberabgabe (PV+KV)", "      65,60"),
       "------Tarifblock fallweise Beschäftigte " + std::string(59, '-'),
       "BSGR Beschäftigtengruppe       B031",
       "ERGB Block für 5 Ergänzungen   E01            ",
       "FTAG Beschäft.Tag der fallw.Bs.14",
       "------Tarifblock" + std::string(83, '-'),
       "VVON Beginn der Verrechnung    01",
       "KEUE – Verrechng enthält KE/UE J"}));
}

}  // namespace
}  // namespace reports
