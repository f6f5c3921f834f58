/*
 * Checks MbgmSettlementBlocks against the fixed-width text of its records and against the rates
 * its tax year names. Each case starts from the March 2020 record and lets a lambda change some
 * fields. It then compares either the written tails of every BS and V1 record, or a per-block list
 * of position codes and rates. The rate test runs every case under both the 2019 and 2020 years
 * with all rates made distinct, so a position that reads a neighbour's rate shows up. The last
 * test checks that an amount too large is refused with a message naming the position.
 */
#include "elda/mbgm_settlement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace elda {
namespace {

using store::PayrollRecord;

// Positions 21 to the end of every "BS" and "V1" record, in order.
std::vector<std::string> Tails(const std::vector<MbgmBaseRecord>& blocks) {
  // Each record is written after 20 placeholder characters and cut back to what follows, so only
  // the fields' own text is compared. A base record's tail is followed by the tails of its
  // positions, so the list keeps the order in which the records are written.
  std::vector<std::string> tails;
  const RecordOwner owner{"BS", "des Dienstnehmers 1 Test"};
  for (const MbgmBaseRecord& b : blocks) {
    std::string base(20, '#');
    EXPECT_TRUE(AppendFields(base, MbgmBaseFields(), b, owner));
    tails.push_back(base.substr(20));
    for (const MbgmPositionRecord& v : b.positions) {
      std::string position(20, '#');
      EXPECT_TRUE(AppendFields(position, MbgmPositionFields(), v, owner));
      tails.push_back(position.substr(20));
    }
  }
  return tails;
}

// The shared starting record is pay period March 2020, group B001, with tariffs 39.35 and 37.95.
// Every base is left at its default, so a case opens only the blocks whose bases it sets.
PayrollRecord March2020() {
  PayrollRecord p;
  p.jahr = 2020;
  p.monat = 3;
  p.m_bsgr = "B001";
  p.total_rate_current_pay = 39.35L;
  p.total_rate_special_payments = 37.95L;
  p.vvon = 1;
  return p;
}

// free_employee and year default to an ordinary employee under the 2020 year; the cases that test
// the higher ceiling or the 2019 rates set them by position after `expected`.
struct Case {
  const char* name;
  std::function<void(PayrollRecord&)> set;
  std::vector<std::string> expected;
  bool free_employee = false;
  const calc::TaxYear& year = calc::TaxYear2020();
};

// Marks each given deduction code; codes not listed keep the value they had in March2020.
void Tick(PayrollRecord& p, std::initializer_list<store::DeductionCode> codes) {
  for (store::DeductionCode code : codes) p.deduction_codes[code] = true;
}

TEST(MbgmSettlementTest, BlocksAndPositionsOfAPayPeriod) {
  // In each tail a base record is its kind and the base in cents. A position is its code, the
  // signed rate in thousandths and the signed amount in cents. For example, 6000 is capped to
  // 5370.00 under 2020, and T01 is then 5370.00 × 39.35 % = 2113.095, written 211310.
  const Case cases[] = {
      {"monthly ceiling",
       [](PayrollRecord& p) { p.sv_beitragsgrundlage = 6000; },
       {"AB00000537000", "T01+039350+00000211310"}},
      {"free employee's ceiling",
       [](PayrollRecord& p) { p.sv_beitragsgrundlage = 6000; },
       {"AB00000600000", "T01+039350+00000236100"},
       true},
      {"ceiling of 2019",
       [](PayrollRecord& p) { p.sv_beitragsgrundlage = 6000; },
       {"AB00000522000", "T01+039350+00000205407"},
       false,
       calc::TaxYear2019()},
      {"tariff and reduced unemployment band",
       [](PayrollRecord& p) {
         // 18.12 % of 3000 gives 543.60; group N25c adds A01 at −1 % on the same base, −30.00.
         p.sv_beitragsgrundlage = 3000;
         p.total_rate_current_pay = 18.12L;
         p.ampfg_rueck_verr_gruppe = "N25c";
       },
       {"AB00000300000", "T01+018120+00000054360", "A01-001000-00000003000"}},
      {"with a special payment",
       [](PayrollRecord& p) {
         // 2812.50 at 39.35 % is 1106.71875 and at 37.95 % is 1067.34375, which round to 1106.72
         // and 1067.34.
         p.sv_beitragsgrundlage = 2812.50L;
         p.sv_beitrags_grundlage_sonderzahlung = 2812.50L;
       },
       {"AB00000281250", "T01+039350+00000110672", "SZ00000281250", "T02+037950+00000106734"}},
      {"share above the annual sixth counted as current pay",
       [](PayrollRecord& p) {
         // The 1000 above the sixth moves from AB to SZ and the 400 moves back: AB is 5000 − 1000
         // + 400 = 4400 and SZ is 2000 + 1000 − 400 = 2600.
         p.sv_beitragsgrundlage = 5000;
         p.sueberschreitung = 1000;
         p.special_excess_in_current_basis = 400;
         p.sv_beitrags_grundlage_sonderzahlung = 2000;
       },
       {"AB00000440000", "T01+039350+00000173140", "SZ00000260000", "T02+037950+00000098670"}},
      {"special-payment ceiling",
       [](PayrollRecord& p) { p.sv_beitrags_grundlage_sonderzahlung = 12000; },
       {"SZ00001074000", "T02+037950+00000407583"}},
      {"A09 raises the special base for the later positions and blocks",
       [](PayrollRecord& p) {
         // Under 2020 the sa_sz_altersteilzeit base, 1500, replaces the special base for the SZ
         // block, for A09 and A10 and for the SO block, and no SA block is made. With von_datum 5,
         // Z01 sits in an SO block of its own, not in AB as in the marginal-employment case.
         p.von_datum = 5;
         p.sv_beitrags_grundlage_sonderzahlung = 1000;
         p.sa_sz_altersteilzeit = 1500;
         p.ampfg_rueck_verr_gruppe_sz = "N25a";
         Tick(p, {store::kCodeA09, store::kCodeA10, store::kCodeZ01});
       },
       {"SZ00000150000", "T02+037950+00000056925", "A09-001200-00000001800",
        "A10-006200-00000009300", "SO00000150000", "Z01+016400+00000024600"}},
      {"in 2019 A09 leaves the special base as it is",
       [](PayrollRecord& p) {
         // Under 2019 the SZ block still shows 1500, but A09, A10 and SO count on 1000 and an SA
         // block with A03 follows; A10 also takes the 2019 rate of 6.35 %.
         p.von_datum = 5;
         p.sv_beitrags_grundlage_sonderzahlung = 1000;
         p.sa_sz_altersteilzeit = 1500;
         p.ampfg_rueck_verr_gruppe_sz = "N25a";
         Tick(p, {store::kCodeA09, store::kCodeA10, store::kCodeZ01});
       },
       {"SZ00000150000", "T02+037950+00000056925", "A09-001200-00000001200",
        "A10-006350-00000006350", "SA00000100000", "A03-003000-00000003000", "SO00000100000",
        "Z01+016400+00000016400"},
       false,
       calc::TaxYear2019()},
      {"SA carries 0 without a special payment",
       [](PayrollRecord& p) {
         // Without a special payment the SA block is still made, with base 0 and an A02 amount of
         // +0.
         p.sa_sz_altersteilzeit = 800;
         p.ampfg_rueck_verr_gruppe_sz = "N25b";
       },
       {"SA00000000000", "A02-002000+00000000000"}},
      {"part-time work before retirement",
       [](PayrollRecord& p) {
         // fiktive_bmg lifts AB to 2500 for T01 (983.75), while the refund position A01 moves to
         // an AZ block on the actual 2000.
         p.sv_beitragsgrundlage = 2000;
         p.fiktive_bmg = 500;
         p.ampfg_rueck_verr_gruppe = "N25c";
       },
       {"AB00000250000", "T01+039350+00000098375", "AZ00000200000", "A01-001000-00000002000"}},
      {"unpaid leave",
       [](PayrollRecord& p) {
         // AB drops by the unpaid-leave base to 2000. UU carries 1000 at the tariff less
         // ku_lk_wf_minderung, 39.35 − 3.5 = 35.85 %, and A04 appears in both blocks.
         p.sv_beitragsgrundlage = 3000;
         p.uu_beitr_grdl_unbez_urlaub = 1000;
         p.ku_lk_wf_minderung = 3.5L;
         p.ampfg_rueck_verr_gruppe = "N25d";
       },
       {"AB00000200000", "T01+039350+00000078700", "A04-001200-00000002400", "UU00000100000",
        "T03+035850+00000035850", "A04-001200-00000001200"}},
      {"Z05 at the period's rate",
       [](PayrollRecord& p) {
         p.sv_beitragsgrundlage = 3000;
         // The Z05 rate follows the record's own year and month: 2019 under the 2020 tax year
         // gives 0.35 %, which is 10.50 on 3000.
         p.jahr = 2019;
         Tick(p, {store::kCodeZ05});
       },
       {"AB00000300000", "T01+039350+00000118050", "Z05+000350+00000001050"}},
      {"employer levy of an ordinary marginal employment",
       [](PayrollRecord& p) {
         // Z01 at 16.4 % on the 400 base gives 65.60 beside T01's 4.80.
         p.sv_beitragsgrundlage = 400;
         p.total_rate_current_pay = 1.2L;
         Tick(p, {store::kCodeZ01});
       },
       {"AB00000040000", "T01+001200+00000000480", "Z01+016400+00000006560"}},
      {"staff provision and its surcharge",
       [](PayrollRecord& p) {
         // Each base is worked back from its amount: 45.90 / 1.53 % = 3000.00 for BV, and 25 / 2.5
         // % = 1000.00 for BB.
         p.bmvg_betrag = 45.90L;
         p.mv_zuschlag = 25;
       },
       {"BV00000300000", "V01+001530+00000004590", "BB00000100000", "Z04+002500+00000002500"}},
      {"bad weather, group class 1",
       [](PayrollRecord& p) {
         // B044 takes the Z11 rate of class 1, 3.35 %, on the 1000 difference.
         p.m_bsgr = "B044";
         p.sw_diff_beitr_grundl = 1000;
       },
       {"SW00000100000", "Z11+003350+00000003350"}},
      {"bad weather, group class 2",
       [](PayrollRecord& p) {
         // B040 takes the Z11 rate of class 2, 7.65 %.
         p.m_bsgr = "B040";
         p.sw_diff_beitr_grundl = 1000;
       },
       {"SW00000100000", "Z11+007650+00000007650"}},
      {"bad weather, other groups",
       [](PayrollRecord& p) { p.sw_diff_beitr_grundl = 1000; },
       {"SW00000100000", "Z06+007650+00000007650"}},
      {"aid workers, fee, termination levy and one-off payment",
       [](PayrollRecord& p) {
         // The one-off payment is taken out of AB, leaving 500 − 500 = 0, and no AB block is made;
         // BE carries it with T01 instead. Z02 and Z03 take their entered amounts at 100 %.
         p.sv_beitragsgrundlage = 500;
         p.be_beitragspfl_einmalzahlung = 500;
         p.eh_diff_beitr_grundl = 1000;
         p.service_entgelt_e_card = 12.70L;
         p.aa_aufloesungsabgabe = 131;
       },
       {"EH00000100000", "Z07+022800+00000022800", "SE00000001270", "Z02+100000+00000001270",
        "AA00000013100", "Z03+100000+00000013100", "BE00000050000", "T01+039350+00000019675"}},
      {"no employment group: tariff positions without rate",
       [](PayrollRecord& p) {
         // Without a group, the T positions are still made, but with rate 0 and amount 0.
         p.m_bsgr = "";
         p.sv_beitragsgrundlage = 3000;
         p.sv_beitrags_grundlage_sonderzahlung = 1000;
       },
       {"AB00000300000", "T01+000000+00000000000", "SZ00000100000", "T02+000000+00000000000"}},
  };
  // Each case starts from a fresh record, so no change carries into the next.
  for (const Case& c : cases) {
    PayrollRecord p = March2020();
    c.set(p);
    auto blocks = MbgmSettlementBlocks(p, c.free_employee, c.year, "des Dienstnehmers 1 Test");
    ASSERT_TRUE(blocks) << c.name << ": " << blocks.message();
    EXPECT_EQ(Tails(*blocks), c.expected) << c.name;
  }
}

// The fixed rates of the positions by what the tax year calls them; Z11
// has one per contribution-group class.
using R = calc::MbgmPositionRates;
// Member pointers let WithDistinctRates and ExpectedRates walk the same list, so a rate added here
// is both overwritten and expected.
const std::pair<const char*, long double R::*> kYearRates[] = {{"A01", &R::a01},
                                                               {"A02", &R::a02},
                                                               {"A03", &R::a03},
                                                               {"A04", &R::a04},
                                                               {"A05", &R::a05},
                                                               {"A07", &R::a07},
                                                               {"A08", &R::a08},
                                                               {"A09", &R::a09},
                                                               {"A10", &R::a10},
                                                               {"A11", &R::a11},
                                                               {"A12", &R::a12},
                                                               {"A13", &R::a13},
                                                               {"A14", &R::a14},
                                                               {"A15", &R::a15},
                                                               {"Z01", &R::z01},
                                                               {"Z04", &R::z04},
                                                               {"Z06", &R::z06},
                                                               {"Z07", &R::z07},
                                                               {"Z10", &R::z10},
                                                               {"Z11 class 1", &R::z11_class1},
                                                               {"Z11 class 2", &R::z11_class2}};

// `year` with every rate of the settlement different from every other, so
// that a position that takes another position's rate shows.
calc::TaxYear WithDistinctRates(calc::TaxYear year) {
  // Rates rise by 0.25 from 1. The 21 listed ones take 1 to 6, the staff provision 6.25 and the
  // three Z05 steps 6.5, 6.75 and 7, so no two share a rate.
  long double rate = 1;
  for (const auto& [name, member] : kYearRates) {
    year.mbgm_rates.*member = rate;
    rate += 0.25L;
  }
  year.staff_provision_rate = rate;
  year.z05_rate_steps = {{{0, 0, rate + 0.25L}, {2019, 4, rate + 0.5L}, {2021, 4, rate + 0.75L}}};
  return year;
}

// The rate each position must carry: the tax year's for the fixed ones,
// the pay period's tariff for T01-T03, 100 for the entered amounts.
std::map<std::string, long double> ExpectedRates(const calc::TaxYear& year,
                                                 const PayrollRecord& p) {
  // T03 expects the tariff less the reduction, as in the unpaid-leave case; Z05 is looked up from
  // the record's year and month.
  std::map<std::string, long double> rates = {
      {"T01", p.total_rate_current_pay},
      {"T02", p.total_rate_special_payments},
      {"T03", p.total_rate_current_pay - p.ku_lk_wf_minderung},
      {"Z05", year.Z05Rate(p.jahr, p.monat)},
      {"V01", year.staff_provision_rate},
      {"Z02", 100},
      {"Z03", 100}};
  // The kYearRates names differ from the keys set above, so this adds entries without replacing
  // any.
  for (const auto& [name, member] : kYearRates) rates[name] = year.mbgm_rates.*member;
  return rates;
}

// 39.35 becomes "39350", the form the expected lines use; llround absorbs the long double's
// representation error.
std::string Thousandths(long double rate) { return std::to_string(std::llround(rate * 1000)); }

// "SZ: T02 37950, A08 2750" per block.
std::vector<std::string> Written(const std::vector<MbgmBaseRecord>& blocks) {
  // The expected lines hold integer thousandths, so the lines match only when v.rate is that
  // integer.
  std::vector<std::string> out;
  for (const MbgmBaseRecord& b : blocks) {
    std::string line = b.kind + ":";
    for (const MbgmPositionRecord& v : b.positions) {
      line += " " + v.code + " " + std::to_string(v.rate) + ",";
    }
    out.push_back(line);
  }
  return out;
}

struct RateCase {
  std::string name;
  std::function<void(PayrollRecord&)> set;
  // Per block its kind and the names of its positions in kYearRates or
  // ExpectedRates.
  std::vector<std::pair<std::string, std::vector<std::string>>> blocks;
};

// Bases that open the blocks AB, SZ and UU.
void OpenAbSzAndUu(PayrollRecord& p) {
  p.sv_beitragsgrundlage = 3000;
  p.sv_beitrags_grundlage_sonderzahlung = 1000;
  p.uu_beitr_grdl_unbez_urlaub = 500;
}

// The first case ticks every deduction code at once, so its lists show which positions each block
// admits: A07 only in AB, Z10 only in SZ and UU.
std::vector<RateCase> RateCases() {
  std::vector<RateCase> cases = {
      {"every tick of an ordinary employment",
       [](PayrollRecord& p) {
         OpenAbSzAndUu(p);
         p.ku_lk_wf_minderung = 3.5L;
         p.deduction_codes.fill(true);
       },
       {{"AB",
         {"T01", "A07", "A08", "A09", "A10", "A11", "A12", "A13", "A14", "A15", "Z01", "Z05"}},
        {"SZ",
         {"T02", "A08", "A09", "A10", "A11", "A12", "A13", "A14", "A15", "Z01", "Z05", "Z10"}},
        {"UU", {"T03", "A08", "A09", "A10", "A12", "A13", "A14", "Z05", "Z10"}}}},
      {"part-time work before retirement",
       [](PayrollRecord& p) {
         p.sv_beitragsgrundlage = 2000;
         p.fiktive_bmg = 500;
         p.ampfg_rueck_verr_gruppe = "N25b";
         p.sa_sz_altersteilzeit = 800;
         p.ampfg_rueck_verr_gruppe_sz = "N25a";
       },
       {{"AB", {"T01"}}, {"AZ", {"A02"}}, {"SA", {"A03"}}}},
      {"casual employment",
       [](PayrollRecord& p) {
         p.von_datum = 5;
         p.sv_beitragsgrundlage = 400;
         p.deduction_codes[store::kCodeZ01] = true;
       },
       {{"AB", {"T01"}}, {"SO", {"Z01"}}}},
      {"blocks of one position each, group class 1",
       [](PayrollRecord& p) {
         p.m_bsgr = "B044";
         p.sv_beitragsgrundlage = 500;
         p.be_beitragspfl_einmalzahlung = 500;
         p.bmvg_betrag = 45.90L;
         p.mv_zuschlag = 25;
         p.sw_diff_beitr_grundl = 1000;
         p.eh_diff_beitr_grundl = 1000;
         p.service_entgelt_e_card = 12.70L;
         p.aa_aufloesungsabgabe = 131;
       },
       {{"BV", {"V01"}},
        {"BB", {"Z04"}},
        {"SW", {"Z11 class 1"}},
        {"EH", {"Z07"}},
        {"SE", {"Z02"}},
        {"AA", {"Z03"}},
        {"BE", {"T01"}}}},
      {"bad weather, group class 2",
       [](PayrollRecord& p) {
         p.m_bsgr = "B040";
         p.sw_diff_beitr_grundl = 1000;
       },
       {{"SW", {"Z11 class 2"}}}},
      {"bad weather, other groups",
       [](PayrollRecord& p) { p.sw_diff_beitr_grundl = 1000; },
       {{"SW", {"Z06"}}}},
  };
  // Each refund group maps to one A position that must appear in AB, SZ and UU alike; the lambda
  // captures the group text so each case keeps its own.
  const std::pair<const char*, const char*> kGroups[] = {
      {"N25c", "A01"}, {"N25b", "A02"}, {"N25a", "A03"}, {"N25d", "A04"}, {"N25e", "A05"}};
  for (const auto& [group, code] : kGroups) {
    cases.push_back({std::string("refund group ") + group,
                     [group](PayrollRecord& p) {
                       OpenAbSzAndUu(p);
                       p.ampfg_rueck_verr_gruppe = group;
                       p.ampfg_rueck_verr_gruppe_sz = group;
                     },
                     {{"AB", {"T01", code}}, {"SZ", {"T02", code}}, {"UU", {"T03", code}}}});
  }
  return cases;
}

TEST(MbgmSettlementTest, EveryPositionOfABlockCarriesTheRateItsTaxYearNames) {
  // Both laws run with the same distinct rates laid over them.
  for (const calc::TaxYear* law : {&calc::TaxYear2019(), &calc::TaxYear2020()}) {
    const calc::TaxYear year = WithDistinctRates(*law);
    for (const RateCase& c : RateCases()) {
      PayrollRecord p = March2020();
      c.set(p);
      const auto rates = ExpectedRates(year, p);
      std::vector<std::string> expected;
      for (const auto& [kind, names] : c.blocks) {
        std::string line = kind + ":";
        for (const std::string& name : names) {
          // substr(0, 3) turns "Z11 class 1" into the code Z11, while the full name selects the
          // expected rate.
          line += " " + name.substr(0, 3) + " " + Thousandths(rates.at(name)) + ",";
        }
        expected.push_back(line);
      }
      auto blocks = MbgmSettlementBlocks(p, false, year, "des Dienstnehmers 1 Test");
      ASSERT_TRUE(blocks) << c.name << ": " << blocks.message();
      EXPECT_EQ(Written(*blocks), expected) << law->year << ", " << c.name;
    }
  }
}

TEST(MbgmSettlementTest, AnAmountBeyondRoundingIsRefusedNamingThePosition) {
  PayrollRecord p = March2020();
  // 3e9 is used as the bad-weather base. The whole call must fail with a message naming the Z06
  // amount, record V1 and the `who` passed.
  p.sw_diff_beitr_grundl = 3e9L;
  auto blocks = MbgmSettlementBlocks(p, false, calc::TaxYear2020(), "des Dienstnehmers 7 Müller");
  ASSERT_FALSE(blocks);
  EXPECT_EQ(blocks.message(),
            "Der Wert für \"Betrag der Position Z06\" (Satz V1 des Dienstnehmers 7 Müller) passt "
            "nicht in sein Feld mit 11 Stellen. Die Datei wurde nicht erstellt.");
}

}  // namespace
}  // namespace elda
