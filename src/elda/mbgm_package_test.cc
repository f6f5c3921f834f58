/*
 * Checks the mBGM package end to end with a salaried and a marginal employee in March 2020. It
 * covers the exact bytes and record lengths of an ordinary file, blanks in place of line breaks
 * and tabs, and the cancelling file with its negated total. It also covers an empty month, two pay
 * periods of one employee, and failures that name the employee and the field. A final test shows
 * that the field-reader member lists cover everything planning and rendering read. Expected
 * records are written as text and compared after Windows-1252 conversion, so each character counts
 * as one byte in the lengths.
 */
#include "elda/mbgm_package.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/cp1252.h"
#include "testing/fixed_record_notation.h"

namespace elda {
namespace {

using testing_support::SplitRecords;

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The text followed by blanks up to `width` characters.
std::string Left(const std::string& text, int width) {
  // Pads by character count, not by UTF-8 bytes, so a text like "Bäckerei Öllinger GmbH" fills its
  // width the way its Windows-1252 bytes do in the record.
  return text + Blanks(width - static_cast<int>(platform::CharCount(text)));
}

// As read from the files: every amount has passed through Real6.
store::PayrollRecord Stored(const store::PayrollRecord& p) {
  // The encode-decode round trip gives amounts the precision the stored files keep, so the
  // expected cents match what planning sees from stored data. It assumes the encoding succeeds.
  return store::DecodePayrollRecord(store::EncodePayrollRecord(p).value());
}

// Salaried, low pay in March 2020 with a special payment: reduced
// unemployment insurance on both.
MbgmEmployee Mueller() {
  MbgmEmployee m;
  m.employee.pers_nr = 7;
  m.employee.fam_name = "Müller";
  m.employee.vorname = "Jörg";
  m.employee.sv_nr = "1234010180";
  m.employee.m_verg = "1";
  // m_refu is set here, but the ordinary file leaves REFU blank. Only the cancellation test shows
  // it, at offset 60.
  m.employee.m_refu = "Müller----0007-20200203-101010";
  store::PayrollRecord p;
  p.pers_nr = 7;
  p.jahr = 2020;
  p.monat = 3;
  p.m_bsgr = "B001";
  p.vvon = 1;
  p.sv_beitragsgrundlage = 1800;
  p.total_rate_current_pay = 39.35L;
  p.sv_beitrags_grundlage_sonderzahlung = 900;
  p.total_rate_special_payments = 37.95L;
  p.ampfg_rueck_verr_gruppe = "N25b";
  p.ampfg_rueck_verr_gruppe_sz = "N25a";
  p.bmvg_betrag = 41.31L;
  m.payrolls.push_back(Stored(p));
  return m;
}

// A casual marginal employment on the 14th with the employer levy.
MbgmEmployee Hofbauer() {
  MbgmEmployee h;
  h.employee.pers_nr = 12345;
  h.employee.fam_name = "Hofbauer-Obermayr";
  h.employee.vorname = "Anna";
  h.employee.sv_nr = "5678150595";
  // From von_datum 14, the expected tariff record is "T2" and its first day is "14". The Z01 code
  // adds the "SO" base with its Z01 position, worth 19.68.
  h.employee.von_datum = 14;
  h.employee.m_verg = "2";
  h.employee.m_refu = "ALT";
  store::PayrollRecord p;
  p.pers_nr = 12345;
  p.jahr = 2020;
  p.monat = 3;
  p.m_bsgr = "B031";
  p.vvon = 1;
  p.von_datum = 14;
  p.sv_beitragsgrundlage = 120;
  p.total_rate_current_pay = 1.2L;
  p.bmvg_betrag = 1.84L;
  p.deduction_codes[store::kCodeZ01] = true;
  h.payrolls.push_back(Stored(p));
  return h;
}

MbgmRequest Request() {
  MbgmRequest r;
  r.tax_year = &calc::TaxYear2020();
  r.employer.name = "Bäckerei Öllinger GmbH";
  r.employer.street = "Hauptstraße 12";
  r.employer.postcode = "1010";
  r.employer.town = "Wien";
  r.employer.phone = "01/5551234";
  r.employer.email = "lohn@oellinger.at";
  r.employer.sv_account_no = "123456789";
  r.employer.dvr_no = "1234";
  r.employer.sv_carrier_code = "11";
  r.base = "BAECK";
  r.version_text = "2020.12.31";
  r.session_date = "02032020";
  // This moment gives the time key "202033957" and the lead time "090507".
  r.now = {2020, 3, 3, 9, 5, 7};
  r.month = 3;
  r.year = 2020;
  return r;
}

// Builds a "PS" or "PE" record. The type and a seven-digit number are followed by fixed fields
// with the time-keyed references, then the sign and an eleven-digit total, and last "000002", the
// count of employees.
std::string Package(const char* type, const char* number, const char* sign_and_total) {
  return std::string(type) + number + "ED000123411" + Left("BAECK202033957", 40) +
         Left("123456789", 10) + Left("Bäckerei Öllinger GmbH", 70) +
         Left("BAECK_mBGM202033957", 30) + "N" + Left("01/5551234", 50) +
         Left("lohn@oellinger.at", 60) + "032020" + sign_and_total + "000002";
}

TEST(MbgmPackageTest, TwoEmployeesInOneCall) {
  const std::vector<MbgmEmployee> employees = {Mueller(), Hofbauer()};
  auto file = BuildMbgmFile(Request(), employees);
  ASSERT_TRUE(file) << file.message();

  // The lead, then "PS" and "PE" with total 1028.16 + 22.96 = 1051.12, shown as +00000105112.
  // Müller's records take numbers 3 to 12 and Hofbauer's 13 to 20, so the trailer is 22.
  const std::vector<std::string> records = {
      "000000001ED000123411DMMB      02032020090507" + Left("Bäckerei Öllinger GmbH", 45) + "A  " +
          Left("1010", 7) + Left("Wien", 20) + Left("Hauptstraße 12", 30) + "02" +
          Left("01/5551234", 20) + Left("2020.12.31", 70) + Blanks(85),
      Package("PS", "0000002", "+00000105112"),
      // Müller: 708.30 - 36.00 + 341.55 - 27.00 + 41.31 = 1028.16
      "G10000003ED000123411" + Left("Müller----0007-202033-957", 40) + Blanks(80) + "1234010180" +
          Left("Müller", 70) + Left("Jörg", 70) + "00000102816" + "1" + Blanks(24),
      "T10000004ED000123411B001" + Blanks(15) + "01 ",
      "BS0000005ED000123411AB00000180000",
      "V10000006ED000123411T01+039350+00000070830",
      "V10000007ED000123411A02-002000-00000003600",
      "BS0000008ED000123411SZ00000090000",
      "V10000009ED000123411T02+037950+00000034155",
      "V10000010ED000123411A03-003000-00000002700",
      "BS0000011ED000123411BV00000270000",
      "V10000012ED000123411V01+001530+00000004131",
      // Hofbauer: 1.44 + 1.84 + 19.68 = 22.96; the ordinary report leaves
      // REFU blank.
      "G30000013ED000123411" + Left("Hofbauer-O1234-202033-957", 40) + Blanks(80) + "5678150595" +
          Left("Hofbauer-Obermayr", 70) + Left("Anna", 70) + "00000002296" + "2" + Blanks(24),
      "T20000014ED000123411B031" + Blanks(15) + "14",
      "BS0000015ED000123411AB00000012000",
      "V10000016ED000123411T01+001200+00000000144",
      "BS0000017ED000123411BV00000012026",
      "V10000018ED000123411V01+001530+00000000184",
      "BS0000019ED000123411SO00000012000",
      "V10000020ED000123411Z01+016400+00000001968",
      Package("PE", "0000021", "+00000105112"),
      "990000022ED000123411000022" + Blanks(300),
  };
  std::string expected;
  for (const std::string& record : records) {
    // Records are joined with CR LF between them, but none follows the trailer.
    expected += (expected.empty() ? "" : "\r\n") + record;
  }
  EXPECT_EQ(file->bytes, platform::ToCp1252(expected));

  // Lengths in bytes: 326 for the lead, insured-person and trailer records, 305 for "PS" and "PE",
  // 42 for "T1" and "V1", 41 for "T2" and 33 for "BS".
  const std::vector<std::size_t> lengths = {326, 305, 326, 42, 33, 42, 42, 33, 42, 42,  33,
                                            42,  326, 41,  33, 42, 33, 42, 33, 42, 305, 326};
  std::vector<std::size_t> actual;
  for (const std::string& line : SplitRecords(file->bytes)) actual.push_back(line.size());
  EXPECT_EQ(actual, lengths);
  // Checks that ü became the single Windows-1252 byte 0xFC.
  EXPECT_NE(file->bytes.find("M\xFCller"), std::string::npos);
}

// The employer's and the employees' texts with `line_break` and `tab`
// (pasted, or from older files).
void PutIntoTexts(MbgmRequest& r, std::vector<MbgmEmployee>& employees,
                  const std::string& line_break, const std::string& tab) {
  // Puts a break or tab into every employer text the lead and package records show, and into the
  // employee texts.
  r.employer.name = "Bäckerei" + line_break + "Öllinger" + tab + "GmbH";
  r.employer.street = "Haupt" + line_break + "straße 12";
  r.employer.town = "Wi" + tab + "en";
  r.employer.phone = "01/" + line_break + "5551234";
  r.employer.email = "lohn@" + tab + "oellinger.at";
  for (MbgmEmployee& e : employees) {
    e.employee.fam_name = "Mül" + line_break + "ler";
    e.employee.vorname = "Jö" + tab + "rg";
    e.employee.m_refu = "R" + line_break + "1";
  }
}

// A line break or tab in a text would split its record: every record kind
// of the ordinary and the cancelling file holds blanks in its place and
// keeps its length.
TEST(MbgmPackageTest, LineBreaksAndTabsInTextsAreBlanksAndKeepEveryRecordsLength) {
  // Both files are checked, because the cancelling one writes m_refu, which the ordinary one
  // leaves out.
  for (const bool cancellation : {false, true}) {
    MbgmRequest raw = Request();
    MbgmRequest blanked = Request();
    raw.cancellation = blanked.cancellation = cancellation;
    std::vector<MbgmEmployee> raw_employees = {Mueller(), Hofbauer()};
    std::vector<MbgmEmployee> blanked_employees = raw_employees;
    PutIntoTexts(raw, raw_employees, "\r\n", "\t");
    // Two blanks stand for each CR LF pair and one for each tab, so the blanked texts have as many
    // characters as the raw ones.
    PutIntoTexts(blanked, blanked_employees, "  ", " ");
    const auto file = BuildMbgmFile(raw, raw_employees);
    const auto expected = BuildMbgmFile(blanked, blanked_employees);
    ASSERT_TRUE(file) << file.message();
    ASSERT_TRUE(expected) << expected.message();
    EXPECT_EQ(file->bytes, expected->bytes) << cancellation;
    std::vector<std::size_t> lengths;
    for (const std::string& line : SplitRecords(file->bytes)) lengths.push_back(line.size());
    const std::vector<std::size_t> ordinary = {326, 305, 326, 42, 33, 42, 42, 33, 42, 42,  33,
                                               42,  326, 41,  33, 42, 33, 42, 33, 42, 305, 326};
    // In the cancelling file: lead, "PS", two insured-person records, "PE" and trailer.
    const std::vector<std::size_t> cancelling = {326, 305, 326, 326, 305, 326};
    EXPECT_EQ(lengths, cancellation ? cancelling : ordinary);
  }
}

TEST(MbgmPackageTest, CancellationReportsOnlyTheEmployeesAndTheNegatedTotal) {
  MbgmRequest request = Request();
  request.cancellation = true;
  const std::vector<MbgmEmployee> employees = {Mueller(), Hofbauer()};
  auto file = BuildMbgmFile(request, employees);
  ASSERT_TRUE(file) << file.message();
  const std::vector<std::string> lines = SplitRecords(file->bytes);
  ASSERT_EQ(lines.size(), 6u);
  // The same "PS" as in the ordinary file, but with the total negated.
  EXPECT_EQ(lines[1], platform::ToCp1252(Package("PS", "0000002", "-00000105112")));
  EXPECT_EQ(lines[2].substr(0, 9), "R10000003");
  // In a cancellation, the 40 characters from offset 60 hold m_refu, and offset 290 holds the sum
  // 1028.16 in cents.
  EXPECT_EQ(lines[2].substr(60, 40),
            platform::ToCp1252(Left("Müller----0007-20200203-101010", 40)));
  EXPECT_EQ(lines[2].substr(290, 11), "00000102816");
  // The second employee follows directly as number 4, since the first took no tariff or base
  // records.
  EXPECT_EQ(lines[3].substr(0, 9), "R30000004");
  EXPECT_EQ(lines[3].substr(60, 40), Left("ALT", 40));
  EXPECT_EQ(lines[4], platform::ToCp1252(Package("PE", "0000005", "-00000105112")));
  // Six records, so the trailer is number 6 and shows 000006.
  EXPECT_EQ(lines[5].substr(0, 26), "990000006ED000123411000006");
}

TEST(MbgmPackageTest, MonthWithoutEmployeesHasFourRecords) {
  // An empty span still gives a valid file: "PS" 2, "PE" 3 and trailer 4.
  auto file = BuildMbgmFile(Request(), {});
  ASSERT_TRUE(file) << file.message();
  const std::vector<std::string> lines = SplitRecords(file->bytes);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].substr(0, 9), "PS0000002");
  // The tail of "PS" is a zero total followed by an employee count of 000000.
  EXPECT_EQ(lines[1].substr(287), "+00000000000000000");
  EXPECT_EQ(lines[2].substr(0, 9), "PE0000003");
  EXPECT_EQ(lines[3].substr(0, 26), "990000004ED000123411000004");
}

TEST(MbgmPackageTest, TwoPayPeriodsOfAMonthEachGetTheirTariffRecord) {
  MbgmEmployee m = Mueller();
  store::PayrollRecord partial = m.payrolls.front();
  // abrechng 1 makes this a second pay period of the month. Without a special payment or bmvg
  // amount, only the "AB" base with its T01 and A02 positions remains.
  partial.abrechng = 1;
  partial.sv_beitrags_grundlage_sonderzahlung = 0;
  partial.bmvg_betrag = 0;
  m.payrolls.push_back(partial);  // T01 708.30, A02 -36.00 once more
  auto package = PlanMbgmPackage(Request(), std::vector<MbgmEmployee>{m});
  ASSERT_TRUE(package) << package.message();
  ASSERT_EQ(package->employees.size(), 1u);
  const MbgmInsuredPersonRecord& g = package->employees[0];
  ASSERT_EQ(g.tariffs.size(), 2u);
  // The first period takes numbers 3 to 12, so the second tariff record is 13, followed by its
  // base 14 and positions 15 and 16.
  EXPECT_EQ(g.tariffs[1].number, 13);
  EXPECT_EQ(g.tariffs[1].blocks.size(), 1u);
  // 102816 + 70830 - 3600 = 170046 cents. It equals the package total, because there is one
  // employee.
  EXPECT_EQ(g.sum, 102816 + 70830 - 3600);
  EXPECT_EQ(package->end.total, g.sum);
  // The employee records run from 3 to 16, "PE" is 17 and the trailer 18.
  EXPECT_EQ(package->record_count, 18);
}

TEST(MbgmPackageTest, AValueThatDoesNotFitStopsTheFileNamingEmployeeAndField) {
  MbgmEmployee h = Hofbauer();
  // Eleven digits for a ten-digit field. Müller renders fine, yet the whole file is withheld.
  h.employee.sv_nr = "56781505951";
  auto file = BuildMbgmFile(Request(), std::vector<MbgmEmployee>{Mueller(), h});
  ASSERT_FALSE(file);
  EXPECT_EQ(file.message(),
            "Der Wert für \"VSNR Versicherungsnummer\" (Satz G3 des Dienstnehmers 12345 "
            "Hofbauer-Obermayr) passt nicht in sein Feld mit 10 Stellen. Die Datei wurde nicht "
            "erstellt.");

  MbgmEmployee m = Mueller();
  m.payrolls[0].ampfg_rueck_verr_gruppe = "N25b";
  m.payrolls[0].sw_diff_beitr_grundl = 3e9L;  // its contribution is beyond RoundMoney
  // This failure arises while planning Müller's settlement, before anything is rendered.
  file = BuildMbgmFile(Request(), std::vector<MbgmEmployee>{m});
  ASSERT_FALSE(file);
  EXPECT_EQ(file.message(),
            "Der Wert für \"Betrag der Position Z06\" (Satz V1 des Dienstnehmers 7 Müller) passt "
            "nicht in sein Feld mit 11 Stellen. Die Datei wurde nicht erstellt.");
}

// An employee with a short employment and two pay periods that reach
// every block of the settlement, scaled by `scale`: with another scale and
// other groups the same fields hold other values.
MbgmEmployee EveryBlock(long double scale, const char* group, const char* group_sz) {
  MbgmEmployee e;
  e.employee.pers_nr = 31;
  e.employee.fam_name = "Großmann";
  e.employee.vorname = "Ägidius";
  // A scale above 1 gives a freely employed person without employment dates or references. A scale
  // of 1 or below gives the short employment from the 3rd to the 20th.
  e.employee.sv_nr = scale > 1 ? "9999010190" : "4321010180";
  e.employee.von_datum = scale > 1 ? 0 : 3;
  e.employee.bis_datum = scale > 1 ? 0 : 20;
  e.employee.m_refu = scale > 1 ? "" : "R-0031";
  e.employee.m_refv = scale > 1 ? "" : "V-0031";
  e.employee.m_verg = scale > 1 ? "1" : "3";
  e.employee.freier_dn = scale > 1;
  for (int partial = 0; partial < 2; ++partial) {
    store::PayrollRecord p;
    p.jahr = 2020;
    p.monat = 3;
    p.abrechng = partial;
    p.von_datum = partial == 0 ? 3 : 0;
    p.bis_datum = partial == 0 ? 20 : 0;
    p.vvon = scale > 1 ? 1 : 5;
    p.keue = scale < 1;
    p.m_bsgr = scale > 1 ? "B001" : "B040";
    p.m_ergb = scale > 1 ? "" : "E1";
    p.ampfg_rueck_verr_gruppe = group;
    p.ampfg_rueck_verr_gruppe_sz = group_sz;
    // Every deduction code is set only for scales below 1, so that case reaches the code-driven
    // blocks.
    p.deduction_codes.fill(scale < 1);
    p.total_rate_current_pay = 39.35L * scale;
    p.total_rate_special_payments = 37.95L * scale;
    p.ku_lk_wf_minderung = 0.5L * scale;
    p.sv_beitragsgrundlage = 5600 * scale;  // at 1 between the two ceilings
    p.sueberschreitung = 30 * scale;
    p.fiktive_bmg = 40 * scale;
    p.teilentgelt = 50 * scale;
    p.uu_beitr_grdl_unbez_urlaub = 60 * scale;
    p.be_beitragspfl_einmalzahlung = 70 * scale;
    p.special_excess_in_current_basis = 80 * scale;
    p.sa_sz_altersteilzeit = 1500 * scale;
    p.sv_beitrags_grundlage_sonderzahlung = 900 * scale;
    p.bmvg_betrag = 31.5L * scale;
    p.mv_zuschlag = 4.2L * scale;
    p.sw_diff_beitr_grundl = 110 * scale;
    p.eh_diff_beitr_grundl = 120 * scale;
    p.service_entgelt_e_card = 12.95L * scale;
    p.aa_aufloesungsabgabe = 130 * scale;
    e.payrolls.push_back(Stored(p));
  }
  return e;
}

// A writer that never holds the package reads only the members the
// package names: an employee and its periods read so, into records that
// held another one's before, give the records of the whole decode.
TEST(MbgmPackageTest, TheNamedMembersAreAllThePackageReads) {
  // These readers overwrite only the members named by the package.
  const store::EmployeeFieldReader employee_reader(MbgmEmployeeMembers());
  const store::PayrollFieldReader period_reader(MbgmPeriodMembers());
  // At scale 3 and with other groups, `earlier` holds a different value in the members the decode
  // fills. Any member the reader skips keeps this value and would change the output if planning
  // used it.
  const MbgmEmployee earlier = EveryBlock(3, "N25e", "N25d");
  for (const bool cancellation : {false, true}) {
    MbgmRequest request = Request();
    request.cancellation = cancellation;
    const EldaFrame frame = MbgmFrame(request);
    for (const MbgmEmployee& whole :
         {Mueller(), Hofbauer(), EveryBlock(0.5L, "N25c", "N25a"), EveryBlock(1, "N25d", "")}) {
      MbgmEmployee read = earlier;
      employee_reader.Read(store::EncodeEmployeeRecord(whole.employee).value(), read.employee);
      // The resize gives `read` exactly as many periods as `whole`. The members the reader skips
      // still hold `earlier`'s values.
      read.payrolls.resize(whole.payrolls.size());
      for (std::size_t n = 0; n < whole.payrolls.size(); ++n) {
        period_reader.Read(store::EncodePayrollRecord(whole.payrolls[n]).value(), read.payrolls[n]);
      }
      // Both plans start after "PS". Equal final numbers show that both produced the same count of
      // records.
      std::int64_t whole_number = 2;
      std::int64_t read_number = 2;
      auto expected = PlanMbgmEmployee(request, whole, whole_number);
      auto planned = PlanMbgmEmployee(request, read, read_number);
      ASSERT_TRUE(expected) << expected.message();
      ASSERT_TRUE(planned) << planned.message();
      std::string expected_bytes;
      std::string bytes;
      // The two plans are compared as rendered bytes, so every record field counts, not only the
      // numbering.
      ASSERT_TRUE(RenderMbgmEmployee(frame, *expected, expected_bytes));
      ASSERT_TRUE(RenderMbgmEmployee(frame, *planned, bytes));
      EXPECT_EQ(bytes, expected_bytes) << whole.employee.fam_name;
      EXPECT_EQ(read_number, whole_number);
    }
  }
}

}  // namespace
}  // namespace elda
