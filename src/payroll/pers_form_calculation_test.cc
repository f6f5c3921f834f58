// The calculation run through the employee window, as the user drives it,
// with the stored pay periods checked against the gross-to-net
// calculation of the same inputs.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "payroll/calc/calculate_payroll.h"
#include "payroll/calc/social_insurance.h"
#include "payroll/calculation_run_rules.h"
#include "payroll/pers_form.h"
#include "platform/decimal.h"
#include "shell/program.h"
#include "store/employee_store.h"
#include "store/lock_marker.h"
#include "testing/employee_window.h"
#include "testing/record_fixtures.h"

namespace payroll {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::ChooseEmployee;
using testing_support::ChoosePeriod;
using testing_support::ProgramFixture;
using testing_support::RunEmployeeWindow;
using testing_support::StoredPeriod;
using testing_support::StoredPeriods;

// A salaried clerk of group B001 with MV, whose numbers raise no warning.
store::EmployeeRecord Clerk(std::int32_t pers_nr, long double salary) {
  // Starts from the sample employee, clears the SV number and leaving date, and sets group D1 and
  // the salary; all other fields stay as in the sample.
  store::EmployeeRecord e = testing_support::SampleEmployee(pers_nr);
  e.sv_nr.clear();
  e.austritts_datum.clear();
  e.beitragsgruppe = "D1";
  e.gehalt = salary;
  return e;
}

// Writes the employee file under the name DEMO in the fixture's directory, where each window run
// reads it.
void Store(ProgramFixture& f, std::vector<store::EmployeeRecord> employees) {
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", employees);
}

// Values are compared as formatted text, so differences below a cent do not fail, and failures
// show the figures as the window writes them.
std::string Two(long double v) { return platform::FormatFixed(v, 2); }

// The stored period against the calculation's fields, field by field (as
// the window shows them: two decimals, four for the MV contribution).
void ExpectStoredAsCalculated(const store::PayrollRecord& r, const calc::PayrollFields& f) {
  // The field name is used only to label a failing comparison; stored and calculated values are
  // compared side by side.
  const struct {
    const char* field;
    long double stored, calculated;
  } rows[] = {
      {"BruttoEdit", r.brutto, f.gross},
      {"SachbezuegeAbreEdit", r.sachbezuege_abre, f.benefits_in_kind},
      {"LohnNormalstundenEdit", r.lohn_normalstunden, f.pays.normal_hours},
      {"LohnGehaltMehrstundenEdit", r.lohn_gehalt_mehrstunden, f.pays.extra_hours},
      {"LohnGehaltUeberstunden50Edit", r.lohn_gehalt_ueberstunden50, f.pays.overtime_50},
      {"LohnGehaltUeberstunden75Edit", r.lohn_gehalt_ueberstunden75, f.pays.overtime_75},
      {"LohnGehaltUeberstunden100Edit", r.lohn_gehalt_ueberstunden100, f.pays.overtime_100},
      {"LohnGehaltUeberstunden200Edit", r.lohn_gehalt_ueberstunden200, f.pays.overtime_200},
      {"LohnUrlaubstundenEdit", r.lohn_urlaubstunden, f.pays.holiday_hours},
      {"JahressechstelEdit", r.jahressechstel, f.annual_sixth},
      {"InnerhSechstelEdit", r.innerh_sechstel, f.within_sixth},
      {"InnerhSechstelSVfreiEdit", r.innerh_sechstel_sv_frei, f.sv_free_within_sixth},
      {"SueberschreitungEdit", r.sueberschreitung, f.above_sixth},
      {"BruttoGesamtEdit", r.brutto_gesamt, f.gross_total},
      {"SVFreibetragEdit", r.sv_freibetrag, f.sv_free_total},
      {"fiktiveBMGedit", r.fiktive_bmg, f.fictitious_base},
      {"SVBeitragsgrundlageEdit", r.sv_beitragsgrundlage, f.sv_base},
      {"SVBeitragsGrundlageSonderzahlungEdit", r.sv_beitrags_grundlage_sonderzahlung,
       f.sv_special_base},
      {"DNAnteilEdit", r.dn_anteil, f.old_employee_percent},
      {"BetragDNAnteilEdit", r.betrag_dn_anteil, f.employee_contribution},
      {"BetragDNAnteilSonderZEdit", r.betrag_dn_anteil_sonder_z,
       f.employee_special_contribution},
      {"SV_DN_GesamtEdit", r.sv_dn_gesamt, f.sv_employee_total},
      {"SV_DN_SZ_GesamtEdit", r.sv_dn_sz_gesamt, f.sv_employee_special_total},
      {"SV_AbzGesEdit", r.sv_abz_ges, f.sv_deductions},
      {"FreibetrEdit", r.freibetr, f.tax_free_total},
      {"GrundlageLSTEdit", r.grundlage_lst, f.wage_tax_base},
      {"LohnsteuerBetragEdit", r.lohnsteuer_betrag, f.wage_tax},
      {"LstFreibetragSZ", r.lst_freibetrag_sz, f.special_tax_allowance},
      {"GrundlLstSZ", r.grundl_lst_sz, f.special_tax_base},
      {"LstSZ", r.lst_sz, f.special_tax},
      {"FABObetragEdit", r.fabo_betrag, f.family_bonus},
      {"LstGesamt", r.lst_gesamt, f.total_wage_tax},
      {"NettoBetragEdit", r.netto_betrag, f.net},
      {"AuszahlungsbetragEdit", r.auszahlungsbetrag, f.payout},
      {"1996", r.special_excess_in_current_basis, f.excess_above_ceiling_sv},
  };
  for (const auto& row : rows) EXPECT_EQ(Two(row.stored), Two(row.calculated)) << row.field;
  // Only the MV contribution is compared at four decimals, matching how its field is shown.
  EXPECT_EQ(platform::FormatFixed(r.bmvg_betrag, 4), platform::FormatFixed(f.mv_contribution, 4));
}

// The inputs the window gives the calculation for a salaried B001 clerk
// with MV, whose period's only entries are the salary and a special
// payment.
calc::PayrollInput ClerkInput(int month, long double salary, long double special_payment,
                              std::vector<calc::EarlierPeriod> earlier) {
  // Mirrors what the window passes for Clerk: overtime rate 24.5, year 2020, old group D1, MV
  // applied automatically, and the twenty-percent question answered no.
  calc::PayrollInput in;
  in.pay.salaried = true;
  in.pay.salary = salary;
  in.pay.overtime_rate = 24.5L;
  in.month = month;
  in.year = 2020;
  in.special_payment = special_payment;
  in.old_group = "D1";
  in.mv_applies = true;
  in.mv_auto = true;
  in.employment_group = "B001";
  in.twenty_percent = calc::Confirmation::kNo;
  in.earlier_periods = std::move(earlier);
  return in;
}

// Six runs in a row. The salary typed in April stays for May and June, which is why the earlier
// periods below use 3600 from month 4 onward.
TEST(PersFormCalculationTest, SalariedHalfYearWithHolidayBonusInJune) {
  ProgramFixture f;
  Store(f, {Clerk(1, 3000)});
  RunEmployeeWindow(f, [](TPersForm& w) {
    ChooseEmployee(w, 1);
    for (int month = 1; month <= 6; ++month) {
      ChoosePeriod(w, month, 2020);
      if (month == 4) w.Ed("GehaltEdit").UserType("3600");
      if (month == 6) w.Ed("SonderzahlungEdit").UserType("7000");
      w.Ctl("BerechnenButon").UserClick();
    }
    // The sixth is twice the average of the stored months and June's pay.
    EXPECT_EQ(w.Text("JahressechstelEdit"), "6600");
    // (3×3000 + 3×3600) / 6 = 3300, doubled to 6600. The 7000 special payment splits into 6600
    // within the sixth and 400 above it. The sixth shows no decimals, the split shows two.
    EXPECT_EQ(w.Text("InnerhSechstelEdit"), "6600,00");
    EXPECT_EQ(w.Text("SueberschreitungEdit"), "400,00");
  });
  // Not a single dialog appears across all six runs.
  EXPECT_THAT(f.dialogs().Texts(), IsEmpty());
  const auto stored = StoredPeriods(f);
  ASSERT_EQ(stored.size(), 6u);
  // Rebuilds the five earlier months as the calculation's history, paying 3000 before April and
  // 3600 from April.
  std::vector<calc::EarlierPeriod> earlier;
  for (int month = 1; month <= 5; ++month) {
    EXPECT_EQ(stored[month - 1].monat, month);
    earlier.push_back({1, 2020, month, 0, month < 4 ? 3000.0L : 3600.0L});
  }
  // June is recalculated directly from the same inputs, so any field the window stored differently
  // shows up in ExpectStoredAsCalculated.
  const calc::PayrollResult june =
      calc::CalculatePayroll(calc::TaxYear2020(), ClerkInput(6, 3600, 7000, earlier));
  const store::PayrollRecord& r = stored[5];
  EXPECT_EQ(r.key(), (store::PayrollKey{1, 2020, 6, 0}));
  ExpectStoredAsCalculated(r, june.fields);
  EXPECT_EQ(Two(r.gehalt), "3600,00");
  EXPECT_EQ(Two(r.sonderzahlung), "7000,00");
  // Each total is employee plus employer rate, as ReadPayPeriodForm sums them.
  EXPECT_EQ(Two(r.total_rate_current_pay), "39,35");
  EXPECT_EQ(Two(r.total_rate_special_payments), "37,85");
  // With no ceiling excess and nothing moved, DeriveBases gives the KU basis as the SV basis minus
  // the amount above the sixth.
  EXPECT_EQ(Two(r.ku_basis), Two(june.fields.sv_base - june.fields.above_sixth));
  EXPECT_EQ(Two(r.lk_basis), "0,00");
  EXPECT_EQ(r.m_bsgr, "B001");
  EXPECT_EQ(r.sv_lohn_tage, 0);
  // The program state records June as the last payroll month.
  EXPECT_EQ(f.program().state().last_payroll_month, 6);
  // Neither marker file remains after a successful run.
  EXPECT_FALSE(f.dir().Exists("DEMO.SAB"));
  EXPECT_FALSE(f.dir().Exists("DEMO.SPE"));
}

TEST(PersFormCalculationTest, HourlyWorkerWithOvertime) {
  ProgramFixture f;
  // The 15 passed as salary becomes the hourly rate for normal hours in the existing comment
  // below, while 22 is the overtime hourly wage.
  store::EmployeeRecord worker = Clerk(2, 15);
  worker.angestellter = false;
  worker.arbeiter = true;
  worker.stundenlohn = 22;
  worker.beitragsgruppe = "A1";
  Store(f, {worker});
  RunEmployeeWindow(f, [](TPersForm& w) {
    ChooseEmployee(w, 2);
    ChoosePeriod(w, 1, 2020);
    w.Ed("NormalstundenEdit").UserType("173");
    w.Ed("Ueberstunden50Edit").UserType("12");
    w.Ed("Ueberstunden100Edit").UserType("3");
    w.Ed("davonNachtZuschl").UserType("400");
    w.Ctl("BerechnenButon").UserClick();
  });
  const auto r = StoredPeriod(f, {2, 2020, 1, 0});
  ASSERT_TRUE(r.has_value());
  // 15 x 173 + 12 x 22 x 1,5 + 3 x 22 x 2; tax-free 86 (capped) and 360.
  EXPECT_EQ(Two(r->lohn_normalstunden), "2595,00");
  EXPECT_EQ(Two(r->lohn_gehalt_ueberstunden50), "396,00");
  EXPECT_EQ(Two(r->lohn_gehalt_ueberstunden100), "132,00");
  // 2595 + 396 + 132 = 3123.
  EXPECT_EQ(Two(r->brutto), "3123,00");
  EXPECT_EQ(Two(r->sv_dn_gesamt), "565,89");
  EXPECT_EQ(Two(r->grundlage_lst), "2111,11");
  EXPECT_EQ(Two(r->lohnsteuer_betrag), "291,62");
  // 3123 − 565.89 − 291.62 = 2265.49.
  EXPECT_EQ(Two(r->netto_betrag), "2265,49");
  // The direct calculation gets the same hours, rates, night premium and group as typed into the
  // window.
  calc::PayrollInput in = ClerkInput(1, 15, 0, {});
  in.pay.salaried = false;
  in.pay.hourly = true;
  in.pay.overtime_rate = 22;
  in.pay.normal_hours = 173;
  in.pay.overtime_hours_50 = 12;
  in.pay.overtime_hours_100 = 3;
  in.pay.night_premium = 400;
  in.old_group = "A1";
  ExpectStoredAsCalculated(*r, calc::CalculatePayroll(calc::TaxYear2020(), in).fields);
}

TEST(PersFormCalculationTest, SecondPartialPayrollOfAMonth) {
  ProgramFixture f;
  Store(f, {Clerk(1, 3000)});
  RunEmployeeWindow(f, [](TPersForm& w) {
    ChooseEmployee(w, 1);
    ChoosePeriod(w, 3, 2020);
    w.Ctl("BerechnenButon").UserClick();
    // Choosing 7 shows 1 and loads no record, so the second run is stored under billing number 1
    // next to the first run's 0.
    w.Combo("AbrechngComboBox").UserChooseText("7");
    EXPECT_EQ(w.Text("AbrechngComboBox"), "1");
    EXPECT_FALSE(w.payroll_record_loaded());
    w.Ed("GehaltEdit").UserType("500");
    w.Ctl("BerechnenButon").UserClick();
  });
  const auto stored = StoredPeriods(f);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].key(), (store::PayrollKey{1, 2020, 3, 0}));
  EXPECT_EQ(Two(stored[0].brutto), "3000,00");
  EXPECT_EQ(stored[1].key(), (store::PayrollKey{1, 2020, 3, 1}));
  EXPECT_EQ(Two(stored[1].brutto), "500,00");
}

TEST(PersFormCalculationTest, OverwriteQuestionForAStoredPeriod) {
  // Each answer gets a fresh fixture. The first window run stores March, and the second reloads
  // it, changes the salary and recalculates.
  for (const char* answer : {"no", "yes"}) {
    ProgramFixture f;
    Store(f, {Clerk(1, 3000)});
    RunEmployeeWindow(f, [](TPersForm& w) {
      ChooseEmployee(w, 1);
      ChoosePeriod(w, 3, 2020);
      w.Ctl("BerechnenButon").UserClick();
    });
    const std::string before = f.dir().Read("DEMO.ABR");
    f.dialogs().Queue(answer);
    RunEmployeeWindow(f, [](TPersForm& w) {
      ChooseEmployee(w, 1);
      ChoosePeriod(w, 3, 2020);
      EXPECT_TRUE(w.payroll_record_loaded());
      // The reload shows the stored net of the first run.
      EXPECT_EQ(w.Text("NettoBetragEdit"), "2043,93");
      w.Ed("GehaltEdit").UserType("3100");
      w.Ctl("BerechnenButon").UserClick();
    });
    // The overwrite question is asked once for each answer.
    EXPECT_THAT(f.dialogs().Texts(),
                ElementsAre("Wollen Sie die vorhandene Abrechnung wirklich neu berechnen und "
                            "überschreiben?"));
    const auto stored = StoredPeriods(f);
    ASSERT_EQ(stored.size(), 1u) << answer;
    if (std::string(answer) == "no") {
      // Declining leaves the period file byte for byte unchanged; agreeing stores the new salary
      // in the single stored period.
      EXPECT_EQ(f.dir().Read("DEMO.ABR"), before);
    } else {
      EXPECT_EQ(Two(stored[0].brutto), "3100,00");
    }
  }
}

// The 5000 entered in SonstSZLSTEdit pushes the net below zero.
TEST(PersFormCalculationTest, NegativeNetIsNotStoredButTheEmployeeIs) {
  ProgramFixture f;
  Store(f, {Clerk(1, 3000)});
  f.dialogs().Queue("ok");
  RunEmployeeWindow(f, [](TPersForm& w) {
    ChooseEmployee(w, 1);
    ChoosePeriod(w, 3, 2020);
    w.Ed("GehaltEdit").UserType("3100");
    w.Ed("SonstSZLSTEdit").UserType("5000");
    w.Ctl("BerechnenButon").UserClick();
    EXPECT_EQ(w.Text("NettoBetragEdit").front(), '-');
  });
  EXPECT_THAT(f.dialogs().Texts(),
              ElementsAre("Abrechnung mit negativem Nettobetrag kann nicht gespeichert werden. "
                          "Wählen Sie vorherige Abrechnungen aus um diese ggf. zu korrigieren."));
  EXPECT_THAT(StoredPeriods(f), IsEmpty());
  const auto employee = store::RecordFileRead(f.dir().fs(), "DEMO", "PER", 1);
  ASSERT_TRUE(employee.value.has_value());
  // The period is refused, but the employee record is still written with the typed salary of 3100,
  // and the marker file is gone.
  EXPECT_EQ(store::DecodeEmployeeRecord(*employee.value).gehalt, 3100);
  EXPECT_FALSE(f.dir().Exists("DEMO.SAB"));
}

TEST(PersFormCalculationTest, RunsThatEndEarlyStoreNothingAndLeaveNoMarker) {
  // Each case stops the run before anything is saved. The one queued "ok" answers the single
  // message the case expects.
  struct Case {
    const char* name;
    std::function<void(ProgramFixture&, TPersForm&)> setup;
    const char* message;
    const char* stale_marker;  // a marker of another writer, kept
  };
  const Case cases[] = {
      {"outdated group",
       [](ProgramFixture&, TPersForm& w) { w.Combo("BeitragsgruppeComboBox").SetText("D1 Angest"); },
       "Die Beitragsgruppe \"D1 Angest\" wird nicht mehr verwendet. Wählen Sie bitte eine "
       "Beitragsgruppe aus der Liste und berechnen Sie dann erneut; die Abrechnung wurde "
       "nicht gespeichert.",
       nullptr},
      {"empty expense field", [](ProgramFixture&, TPersForm& w) { w.Ed("SpesenersatzEdit").SetText(""); },
       "'' ist kein gültiger Gleitkommawert", nullptr},
      {"days that are no integer",
       [](ProgramFixture&, TPersForm& w) { w.Ed("SV_Lohn_TageEdit").SetText("7,5"); },
       "'7,5' ist kein gültiger Integerwert", nullptr},
      {"payroll marker present",
       [](ProgramFixture& f, TPersForm&) { f.dir().Write("DEMO.SAB", "Daten (Typ) bearbeiten"); },
       store::kMarkerRefusalText, "DEMO.SAB"},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    Store(f, {Clerk(1, 3000)});
    const std::string employees = f.dir().Read("DEMO.PER");
    f.dialogs().Queue("ok");
    RunEmployeeWindow(f, [&](TPersForm& w) {
      ChooseEmployee(w, 1);
      ChoosePeriod(w, 3, 2020);
      c.setup(f, w);
      w.Ctl("BerechnenButon").UserClick();
    });
    EXPECT_THAT(f.dialogs().Texts(), ElementsAre(c.message)) << c.name;
    EXPECT_THAT(StoredPeriods(f), IsEmpty()) << c.name;
    for (const char* marker : {"DEMO.SAB", "DEMO.SPE"}) {
      // Only a marker that existed before the run survives it, and in that case the employee file
      // is also left unchanged.
      const bool stale = c.stale_marker != nullptr && std::string(c.stale_marker) == marker;
      EXPECT_EQ(f.dir().Exists(marker), stale) << c.name << " " << marker;
    }
    if (c.stale_marker != nullptr) {
      EXPECT_EQ(f.dir().Read("DEMO.PER"), employees) << c.name;
    }
  }
}

TEST(PersFormCalculationTest, TwentyPercentQuestionIsAskedAndItsAnswerCalculated) {
  ProgramFixture f;
  // A salary of 500 plus 1000 in benefits in kind. The queued "yes" answers the twenty-percent
  // question, and the stored employee share matches the 100,00 shown.
  Store(f, {Clerk(1, 500)});
  f.dialogs().Queue("yes");
  RunEmployeeWindow(f, [](TPersForm& w) {
    ChooseEmployee(w, 1);
    ChoosePeriod(w, 3, 2020);
    w.Ed("SachbezuegeEdit").UserType("1000");
    w.Ctl("BerechnenButon").UserClick();
    EXPECT_EQ(w.Text("BetragDNAnteilEdit"), "100,00");
  });
  EXPECT_THAT(f.dialogs().Texts(), ElementsAre(calc::kTwentyPercentQuestion));
  const auto r = StoredPeriod(f, {1, 2020, 3, 0});
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(Two(r->betrag_dn_anteil), "100,00");
}

TEST(PersFormCalculationTest, FieldsEnteredByHandStayAndResultsShowInTheirFormat) {
  struct Case {
    const char* name;
    std::function<void(TPersForm&)> enter;
    std::vector<std::pair<const char*, const char*>> shown;
  };
  // Each case uses a fresh fixture for January 2020. Values entered by hand are shown exactly as
  // typed ("123,4"), while values the run derives from them are formatted ("123,40"). The sixth
  // shows no decimals and the MV amount shows four.
  const Case cases[] = {
      {"calculated", [](TPersForm&) {},
       {{"JahressechstelEdit", "6000"}, {"BMVGbetragEdit", "45,9000"},
        {"LohnsteuerBetragEdit", "412,47"}, {"AMPFG_RueckVerrGruppeEdit", ""},
        {"SummeSonderZlgEdit", "0"}, {"SachbezuegeAbreEdit", "0,00"}}},
      {"sixth by hand",
       [](TPersForm& w) {
         w.Box("JSmanuellCB").SetChecked(true);
         w.Ed("JahressechstelEdit").SetText("5000");
       },
       {{"JahressechstelEdit", "5000"}}},
      {"wage tax by hand",
       [](TPersForm& w) {
         w.Box("LstBerechnen").SetChecked(false);
         w.Ed("LohnsteuerBetragEdit").SetText("123,4");
       },
       {{"LohnsteuerBetragEdit", "123,4"}, {"LstGesamt", "123,40"}}},
      {"MV by hand",
       [](TPersForm& w) {
         w.Box("BMVGberechnenCheckBox").SetChecked(false);
         w.Ed("BMVGbetragEdit").SetText("10");
       },
       {{"BMVGbetragEdit", "10"}}},
      {"without MV", [](TPersForm& w) { w.Box("BMVGcheckBox").SetChecked(false); },
       {{"BMVGbetragEdit", "0,00"}}},
      {"reduced unemployment insurance",
       [](TPersForm& w) {
         w.Ed("GehaltEdit").SetText("1500");
         w.Box("AMPFGautoCheckBox").SetChecked(true);
       },
       {{"AMPFG_SVGrundlageEdit", "1500,00"}, {"AMPFG_RueckVerrGruppeEdit", "N25a"},
        {"AMPFG_RueckVerrBetragEdit", "-45,00"}, {"AMPFG_RueckVerrBetrag_SZEdit", "0"},
        {"SV_DN_GesamtEdit", "226,80"}}},
      {"refund entered by hand",
       [](TPersForm& w) { w.Ed("AMPFG_RueckVerrBetragEdit").SetText("-5"); },
       {{"AMPFG_RueckVerrBetragEdit", "-5"}, {"SV_DN_GesamtEdit", "538,60"}}},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    Store(f, {Clerk(1, 3000)});
    RunEmployeeWindow(f, [&](TPersForm& w) {
      ChooseEmployee(w, 1);
      ChoosePeriod(w, 1, 2020);
      c.enter(w);
      w.Ctl("BerechnenButon").UserClick();
      for (const auto& [field, text] : c.shown) EXPECT_EQ(w.Text(field), text) << c.name;
    });
    EXPECT_EQ(StoredPeriods(f).size(), 1u) << c.name;
  }
}

TEST(PersFormCalculationTest, NoticeForAYearBeyondTheTables) {
  for (const bool development : {false, true}) {
    // The period chosen is in 2021, after the 2020 tax tables the fixture is built with.
    ProgramFixture f(calc::TaxYear2020(), {2021, 2, 1, 9, 0, 0, 0, 0});
    Store(f, {Clerk(1, 3000)});
    if (development) f.dir().Write("DevelopmentTools.cfg", "");
    // Without DevelopmentTools.cfg three dialogs are answered and one launcher call follows. With
    // the file there are none. The period is stored either way.
    if (!development) {
      for (const char* answer : {"ok", "ok", "yes"}) f.dialogs().Queue(answer);
    }
    RunEmployeeWindow(f, [](TPersForm& w) {
      ChooseEmployee(w, 1);
      ChoosePeriod(w, 1, 2021);
      w.Ctl("BerechnenButon").UserClick();
    });
    EXPECT_EQ(f.dialogs().Texts().size(), development ? 0u : 3u);
    EXPECT_EQ(f.launcher().calls().size(), development ? 0u : 1u);
    EXPECT_TRUE(StoredPeriod(f, {1, 2021, 1, 0}).has_value()) << development;
  }
}

TEST(PersFormCalculationTest, WarningWhenNoContributionsArise) {
  struct Case {
    const char* group;
    bool warned;
  };
  // Salary 400 with MV off: only group B010 draws the zero-contributions warning, and B999 and
  // B001 get no dialog.
  for (const Case& c : {Case{"B010", true}, Case{"B999", false}, Case{"B001", false}}) {
    ProgramFixture f;
    store::EmployeeRecord e = Clerk(1, 400);
    e.m_bsgr = c.group;
    e.bmvg = false;
    Store(f, {e});
    // The "ok" is queued only where a warning is expected, so the dialog list must match exactly.
    if (c.warned) f.dialogs().Queue("ok");
    RunEmployeeWindow(f, [](TPersForm& w) {
      ChooseEmployee(w, 1);
      ChoosePeriod(w, 3, 2020);
      w.Ctl("BerechnenButon").UserClick();
    });
    const std::vector<std::string> expected =
        c.warned ? std::vector<std::string>{kZeroContributionsText} : std::vector<std::string>{};
    EXPECT_EQ(f.dialogs().Texts(), expected) << c.group;
  }
}

}  // namespace
}  // namespace payroll
