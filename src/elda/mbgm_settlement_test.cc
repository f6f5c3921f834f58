#include "elda/mbgm_settlement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace elda {
namespace {

using store::PayrollRecord;

// Positions 21 to the end of every "BS" and "V1" record, in order.
std::vector<std::string> Tails(const std::vector<MbgmBaseRecord>& blocks) {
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

struct Case {
  const char* name;
  std::function<void(PayrollRecord&)> set;
  std::vector<std::string> expected;
  bool free_employee = false;
  const calc::TaxYear& year = calc::TaxYear2020();
};

void Tick(PayrollRecord& p, std::initializer_list<store::DeductionCode> codes) {
  for (store::DeductionCode code : codes) p.deduction_codes[code] = true;
}

TEST(MbgmSettlementTest, BlocksAndPositionsOfAPayPeriod) {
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
         p.sv_beitragsgrundlage = 3000;
         p.total_rate_current_pay = 18.12L;
         p.ampfg_rueck_verr_gruppe = "N25c";
       },
       {"AB00000300000", "T01+018120+00000054360", "A01-001000-00000003000"}},
      {"with a special payment",
       [](PayrollRecord& p) {
         p.sv_beitragsgrundlage = 2812.50L;
         p.sv_beitrags_grundlage_sonderzahlung = 2812.50L;
       },
       {"AB00000281250", "T01+039350+00000110672", "SZ00000281250", "T02+037950+00000106734"}},
      {"share above the annual sixth counted as current pay",
       [](PayrollRecord& p) {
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
         p.sa_sz_altersteilzeit = 800;
         p.ampfg_rueck_verr_gruppe_sz = "N25b";
       },
       {"SA00000000000", "A02-002000+00000000000"}},
      {"part-time work before retirement",
       [](PayrollRecord& p) {
         p.sv_beitragsgrundlage = 2000;
         p.fiktive_bmg = 500;
         p.ampfg_rueck_verr_gruppe = "N25c";
       },
       {"AB00000250000", "T01+039350+00000098375", "AZ00000200000", "A01-001000-00000002000"}},
      {"unpaid leave",
       [](PayrollRecord& p) {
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
         p.jahr = 2019;
         Tick(p, {store::kCodeZ05});
       },
       {"AB00000300000", "T01+039350+00000118050", "Z05+000350+00000001050"}},
      {"employer levy of an ordinary marginal employment",
       [](PayrollRecord& p) {
         p.sv_beitragsgrundlage = 400;
         p.total_rate_current_pay = 1.2L;
         Tick(p, {store::kCodeZ01});
       },
       {"AB00000040000", "T01+001200+00000000480", "Z01+016400+00000006560"}},
      {"staff provision and its surcharge",
       [](PayrollRecord& p) {
         p.bmvg_betrag = 45.90L;
         p.mv_zuschlag = 25;
       },
       {"BV00000300000", "V01+001530+00000004590", "BB00000100000", "Z04+002500+00000002500"}},
      {"bad weather, group class 1",
       [](PayrollRecord& p) {
         p.m_bsgr = "B044";
         p.sw_diff_beitr_grundl = 1000;
       },
       {"SW00000100000", "Z11+003350+00000003350"}},
      {"bad weather, group class 2",
       [](PayrollRecord& p) {
         p.m_bsgr = "B040";
         p.sw_diff_beitr_grundl = 1000;
       },
       {"SW00000100000", "Z11+007650+00000007650"}},
      {"bad weather, other groups",
       [](PayrollRecord& p) { p.sw_diff_beitr_grundl = 1000; },
       {"SW00000100000", "Z06+007650+00000007650"}},
      {"aid workers, fee, termination levy and one-off payment",
       [](PayrollRecord& p) {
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
         p.m_bsgr = "";
         p.sv_beitragsgrundlage = 3000;
         p.sv_beitrags_grundlage_sonderzahlung = 1000;
       },
       {"AB00000300000", "T01+000000+00000000000", "SZ00000100000", "T02+000000+00000000000"}},
  };
  for (const Case& c : cases) {
    PayrollRecord p = March2020();
    c.set(p);
    auto blocks = MbgmSettlementBlocks(p, c.free_employee, c.year, "des Dienstnehmers 1 Test");
    ASSERT_TRUE(blocks) << c.name << ": " << blocks.message();
    EXPECT_EQ(Tails(*blocks), c.expected) << c.name;
  }
}

TEST(MbgmSettlementTest, Z05RateComparesYearAndMonthAsAPair) {
  const struct {
    int year, month;
    long double rate;
  } cases[] = {{2019, 3, 0.35L}, {2019, 4, 0.5L}, {2020, 1, 0.5L},
               {2021, 3, 0.5L},  {2021, 4, 0.8L}, {2022, 1, 0.8L}};
  for (const auto& c : cases) {
    EXPECT_EQ(Z05Rate(c.year, c.month), c.rate) << c.year << "-" << c.month;
  }
}

TEST(MbgmSettlementTest, AnAmountBeyondRoundingIsRefusedNamingThePosition) {
  PayrollRecord p = March2020();
  p.sw_diff_beitr_grundl = 3e9L;
  auto blocks = MbgmSettlementBlocks(p, false, calc::TaxYear2020(), "des Dienstnehmers 7 Müller");
  ASSERT_FALSE(blocks);
  EXPECT_EQ(blocks.message(),
            "Der Wert für \"Betrag der Position Z06\" (Satz V1 des Dienstnehmers 7 Müller) passt "
            "nicht in sein Feld mit 11 Stellen. Die Datei wurde nicht erstellt.");
}

}  // namespace
}  // namespace elda
