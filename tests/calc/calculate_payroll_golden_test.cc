// Whole pay periods through CalculatePayroll, for both tax years. Every
// expected figure is worked out by hand from the rules (derivations in the
// comments; A is the annual wage-tax income, base x 12 - 192).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calculate_payroll.h"
#include "calc/insurance/rate_table.h"
#include "calc/insurance/social_insurance.h"
#include "platform/text/decimal.h"

namespace calc {
namespace {

// The figures a row checks; nullptr is not checked.
struct Expected {
  const char* gross = nullptr;            // BruttoEdit
  const char* sixth = nullptr;            // JahressechstelEdit (general)
  const char* within = nullptr;           // InnerhSechstelEdit
  const char* above = nullptr;            // SueberschreitungEdit
  const char* sv_base = nullptr;          // SVBeitragsgrundlageEdit
  const char* sv_special_base = nullptr;  // ...GrundlageSonderzahlungEdit
  const char* sv = nullptr;               // SV_DN_GesamtEdit
  const char* sv_special = nullptr;       // SV_DN_SZ_GesamtEdit
  const char* ampfg = nullptr;            // AMPFG_RueckVerrGruppeEdit
  const char* mv = nullptr;               // BMVGbetragEdit (four decimals)
  const char* tax_base = nullptr;         // GrundlageLSTEdit
  const char* wage_tax = nullptr;         // LohnsteuerBetragEdit
  const char* special_tax = nullptr;      // LstSZ
  const char* family_bonus = nullptr;     // FABObetragEdit
  const char* total_tax = nullptr;        // LstGesamt
  const char* net = nullptr;              // NettoBetragEdit
  const char* payout = nullptr;           // AuszahlungsbetragEdit
};

struct Case {
  const char* name;
  std::function<void(PayrollInput&)> setup;
  Expected in2020;
  Expected in2019;
};

// A salaried B001 employee in January of the year, 30 days, MV and the
// reduced unemployment insurance computed, wage tax calculated.
PayrollInput Salaried(const TaxYear& year, long double salary) {
  PayrollInput in;
  in.pay.salaried = true;
  in.pay.salary = salary;
  in.month = 1;
  in.year = year.year;
  in.employment_group = "B001";
  in.old_group = "D1";
  in.ampfg_auto = true;
  in.mv_applies = true;
  in.mv_auto = true;
  in.twenty_percent = Confirmation::kNo;
  return in;
}

// Stored months from..to of the year with the same gross.
void AddMonths(PayrollInput& in, int from, int to, long double gross) {
  for (int month = from; month <= to; ++month) {
    EarlierPeriod p;
    p.year = in.year;
    p.month = month;
    p.gross = gross;
    in.earlier_periods.push_back(p);
  }
}

void Check(const char* field, const char* expected, const std::string& shown,
           const std::string& where) {
  if (expected != nullptr) {
    EXPECT_EQ(shown, expected) << where << " " << field;
  }
}

void CheckAll(const Expected& e, const PayrollFields& f, const std::string& where) {
  auto two = [](long double v) { return platform::FormatFixed(v, 2); };
  Check("gross", e.gross, two(f.gross), where);
  Check("sixth", e.sixth, platform::FormatGeneral(f.annual_sixth), where);
  Check("within", e.within, two(f.within_sixth), where);
  Check("above", e.above, two(f.above_sixth), where);
  Check("sv_base", e.sv_base, two(f.sv_base), where);
  Check("sv_special_base", e.sv_special_base, two(f.sv_special_base), where);
  Check("sv", e.sv, two(f.sv_employee_total), where);
  Check("sv_special", e.sv_special, two(f.sv_employee_special_total), where);
  Check("ampfg", e.ampfg, f.ampfg_group, where);
  Check("mv", e.mv, platform::FormatFixed(f.mv_contribution, 4), where);
  Check("tax_base", e.tax_base, two(f.wage_tax_base), where);
  Check("wage_tax", e.wage_tax, two(f.wage_tax), where);
  Check("special_tax", e.special_tax, two(f.special_tax), where);
  Check("family_bonus", e.family_bonus, two(f.family_bonus), where);
  Check("total_tax", e.total_tax, two(f.total_wage_tax), where);
  Check("net", e.net, two(f.net), where);
  Check("payout", e.payout, two(f.payout), where);
}

const Case kCases[] = {
    // SV 18,12 % of 3000; MV 1,53 %; base 2456,40, A 29284,80:
    // 2020 1400 + 11284,80 x 35 % - 400 = 4949,68 / 12;
    // 2019 1750 + 3949,68 - 400 = 5299,68 / 12.
    {"white-collar 3000",
     [](PayrollInput&) {},
     {.gross = "3000,00",
      .sixth = "6000",
      .sv_base = "3000,00",
      .sv = "543,60",
      .sv_special = "0,00",
      .ampfg = "",
      .mv = "45,9000",
      .tax_base = "2456,40",
      .wage_tax = "412,47",
      .total_tax = "412,47",
      .net = "2043,93",
      .payout = "2043,93"},
     {.gross = "3000,00",
      .sv = "543,60",
      .tax_base = "2456,40",
      .wage_tax = "441,64",
      .net = "2014,76"}},

    // 15 x 173 = 2595, 12 h at 50 % 396, 3 h at 100 % 132. Tax-free: 10
    // favoured hours x 22 x 0,5 = 110, capped at 86, and the night premium
    // 400 capped at 360. SV 18,12 % of 3123 = 565,8876. Base 3123 - 565,89
    // - 446 = 2111,11, A 25141,32: 2020 1400 + 2499,462 - 400 = 3499,462 /
    // 12; 2019 1750 + 2499,462 - 400 = 3849,462 / 12.
    {"blue-collar hourly with overtime and night premium",
     [](PayrollInput& in) {
       in.pay.salaried = false;
       in.pay.hourly = true;
       in.pay.salary = 15;
       in.pay.normal_hours = 173;
       in.pay.overtime_rate = 22;
       in.pay.overtime_hours_50 = 12;
       in.pay.overtime_hours_100 = 3;
       in.pay.night_premium = 400;
       in.old_group = "A1";
     },
     {.gross = "3123,00",
      .sv = "565,89",
      .tax_base = "2111,11",
      .wage_tax = "291,62",
      .net = "2265,49"},
     {.gross = "3123,00",
      .sv = "565,89",
      .tax_base = "2111,11",
      .wage_tax = "320,79",
      .net = "2236,32"}},

    // 1700 lies in the 3 % band of 2020 and the 2 % band of 2019.
    // SV 308,04 - 51,00 (2019: - 34,00). 2020: A 17123,52, 6123,52 x 20 %
    // - 400 = 824,704 / 12; 2019: A 16919,52, 5919,52 x 25 % - 400 / 12.
    {"low pay 1700",
     [](PayrollInput& in) { in.pay.salary = 1700; },
     {.sv = "257,04",
      .ampfg = "N25a",
      .tax_base = "1442,96",
      .wage_tax = "68,73",
      .net = "1374,23"},
     {.sv = "274,04",
      .ampfg = "N25b",
      .tax_base = "1425,96",
      .wage_tax = "89,99",
      .net = "1335,97"}},

    // 2 % band in 2020, 1 % band in 2019. SV 335,22 - 37,00 (- 18,50).
    // 2020: A 18429,36, 1400 + 429,36 x 35 % - 400 = 1150,276 / 12;
    // 2019: A 18207,36, 1750 + 207,36 x 35 % - 400 = 1422,576 / 12.
    {"low pay 1850",
     [](PayrollInput& in) { in.pay.salary = 1850; },
     {.sv = "298,22",
      .ampfg = "N25b",
      .tax_base = "1551,78",
      .wage_tax = "95,86",
      .net = "1455,92"},
     {.sv = "316,72",
      .ampfg = "N25c",
      .tax_base = "1533,28",
      .wage_tax = "118,55",
      .net = "1414,73"}},

    // 1 % band in 2020, above every band in 2019. SV 362,40 - 20,00.
    // 2020: A 19699,20, 1400 + 594,72 - 400 = 1594,72 / 12;
    // 2019: A 19459,20, 1750 + 510,72 - 400 = 1860,72 / 12.
    {"low pay 2000",
     [](PayrollInput& in) { in.pay.salary = 2000; },
     {.sv = "342,40",
      .ampfg = "N25c",
      .tax_base = "1657,60",
      .wage_tax = "132,89",
      .net = "1524,71"},
     {.sv = "362,40", .ampfg = "", .tax_base = "1637,60", .wage_tax = "155,06", .net = "1482,54"}},

    // June after five months of 3000: sixth 18000 x 2 / 6 = 6000. SV on
    // special payments 17,12 % of 3000; tax base 3000 - 513,60 - 620 =
    // 1866,40 at 6 % = 111,984. Net 6000 - 1057,20 - (wage tax + 111,98).
    {"special payment within the sixth",
     [](PayrollInput& in) {
       in.month = 6;
       AddMonths(in, 1, 5, 3000);
       in.special_payment = 3000;
     },
     {.sixth = "6000",
      .within = "3000,00",
      .above = "0,00",
      .sv_special_base = "3000,00",
      .sv = "543,60",
      .sv_special = "513,60",
      .mv = "91,8000",
      .tax_base = "2456,40",
      .wage_tax = "412,47",
      .special_tax = "111,98",
      .total_tax = "524,45",
      .net = "4418,35"},
     {.sv_special = "513,60",
      .wage_tax = "441,64",
      .special_tax = "111,98",
      .total_tax = "553,62",
      .net = "4389,18"}},

    // January, sixth 6000, special payment 7000: 6000 within, 1000 above.
    // SV 18,12 % of 3000 + 17,12 % of the excess 1000; special 17,12 % of
    // 6000. 6 %: (6000 - 1027,20 - 620) x 6 % = 261,168. Tax base 3000 +
    // 1000 - 714,80, A 39230,40: 5950 + 8230,40 x 42 % - 400 = 9006,768 /
    // 12 (2019: 9356,768 / 12). Net 10000 - 1742,00 - total.
    {"special payment above the sixth",
     [](PayrollInput& in) { in.special_payment = 7000; },
     {.sixth = "6000",
      .within = "6000,00",
      .above = "1000,00",
      .sv_base = "4000,00",
      .sv_special_base = "6000,00",
      .sv = "714,80",
      .sv_special = "1027,20",
      .tax_base = "3285,20",
      .wage_tax = "750,56",
      .special_tax = "261,17",
      .total_tax = "1011,73",
      .net = "7246,27"},
     {.sv_base = "4000,00",
      .sv = "714,80",
      .sv_special = "1027,20",
      .tax_base = "3285,20",
      .wage_tax = "779,73",
      .special_tax = "261,17",
      .total_tax = "1040,90",
      .net = "7217,10"}},

    // 30 x 179 = 5370 (2019 30 x 174 = 5220). 2020: A 60131,52, 18130 +
    // 131,52 x 48 % - 400 = 17793,1296 / 12; 2019: A 60457,68, 18480 +
    // 457,68 x 48 % - 400 = 18299,6864 / 12.
    {"above the monthly ceiling",
     [](PayrollInput& in) { in.pay.salary = 6000; },
     {.sv_base = "5370,00",
      .sv = "973,04",
      .mv = "91,8000",
      .tax_base = "5026,96",
      .wage_tax = "1482,76",
      .net = "3544,20"},
     {.sv_base = "5220,00",
      .sv = "945,86",
      .tax_base = "5054,14",
      .wage_tax = "1524,97",
      .net = "3529,17"}},

    // December after eleven months of 6000 with 6000 special payment (and
    // its 620 allowance) in June: sixth 12000, 6000 within, 2000 above.
    // E = G = min(6000 + 2000 + 6000 - 10740, 2000) = 2000, so the excess
    // adds nothing to the capped current base. Special base 10740 - 6000 =
    // 4740 (2019 10440 - 6000 = 4440) at 17,12 %. No allowance left: 6 %
    // of 6000 - 811,49 (2019 6000 - 760,13). Tax base 8000 - SV: 2020 A
    // 84131,52, 18130 + 24131,52 x 48 % - 400 = 29313,1296 / 12; 2019 A
    // 84457,68, 18480 + 24457,68 x 48 % - 400 = 29819,6864 / 12.
    {"above the annual special-payment ceiling",
     [](PayrollInput& in) {
       in.pay.salary = 6000;
       in.month = 12;
       AddMonths(in, 1, 11, 6000);
       in.earlier_periods[5].special_payment = 6000;
       in.earlier_periods[5].within_sixth = 6000;
       in.earlier_periods[5].special_tax_allowance = 620;
       in.special_payment = 8000;
     },
     {.sixth = "12000",
      .within = "6000,00",
      .above = "2000,00",
      .sv_base = "5370,00",
      .sv_special_base = "4740,00",
      .sv = "973,04",
      .sv_special = "811,49",
      .tax_base = "7026,96",
      .wage_tax = "2442,76",
      .special_tax = "311,31",
      .total_tax = "2754,07",
      .net = "9461,40"},
     {.sixth = "12000",
      .within = "6000,00",
      .above = "2000,00",
      .sv_base = "5220,00",
      .sv_special_base = "4440,00",
      .sv = "945,86",
      .sv_special = "760,13",
      .tax_base = "7054,14",
      .wage_tax = "2484,97",
      .special_tax = "314,39",
      .total_tax = "2799,36",
      .net = "9494,65"}},

    // SV 453,00, base 2047,00, A 24372: 2020 1400 + 6372 x 35 % - 400 -
    // 364 = 2866,20 / 12 - 130 / 12; 2019 1750 + 2230,20 - 764 = 3216,20 /
    // 12 - 130 / 12. Total tax - 125 - 10 (commuter euro 120 / 12).
    {"sole earner with a child, family bonus and commuter euro",
     [](PayrollInput& in) {
       in.pay.salary = 2500;
       in.sole_earner = true;
       in.children = 1;
       in.before.family_bonus = 125;
       in.commuter_euro = 120;
       in.commuter_euro_monthly = true;
       in.expense_refund = 50;
     },
     {.sv = "453,00",
      .tax_base = "2047,00",
      .wage_tax = "228,02",
      .family_bonus = "125,00",
      .total_tax = "93,02",
      .net = "1953,98",
      .payout = "2003,98"},
     {.wage_tax = "257,18", .family_bonus = "125,00", .total_tax = "122,18", .net = "1924,82"}},

    // Base as "low pay 2000": 2020 1994,72 - 764 = 1230,72 / 12 = 102,56
    // less 525 / 12; 2019 2260,72 - 764 = 1496,72 / 12 less 525 / 12. The
    // family bonus 375 is cut to the tax, which leaves no tax.
    {"single parent, family bonus capped at the tax",
     [](PayrollInput& in) {
       in.pay.salary = 2000;
       in.single_parent = true;
       in.children = 3;
       in.before.family_bonus = 375;
     },
     {.wage_tax = "58,81", .family_bonus = "58,81", .total_tax = "0,00", .net = "1657,60"},
     {.wage_tax = "80,98", .family_bonus = "80,98", .total_tax = "0,00", .net = "1637,60"}},

    // As "sole earner with a child" without the child: no credit, so
    // 2020 3230,20 / 12 and 2019 3580,20 / 12, as without the box.
    {"sole earner without a child",
     [](PayrollInput& in) {
       in.pay.salary = 2500;
       in.sole_earner = true;
     },
     {.tax_base = "2047,00", .wage_tax = "269,18", .total_tax = "269,18", .net = "1777,82"},
     {.tax_base = "2047,00", .wage_tax = "298,35", .total_tax = "298,35", .net = "1748,65"}},

    // June after five months of 1500 (3 % band): SV 271,80 - 45,00, base
    // 1273,20, A 15086,40: 2020 4086,40 x 20 % - 400 = 417,28 / 12; 2019
    // 4086,40 x 25 % - 400 = 621,60 / 12. Special payment 1500 within the
    // sixth: SV 17,12 % - 3 % = 211,80, (1500 - 211,80 - 620) x 6 %. The
    // family bonus 125 takes the tax on current pay only.
    {"family bonus above the tax on current pay, special payment in June",
     [](PayrollInput& in) {
       in.pay.salary = 1500;
       in.month = 6;
       AddMonths(in, 1, 5, 1500);
       in.special_payment = 1500;
       in.before.family_bonus = 125;
     },
     {.tax_base = "1273,20",
      .wage_tax = "34,77",
      .special_tax = "40,09",
      .family_bonus = "34,77",
      .total_tax = "40,09"},
     {.tax_base = "1273,20",
      .wage_tax = "51,80",
      .special_tax = "40,09",
      .family_bonus = "51,80",
      .total_tax = "40,09"}},

    // Salary 500 with 2500 benefits in kind: SV 18,12 % of 3000 exceeds
    // the pay (the 20 % case answered No). Tax base 3000 - 543,60 as for
    // "white-collar 3000"; net 500 - 543,60 - tax.
    {"negative net",
     [](PayrollInput& in) {
       in.pay.salary = 500;
       in.pay.benefits_in_kind = 2500;
       in.mv_applies = false;
     },
     {.gross = "500,00",
      .sv_base = "3000,00",
      .sv = "543,60",
      .mv = "0,0000",
      .tax_base = "2456,40",
      .wage_tax = "412,47",
      .net = "-456,07"},
     {.sv = "543,60", .wage_tax = "441,64", .net = "-485,24"}},

    // The same with Yes: SV 20 % of 500. Tax base 2900, A 34608: 5950 +
    // 3608 x 42 % - 400 = 7065,36 / 12 (2019 7415,36 / 12).
    {"20 % case answered Yes",
     [](PayrollInput& in) {
       in.pay.salary = 500;
       in.pay.benefits_in_kind = 2500;
       in.twenty_percent = Confirmation::kYes;
     },
     {.sv = "100,00", .tax_base = "2900,00", .wage_tax = "588,78", .net = "-188,78"},
     {.sv = "100,00", .tax_base = "2900,00", .wage_tax = "617,95", .net = "-217,95"}},

    // Both pay kinds ticked: the stages up to the bases keep the fields of
    // before, which here hold the figures of a salary of 2000; the rest is
    // computed on them and matches "low pay 2000".
    {"pay kind not unique",
     [](PayrollInput& in) {
       in.pay.hourly = true;
       in.pay.salary = 9999;
       in.before.gross = 2000;
       in.before.gross_total = 2000;
       in.before.sv_base = 2000;
     },
     {.gross = "2000,00",
      .sv = "342,40",
      .ampfg = "N25c",
      .tax_base = "1657,60",
      .wage_tax = "132,89",
      .net = "1524,71"},
     {.gross = "2000,00",
      .sv = "362,40",
      .ampfg = "",
      .tax_base = "1637,60",
      .wage_tax = "155,06",
      .net = "1482,54"}},
};

TEST(CalculatePayrollGoldenTest, WholePayPeriodsOfBothYears) {
  for (const Case& c : kCases) {
    for (const TaxYear* year : {&TaxYear2020(), &TaxYear2019()}) {
      PayrollInput in = Salaried(*year, 3000);
      c.setup(in);
      const PayrollResult r = CalculatePayroll(*year, in);
      CheckAll(year->year == 2020 ? c.in2020 : c.in2019, r.fields,
               std::string(c.name) + " " + std::to_string(year->year));
    }
  }
}

TEST(CalculatePayrollGoldenTest, WhatTheWindowMustShowOrAsk) {
  PayrollInput in = Salaried(TaxYear2020(), 500);
  in.pay.benefits_in_kind = 2500;
  in.twenty_percent = Confirmation::kAsk;
  PayrollResult r = CalculatePayroll(TaxYear2020(), in);
  EXPECT_TRUE(r.confirmation_needed);
  EXPECT_EQ(platform::FormatFixed(r.fields.net, 2), "-456,07");  // as No

  in = Salaried(TaxYear2020(), 3000);
  in.employment_group = "B563";
  r = CalculatePayroll(TaxYear2020(), in);
  EXPECT_TRUE(r.rates_missing);
  EXPECT_EQ(r.messages, std::vector<std::string>{NoRatesForGroupMessage("B563")});

  in = Salaried(TaxYear2020(), 3000);
  in.pay.hourly = true;
  r = CalculatePayroll(TaxYear2020(), in);
  EXPECT_EQ(r.messages, std::vector<std::string>{*CheckPayKind(true, true)});
  EXPECT_FALSE(r.confirmation_needed);
  EXPECT_FALSE(r.rates_missing);
}

}  // namespace
}  // namespace calc
