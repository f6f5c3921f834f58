/*
 * Checks both files a wage statement run produces, the annual ".LF" file and the SV wage statement
 * file. A fixed request and a sample employee with two pay months go through PlanL16Files and the
 * two renderers, and the tests compare fields and byte offsets of the rendered records. The later
 * tests build the same files three more ways: one L16FileBuilder, one builder per employee joined
 * with Append, and an L16FileWriter fed runs of two employees. Each way must give the plan's
 * bytes, or its first failure with the same message. StringWriter keeps the written bytes and can
 * fail from a chosen write on, so the tests can check that a failed write leaves the intact
 * writers unfinished.
 */
#include "elda/l16_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/cp1252.h"
#include "store/records/run_basis.h"
#include "testing/fixed_record_notation.h"

namespace elda {
namespace {

// Blank padding for comparing the unused tail of a fixed-length record.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The request most tests share. `now` becomes the statements' date "20200616" and time "090507",
// as the amounts test asserts.
L16Request Request(const calc::TaxYear& year = calc::TaxYear2020()) {
  L16Request r;
  r.tax_year = &year;
  r.employer.name = "Muster GmbH";
  r.employer.dvr_no = "0987654";
  r.employer.dvr_no2 = "0987654";
  r.employer.tax_office_no2 = "07";
  r.employer.tax_no = "123/4567";
  r.employer.sv_carrier_code = "11";
  r.employer.sv_account_no = "1234567";
  r.employer.phone = "01 2345";
  r.version_text = "2020.12.31";
  r.session_date = "15062020";
  r.now = {2020, 6, 16, 9, 5, 7, 0, 2};
  r.year = 2020;
  return r;
}

// A pay month of employee 1 in 2020, with amounts in euros. The plan counts them in cents, so
// brutto 2000 becomes 200000.
store::PayrollRecord Month(int month) {
  store::PayrollRecord p;
  p.pers_nr = 1;
  p.jahr = 2020;
  p.monat = month;
  p.brutto = 2000;
  p.sv_beitragsgrundlage = 2000;
  p.sachbezuege_abre = 100;
  p.sv_abz_ges = 360;
  p.sv_dn_gesamt = 360;
  p.lst_gesamt = 150;
  return p;
}

// March and June, with the special payment in June.
L16Employee Gruber() {
  // Employee 1 with no children. The trailing blank in fam_name reaches the statement's name, and
  // prei 120 becomes the travel lump sum of 12000 cents.
  L16Employee e;
  e.employee.pers_nr = 1;
  e.employee.fam_name = "Gruber ";
  e.employee.vorname = "Maria";
  e.employee.sv_nr = "1234010180";
  e.employee.geburtsdaten = "1";
  e.employee.prei = 120;
  e.periods = {Month(3), Month(6)};
  store::PayrollRecord& june = e.periods[1];
  june.sonderzahlung = 2000;
  june.sv_beitrags_grundlage_sonderzahlung = 2000;
  june.sz_sv_frei = 50;
  june.sv_abz_ges = 700;
  june.sv_dn_sz_gesamt = 340;
  june.lst_gesamt = 300;
  // The qualifying span: its first two values are the months 3 and 6 that the SV record shows when
  // no SV months are given.
  e.period = {3, 6, 1, 30};
  return e;
}

TEST(L16FileTest, WithoutStatementsTheFilesHoldLeadHeaderAndTrailer) {
  const L16Request request = Request();
  // Even with no employees, the plan renders the lead records, the ".LF" header and both trailers.
  const auto plan = PlanL16Files(request, {});
  ASSERT_TRUE(plan) << plan.message();
  const std::string lf = RenderL16File(request, *plan).value();
  // Three 1100-byte records joined by two CR LF pairs: 3300 + 4.
  ASSERT_EQ(lf.size(), 1100u * 3 + 4);
  EXPECT_EQ(lf.substr(0, 30), "000000001ED098765494DMLF      ");
  EXPECT_EQ(lf.substr(1100, 2), "\r\n");
  // The header starts at 1102, after the lead and its CR LF, with running number 2.
  EXPECT_EQ(lf.substr(1102, 21), "I10000002ED098765494I");
  // The header holds the request's year 2020 here, followed by zeros, since no statement was
  // counted.
  EXPECT_EQ(lf.substr(1102 + 232, 18), "202000000000000000");
  // The trailer starts at 2204 = 2 × 1102 and carries running number 3.
  EXPECT_EQ(lf.substr(2204, 26), "990000003ED098765494000003");
  EXPECT_EQ(lf.substr(2230), Blanks(1074));

  const std::string bg = RenderSvWageStatementFile(request, *plan).value();
  // With no statements the SV file holds only its lead and its trailer: two 450-byte records and
  // one CR LF.
  ASSERT_EQ(bg.size(), 450u * 2 + 2);
  EXPECT_EQ(bg.substr(0, 24), "000000001ED098765411DMBG");
  EXPECT_EQ(bg.substr(149, 2), "10");
  EXPECT_EQ(bg.substr(452, 26), "990000002ED098765411000002");
}

// The employer's, the employee's and a child's texts with `line_break`
// and `tab` (pasted, or from older files).
void PutIntoTexts(L16Request& r, L16Employee& e, const std::string& line_break,
                  const std::string& tab) {
  // A break or tab goes into each kind of text (employer, employee, child), so every record that
  // shows one is checked.
  r.employer.name = "Muster" + line_break + "GmbH";
  r.employer.street = "Haupt" + tab + "straße 1";
  r.employer.postcode = "1010";
  r.employer.town = "Wi" + line_break + "en";
  r.employer.email = "lohn@" + tab + "muster.at";
  e.employee.fam_name = "Gru" + line_break + "ber";
  e.employee.vorname = "Ma" + tab + "ria";
  e.employee.strasse = "Gasse" + line_break + "3";
  e.employee.ort = "Linz" + tab;
  store::ChildRecord child;
  child.sv_nr = "1234010110";
  child.vorname = "Ka" + line_break + "trin";
  child.fam_name = "Gru" + tab + "ber";
  e.children = {child};
}

// A line break or tab in a text would split its record: every record of
// both files holds blanks in its place and keeps its length.
TEST(L16FileTest, LineBreaksAndTabsInTextsAreBlanksAndKeepEveryRecordsLength) {
  // Both tax years are run, since each renders its records in its own layout.
  for (const calc::TaxYear* year : {&calc::TaxYear2020(), &calc::TaxYear2019()}) {
    L16Request raw = Request(*year);
    L16Request blanked = Request(*year);
    std::vector<L16Employee> raw_employees = {Gruber()};
    std::vector<L16Employee> blanked_employees = {Gruber()};
    PutIntoTexts(raw, raw_employees[0], "\r\n", "\t");
    // Two blanks stand for CR LF and one for a tab, so the raw files must equal these byte for
    // byte.
    PutIntoTexts(blanked, blanked_employees[0], "  ", " ");
    const auto plan = PlanL16Files(raw, raw_employees);
    const auto blanked_plan = PlanL16Files(blanked, blanked_employees);
    ASSERT_TRUE(plan) << plan.message();
    ASSERT_TRUE(blanked_plan) << blanked_plan.message();
    const std::string lf = RenderL16File(raw, *plan).value();
    const std::string bg = RenderSvWageStatementFile(raw, *plan).value();
    EXPECT_EQ(lf, RenderL16File(blanked, *blanked_plan).value()) << year->year;
    EXPECT_EQ(bg, RenderSvWageStatementFile(blanked, *blanked_plan).value()) << year->year;
    // Lead, header, statement and trailer; lead, statement and trailer:
    // each as long as without a line break.
    const L16Request plain = Request(*year);
    const std::vector<L16Employee> plain_employees = {Gruber()};
    const auto plain_plan = PlanL16Files(plain, plain_employees);
    ASSERT_TRUE(plain_plan) << plain_plan.message();
    // Gives the length of each record of a file. A break left inside a text would add a record or
    // change a length.
    const auto lengths = [](const std::string& bytes) {
      std::vector<std::size_t> sizes;
      for (const std::string& record : testing_support::SplitRecords(bytes)) {
        sizes.push_back(record.size());
      }
      return sizes;
    };
    // Lead, header, one statement and trailer.
    EXPECT_EQ(lengths(lf).size(), 4u) << year->year;
    EXPECT_EQ(lengths(lf), lengths(RenderL16File(plain, *plain_plan).value())) << year->year;
    EXPECT_EQ(lengths(bg).size(), 3u) << year->year;
    EXPECT_EQ(lengths(bg), lengths(RenderSvWageStatementFile(plain, *plain_plan).value()))
        << year->year;
  }
}

TEST(L16FileTest, TestDataMarksBothLeadRecords) {
  L16Request request = Request();
  request.test_data = true;
  const auto plan = PlanL16Files(request, {});
  ASSERT_TRUE(plan);
  // Bytes 20 to 23 of each lead record hold the marker and then the file's kind. Without test_data
  // they read "DM", as the first test shows.
  EXPECT_EQ(RenderL16File(request, *plan).value().substr(20, 4), "TMLF");
  EXPECT_EQ(RenderSvWageStatementFile(request, *plan).value().substr(20, 4), "TMBG");
}

TEST(L16FileTest, AmountsOfTheStatementFromTheSumsAndTheEmployee) {
  const std::vector<L16Employee> employees = {Gruber()};
  const auto plan = PlanL16Files(Request(), employees);
  ASSERT_TRUE(plan) << plan.message();
  ASSERT_EQ(plan->statements.size(), 1u);
  const L16StatementRecord& s = plan->statements[0];
  // Number 3 because the statement follows the lead (1) and the header (2).
  EXPECT_EQ(s.number, 3);
  EXPECT_EQ(s.who, "des Dienstnehmers 1 Gruber");
  // The name is fam_name "Gruber " with its trailing blank kept, one more blank, then the first
  // name.
  EXPECT_EQ(s.name, "Gruber  Maria");
  EXPECT_EQ(s.tax_no, "1234567");
  EXPECT_EQ(s.date_ymd + s.time_hms, "20200616090507");
  EXPECT_EQ(s.kind, 1);  // 0 in the record
  EXPECT_EQ(s.error_indicator, "N");
  EXPECT_EQ(s.correction, "");
  // 4000 + 2000 + 50 + 0 + 200
  EXPECT_EQ(s.gross, 625000);
  // 2000 + 50 - 0
  EXPECT_EQ(s.special_within_sixth, 205000);
  // 360 + 700, the SV deductions of March and June, in cents.
  EXPECT_EQ(s.sv_deductions, 106000);
  // 0 + 120 travel + 0 + 0 + 0 + 0
  EXPECT_EQ(s.tax_free_total, 12000);
  // 4000 + 200 + 340 + 0 + 0 - 0 - 1060 - 0 - 0 - 0 - 0 - 0 - 120
  EXPECT_EQ(s.taxable, 336000);
  // 150 + 300, the wage tax of March and June.
  EXPECT_EQ(s.wage_tax, 45000);
  EXPECT_EQ(s.wage_tax_less_other, 45000);
  EXPECT_EQ(s.travel_lump_sum, 12000);
  EXPECT_EQ(plan->header.statements, 1);
}

TEST(L16FileTest, KindsOfTheSubmission) {
  const std::vector<L16Employee> employees = {Gruber()};
  struct Case {
    const char* text;
    const char* suffix;
    const char* error_indicator;
    const char* correction;
    std::int64_t gross;
    const char* sv_type;
  };
  // A cancellation shows gross 0, correction "K" and SV record type "42". The error-indicator kind
  // differs from a plain statement only in its "J" and its suffix.
  const Case cases[] = {
      {kL16KindStatementText, "", "N", "", 625000, "40"},
      {kL16KindCancellationText, "_STO", "N", "K", 0, "42"},
      {kL16KindErrorIndicatorText, "_FI", "J", "", 625000, "40"},
  };
  for (const Case& c : cases) {
    L16Request request = Request();
    request.kind = L16KindOf(c.text);
    EXPECT_EQ(L16KindSuffix(request.kind), c.suffix);
    const auto plan = PlanL16Files(request, employees);
    ASSERT_TRUE(plan) << plan.message();
    EXPECT_EQ(plan->statements[0].error_indicator, c.error_indicator) << c.text;
    EXPECT_EQ(plan->statements[0].correction, c.correction) << c.text;
    EXPECT_EQ(plan->statements[0].gross, c.gross) << c.text;
    EXPECT_EQ(plan->sv_records[0].record_type, c.sv_type) << c.text;
  }
}

TEST(L16FileTest, OnlyFifteenChildrenFitTheStatement) {
  L16Employee e = Gruber();
  // Seventeen children, two more than the statement holds. The first fifteen are kept, in order.
  for (int i = 1; i <= 17; ++i) {
    store::ChildRecord child;
    child.vorname = "Kind " + std::to_string(i);
    e.children.push_back(child);
  }
  const std::vector<L16Employee> employees = {e};
  const L16Request request = Request();
  const auto plan = PlanL16Files(request, employees);
  ASSERT_TRUE(plan);
  const auto& blocks = plan->statements[0].child_blocks;
  ASSERT_EQ(blocks.size(), 15u);
  EXPECT_EQ(blocks.back().vorname, "Kind 15");
  const std::string lf = RenderL16File(request, *plan).value();
  // The statement with fifteen children is 3500 bytes long, beside three 1100-byte records and
  // three CR LF pairs.
  EXPECT_EQ(lf.size(), 1100u * 3 + 3500 + 6);
}

TEST(L16FileTest, SvRecordMonthsFromTheSpanOrTheSvMonths) {
  L16Employee e = Gruber();
  // 15.3 in each month gives 30.60, which shows as provision contributions of 3060 cents.
  e.periods[0].bmvg_betrag = 15.3L;
  e.periods[1].bmvg_betrag = 15.3L;
  const std::vector<L16Employee> employees = {e};
  struct Case {
    const char* sv_from;
    const char* sv_to;
    std::int64_t first, last, first_provision, last_provision;
  };
  const Case cases[] = {
      {"", "", 3, 6, 3, 6},
      {"4", "", 4, 6, 3, 6},
      {"", "9", 3, 9, 3, 9},
  };
  // An SV month text replaces only its own end of the SV span. The provision months always keep
  // the span of the pay periods.
  for (const Case& c : cases) {
    L16Request request = Request();
    request.sv_from_month_text = c.sv_from;
    request.sv_to_month_text = c.sv_to;
    const auto plan = PlanL16Files(request, employees);
    ASSERT_TRUE(plan);
    const SvWageStatementRecord& v = plan->sv_records[0];
    EXPECT_EQ(v.first_month, c.first) << c.sv_from << "/" << c.sv_to;
    EXPECT_EQ(v.last_month, c.last) << c.sv_from << "/" << c.sv_to;
    EXPECT_EQ(v.first_provision_month, c.first_provision) << c.sv_from << "/" << c.sv_to;
    EXPECT_EQ(v.last_provision_month, c.last_provision) << c.sv_from << "/" << c.sv_to;
    // 30.60 * 100 / 1.53
    EXPECT_EQ(v.provision_basis, 200000);
    EXPECT_EQ(v.provision_contributions, 3060);
  }
  // Without any bmvg_betrag, both provision months stay 0.
  const std::vector<L16Employee> without = {Gruber()};
  const auto plan = PlanL16Files(Request(), without);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->sv_records[0].first_provision_month, 0);
  EXPECT_EQ(plan->sv_records[0].last_provision_month, 0);
}

TEST(L16FileTest, SvRecordCategoryAndMarginalGroup) {
  struct Case {
    bool free, marginal, worker;
    const char* group;
    const char* category;
    const char* marginal_group;
  };
  // The category follows the three flags. The marginal group is checked against the group text as
  // it stands: "N14k " with its trailing blank gives "N" where "M24o" gives "J".
  const Case cases[] = {
      {false, false, true, "", "1", ""},       {false, false, false, "N14k", "5", ""},
      {false, true, true, "N14k", "7", "J"},   {false, true, false, "M24o", "8", "J"},
      {false, true, false, "N14k ", "8", "N"}, {true, true, false, "L14o", "9", "J"},
      {true, false, true, "", "9", ""},
  };
  for (const Case& c : cases) {
    L16Employee e = Gruber();
    e.employee.freier_dn = c.free;
    e.employee.geringf = c.marginal;
    e.employee.arbeiter_neu = c.worker;
    e.employee.beitragsgruppe = c.group;
    const std::vector<L16Employee> employees = {e};
    const auto plan = PlanL16Files(Request(), employees);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->sv_records[0].category, c.category) << c.group;
    EXPECT_EQ(plan->sv_records[0].marginal_group, c.marginal_group) << c.group;
  }
}

TEST(L16FileTest, SvRecordFields) {
  L16Employee e = Gruber();
  e.employee.sz_anspruch = true;
  // 12.75 days of partial pay show as 12 in the record, so the fraction is dropped.
  e.periods[0].tage_teilentgelt = 12.75L;
  e.periods[0].teilentgelt = 800;
  e.periods[1].fiktive_bmg = 150;
  const std::vector<L16Employee> employees = {e};
  const L16Request request = Request();
  const auto plan = PlanL16Files(request, employees);
  ASSERT_TRUE(plan);
  const std::string bg = platform::ToCp1252(RenderSvWageStatementFile(request, *plan).value());
  // Lead, one SV record and trailer: 3 × 450 bytes and two CR LF pairs. The SV record starts at
  // 452.
  ASSERT_EQ(bg.size(), 450u * 3 + 4);
  const std::string r = bg.substr(452, 450);
  EXPECT_EQ(r.substr(0, 30), "400000002ED0987654111234567   ");
  EXPECT_EQ(r.substr(30, 11), "Muster GmbH");
  EXPECT_EQ(r.substr(100, 30), "1" + Blanks(11) + "123401018003062020");
  // 150 + 4000 - 800; 2000; 12 days; 800
  EXPECT_EQ(r.substr(130, 28), "033500002000000120080000    ");
  EXPECT_EQ(r.substr(158, 7), "5Gruber");
  EXPECT_EQ(r.substr(229, 5), "Maria");
  EXPECT_EQ(r.substr(299, 10), " J01 2345 ");
  EXPECT_EQ(r.substr(351, 15), Blanks(15));
  EXPECT_EQ(r.substr(366, 24), std::string(24, '0'));
  EXPECT_EQ(r.substr(390, 60),
            Blanks(9) + "00000000" + "tarvello Vers. 2020.12.31" + Blanks(5) + Blanks(13));
}

// `p` as a run on `basis` stores it.
store::PayrollRecord Stamped(store::PayrollRecord p, const store::RunBasis& basis) {
  // The record is encoded, the basis is stamped into its bytes and the bytes are decoded again.
  // Failures are only EXPECTs, so a case goes on with what it got.
  auto bytes = store::EncodePayrollRecord(p);
  EXPECT_TRUE(bytes.ok());
  EXPECT_TRUE(store::StampRunBasis(*bytes, basis));
  return store::DecodePayrollRecord(*bytes);
}

store::RunBasis Basis(std::int32_t children, bool single_parent, long double commuter_euro,
                      bool free_employee, bool special_entitlement) {
  store::RunBasis b;
  b.children = children;
  b.single_parent = single_parent;
  b.commuter_euro = commuter_euro;
  b.free_employee = free_employee;
  b.special_entitlement = special_entitlement;
  return b;
}

// The statement's sole earner and single parent ("-" for a blank),
// children and commuter euro, and the SV record's category and
// entitlement to special payments.
std::string RecordValuesShown(const L16Plan& plan) {
  // Only the first statement and the first SV record are read, so each case needs exactly one
  // employee.
  const L16StatementRecord& s = plan.statements[0];
  const SvWageStatementRecord& v = plan.sv_records[0];
  // An empty flag shows as "-", so a blank field still takes a place in the joined text.
  const auto flag = [](const std::string& f) { return f.empty() ? "-" : f; };
  return flag(s.sole_earner) + " " + flag(s.single_parent) + " " + std::to_string(s.children) +
         " " + std::to_string(s.commuter_euro) + " " + v.category + " " + v.special_entitled;
}

// The fields that today's record holds follow the year's months where
// their bases hold them: the credits where a month was calculated with
// one (its box and a child), the other values as the year's last month
// with a basis had them; the record's where no month has a basis. Today's
// record: single parent and sole earner of two, commuter euro 300, a free
// employee entitled to special payments. No month deducted the commuter
// euro: neither the record's annual amount nor a basis's reaches the
// statement.
TEST(L16FileTest, TheRecordsValuesFollowTheMonthsBasesWhereTheyHaveOne) {
  using P = store::PayrollRecord;
  const P march = Month(3);
  P june = Month(6);
  june.alleinverdiener = true;
  // none_granted has one child and no single-parent box. box_alone has the box but no child, and
  // free_of_three is a free employee with three children and 60 commuter euro.
  const store::RunBasis none_granted = Basis(1, false, 120, false, true);
  const store::RunBasis box_alone = Basis(0, true, 0, false, false);
  const store::RunBasis free_of_three = Basis(3, false, 60, true, false);
  const struct {
    const char* what;
    const char* shown;
    std::vector<P> periods;
  } cases[] = {
      {"no month with a basis: the record's", "J J 2 0 9 J", {march, june}},
      {"no credit in any month, June's values",
       "- - 1 0 5 J",
       {Stamped(march, free_of_three), Stamped(Month(6), none_granted)}},
      {"the box without a child grants no credit", "- - 0 0 5 N", {Stamped(june, box_alone)}},
      {"a credit in March only, June's values",
       "- J 0 0 5 N",
       {Stamped(march, Basis(2, true, 0, false, false)), Stamped(june, box_alone)}},
      // March, without a basis, may have granted the single parent's: the
      // record's flag stands.
      {"the sole earner's box of a month with a child",
       "J J 1 0 5 J",
       {Stamped(june, none_granted), march}},
      {"the last month by month, then by file order",
       "J - 1 0 5 J",
       {Stamped(june, Basis(4, false, 0, true, false)), Stamped(june, none_granted),
        Stamped(march, free_of_three)}},
  };
  // Each case sets the same employee values and replaces only the pay periods.
  for (const auto& c : cases) {
    L16Employee e = Gruber();
    e.employee.gr_pendl_pausch = true;
    e.employee.alleinverdiener = true;
    e.employee.anzahl_kinder = 2;
    e.employee.bpend = 300;
    e.employee.freier_dn = true;
    e.employee.sz_anspruch = true;
    e.periods = c.periods;
    const std::vector<L16Employee> employees = {e};
    const auto plan = PlanL16Files(Request(), employees);
    ASSERT_TRUE(plan) << c.what;
    EXPECT_EQ(RecordValuesShown(*plan), c.shown) << c.what;
  }
}

TEST(L16FileTest, The2019ProgramWritesItsLayoutAndFormatCode) {
  L16Request request = Request(calc::TaxYear2019());
  request.year = 2019;
  L16Employee e = Gruber();
  // March's landarb_frei of 33 shows in the 2019 statement at offset 372 as the signed amount
  // "+0000003300", in cents.
  e.periods[0].landarb_frei = 33;
  const std::vector<L16Employee> employees = {e};
  const auto plan = PlanL16Files(request, employees);
  ASSERT_TRUE(plan);
  const std::string lf = RenderL16File(request, *plan).value();
  // Bytes 149 and 150 of the 2019 lead record read "19".
  EXPECT_EQ(lf.substr(149, 2), "19");
  const std::string l1 = lf.substr(2204, 3500);
  EXPECT_EQ(l1.substr(372, 11), "+0000003300");
}

// The files through PlanL16Files and the renderers, as the builder must
// give them: the bytes, or the first failure.
platform::Result<L16Files> ThroughThePlan(const L16Request& request, bool sv_file,
                                          const std::vector<L16Employee>& employees) {
  // The SV file is rendered before the ".LF" file, so that its faults come first, as the builder
  // must report them.
  auto plan = PlanL16Files(request, employees);
  if (!plan) return plan.status();
  L16Files files;
  if (sv_file) {
    auto sv = RenderSvWageStatementFile(request, *plan);
    if (!sv) return sv.status();
    files.sv = *sv;
  }
  auto lf = RenderL16File(request, *plan);
  if (!lf) return lf.status();
  files.lf = *lf;
  return files;
}

platform::Result<L16Files> ThroughTheBuilder(const L16Request& request, bool sv_file,
                                             const std::vector<L16Employee>& employees) {
  L16FileBuilder builder(request, sv_file);
  for (const L16Employee& e : employees) {
    // Totals are summed per employee here. A refused sum ends the run before Finish.
    auto totals = SumL16Totals(e.periods, L16Who(e.employee));
    if (!totals) return totals.status();
    if (auto s = builder.Add(e.employee, e.period, e.children, *totals); !s) return s;
  }
  return std::move(builder).Finish();
}

// Each employee through a builder of its own, the builders joined in
// order, as runs on several threads are.
platform::Result<L16Files> ThroughJoinedBuilders(const L16Request& request, bool sv_file,
                                                 const std::vector<L16Employee>& employees) {
  // Each part starts with no `first`, so Append renumbers its statements behind those already
  // joined.
  L16FileBuilder joined(request, sv_file);
  for (const L16Employee& e : employees) {
    L16FileBuilder part(request, sv_file);
    auto totals = SumL16Totals(e.periods, L16Who(e.employee));
    if (!totals) return totals.status();
    if (auto s = part.Add(e.employee, e.period, e.children, *totals); !s) return s;
    joined.Append(std::move(part));
  }
  return std::move(joined).Finish();
}

// Keeps what is written; fails every write or patch from the `fail_at`-th
// on (0: none), as a full disk does.
class StringWriter : public platform::FileWriter {
 public:
  StringWriter(std::string& bytes, int fail_at = 0) : bytes_(bytes), fail_at_(fail_at) {}
  // writes_ counts writes and patches together, so fail_at counts both.
  bool Write(std::string_view bytes) override {
    if (++writes_ == fail_at_) failure_ = platform::Status::Error("Datenträger voll");
    // A Status tests false once it holds an error, so this call fails, and every later call fails
    // too.
    if (!failure_) return false;
    bytes_ += bytes;
    return true;
  }
  bool Patch(std::uint64_t offset, std::string_view bytes) override {
    if (++writes_ == fail_at_) failure_ = platform::Status::Error("Datenträger voll");
    if (!failure_) return false;
    // A patch must land inside bytes already written, as the header's count does.
    EXPECT_LE(offset + bytes.size(), bytes_.size());
    bytes_.replace(offset, bytes.size(), bytes);
    return true;
  }
  platform::Status Finish() override {
    finished = true;
    return failure_;
  }
  // Lets a test check that End dropped a writer without finishing it.
  bool finished = false;

 private:
  std::string& bytes_;
  int fail_at_;
  int writes_ = 0;
  platform::Status failure_ = platform::Status::Ok();
};

// Runs of two employees, each through a builder of its own, written as
// they come, as the files are written while they are built; renumbered
// when taken, or `numbered_ahead` from the statements written before.
platform::Result<L16Files> ThroughTheWriter(const L16Request& request, bool sv_file,
                                            const std::vector<L16Employee>& employees,
                                            bool numbered_ahead = false) {
  L16Files files;
  L16FileWriter::Writers writers;
  if (sv_file) writers.sv = std::make_unique<StringWriter>(files.sv);
  writers.lf = std::make_unique<StringWriter>(files.lf);
  L16FileWriter writer(request, std::move(writers));
  // Runs of two employees; the last run holds one when the count is odd.
  for (std::size_t first = 0; first < employees.size(); first += 2) {
    // With numbered_ahead the run starts after the statements already taken. Otherwise it starts
    // at 0 and Take renumbers it.
    L16FileBuilder run(request, sv_file, numbered_ahead ? writer.statements() : 0);
    for (std::size_t i = first; i < std::min(first + 2, employees.size()); ++i) {
      const L16Employee& e = employees[i];
      auto totals = SumL16Totals(e.periods, L16Who(e.employee));
      if (!totals) return totals.status();
      // A refused amount returns before End, and the writer is dropped with neither file finished.
      if (auto s = run.Add(e.employee, e.period, e.children, *totals); !s) return s;
    }
    writer.Take(std::move(run));
  }
  auto ended = std::move(writer).End();
  if (!ended) return ended.status();
  // The SV writer is finished first, as End's contract names, and both must finish without a
  // failure.
  if (ended->sv) {
    EXPECT_TRUE(ended->sv->Finish());
  }
  EXPECT_TRUE(ended->lf->Finish());
  return files;
}

TEST(L16FileTest, TheBuilderGivesTheBytesAndFailuresOfThePlan) {
  // Employee 2 has sixteen children, one more than fit, and non-ASCII letters in the name and the
  // town.
  L16Employee children = Gruber();
  children.employee.pers_nr = 2;
  children.employee.fam_name = "Müller";
  children.employee.ort = "Großgmain";
  for (int i = 1; i <= 16; ++i) {
    store::ChildRecord child;
    child.vorname = "Kind " + std::to_string(i);
    children.children.push_back(child);
  }
  L16Employee unfit_kind = Gruber();  // "Art des Lohnzettels" has two digits
  unfit_kind.employee.art_des_lohnzettels = 123;
  L16Employee unfit_sv_month = Gruber();  // the SV record's month has two
  unfit_sv_month.period.first_month = 123;
  L16Employee too_large = Gruber();
  // The refused amount of the case "amount before both": it comes last among the employees, yet
  // its refusal must be the one reported.
  too_large.employee.prei = 1e14L;
  // Nine employees with refusals at 4 and 7. The writer takes them in runs of two, so the refusals
  // sit in different runs.
  std::vector<L16Employee> many_with_refusal(9, Gruber());
  many_with_refusal[4] = unfit_kind;
  many_with_refusal[7] = unfit_sv_month;
  struct Case {
    const char* text;
    const calc::TaxYear& year;
    bool sv_file;
    std::vector<L16Employee> employees;
  };
  // In "SV file first", unfit_kind refuses the ".LF" file and unfit_sv_month the SV file. The SV
  // fault is reported although its employee comes second.
  const Case cases[] = {
      {"none", calc::TaxYear2020(), true, {}},
      {"2020 with SV", calc::TaxYear2020(), true, {Gruber(), children}},
      {"2020 without SV", calc::TaxYear2020(), false, {children, Gruber()}},
      {"2019", calc::TaxYear2019(), true, {Gruber(), children}},
      {"refused statement", calc::TaxYear2020(), true, {Gruber(), unfit_kind}},
      {"SV file first", calc::TaxYear2020(), true, {unfit_kind, unfit_sv_month}},
      {"amount before both", calc::TaxYear2020(), true, {unfit_kind, unfit_sv_month, too_large}},
      {"many", calc::TaxYear2020(), true, std::vector<L16Employee>(12, children)},
      {"a refusal among many", calc::TaxYear2020(), true, many_with_refusal},
  };
  for (const Case& c : cases) {
    L16Request request = Request(c.year);
    // Non-ASCII letters in the employer's name, which reaches records of both files.
    request.employer.name = "Bäckerei Groß";
    const auto expected = ThroughThePlan(request, c.sv_file, c.employees);
    // All four ways must match the plan: the same outcome, the same message on failure, the same
    // bytes otherwise.
    for (const auto& built : {ThroughTheBuilder(request, c.sv_file, c.employees),
                              ThroughJoinedBuilders(request, c.sv_file, c.employees),
                              ThroughTheWriter(request, c.sv_file, c.employees),
                              ThroughTheWriter(request, c.sv_file, c.employees, true)}) {
      ASSERT_EQ(built.ok(), expected.ok()) << c.text << ": " << built.message();
      if (!expected) {
        EXPECT_EQ(built.message(), expected.message()) << c.text;
        continue;
      }
      EXPECT_EQ(built->lf, expected->lf) << c.text;
      EXPECT_EQ(built->sv, expected->sv) << c.text;
    }
  }
}

// A failed write ends the run with its failure, after the refusals of
// either file, and no intact writer is finished: neither file is
// replaced.
TEST(L16FileTest, AFailedWriteEndsTheFilesUnfinished) {
  L16Employee unfit = Gruber();  // "Art des Lohnzettels" has two digits
  unfit.employee.art_des_lohnzettels = 123;
  const std::string full = "Datenträger voll";
  struct Case {
    const char* text;
    int sv_fail_at;  // the lead is the first write, each run's records one more
    int lf_fail_at;
    std::vector<L16Employee> employees;
    std::string message;  // empty: the refusal of the plan
  };
  // The ".LF" lead and header are its first write, each run's records one more, then the trailer
  // and the count patch. With one employee, 3 is the trailer and 4 is the patch.
  const Case cases[] = {
      {"the SV file's lead", 1, 0, {Gruber()}, full},
      {"the SV file's trailer", 3, 0, {Gruber()}, full},
      {"the \".LF\" file's records", 0, 2, {Gruber(), Gruber()}, full},
      {"the \".LF\" file's trailer", 0, 3, {Gruber()}, full},
      {"the count in the \".LF\" file's header", 0, 4, {Gruber()}, full},
      {"a refused record first", 2, 0, {Gruber(), unfit}, ""},
  };
  for (const Case& c : cases) {
    const L16Request request = Request();
    std::string sv;
    std::string lf;
    auto sv_writer = std::make_unique<StringWriter>(sv, c.sv_fail_at);
    auto lf_writer = std::make_unique<StringWriter>(lf, c.lf_fail_at);
    const StringWriter& sv_seen = *sv_writer;
    const StringWriter& lf_seen = *lf_writer;
    L16FileWriter writer(request, {std::move(sv_writer), std::move(lf_writer)});
    for (const L16Employee& e : c.employees) {
      L16FileBuilder run(request, true);
      // The sums get an empty name for refusals, since none of these sums is refused.
      ASSERT_TRUE(run.Add(e.employee, e.period, e.children, *SumL16Totals(e.periods, "")));
      writer.Take(std::move(run));
    }
    const auto ended = std::move(writer).End();
    ASSERT_FALSE(ended) << c.text;
    const std::string expected =
        c.message.empty() ? ThroughThePlan(request, true, c.employees).message() : c.message;
    EXPECT_EQ(ended.message(), expected) << c.text;
    // A writer with no failure set must stay unfinished, so the file it would replace stays as it
    // was.
    if (c.sv_fail_at == 0) {
      EXPECT_FALSE(sv_seen.finished) << c.text;
    }
    if (c.lf_fail_at == 0) {
      EXPECT_FALSE(lf_seen.finished) << c.text;
    }
  }
}

}  // namespace
}  // namespace elda
