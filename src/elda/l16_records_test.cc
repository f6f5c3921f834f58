/*
 * Renders one wage statement through an EldaFrame in each layout and converts it to Windows-1252,
 * so "ü" takes one byte. It then checks text at fixed 1-based positions. Further cases check that
 * a field too wide is refused with a message naming the employee, the child and the field, and
 * that the tax year's format code chooses the layout.
 */
#include "elda/l16_records.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp1252.h"

namespace elda {
namespace {

// A fixed sender, so the frame's part of the record is the same in every render.
EldaSender Sender() {
  EldaSender sender;
  sender.employer.dvr_no = "0987654";
  sender.version_text = "2020.12.31";
  sender.session_date = "15062020";
  sender.time_hms = "090000";
  return sender;
}

// A statement whose amounts all differ, so that a field in a wrong place
// shows.
L16StatementRecord Statement() {
  // The amounts count 1 to 28 in field order, with taxable negative, so a shifted field or a lost
  // sign shows in the expected text. Farm_worker (8) appears only in the 2019 render.
  L16StatementRecord s;
  s.number = 3;
  s.who = "des Dienstnehmers 1 Gruber";
  s.tax_office_no = "7";
  s.tax_no = "1234567";
  s.dvr_no = "987654";
  s.date_ymd = "20200615";
  s.time_hms = "090000";
  s.reference = "R-1";
  s.kind = 1;
  s.error_indicator = "N";
  s.first_day = 1;
  s.first_month = 2;
  s.last_day = 31;
  s.last_month = 12;
  s.year = 2020;
  s.social_status = "3";
  // Eight characters in a ten-position zero-filled field: the render shows "1234010100", with the
  // zeros on the right.
  s.sv_nr = "12340101";
  s.name = "Grüber Maria";
  s.street = "Gasse 1";
  s.country = "A";
  s.postcode = "1010";
  s.town = "Wien";
  s.female = "J";
  s.full_time = "J";
  s.sole_earner = "J";
  // A digits field pads on the left: this renders as "0000004321".
  s.partner_sv_nr = "4321";
  s.gross = 1;
  s.tax_free = 2;
  s.special_within_sixth = 3;
  s.sv_deductions = 4;
  s.sv_special = 5;
  s.sv_other_special = 6;
  s.sv_current = 7;
  s.farm_worker = 8;
  s.abroad = 9;
  s.commuter_allowance = 10;
  s.voluntary = 11;
  s.other_special = 12;
  s.other_tax_free = 13;
  s.tax_free_total = 14;
  s.taxable = -15;
  s.wage_tax = 16;
  s.other_wage_tax = 17;
  s.wage_tax_less_other = 18;
  s.above_sixth = 19;
  s.notified_allowance = 20;
  s.church_union = 21;
  s.travel_refunds = 22;
  s.correction = "K";
  s.provision_transfer = 23;
  s.children = 2;
  s.foreign_pension = 24;
  s.increased_commuter = "N";
  s.development_aid = 25;
  s.travel_lump_sum = 26;
  s.transport_months = 3;
  s.commuter_euro = 27;
  s.car_months = 4;
  s.family_bonus_flag = "J";
  s.family_bonus_children = 2;
  s.family_bonus = 28;
  s.version = "tarvello Vers. 2020.12.31";
  L16ChildBlock child;
  child.fam_name = "Grüber";
  child.vorname = "Lea";
  child.staat = "A";
  child.sv_nr = "5678010115";
  child.geburtsdatum = "01012015";
  child.claim_recipient = "J";
  // Renders as "01"; the empty half-bonus months become "0000".
  child.full_bonus_begin = "1";
  child.full_bonus_end = "12";
  s.child_blocks = {child};
  return s;
}

// Fails the test on a refused record but still returns, giving an empty string that the size check
// then catches.
std::string Render(const L16StatementRecord& s, L16Layout layout) {
  const EldaFrame frame(L16FileFormat(calc::TaxYear2020()), Sender());
  auto record = RenderL16Statement(frame, s, layout);
  EXPECT_TRUE(record) << record.message();
  return record ? platform::ToCp1252(*record) : std::string();
}

struct Expected {
  int position;  // from 1
  std::string text;
};

// Positions count from 1, as in the tables, and each mismatch reports the layout and the position.
void ExpectAt(const std::string& record, std::initializer_list<Expected> fields,
              const char* layout) {
  for (const Expected& f : fields) {
    EXPECT_EQ(record.substr(static_cast<std::size_t>(f.position - 1), f.text.size()), f.text)
        << layout << " position " << f.position;
  }
}

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Both layouts must agree everywhere outside 282 to 638. The last check covers 14 empty child
// slots of 123 plus the 155 closing blanks, from 1624 to 3500.
TEST(L16StatementTest, PositionsAlikeInBothLayouts) {
  for (const L16Layout layout : {L16Layout::k2020, L16Layout::k2019}) {
    const char* name = layout == L16Layout::k2020 ? "2020" : "2019";
    const std::string r = Render(Statement(), layout);
    ASSERT_EQ(r.size(), 3500u) << name;
    ExpectAt(r,
             {{1, "L10000003ED098765494L"},
              {22, Blanks(13)},
              {35, "0712345670987654 20200615090000R-1"},
              {66 + 3, Blanks(27)},
              {96, "01"},
              {98, Blanks(21) + "N0102311220203" + "1234010100"},
              {143,
               "Gr\xFC"
               "ber Maria"},
              {180, Blanks(20)},
              {200, "Gasse 1"},
              {237, "A  1010      Wien"},
              {280, "J "},
              {527, "+0000000020+0000000021 0000000000 00000000000000 0000000000+0000000022"},
              {639, "071234567098765"},
              {655, " K+0000000023" + Blanks(38) + "02" + Blanks(12)},
              {720, "+0000000024N+0000000025+000000002603+000000002704" + Blanks(36)},
              {805, " J02+0000000028" + Blanks(181)},
              {1001, "tarvello Vers. 2020.12.31" + Blanks(5) + Blanks(470)},
              {1501,
               "Gr\xFC"
               "ber" +
                   Blanks(24) + "Lea" + Blanks(27) + "A  " + " 567801011501012015J  01120000" +
                   Blanks(30)},
              {1624, Blanks(14 * 123 + 155)}},
             name);
  }
}

// In 2020, positions 282 and 374 to 384 are blank, as are 517 to 526 after the constant zero
// amount at 506. In 2019 each block starts one earlier, 8 fills 373, and 597 to 638 hold zeros.
TEST(L16StatementTest, The2019LayoutLacksPosition282AndShowsTheFarmWorkerAllowance) {
  const std::string r2020 = Render(Statement(), L16Layout::k2020);
  ExpectAt(r2020,
           {{282, " J J0000004321 "},
            {297, "+0000000001+0000000002+0000000003+0000000004"},
            {341, "+0000000005+0000000006+0000000007" + Blanks(11) + "+0000000009"},
            {396, "+0000000010+0000000011+0000000012+0000000013+0000000014-0000000015"},
            {462, "+0000000016+0000000017+0000000018+0000000019 0000000000" + Blanks(10)},
            {597, Blanks(42) + "07"}},
           "2020");
  const std::string r2019 = Render(Statement(), L16Layout::k2019);
  ExpectAt(r2019,
           {{282, "J J0000004321 "},
            {296, "+0000000001+0000000002+0000000003+0000000004"},
            {340, "+0000000005+0000000006+0000000007+0000000008+0000000009"},
            {395, "+0000000010+0000000011+0000000012+0000000013+0000000014-0000000015"},
            {461, "+0000000016+0000000017+0000000018+0000000019 0000000000" + Blanks(11)},
            {597, " 0000000000 0000000000 0000000000 0000000007"}},
           "2019");
}

TEST(L16StatementTest, AnAmountTooWideIsRefusedNamingTheEmployeeAndTheField) {
  L16StatementRecord s = Statement();
  // Eleven digits of cents do not fit the sign and ten digits of an amount field.
  s.wage_tax = -10000000000;  // -100,000,000.00
  const EldaFrame frame(L16FileFormat(calc::TaxYear2020()), Sender());
  const auto record = RenderL16Statement(frame, s, L16Layout::k2020);
  ASSERT_FALSE(record);
  EXPECT_EQ(record.message(),
            "Der Wert für \"Lohnsteuer\" (Satz L1 des Dienstnehmers 1 Gruber) passt nicht in sein "
            "Feld mit 11 Stellen. Die Datei wurde nicht erstellt.");
}

TEST(L16StatementTest, AChildFieldTooWideNamesTheChild) {
  L16StatementRecord s = Statement();
  // Eleven characters for a field of ten.
  s.child_blocks[0].sv_nr = "56780101150";
  const EldaFrame frame(L16FileFormat(calc::TaxYear2020()), Sender());
  const auto record = RenderL16Statement(frame, s, L16Layout::k2020);
  ASSERT_FALSE(record);
  EXPECT_EQ(record.message(),
            "Der Wert für \"SV-Nummer des Kindes\" (Satz L1 des Dienstnehmers 1 Gruber, Kind Lea) "
            "passt nicht in sein Feld mit 10 Stellen. Die Datei wurde nicht erstellt.");
}

// The layout comes from each year's format code, which L16LayoutOf compares with "19".
TEST(L16StatementTest, TheLayoutFollowsTheProgramsFormatCode) {
  EXPECT_EQ(L16LayoutOf(calc::TaxYear2020()), L16Layout::k2020);
  EXPECT_EQ(L16LayoutOf(calc::TaxYear2019()), L16Layout::k2019);
}

}  // namespace
}  // namespace elda
