/*
 * Checks the payroll codec against a documented byte layout: a fixture fills every field with
 * distinct values, and the tests compare decoding, re-encoding and key reads with it. Further
 * tests require PayrollFieldReader and DecodePayrollFields to give the same members as the full
 * decoder, including into reused records. They also require the reader to reject members stored by
 * a rule of their own, and they pin down the stored forms of a new record.
 */
#include "store/records/payroll_record.h"

#include <cstring>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "store/record_files/real6.h"
#include "store/record_files/record_sizes.h"
#include "testing/record_fixtures.h"

namespace store {
namespace {

using testing_support::LayoutFlag;
using testing_support::LayoutInt32;
using testing_support::LayoutReal6;
using testing_support::LayoutRun;
using testing_support::LayoutText;
using Slot = testing_support::LayoutSlot;

// The record as documented, field by field.
const LayoutRun kLayout[] = {
    {0, Slot::kKept, 4},           {4, Slot::kInt32, 3},         {16, Slot::kText, 5},
    {271, Slot::kKept, 1},         {272, Slot::kReal6, 23},      {410, Slot::kText},
    {461, Slot::kKept, 1},         {462, Slot::kReal6, 7},       {504, Slot::kText, 1, 100},
    {605, Slot::kKept, 1},         {606, Slot::kReal6},          {612, Slot::kFlag},
    {613, Slot::kKept, 1},         {614, Slot::kReal6, 14},      {698, Slot::kKept, 58},
    {756, Slot::kReal6, 20},       {876, Slot::kFlag, 7},        {883, Slot::kAlwaysZero, 13},
    {896, Slot::kText, 3},         {1049, Slot::kText, 10},      {1559, Slot::kText, 6},
    {1865, Slot::kAlwaysZero, 51}, {1916, Slot::kInt32, 8},      {1948, Slot::kAlwaysZero, 48},
    {1996, Slot::kReal6, 39},      {2230, Slot::kAlwaysZero, 6},
};

// The fixture places this 50-character text at the codes offset, and the decoded codes must turn
// back into exactly the same text.
const std::string kCodes = "010000000110" + std::string(38, '0');
const std::pair<std::size_t, std::string> kCodesText[] = {{1814, kCodes}};

// Decodes the fixture, encodes it again and compares both the saved bytes and a new record's bytes
// with the fixture's expectations. The checks below pick fields at the start or end of layout
// runs, so a shifted offset would show.
TEST(PayrollRecordTest, RoundTripKeepsEveryByteAndMapsEveryField) {
  const auto run = testing_support::RunLayoutCodec<PayrollRecord>(
      kPayrollRecordSize, kLayout, kCodesText, DecodePayrollRecord, EncodePayrollRecord);
  EXPECT_EQ(run.saved, run.fixture.saved);
  EXPECT_EQ(run.created, run.fixture.new_record);
  const PayrollRecord& p = run.decoded;

  // Key order is employee, year, month, partial, matching PayrollKey, read from offsets 12, 8, 4
  // and 1916.
  const PayrollKey key{LayoutInt32(12), LayoutInt32(8), LayoutInt32(4), LayoutInt32(1916)};
  EXPECT_EQ(p.key(), key);
  EXPECT_EQ(PayrollKeyOf(run.fixture.loaded), key);
  EXPECT_EQ(p.fam_name, LayoutText(16, 50));
  EXPECT_EQ(p.beitragsgruppe, LayoutText(220, 50));
  EXPECT_EQ(p.gehalt, LayoutReal6(272));
  EXPECT_EQ(p.brutto, LayoutReal6(362));
  EXPECT_EQ(p.sonderzahlung, LayoutReal6(404));
  EXPECT_EQ(p.sonder_zlg, LayoutText(410, 50));
  EXPECT_EQ(p.sv_beitrags_grundlage_sonderzahlung, LayoutReal6(462));
  EXPECT_EQ(p.freibetr, LayoutReal6(498));
  EXPECT_EQ(p.bemerkungen, LayoutText(504, 100));
  EXPECT_EQ(p.grundlage_lst, LayoutReal6(606));
  EXPECT_EQ(p.alleinverdiener, LayoutFlag(612));
  EXPECT_EQ(p.lohnsteuer_betrag, LayoutReal6(614));
  EXPECT_EQ(p.total_rate_special_payments, LayoutReal6(644));
  EXPECT_EQ(p.total_rate_current_pay, LayoutReal6(680));
  EXPECT_EQ(p.nb_basis, LayoutReal6(692));
  EXPECT_EQ(p.krankensch, LayoutReal6(756));
  EXPECT_EQ(p.komm_plus, LayoutReal6(870));
  EXPECT_EQ(p.halb_pv_beitrag, LayoutFlag(879));
  // The two hand-entry bytes are stored inverted, so the members are their negation.
  EXPECT_EQ(p.bmvg_berechnen, !LayoutFlag(880));
  EXPECT_EQ(p.lst_berechnen, !LayoutFlag(881));
  EXPECT_EQ(p.keue, LayoutFlag(882));
  EXPECT_EQ(p.vorname, LayoutText(998, 50));
  EXPECT_EQ(p.wage_type_lines[0], LayoutText(1049, 50));
  // The last row sits at 1049 + 9 × 51 = 1508.
  EXPECT_EQ(p.wage_type_lines[9], LayoutText(1508, 50));
  EXPECT_EQ(p.ampfg_rueck_verr_gruppe, LayoutText(1559, 50));
  EXPECT_EQ(p.m_verg, LayoutText(1763, 50));
  EXPECT_EQ(DeductionCodesText(p.deduction_codes), kCodes);
  EXPECT_EQ(p.kostenstelle, LayoutInt32(1928));
  EXPECT_EQ(p.vvon, LayoutInt32(1944));
  EXPECT_EQ(p.special_excess_in_current_basis, LayoutReal6(1996));
  EXPECT_EQ(p.bmvg_betrag, LayoutReal6(2002));
  EXPECT_EQ(p.exekution, LayoutReal6(2164));
  EXPECT_EQ(p.ku_lk_wf_minderung, LayoutReal6(2224));
}

// Names one amount, flag and int32 of each region. A member not named (lst_gesamt, set to 7) must
// survive Read, and sonderzahlung stays at the constructor's zero.
TEST(PayrollRecordTest, FieldReaderReadsTheNamedMembersAsTheCodecDoes) {
  const auto fixture = testing_support::BuildLayoutFixture(kPayrollRecordSize, kLayout, kCodesText);
  const PayrollRecord full = DecodePayrollRecord(fixture.loaded);
  using P = PayrollRecord;
  const PayrollFieldReader::Member members[] = {&P::brutto, &P::komm_plus, &P::alleinverdiener,
                                                &P::monat, &P::gehoert_zu_standort};
  const PayrollFieldReader reader(members);
  PayrollRecord some;
  some.lst_gesamt = 7;
  reader.Read(fixture.loaded, some);
  EXPECT_EQ(some.brutto, full.brutto);
  EXPECT_EQ(some.komm_plus, full.komm_plus);
  EXPECT_EQ(some.monat, full.monat);
  EXPECT_EQ(some.gehoert_zu_standort, full.gehoert_zu_standort);
  EXPECT_TRUE(some.alleinverdiener);
  EXPECT_EQ(some.lst_gesamt, 7);
  EXPECT_EQ(some.sonderzahlung, 0);
  // bmvg_berechnen has no row in either table, so building a reader with it throws.
  const PayrollFieldReader::Member with_own_rule[] = {&P::bmvg_berechnen};
  EXPECT_THROW(PayrollFieldReader{with_own_rule}, std::invalid_argument);
}

// Reports that print names, remarks and wage types read just those: each
// must come out as the whole decoder gives it, into a reused record.
TEST(PayrollRecordTest, FieldReaderReadsTextsAndWageTypeRowsAsTheCodecDoes) {
  using P = PayrollRecord;
  // Every text the two tables hold, plus the rows, the codes, one amount, one int32, and m_verg
  // and vvon, which are written by rules of their own but read as stored.
  const PayrollFieldReader::Member members[] = {&P::fam_name,
                                                &P::ort,
                                                &P::bank,
                                                &P::bank_kto_nr,
                                                &P::beitragsgruppe,
                                                &P::sonder_zlg,
                                                &P::bemerkungen,
                                                &P::sz_sv_frei_text,
                                                &P::sonst_sz_text,
                                                &P::vorname,
                                                &P::ampfg_rueck_verr_gruppe,
                                                &P::ampfg_rueck_verr_gruppe_sz,
                                                &P::m_bsgr,
                                                &P::m_ergb,
                                                PayrollFieldReader::WageTypeLines{},
                                                &P::brutto,
                                                &P::abrechng,
                                                &P::m_verg,
                                                &P::vvon,
                                                PayrollFieldReader::Codes{}};
  const PayrollFieldReader reader(members);

  // Three stored forms: the layout fixture, an encoded sample period and an encoded default record
  // with empty texts.
  std::vector<RecordBytes> stored = {
      testing_support::BuildLayoutFixture(kPayrollRecordSize, kLayout, kCodesText).loaded,
      *EncodePayrollRecord(testing_support::SamplePayroll(4, 11, 2019, 2)),
      *EncodePayrollRecord(PayrollRecord())};
  // A record with non-ASCII letters, a row filling all 50 characters, blank and very short rows
  // and non-default m_verg, vvon and codes, so texts of many lengths are read back.
  PayrollRecord odd = testing_support::SamplePayroll(7, 3, 2020, 0);
  odd.fam_name = "Größenwahn-Müßiggänger";
  odd.vorname = "Jürgen Ägidius";
  odd.ort = "Pöchlarn an der Ybbs, Außenstelle Süd, Ölhafen 12";
  odd.bemerkungen = std::string(40, 'x') + " Überstunden für Jänner, Prämie ausbezahlt; Zuschläge";
  odd.wage_type_lines = {"",
                         "1",
                         " 12     2,5Fahrtkostenzuschuß        12,50  110   ",
                         std::string(50, 'Z'),
                         "abc",
                         "   ",
                         "999-1.5    Überstundenpauschale für Jän  -4.2 101",
                         "",
                         "  7       1Äöü",
                         "12345678901234567890123456789012345678901234567890"};
  odd.m_bsgr = "B001";
  odd.m_verg = "Ä2";
  odd.vvon = 17;
  odd.deduction_codes[store::kCodeA09] = odd.deduction_codes[store::kCodeZ10] = true;
  stored.push_back(*EncodePayrollRecord(odd));

  for (const RecordBytes& bytes : stored) {
    const PayrollRecord full = DecodePayrollRecord(bytes);
    // Starts from a decoded `odd` so each member already holds text; Read must overwrite it, also
    // where the new value is empty.
    PayrollRecord some = DecodePayrollRecord(*EncodePayrollRecord(odd));  // a period read before
    some.komm_plus = 5;
    reader.Read(bytes, some);
    EXPECT_EQ(some.fam_name, full.fam_name);
    EXPECT_EQ(some.ort, full.ort);
    EXPECT_EQ(some.bank, full.bank);
    EXPECT_EQ(some.bank_kto_nr, full.bank_kto_nr);
    EXPECT_EQ(some.beitragsgruppe, full.beitragsgruppe);
    EXPECT_EQ(some.sonder_zlg, full.sonder_zlg);
    EXPECT_EQ(some.bemerkungen, full.bemerkungen);
    EXPECT_EQ(some.sz_sv_frei_text, full.sz_sv_frei_text);
    EXPECT_EQ(some.sonst_sz_text, full.sonst_sz_text);
    EXPECT_EQ(some.vorname, full.vorname);
    EXPECT_EQ(some.ampfg_rueck_verr_gruppe, full.ampfg_rueck_verr_gruppe);
    EXPECT_EQ(some.ampfg_rueck_verr_gruppe_sz, full.ampfg_rueck_verr_gruppe_sz);
    EXPECT_EQ(some.m_bsgr, full.m_bsgr);
    EXPECT_EQ(some.m_ergb, full.m_ergb);
    EXPECT_EQ(some.wage_type_lines, full.wage_type_lines);
    EXPECT_EQ(some.brutto, full.brutto);
    EXPECT_EQ(some.abrechng, full.abrechng);
    EXPECT_EQ(some.m_verg, full.m_verg);
    EXPECT_EQ(some.vvon, full.vvon);
    EXPECT_EQ(some.deduction_codes, full.deduction_codes);
    EXPECT_EQ(some.komm_plus, 5);  // not named: left as it was
  }
  // Confirms the texts of `odd` came through encode and decode, so the comparisons above were made
  // on real content.
  EXPECT_EQ(DecodePayrollRecord(stored.back()).bemerkungen, odd.bemerkungen);
  EXPECT_EQ(DecodePayrollRecord(stored.back()).wage_type_lines[2], odd.wage_type_lines[2]);
  // lst_berechnen also has a rule of its own and throws.
  const PayrollFieldReader::Member with_own_rule[] = {&P::lst_berechnen};
  EXPECT_THROW(PayrollFieldReader{with_own_rule}, std::invalid_argument);
}

// A report reuses one record for every period it reads: each member must
// be set again, only `raw` stays empty.
TEST(PayrollRecordTest, FieldsDecodedIntoAReusedRecordAreThoseOfTheCodec) {
  // DecodePayrollFields leaves `raw` empty, so the expected record is the full decode with `raw`
  // cleared.
  const auto fixture = testing_support::BuildLayoutFixture(kPayrollRecordSize, kLayout, kCodesText);
  PayrollRecord expected = DecodePayrollRecord(fixture.loaded);
  expected.raw.clear();
  const PayrollRecord earlier[] = {
      PayrollRecord(),
      DecodePayrollRecord(*EncodePayrollRecord(testing_support::SamplePayroll(4, 11, 2019, 2)))};
  // Taken by value, so each case starts from its own earlier record: a default one, or one holding
  // a sample period's values.
  for (PayrollRecord reused : earlier) {
    DecodePayrollFields(fixture.loaded, reused);
    EXPECT_EQ(reused, expected);
  }
}

// The amounts are zeroed by the constructor, not by initializers: one left
// out would keep whatever the memory held before.
TEST(PayrollRecordTest, ANewRecordIsZeroWhateverItsMemoryHeld) {
  // Fills the storage with non-zero bytes before constructing, so any long double the constructor
  // missed would keep that pattern and differ from a default record.
  alignas(PayrollRecord) unsigned char storage[sizeof(PayrollRecord)];
  std::memset(storage, 0xFF, sizeof storage);
  auto* p = new (storage) PayrollRecord;
  EXPECT_EQ(*p, PayrollRecord());
  EXPECT_EQ(*EncodePayrollRecord(*p), *EncodePayrollRecord(PayrollRecord()));
  p->~PayrollRecord();
}

// A default record with bmvg_berechnen ticked, so byte 880 becomes 0 and byte 881, whose box is
// clear, becomes 1. A vvon of 0 is stored as 1, the empty settlement basis as "1", no codes as
// fifty '0' characters and an empty row as "".
TEST(PayrollRecordTest, StoredFormsOfANewRecord) {
  PayrollRecord p;
  p.bmvg_berechnen = true;
  auto bytes = EncodePayrollRecord(p);
  ASSERT_TRUE(bytes.ok());
  ASSERT_EQ(bytes->size(), kPayrollRecordSize);
  EXPECT_EQ((*bytes)[880], 0);  // box ticked: not entered by hand
  EXPECT_EQ((*bytes)[881], 1);
  EXPECT_EQ(GetInt32(*bytes, 1944), 1);
  EXPECT_EQ(GetShortText(*bytes, 1763, 50), "1");
  EXPECT_EQ(GetShortText(*bytes, 1814, 50), std::string(50, '0'));
  EXPECT_EQ(GetShortText(*bytes, 1049, 50), "");
  // Below 880 a new record has only reserved bytes, gaps and zero-valued fields, so every byte
  // must be zero.
  EXPECT_EQ(std::count(bytes->begin(), bytes->begin() + 880, '\0'), 880);

  // A non-zero vvon is stored as it is.
  p.vvon = 17;
  EXPECT_EQ(GetInt32(*EncodePayrollRecord(p), 1944), 17);
  // -1e39 lies outside the Real6 range, so encoding fails with the overflow message instead of
  // returning bytes.
  p.freibetrag = -1e39L;
  EXPECT_EQ(EncodePayrollRecord(p).message(), kReal6OverflowText);
}

}  // namespace
}  // namespace store
