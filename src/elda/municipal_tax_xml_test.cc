/*
 * Tests the municipal tax declaration output from several sides: the rendered XML checked byte for
 * byte in ISO-8859-1, the rounding of amounts, the escaping and Latin-1 encoding of free text, the
 * identification number, the file name, and the field checks with their refusal messages. The
 * writing tests use a temporary data directory and show that a refused declaration or a package
 * counter that cannot be drawn leaves the counter file unchanged and creates no XML folder. A last
 * test has xmllint parse a rendered file.
 */
#include "elda/municipal_tax_xml.h"

#include <gtest/gtest.h>

#include "elda/xml_package_counter.h"
#include "testing/run_tool.h"
#include "testing/temp_data_dir.h"

namespace elda {
namespace {

using testing_support::TempDataDir;

// A declaration that passes every check. Tests copy it and change one field, so any refusal comes
// from that change alone. Location 2 reappears in the refusal prefix "Standort Nr. 2" and in the
// file name ending "20202".
MunicipalTaxDeclaration Gaenserndorf() {
  MunicipalTaxDeclaration d;
  d.year = 2020;
  d.location = 2;
  d.tax_office_no = "12";
  d.tax_no = "345/6789";
  d.municipality_code = "30812";
  d.postcode = "2230";
  d.town = "Gänserndorf";
  d.base_sum = 1234.5L;
  // 37.035 must render as 37.04, which shows that a half is rounded away from zero.
  d.tax_sum = 37.035L;
  return d;
}

constexpr platform::DateTime kNow{2021, 1, 20, 9, 5, 7};

TEST(MunicipalTaxXmlTest, RendersTheDeclarationInIso88591) {
  // Tax office "12" and tax number "345/6789" reduce to the digits "123456789", which appear as
  // both IDENTIFIKATIONSBEGRIFF and FASTNR. Every line ends in CR LF, and the "ä" of the town is
  // the single byte E4.
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
      "<ERKLAERUNGS_UEBERMITTLUNG>\r\n"
      " <INFO_DATEN>\r\n"
      "  <ART_IDENTIFIKATIONSBEGRIFF>FASTNR</ART_IDENTIFIKATIONSBEGRIFF>\r\n"
      "  <IDENTIFIKATIONSBEGRIFF>123456789</IDENTIFIKATIONSBEGRIFF>\r\n"
      "    <PAKET_NR>310</PAKET_NR>\r\n"
      "  <DATUM_ERSTELLUNG type=\"datum\">2021-01-20</DATUM_ERSTELLUNG>\r\n"
      "  <UHRZEIT_ERSTELLUNG type=\"uhrzeit\">09:05:07</UHRZEIT_ERSTELLUNG>\r\n"
      "  <ANZAHL_ERKLAERUNGEN>1</ANZAHL_ERKLAERUNGEN>\r\n"
      " </INFO_DATEN>\r\n"
      " <KOMMUNALSTEUERERKLAERUNG art=\"KOMU\">\r\n"
      "  <ERKLAERUNG art=\"KOMMST1\">\r\n"
      "   <SATZNR>1</SATZNR>\r\n"
      "   <ALLGEMEINE_DATEN>\r\n"
      "    <ANBRINGEN>KOMMST1</ANBRINGEN>\r\n"
      "    <JAHR>2020</JAHR>\r\n"
      "    <FASTNR>123456789</FASTNR>\r\n"
      "    <KUNDENINFO>Kennung max. 20 Z.</KUNDENINFO>\r\n"
      "   </ALLGEMEINE_DATEN>\r\n"
      "   <GESAMTE_BEMESSUNGSGRUNDLAGE>\r\n"
      "    <GESAMT_BMG type=\"kz\">1234.50</GESAMT_BMG>\r\n"
      "    <GESAMT_STEUER type=\"kz\">37.04</GESAMT_STEUER>\r\n"
      "   </GESAMTE_BEMESSUNGSGRUNDLAGE>\r\n"
      "   <GEMEINDE>\r\n"
      "    <GD>30812</GD>\r\n"
      "    <PLZ>2230</PLZ>\r\n"
      "    <GEM>G\xE4nserndorf</GEM> \r\n"
      "    <BMG type=\"kz\">1234.50</BMG>\r\n"
      "    <STEUER type=\"kz\">37.04</STEUER>\r\n"
      "   </GEMEINDE>\r\n"
      "  </ERKLAERUNG>\r\n"
      " </KOMMUNALSTEUERERKLAERUNG>\r\n"
      "</ERKLAERUNGS_UEBERMITTLUNG>\r\n";
  // The second argument is the package number and the third is the creation time, which gives
  // DATUM_ERSTELLUNG and UHRZEIT_ERSTELLUNG.
  EXPECT_EQ(RenderMunicipalTaxXml(Gaenserndorf(), 10, kNow), expected);
}

TEST(MunicipalTaxXmlTest, AmountsHaveTwoDecimalsRoundedHalfAwayFromZero) {
  const struct {
    long double value;
    const char* shown;
  } cases[] = {{0, "0.00"}, {0.005L, "0.01"}, {365 * 3 * 0.01L, "10.95"}, {1e6L, "1000000.00"}};
  for (const auto& c : cases) {
    MunicipalTaxDeclaration d = Gaenserndorf();
    // Both sums get the same value so that one case checks the municipality amount (BMG) and the
    // total tax (GESAMT_STEUER).
    d.base_sum = d.tax_sum = c.value;
    const std::string xml = RenderMunicipalTaxXml(d, 1, kNow);
    EXPECT_NE(xml.find(std::string("<BMG type=\"kz\">") + c.shown + "</BMG>"), std::string::npos)
        << c.shown;
    EXPECT_NE(xml.find(std::string(">") + c.shown + "</GESAMT_STEUER>"), std::string::npos);
  }
}

// The five XML special characters become entities. ß and the acute accent become single Latin-1
// bytes. The euro sign has no Latin-1 byte and becomes a numeric character reference. Each control
// character (0x01, CR, LF, tab, DEL and the C1 character NEL) becomes one blank, so CR LF gives
// two blanks. A byte that is not valid UTF-8 becomes "?".
TEST(MunicipalTaxXmlTest, TextsAreEscapedAndEncodedInLatin1) {
  const struct {
    const char* utf8;
    const char* xml;
  } cases[] = {
      {"Bad Aussee & Co", "Bad Aussee &amp; Co"},
      {"<a href=\"x\">'", "&lt;a href=&quot;x&quot;&gt;&apos;"},
      {"Straß´", "Stra\xDF\xB4"},
      {"5 €", "5 &#8364;"},
      {"a\x01z", "a z"},
      {"Haupt\r\nstraße\t1\x7f",
       "Haupt  stra\xDF"
       "e 1 "},
      {"a\xC2\x85z", "a z"},  // NEL
      {"\xFFz", "?z"},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlLatin1Text(c.utf8), c.xml) << c.utf8;
}

TEST(MunicipalTaxXmlTest, IdentificationIsTheTransmitterOnlyWithNineDigits) {
  MunicipalTaxDeclaration d = Gaenserndorf();
  // The tax account number joins the office and number digits: "12" and "345/6789" give
  // "123456789".
  EXPECT_EQ(TaxAccountNumber(d), "123456789");
  d.transmitter_tax_id = "98-765/4321";
  // The transmitter id replaces the tax account number only when its digits number exactly nine.
  // "98-765/4321" qualifies, while "7654321" has seven digits and falls back to the account
  // number.
  EXPECT_EQ(XmlIdentification(d), "987654321");
  d.transmitter_tax_id = "7654321";
  EXPECT_EQ(XmlIdentification(d), "123456789");
  d.tax_office_no = d.tax_no = d.transmitter_tax_id = "";
  EXPECT_EQ(TaxAccountNumber(d), "00");
  EXPECT_EQ(XmlIdentification(d), "00");
}

TEST(MunicipalTaxXmlTest, FileNameJoinsYearAndLocation) {
  // Year and location are joined without padding: location 0 gives "20200" and location 12 gives
  // "202012".
  EXPECT_EQ(MunicipalTaxXmlFileName("DEMO", 2020, 0), "DEMO_KommSt20200.XML");
  EXPECT_EQ(MunicipalTaxXmlFileName("DEMO", 2020, 12), "DEMO_KommSt202012.XML");
}

// The accepted towns include umlauts, ß, blanks, "-", "()", "/", apostrophe, acute accent,
// backtick, ",", ".", "=" and "*". A code with surrounding blanks is also accepted. The last town
// has 40 characters but 44 UTF-8 bytes, so the length limit counts characters.
TEST(MunicipalTaxXmlTest, ValuesThePortalTakesPassTheCheck) {
  const struct {
    const char* town;
    const char* code;
  } cases[] = {{"Gänserndorf", "30812"},
               {"Sankt Pölten-Süd (Stadt)", "30201"},
               {"Großweikersdorf/Wagram", " 32114 "},
               {"O'Brien´s `Hof`, a.=*", "10101"},
               {"Abcdefghijklmnopqrstuvwxyzäöüßabcdefghij", "10101"}};
  for (const auto& c : cases) {
    MunicipalTaxDeclaration d = Gaenserndorf();
    d.town = c.town;
    d.municipality_code = c.code;
    EXPECT_EQ(CheckMunicipalTaxDeclaration(d), std::vector<std::string>{}) << c.town;
  }
}

// Each change must yield exactly one message, prefixed with the location, that names the XML
// element in parentheses. The cases cover an account number with too few digits and the office
// numbers "01" and "99", an all-zero transmitter id, a GD that is not exactly five digits, PLZ "0"
// and five-digit "12345", towns with "&", a digit, "É", no text or 41 characters, and negative
// sums.
TEST(MunicipalTaxXmlTest, EachRefusedValueNamesItsFieldAndTheLocation) {
  using D = MunicipalTaxDeclaration;
  const struct {
    void (*change)(D&);
    const char* field;
  } cases[] = {
      {[](D& d) { d.tax_office_no = d.tax_no = ""; }, "(FASTNR)"},
      {[](D& d) { d.tax_no = "345678"; }, "(FASTNR)"},
      {[](D& d) { d.tax_office_no = "01"; }, "(FASTNR)"},
      {[](D& d) { d.tax_office_no = "99"; }, "(FASTNR)"},
      {[](D& d) { d.transmitter_tax_id = "000-000/000"; }, "(IDENTIFIKATIONSBEGRIFF)"},
      {[](D& d) { d.municipality_code = ""; }, "(GD)"},
      {[](D& d) { d.municipality_code = "3081"; }, "(GD)"},
      {[](D& d) { d.municipality_code = "308123"; }, "(GD)"},
      {[](D& d) { d.municipality_code = "30a12"; }, "(GD)"},
      {[](D& d) { d.postcode = "0"; }, "(PLZ)"},
      {[](D& d) { d.postcode = "12345"; }, "(PLZ)"},
      {[](D& d) { d.town = "Bad Aussee & Co"; }, "(GEM)"},
      {[](D& d) { d.town = ""; }, "(GEM)"},
      {[](D& d) { d.town = "Graz2"; }, "(GEM)"},
      {[](D& d) { d.town = "Évian"; }, "(GEM)"},
      {[](D& d) { d.town = std::string(41, 'a'); }, "(GEM)"},
      {[](D& d) { d.base_sum = -0.01L; }, "(BMG)"},
      {[](D& d) { d.tax_sum = -3; }, "(STEUER)"},
  };
  for (const auto& c : cases) {
    D d = Gaenserndorf();
    c.change(d);
    const std::vector<std::string> messages = CheckMunicipalTaxDeclaration(d);
    // ASSERT rather than EXPECT, so that messages[0] is never read from an empty vector.
    ASSERT_EQ(messages.size(), 1u) << c.field;
    // rfind with start position 0 only matches at the front, so this is a starts-with test.
    EXPECT_EQ(messages[0].rfind("Keine XML-Datei erstellt (Standort Nr. 2): ", 0), 0u)
        << messages[0];
    EXPECT_NE(messages[0].find(c.field), std::string::npos) << messages[0];
  }
}

TEST(MunicipalTaxXmlTest, RefusalOfTheEmployersOwnAddressSaysSo) {
  MunicipalTaxDeclaration d = Gaenserndorf();
  // Location 0 is the employer's own address, whose prefix reads "Dienstgeberdaten" instead of a
  // location number.
  d.location = 0;
  d.municipality_code = "";
  EXPECT_EQ(CheckMunicipalTaxDeclaration(d),
            std::vector<std::string>{"Keine XML-Datei erstellt (Dienstgeberdaten): Die "
                                     "Gemeindekennziffer (GD) fehlt oder hat nicht genau 5 "
                                     "Ziffern."});
}

TEST(MunicipalTaxXmlTest, WritesTheFileWithTheNextPackageNumber) {
  TempDataDir dir;
  // With no counter file the first draw yields package number 1. The file goes into the XML
  // subfolder, and file_name includes that folder.
  auto first = WriteMunicipalTaxXml(dir.fs(), "DEMO", Gaenserndorf(), kNow);
  ASSERT_TRUE(first.written()) << (first.messages.empty() ? "" : first.messages[0]);
  EXPECT_EQ(first.file_name, "XML/DEMO_KommSt20202.XML");
  EXPECT_EQ(dir.Read("XML/DEMO_KommSt20202.XML"), RenderMunicipalTaxXml(Gaenserndorf(), 1, kNow));
  // A second write draws number 2 and overwrites the same file name, because the name depends only
  // on the base, year and location.
  auto second = WriteMunicipalTaxXml(dir.fs(), "DEMO", Gaenserndorf(), kNow);
  ASSERT_TRUE(second.written());
  EXPECT_EQ(dir.Read("XML/DEMO_KommSt20202.XML"), RenderMunicipalTaxXml(Gaenserndorf(), 2, kNow));
  EXPECT_EQ(dir.Read("PaketNr.dat"), "2");
}

TEST(MunicipalTaxXmlTest, RefusedValueDrawsNoNumberAndWritesNothing) {
  TempDataDir dir;
  // Counter starts at 5; the refusal must happen before the draw, so the counter keeps 5 and no
  // XML folder appears.
  dir.Write("PaketNr.dat", "5");
  MunicipalTaxDeclaration d = Gaenserndorf();
  d.town = "Bad Aussee & Co";
  auto outcome = WriteMunicipalTaxXml(dir.fs(), "DEMO", d, kNow);
  EXPECT_EQ(outcome.status, store::StoreStatus::kRefused);
  EXPECT_EQ(outcome.messages.size(), 1u);
  EXPECT_EQ(dir.Read("PaketNr.dat"), "5");
  EXPECT_FALSE(dir.fs().DirectoryExists("XML"));
}

TEST(MunicipalTaxXmlTest, CounterThatCannotBeDrawnWritesNoFile) {
  const struct {
    const char* file;
    const char* bytes;
    const char* message;
  } cases[] = {
      {"PaketNr.dat", "x", kPackageCounterNoNumberText},
      {kPackageCounterMarker, "", kPackageCounterInUseText},  // another program draws
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TempDataDir dir;
    dir.Write(c.file, c.bytes);
    auto outcome = WriteMunicipalTaxXml(dir.fs(), "DEMO", Gaenserndorf(), kNow);
    EXPECT_EQ(outcome.status, store::StoreStatus::kRefused);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{c.message});
    EXPECT_FALSE(dir.fs().DirectoryExists("XML"));
  }
}

TEST(MunicipalTaxXmlTest, XmllintReadsTheFile) {
  TempDataDir dir;
  MunicipalTaxDeclaration d = Gaenserndorf();
  // The town mixes an acute accent, a backtick, an apostrophe and an umlaut, so that a mismatch
  // between the declared encoding and the bytes would fail the parse.
  d.town = "Maria Anzbach´s `Ort` (Süd)";
  dir.Write("k.XML", RenderMunicipalTaxXml(d, 1, kNow));
  const auto lint =
      testing_support::RunTool({"xmllint", "--noout", (dir.path() / "k.XML").string()});
  // xmllint with --noout prints nothing for a well-formed file and exits with 0, so err only shows
  // up on failure.
  EXPECT_EQ(lint.exit_code, 0) << lint.err;
}

}  // namespace
}  // namespace elda
