// The calculation run through the employee window: the runs that end
// early, the questions it asks and how the results show. The main roads
// are scenarios of the running program (tests/pay_periods).
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calc/insurance/social_insurance.h"
#include "payroll/fields/calculation_run_rules.h"
#include "payroll/panels/mbgm_fields.h"
#include "payroll/window/pers_form.h"
#include "platform/text/decimal.h"
#include "store/record_files/record_file.h"
#include "store/sharing/lock_marker.h"
#include "testing/employee_window.h"
#include "testing/held_step.h"
#include "testing/record_fixtures.h"

namespace payroll {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::ChooseEmployee;
using testing_support::ChoosePeriod;
using testing_support::Clerk;
using testing_support::ProgramFixture;
using testing_support::RunEmployeeWindow;
using testing_support::StoredPeriod;
using testing_support::StoredPeriods;

void Store(ProgramFixture& f, std::vector<store::EmployeeRecord> employees) {
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", employees);
}

std::string Two(long double v) { return platform::FormatFixed(v, 2); }

TEST(PersFormCalculationTest, RunsThatEndEarlyStoreNothingAndLeaveNoMarker) {
  struct Case {
    const char* name;
    std::function<void(ProgramFixture&, TPersForm&)> setup;
    std::string message;
    const char* stale_marker;  // a marker of another writer, kept
    int last_month;            // LastPayrollMonth: set before the group test
  };
  std::unique_ptr<testing_support::HeldFile> held;
  const Case cases[] = {
      {"outdated group",
       [](ProgramFixture&, TPersForm& w) {
         w.Combo("BeitragsgruppeComboBox").SetText("D1 Angest");
       },
       "Die Beitragsgruppe \"D1 Angest\" wird nicht mehr verwendet. Wählen Sie bitte eine "
       "Beitragsgruppe aus der Liste und berechnen Sie dann erneut; die Abrechnung wurde "
       "nicht gespeichert.",
       nullptr, 3},
      {"empty expense field",
       [](ProgramFixture&, TPersForm& w) { w.Ed("SpesenersatzEdit").SetText(""); },
       "'' ist kein gültiger Gleitkommawert", nullptr, 0},
      // The SV days come from the partial-salary calculator's whole days,
      // so the ceiling days are the integer field that can hold no integer:
      // its digits only, but too many of them. The run read them after it
      // stored the employee, and says so.
      {"days that are no integer",
       [](ProgramFixture&, TPersForm& w) { w.Ed("TageMaxSV").SetText("7,5000000000"); },
       "'75000000000' ist kein gültiger Integerwert Die Abrechnung wurde nicht gespeichert; die "
       "Stammdaten des Dienstnehmers sind gespeichert.",
       nullptr, 3},
      {"payroll marker present",
       [](ProgramFixture& f, TPersForm&) { f.dir().Write("DEMO.SAB", "Daten (Typ) bearbeiten"); },
       store::kMarkerRefusalText, "DEMO.SAB", 3},
      // A stored group the rate table does not know: no period without
      // contributions.
      {"employment group without rates",
       [](ProgramFixture&, TPersForm& w) { w.Ed("mBSGRedit").SetText("B563"); }, kGroupUnknownText,
       nullptr, 3},
      // Without the earlier periods the annual sixth would be wrong.
      {"payroll file held by another program",
       [&held](ProgramFixture& f, TPersForm&) {
         held = std::make_unique<testing_support::HeldFile>(f.dir().fs(), "DEMO.ABR");
       },
       store::kFileInUseText, nullptr, 3},
      // A period stored without its employee would stand for data that is
      // not there; the save's message is the only one, and says that
      // nothing was stored.
      {"employee file held by another program",
       [&held](ProgramFixture& f, TPersForm&) {
         held = std::make_unique<testing_support::HeldFile>(f.dir().fs(), "DEMO.PER");
       },
       std::string(store::kFileInUseText) + ". " + kNothingStoredText, nullptr, 3},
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
      const std::string sixth = w.Text("JahressechstelEdit");
      w.Ctl("BerechnenButon").UserClick();
      EXPECT_EQ(w.Text("JahressechstelEdit"), sixth) << c.name << ": nothing calculated";
    });
    held.reset();
    EXPECT_THAT(f.dialogs().Texts(), ElementsAre(c.message)) << c.name;
    EXPECT_THAT(StoredPeriods(f), IsEmpty()) << c.name;
    EXPECT_EQ(f.context().state().last_payroll_month, c.last_month) << c.name;
    for (const char* marker : {"DEMO.SAB", "DEMO.SPE"}) {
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
    const char* answer = nullptr;  // to a message the entry brings up
  };
  const Case cases[] = {
      {"calculated",
       [](TPersForm&) {},
       {{"JahressechstelEdit", "6000"},
        {"BMVGbetragEdit", "45,9000"},
        {"LohnsteuerBetragEdit", "412,47"},
        {"AMPFG_RueckVerrGruppeEdit", ""},
        {"SummeSonderZlgEdit", "0"},
        {"SachbezuegeAbreEdit", "0,00"}}},
      {"sixth by hand",
       [](TPersForm& w) {
         w.Box("JSmanuellCB").SetChecked(true);
         w.Ed("JahressechstelEdit").SetText("5000");
       },
       {{"JahressechstelEdit", "5000"}},
       "ok"},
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
      {"without MV",
       [](TPersForm& w) { w.Box("BMVGcheckBox").SetChecked(false); },
       {{"BMVGbetragEdit", "0,00"}}},
      {"reduced unemployment insurance",
       [](TPersForm& w) { w.Ed("GehaltEdit").SetText("1500"); },
       {{"AMPFG_SVGrundlageEdit", "1500,00"},
        {"AMPFG_RueckVerrGruppeEdit", "N25a"},
        {"AMPFG_RueckVerrBetragEdit", "-45,00"},
        {"AMPFG_RueckVerrBetrag_SZEdit", "0"},
        {"SV_DN_GesamtEdit", "226,80"}}},
      {"refund entered by hand",
       [](TPersForm& w) {
         w.Ctl("AMPFGautoCheckBox").UserClick();
         w.Ed("AMPFG_RueckVerrBetragEdit").SetText("-5");
       },
       {{"AMPFG_RueckVerrBetragEdit", "-5"}, {"SV_DN_GesamtEdit", "538,60"}},
       "ok"},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    Store(f, {Clerk(1, 3000)});
    if (c.answer != nullptr) f.dialogs().Queue(c.answer);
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

// Another program stores the period this window shows but did not load,
// between the choice of the period and the run: its period stays, this
// one becomes the month's next partial payroll, and the user is told.
// The window's own period is then replaced by its next run.
TEST(PersFormCalculationTest, PeriodAnotherProgramStoredMeanwhileIsKept) {
  ProgramFixture f;
  Store(f, {Clerk(1, 3000)});
  store::PayrollRecord colleagues = testing_support::SamplePayroll(1, 3, 2020);
  colleagues.bemerkungen = "Kollegin";
  f.dialogs().Queue("ok");
  RunEmployeeWindow(f, [&](TPersForm& w) {
    ChooseEmployee(w, 1);
    ChoosePeriod(w, 3, 2020);
    testing_support::WritePayrollFile(f.dir().fs(), "DEMO", {&colleagues, 1});
    w.Ctl("BerechnenButon").UserClick();
    EXPECT_EQ(w.Text("AbrechngComboBox"), "1");
    w.Ed("GehaltEdit").SetText("3100");
    w.Ctl("BerechnenButon").UserClick();
  });
  EXPECT_THAT(f.dialogs().Texts(), ElementsAre(PartialNumberTakenText(0, 1)));
  EXPECT_EQ(PartialNumberTakenText(0, 1),
            "Für diesen Monat wurde inzwischen von einem anderen Programm oder Anwender eine "
            "Abrechnung mit der Teilabrechnungsnummer 0 gespeichert. Diese Abrechnung wurde "
            "deshalb als Teilabrechnung Nr. 1 gespeichert.");
  const auto periods = StoredPeriods(f);
  ASSERT_EQ(periods.size(), 2u);
  EXPECT_EQ(periods[0].bemerkungen, "Kollegin");
  EXPECT_EQ(store::PayrollKeyOf(periods[1].raw), (store::PayrollKey{1, 2020, 3, 1}));
  EXPECT_EQ(Two(periods[1].gehalt), "3100,00");
}

// March, the newest month, was calculated without a family bonus; one of
// 125,00 was saved since. Redone keeping the month's bonus, March is paid
// as before, and the record keeps the bonus: a value changed only to redo
// a month never reaches the record.
TEST(PersFormCalculationTest, TheNewestMonthRedoneWithoutTodaysBonusLeavesItInTheRecord) {
  ProgramFixture f;
  Store(f, {Clerk(1, 3000)});
  for (const char* answer : {"yes", "no"}) f.dialogs().Queue(answer);
  RunEmployeeWindow(f, [&](TPersForm& w) {
    ChooseEmployee(w, 1);
    ChoosePeriod(w, 3, 2020);
    w.Ctl("BerechnenButon").UserClick();
    w.Ed("FamBonusMonatlEdit").SetText("125,00");
    EXPECT_EQ(w.Button2Click(), EmployeeSave::kSaved);
    ChoosePeriod(w, 3, 2020);
    w.Ctl("BerechnenButon").UserClick();
    EXPECT_EQ(w.Text("FABObetragEdit"), "0,00");
    ChoosePeriod(w, 4, 2020);
    EXPECT_EQ(w.Text("FamBonusMonatlEdit"), "125,00");
  });
  EXPECT_THAT(
      f.dialogs().Texts(),
      ElementsAre(kOverwriteQuestionText,
                  TodaysValuesQuestion("3/2020", {{"Familienbonus Plus", "0,00", "125,00"}}, {})));
  const auto march = StoredPeriod(f, {1, 2020, 3, 0});
  ASSERT_TRUE(march.has_value());
  EXPECT_EQ(Two(march->fabo_betrag), "0,00");
  EXPECT_EQ(Two(march->lohnsteuer_betrag), "412,47");
  EXPECT_EQ(Two(march->lst_gesamt), "412,47");
  EXPECT_EQ(Two(testing_support::StoredEmployee(f, 1).fam_bonus_monatl), "125,00");
}

// The real file system, on which another program, in a process of its
// own, replaces the payroll file once, between its opening for a new
// period and the period's write, as a program does that deletes an
// employee without looking for the file's journal.
class ReplacedBeforeTheWriteFileSystem : public platform::LocalFileSystem {
 public:
  ReplacedBeforeTheWriteFileSystem(std::filesystem::path root, std::string replacement)
      : LocalFileSystem(std::move(root)), replacement_(std::move(replacement)) {}

  bool replaced() const { return replaced_; }

 protected:
  std::ptrdiff_t WriteStep(int fd, const char* data, std::size_t size) override {
    if (!replaced_ && testing_support::PathOfDescriptor(fd).ends_with("/DEMO.ABR")) {
      const pid_t other = ::fork();
      if (other == 0) {
        platform::LocalFileSystem fs(Root());
        ::_exit(fs.WriteAtomic("DEMO.ABR", replacement_) ? 0 : 1);
      }
      int status = 0;
      replaced_ = other > 0 && ::waitpid(other, &status, 0) == other && WIFEXITED(status) &&
                  WEXITSTATUS(status) == 0;
    }
    return LocalFileSystem::WriteStep(fd, data, size);
  }

 private:
  std::string replacement_;
  bool replaced_ = false;
};

// Both programs store a month's new period through the same store path:
// when the file is replaced between its opening and the period's write,
// the run says so, with the employee it stored before, and the file stays
// the other program's, instead of a period that seems stored and is
// missing from the file.
TEST(PersFormCalculationTest, ANewPeriodIsNotStoredIntoAFileReplacedUnderIt) {
  for (const calc::TaxYear* year : {&calc::TaxYear2020(), &calc::TaxYear2019()}) {
    SCOPED_TRACE(year->year);
    ProgramFixture f(*year, {year->year, 3, 15, 10, 0, 0, 0, 0});
    Store(f, {Clerk(1, 3000), Clerk(2, 2800), Clerk(3, 2600)});
    // The other program deletes employee 3.
    const store::PayrollRecord januaries[] = {testing_support::SamplePayroll(2, 1, year->year),
                                              testing_support::SamplePayroll(3, 1, year->year)};
    testing_support::WritePayrollFile(f.dir().fs(), "DEMO", januaries);
    const std::string replacement = testing_support::PayrollFileBytes({&januaries[0], 1});
    ReplacedBeforeTheWriteFileSystem fs(f.dir().path(), replacement);
    f.UseFileSystem(&fs);
    f.dialogs().Queue("ok");
    RunEmployeeWindow(f, [&](TPersForm& w) {
      ChooseEmployee(w, 1);
      ChoosePeriod(w, 3, year->year);
      w.Ctl("BerechnenButon").UserClick();
    });
    EXPECT_TRUE(fs.replaced());
    EXPECT_THAT(f.dialogs().Texts(), ElementsAre(store::FileBeingSavedText("DEMO.ABR") + " " +
                                                 kPeriodNotStoredEmployeeStoredText));
    EXPECT_TRUE(f.dir().Read("DEMO.ABR") == replacement)
        << StoredPeriods(f).size() << " periods in the file";
    EXPECT_FALSE(f.dir().Exists("DEMO.ABR.JNL"));
  }
}

// A credit box without a child changes nothing, which the window says once
// per employee: when a box is ticked, or at the run of an employee stored
// so; never while an employee is shown, whose boxes are set before the
// number of children.
TEST(PersFormCalculationTest, ACreditWithoutAChildIsToldOncePerEmployee) {
  ProgramFixture f;
  store::EmployeeRecord stored_so = Clerk(1, 3000);
  stored_so.alleinverdiener = true;
  store::EmployeeRecord parent = Clerk(2, 3000);
  parent.gr_pendl_pausch = true;
  parent.anzahl_kinder = 2;
  Store(f, {stored_so, parent});
  f.dialogs().Queue("ok");
  f.dialogs().Queue("ok");
  RunEmployeeWindow(f, [](TPersForm& w) {
    ChooseEmployee(w, 2);  // its box is set while the field still shows 0
    ChooseEmployee(w, 1);
    ChoosePeriod(w, 3, 2020);
    w.Ctl("BerechnenButon").UserClick();  // told
    w.Ctl("grPendlPausch").UserClick();
    w.Ctl("BerechnenButon").UserClick();
    w.Ctl("Button1").UserClick();        // a new employee
    w.Ctl("grPendlPausch").UserClick();  // told
    w.Ctl("Alleinverdiener").UserClick();
    w.Ed("AnzahlKinderEdit").SetText("1");
  });
  EXPECT_THAT(f.dialogs().Texts(), ElementsAre(kCreditNeedsChildText, kCreditNeedsChildText));
  const auto march = StoredPeriod(f, {1, 2020, 3, 0});
  ASSERT_TRUE(march.has_value());
  // 3000 less 18,12 % SV: the tax of "white-collar 3000" without a credit.
  EXPECT_EQ(Two(march->lohnsteuer_betrag), "412,47");
}

// 1500 in group B001: 18,12 % = 271,80, less 3 % when reduced. The box is
// on as the window opens and for an employee without a month; unticked
// for one employee's month, it stays so for his next months, also after
// the window is opened again, and never reaches another employee.
TEST(PersFormCalculationTest, ReducedUnemploymentIsOnUntilUntickedForAnEmployeesMonth) {
  ProgramFixture f;
  Store(f, {Clerk(1, 1500), Clerk(2, 1500)});
  f.dialogs().Queue("ok");  // the note on amounts entered by hand
  RunEmployeeWindow(f, [](TPersForm& w) {
    EXPECT_TRUE(w.Checked("AMPFGautoCheckBox"));
    ChooseEmployee(w, 1);
    ChoosePeriod(w, 3, 2020);
    w.Ctl("AMPFGautoCheckBox").UserClick();
    w.Ctl("BerechnenButon").UserClick();
    ChoosePeriod(w, 4, 2020);
    EXPECT_FALSE(w.Checked("AMPFGautoCheckBox"));
    w.Ctl("BerechnenButon").UserClick();
  });
  RunEmployeeWindow(f, [](TPersForm& w) {
    EXPECT_TRUE(w.Checked("AMPFGautoCheckBox"));
    ChooseEmployee(w, 1);
    ChoosePeriod(w, 5, 2020);
    EXPECT_FALSE(w.Checked("AMPFGautoCheckBox"));
    w.Ctl("BerechnenButon").UserClick();
    ChooseEmployee(w, 2);
    EXPECT_TRUE(w.Checked("AMPFGautoCheckBox"));
    w.Ctl("BerechnenButon").UserClick();
  });
  struct Expected {
    int pers_nr;
    int month;
    const char* group;
    const char* refund;
    const char* sv;
  };
  for (const Expected& e :
       {Expected{1, 3, "", "0,00", "271,80"}, Expected{1, 4, "", "0,00", "271,80"},
        Expected{1, 5, "", "0,00", "271,80"}, Expected{2, 5, "N25a", "-45,00", "226,80"}}) {
    const auto r = StoredPeriod(f, {e.pers_nr, 2020, e.month, 0});
    ASSERT_TRUE(r.has_value()) << e.pers_nr << " " << e.month;
    EXPECT_EQ(r->ampfg_rueck_verr_gruppe, e.group) << e.pers_nr << " " << e.month;
    EXPECT_EQ(Two(r->ampfg_rueck_verr_betrag), e.refund) << e.pers_nr << " " << e.month;
    EXPECT_EQ(Two(r->sv_dn_gesamt), e.sv) << e.pers_nr << " " << e.month;
  }
}

TEST(PersFormCalculationTest, NoticeForAYearBeyondTheTables) {
  for (const bool development : {false, true}) {
    ProgramFixture f(calc::TaxYear2020(), {2021, 2, 1, 9, 0, 0, 0, 0});
    Store(f, {Clerk(1, 3000)});
    if (development) f.dir().Write("DevelopmentTools.cfg", "");
    if (!development) {
      for (const char* answer : {"ok", "ok", "yes"}) f.dialogs().Queue(answer);
    }
    RunEmployeeWindow(f, [](TPersForm& w) {
      ChooseEmployee(w, 1);
      ChoosePeriod(w, 1, 2021);
      w.Ctl("BerechnenButon").UserClick();
    });
    EXPECT_EQ(f.dialogs().Texts().size(), development ? 0u : 3u);
    ASSERT_EQ(f.launcher().calls().size(), development ? 0u : 1u);
    if (!development) {
      EXPECT_EQ(f.launcher().calls()[0].program, "https://www.tarvello.at/Updates.htm");
    }
    EXPECT_TRUE(StoredPeriod(f, {1, 2021, 1, 0}).has_value()) << development;
  }
}

TEST(PersFormCalculationTest, WarningWhenNoContributionsArise) {
  struct Case {
    const char* group;
    bool warned;
  };
  for (const Case& c : {Case{"B010", true}, Case{"B999", false}, Case{"B001", false}}) {
    ProgramFixture f;
    store::EmployeeRecord e = Clerk(1, 400);
    e.m_bsgr = c.group;
    e.bmvg = false;
    Store(f, {e});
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
