/*
 * Tests WriteL16File and its two file-name functions against a temporary data folder of sample
 * employees and payroll periods. Each test builds options with Options(), writes the employer's
 * files, runs WriteL16File, then checks the outcome's report, the list of files written and
 * fixed-position fields of the written text. The tests cover which employees get an L1 statement
 * and when the "_nicht_senden.BG" file is written beside the LF file. They also check that a
 * refused or failing run leaves earlier files as they were, that a run split into parts gives the
 * same result, and how repeated or basis-less periods are counted.
 */
#include "reports/submissions/write_l16_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ordered_chunks.h"
#include "store/data_folder/employer_files.h"
#include "store/record_files/record_sizes.h"
#include "store/records/child_record.h"
#include "store/records/run_basis.h"
#include "testing/failing_file_system.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

using store::StoreStatus;
using testing_support::SampleEmployee;
using testing_support::SamplePayroll;
using testing_support::TempDataDir;
using Lines = std::vector<std::string>;

// Options for employer base "ACME", months 1 to 12 of 2020, kind "Lohnzettel". Only the tax year
// varies by argument: Options() gives the current-year run, Options(calc::TaxYear2019()) the
// previous-year one. Tests then change single fields, such as base, pers_nr_text or
// span.foreign_activity.
L16FileOptions Options(const calc::TaxYear& year = calc::TaxYear2020()) {
  L16FileOptions o;
  o.base = "ACME";
  o.span = {2020, 1, 12, 1, 31, false};
  o.year_text = "2020";
  o.from_month_text = "1";
  o.to_month_text = "12";
  o.kind_text = "Lohnzettel";
  o.tax_year = &year;
  o.employer.dvr_no = "0987654";
  o.employer.dvr_no2 = "0987654";
  o.employer.tax_office_no2 = "07";
  o.employer.tax_no = "1234567";
  o.employer.sv_carrier_code = "11";
  o.version_text = "2020.12.31";
  o.session_date = "15062020";
  o.now = {2020, 6, 15, 9, 0, 0, 0, 1};
  return o;
}

// Employees 1 to 3 with pay periods in March and April; 2 is
// deregistered.
void WriteEmployer(platform::FileSystem& fs) {
  std::vector<store::EmployeeRecord> employees = {SampleEmployee(1), SampleEmployee(2),
                                                  SampleEmployee(3)};
  // Index 1 is employee 2, the deregistered one that no statement may name.
  employees[1].dn_abgemeldet = true;
  std::vector<store::PayrollRecord> payrolls;
  // Each of the three employees gets a March and an April 2020 period, six periods in all.
  for (int pers_nr = 1; pers_nr <= 3; ++pers_nr) {
    payrolls.push_back(SamplePayroll(pers_nr, 3, 2020));
    payrolls.push_back(SamplePayroll(pers_nr, 4, 2020));
  }
  testing_support::WriteEmployeeFile(fs, "ACME", employees);
  testing_support::WritePayrollFile(fs, "ACME", payrolls);
}

// The "L1" records of a file: their personnel references (positions 66-95).
Lines References(const std::string& lf) {
  // Only records that follow a line break are found. The single character 65 past the record's
  // start is taken, which is enough for the one-digit personnel numbers used here.
  Lines refs;
  // Advancing by 2 moves past the break just found, so the same match is not returned again.
  for (std::size_t at = 0; (at = lf.find("\r\nL1", at)) != std::string::npos; at += 2) {
    refs.push_back(lf.substr(at + 2 + 65, 1));
  }
  return refs;
}

// The cases show how the name is built: the base, then "_DN" plus the number text as typed ("007"
// stays "007", while "" and "0" add nothing), the year, and the from and to months in two digits
// ("1" gives "01"). "Ausland" follows for foreign activity, "_STO" for the storno kind and "_FI"
// for the error-indicator kind, then ".LF". The BG name puts "_nicht_senden" before ".BG".
TEST(WriteL16FileTest, FileNamesOfTheOptions) {
  struct Case {
    const char* pers_nr_text;
    const char* from_month_text;
    bool foreign;
    const char* kind;
    const char* lf;
    const char* bg;
  };
  const Case cases[] = {
      {"", "1", false, "Lohnzettel", "DEMO20200112.LF", "DEMO20200112_nicht_senden.BG"},
      {"7", "1", true, "Storno Lohnzettel, Korrektur", "DEMO_DN720200112Ausland_STO.LF",
       "DEMO_DN720200112Ausland_STO_nicht_senden.BG"},
      {"007", "3", false, "Fehlerindikator = LZ Finanz ohne Fehlerhinweis übernehmen",
       "DEMO_DN00720200312_FI.LF", "DEMO_DN00720200312_FI_nicht_senden.BG"},
      {"0", "10", false, "Lohnzettel", "DEMO20201012.LF", "DEMO20201012_nicht_senden.BG"},
  };
  for (const Case& c : cases) {
    L16FileOptions o = Options();
    o.base = "DEMO";
    o.pers_nr_text = c.pers_nr_text;
    o.from_month_text = c.from_month_text;
    o.span.foreign_activity = c.foreign;
    o.kind_text = c.kind;
    EXPECT_EQ(L16FileName(o), c.lf);
    EXPECT_EQ(SvWageStatementFileName(o), c.bg);
  }
}

// With the 2020 tax year for a 2020 report only the LF file is written, with statements for
// employees 1 and 3 because 2 is deregistered.
TEST(WriteL16FileTest, TheCurrentYearWritesTheStatementsOnly) {
  TempDataDir dir;
  WriteEmployer(dir.fs());
  dir.Write("ACME.ELZ", "old");
  const L16FileOutcome outcome = WriteL16File(dir.fs(), Options());
  ASSERT_TRUE(outcome.report.done()) << ::testing::PrintToString(outcome.report.messages);
  EXPECT_EQ(outcome.files, Lines{"ELDA/ACME20200112.LF"});
  const std::string lf = dir.Read("ELDA/ACME20200112.LF");
  EXPECT_EQ(References(lf), (Lines{"1", "3"}));
  // The first seven digits here are the statement count, as the per-employee test below checks:
  // "0000002" for two statements.
  EXPECT_EQ(lf.substr(1102 + 236, 14), "00000020000002");
  // The old contents of ACME.ELZ are emptied by the run.
  EXPECT_EQ(dir.Read("ACME.ELZ"), "");
  // Neither a temporary BG file nor a BG file for the current year may remain.
  EXPECT_FALSE(dir.Exists("tmpBgFile.dat"));
  EXPECT_FALSE(dir.Exists("ELDA/ACME20200112_nicht_senden.BG"));
}

// With the 2019 tax year the BG file is also written, and it is listed before the LF file.
TEST(WriteL16FileTest, ThePreviousYearKeepsTheSvWageStatementsBeside) {
  TempDataDir dir;
  WriteEmployer(dir.fs());
  const L16FileOutcome outcome = WriteL16File(dir.fs(), Options(calc::TaxYear2019()));
  ASSERT_TRUE(outcome.report.done());
  EXPECT_EQ(outcome.files, (Lines{"ELDA/ACME20200112_nicht_senden.BG", "ELDA/ACME20200112.LF"}));
  const std::string bg = dir.Read("ELDA/ACME20200112_nicht_senden.BG");
  // 450 * 4 + 6 = 1806 characters: four 450-character records and six more.
  ASSERT_EQ(bg.size(), 450u * 4 + 6);
  // The two characters at offset 452 and the two at offset 904 must each read "40".
  EXPECT_EQ(bg.substr(452, 2) + bg.substr(904, 2), "4040");
}

TEST(WriteL16FileTest, OnePersonnelNumberAndTheForeignActivityChooseTheStatements) {
  TempDataDir dir;
  WriteEmployer(dir.fs());
  struct Case {
    std::int32_t pers_nr;
    bool foreign;
    Lines references;
  };
  const Case cases[] = {
      {3, false, {"3"}},
      {2, false, {}},  // deregistered, even when named
      {0, true, {}},   // no period with a foreign activity
  };
  for (const Case& c : cases) {
    L16FileOptions o = Options();
    o.pers_nr = c.pers_nr;
    // A zero number leaves the text empty, as in a run over all employees.
    o.pers_nr_text = c.pers_nr == 0 ? "" : std::to_string(c.pers_nr);
    o.span.foreign_activity = c.foreign;
    const L16FileOutcome outcome = WriteL16File(dir.fs(), o);
    ASSERT_TRUE(outcome.report.done());
    if (c.references.empty()) {  // no file without a statement
      EXPECT_TRUE(outcome.files.empty()) << c.pers_nr;
      // The run still counts as done, with the single nothing-to-report message and no file.
      EXPECT_EQ(outcome.report.messages, Lines{kL16NothingToReportText}) << c.pers_nr;
      continue;
    }
    const std::string lf = dir.Read(outcome.files.at(0));
    EXPECT_EQ(References(lf), c.references) << c.pers_nr;
    // The count field follows the references, e.g. "0000001" for the one statement of employee 3.
    EXPECT_EQ(lf.substr(1102 + 236, 7), "000000" + std::to_string(c.references.size()));
  }
}

TEST(WriteL16FileTest, ChildrenOfTheChildrenFileOrBlankBlocksWhenItIsMissing) {
  TempDataDir dir;
  WriteEmployer(dir.fs());
  // Runs a fresh write each call and returns two 123-character blocks starting 1500 characters
  // into the first L1 record, the one of employee 1.
  const auto written = [&dir] {
    const L16FileOutcome outcome = WriteL16File(dir.fs(), Options());
    EXPECT_TRUE(outcome.report.done());
    EXPECT_TRUE(outcome.report.messages.empty());
    const std::string lf = dir.Read("ELDA/ACME20200112.LF");
    return lf.substr(lf.find("\r\nL1") + 2 + 1500, 2 * 123);
  };
  // Without ACME.KIN both blocks are blank, and no message is reported.
  EXPECT_EQ(written(), std::string(246, ' '));

  // "other" belongs to employee 3, "own" and "younger" to employee 1. Employee 1's children fill
  // its blocks in the order they stand in the file.
  store::ChildRecord other;
  other.id = 1;
  other.parent_pers_nr = 3;
  other.vorname = "Max";
  store::ChildRecord own = other;
  own.id = 2;
  own.parent_pers_nr = 1;
  own.vorname = "Lena";
  store::ChildRecord younger = own;
  younger.id = 3;
  younger.vorname = "Anna";
  dir.Write("ACME.KIN", store::EncodeChildRecord(other) + store::EncodeChildRecord(own) +
                            store::EncodeChildRecord(younger));
  const std::string blocks = written();
  // Each first name starts 30 characters into its block: Lena in the first block, Anna at 123 + 30
  // in the second.
  EXPECT_EQ(blocks.substr(30, 4), "Lena");
  EXPECT_EQ(blocks.substr(123 + 30, 4), "Anna");
  ::chmod((dir.path() / "ACME.KIN").c_str(), 0444);
  // Read-only permission does not stop the file being read, so the blocks come out unchanged.
  EXPECT_EQ(written(), blocks) << "a read-only children file is read as any other";
}

// Each case starts from previous LF and BG files and runs for the 2019 tax year, where both files
// would be written. Each trouble must leave both files with their old text and the outcome with no
// files.
TEST(WriteL16FileTest, ARefusedRunKeepsThePreviousFile) {
  // Expected message for the three-byte children file written below, formed from the file name and
  // kEmployeeRecordSize.
  const std::string damaged = store::DamagedFileText("ACME.KIN", store::kEmployeeRecordSize);
  using Held = std::unique_ptr<testing_support::HeldFile>;
  // A folder and a pipe both count as not a regular file and give this same message.
  const std::string not_regular =
      platform::FileAccessText("ACME.KIN", {platform::Availability::kNotRegular});
  struct Case {
    const char* name;
    // Returns an empty pointer when nothing has to stay held; otherwise the file stays held as
    // long as the returned object lives.
    Held (*trouble)(TempDataDir&);
    StoreStatus status;
    Lines messages;
  };
  const Case cases[] = {
      {"payroll file held",
       [](TempDataDir& d) {
         // The payroll file is held while WriteL16File runs, so the run stops with kInUse.
         return std::make_unique<testing_support::HeldFile>(d.fs(), "ACME.ABR");
       },
       StoreStatus::kInUse,
       {store::kPayrollFileInUseText}},
      {"children file damaged",
       [](TempDataDir& d) {
         d.Write("ACME.KIN", "xyz");
         return Held();
       },
       StoreStatus::kFailed,
       {damaged}},
      // The statements would go without the family-bonus data unseen.
      {"children file held",
       [](TempDataDir& d) {
         // A one-record children file that is valid, held so the run cannot read it.
         d.Write("ACME.KIN", store::EncodeChildRecord(store::ChildRecord{}));
         return std::make_unique<testing_support::HeldFile>(d.fs(), "ACME.KIN");
       },
       StoreStatus::kInUse,
       {platform::FileAccessText("ACME.KIN", {platform::Availability::kHeld})}},
      {"children file a folder",
       [](TempDataDir& d) {
         std::filesystem::create_directory(d.path() / "ACME.KIN");
         return Held();
       },
       StoreStatus::kInUse,
       {not_regular}},
      {"children file a pipe",
       [](TempDataDir& d) {
         ::mkfifo((d.path() / "ACME.KIN").c_str(), 0644);
         return Held();
       },
       StoreStatus::kInUse,
       {not_regular}},
      {"amount too wide",
       [](TempDataDir& d) {
         // Employee 3 in May gets a wage tax of 100000000, which the message reports as not
         // fitting 11 places. Employee 1's March period stays valid, so the refusal comes from
         // this record alone.
         store::PayrollRecord p = SamplePayroll(3, 5, 2020);
         p.lst_gesamt = 100000000;
         const std::vector<store::PayrollRecord> payrolls = {SamplePayroll(1, 3, 2020), p};
         testing_support::WritePayrollFile(d.fs(), "ACME", payrolls);
         return Held();
       },
       StoreStatus::kFailed,
       {"Der Wert für \"Lohnsteuer\" (Satz L1 des Dienstnehmers 3 " + SampleEmployee(3).fam_name +
        ") passt nicht in sein Feld mit 11 Stellen. Die Datei wurde nicht erstellt."}},
      // Lead, header and trailer alone would be an empty submission.
      {"no statement",
       [](TempDataDir& d) {
         // Only employee 1's 2019 period, outside the span, and deregistered employee 2's are
         // written. No statement remains, so the result is kDone with a message and no file.
         const std::vector<store::PayrollRecord> payrolls = {SamplePayroll(1, 3, 2019),
                                                             SamplePayroll(2, 3, 2020)};
         testing_support::WritePayrollFile(d.fs(), "ACME", payrolls);
         return Held();
       },
       StoreStatus::kDone,
       {kL16NothingToReportText}},
  };
  for (const Case& c : cases) {
    TempDataDir dir;
    WriteEmployer(dir.fs());
    dir.Write("ELDA/ACME20200112.LF", "previous");
    dir.Write("ELDA/ACME20200112_nicht_senden.BG", "previous BG");
    // `held` lives to the end of the iteration, so the file stays held during WriteL16File.
    const Held held = c.trouble(dir);
    const L16FileOutcome outcome = WriteL16File(dir.fs(), Options(calc::TaxYear2019()));
    EXPECT_EQ(outcome.report.status, c.status) << c.name;
    EXPECT_EQ(outcome.report.messages, c.messages) << c.name;
    EXPECT_TRUE(outcome.files.empty()) << c.name;
    EXPECT_EQ(dir.Read("ELDA/ACME20200112.LF"), "previous") << c.name;
    EXPECT_EQ(dir.Read("ELDA/ACME20200112_nicht_senden.BG"), "previous BG") << c.name;
  }
}

TEST(WriteL16FileTest, AFailingStepLeavesEachFileOldOrNew) {
  // Sets up the employer, the ELDA folder and three files with known contents; a failed write
  // stops the preparation.
  const auto prepare = [](platform::FileSystem& fs) {
    WriteEmployer(fs);
    ASSERT_TRUE(fs.MakeDirectories("ELDA"));
    ASSERT_TRUE(fs.WriteAtomic("ELDA/ACME20200112.LF", "previous"));
    ASSERT_TRUE(fs.WriteAtomic("ELDA/ACME20200112_nicht_senden.BG", "previous BG"));
    ASSERT_TRUE(fs.WriteAtomic("ACME.ELZ", "old"));
  };
  const auto change = [](platform::FileSystem& fs) {
    // Reports whether the run finished as done.
    return WriteL16File(fs, Options(calc::TaxYear2019())).report.done();
  };
  // The helper must report no file left between its prepared and its written contents.
  EXPECT_THAT(testing_support::FindTornChanges(prepare, change), ::testing::IsEmpty());
}

// March (3) or April (4) of employee 2 to 8 in the periods of the test
// below.
store::PayrollRecord& PeriodOf(std::vector<store::PayrollRecord>& periods, int pers_nr, int month) {
  // The periods hold March then April for employees 2 to 8 in order, so the index is 2 * (pers_nr
  // - 2) + month - 3. Employee 2 in March gives 0, employee 7 in April gives 2 * 5 + 1 = 11. Other
  // numbers fall outside the vector and at() throws.
  return periods.at(static_cast<std::size_t>(2 * (pers_nr - 2) + month - 3));
}

// Runs of employees built on several threads and written as they are
// done give the files and the refusal of one pass, and a refused run
// leaves the earlier files as they were: employees 1 to 8, of whom 1 has
// no pay period and 2 is deregistered, split into runs of one.
TEST(WriteL16FileTest, RunsOnSeveralThreadsWriteTheFilesOfOnePass) {
  // Only the start of each message is compared, so these texts stop before the rest of the
  // message.
  const std::string too_wide = "Der Wert für \"Lohnsteuer\" (Satz L1 des Dienstnehmers 7 " +
                               SampleEmployee(7).fam_name + ") passt nicht in sein Feld";
  const std::string too_large = "Der Betrag \"Brutto\" des Dienstnehmers 8 " +
                                SampleEmployee(8).fam_name + " im Monat 4/2020 ist zu groß";
  const std::string too_large_in_the_middle = "Der Betrag \"Brutto\" des Dienstnehmers 5 " +
                                              SampleEmployee(5).fam_name +
                                              " im Monat 3/2020 ist zu groß";
  struct Case {
    const char* name;
    void (*change)(std::vector<store::PayrollRecord>&);
    std::string refusal;  // the start of the message, none when written
  };
  const Case cases[] = {
      {"written", [](std::vector<store::PayrollRecord>&) {}, ""},
      {"a field too narrow in the last run",
       [](std::vector<store::PayrollRecord>& p) { PeriodOf(p, 7, 3).lst_gesamt = 1e9L; }, too_wide},
      {"an amount beyond cents after a field too narrow",
       [](std::vector<store::PayrollRecord>& p) {
         // Employee 3's wage tax is too wide, yet the expected refusal is employee 8's too-large
         // April gross. The amount beyond cents is reported even though it comes in a later run.
         PeriodOf(p, 3, 3).lst_gesamt = 1e9L;
         PeriodOf(p, 8, 4).brutto = 1e14L;
       },
       too_large},
      {"an amount beyond cents in a middle run",
       [](std::vector<store::PayrollRecord>& p) { PeriodOf(p, 5, 3).brutto = 1e14L; },
       too_large_in_the_middle},
  };
  for (const Case& c : cases) {
    std::vector<store::EmployeeRecord> employees;
    std::vector<store::PayrollRecord> payrolls;
    for (int pers_nr = 1; pers_nr <= 8; ++pers_nr) {
      employees.push_back(SampleEmployee(pers_nr));
      // Employee 1 gets no period, so the periods begin with employee 2, as PeriodOf counts.
      if (pers_nr == 1) continue;
      payrolls.push_back(SamplePayroll(pers_nr, 3, 2020));
      payrolls.push_back(SamplePayroll(pers_nr, 4, 2020));
    }
    employees[1].dn_abgemeldet = true;
    c.change(payrolls);
    // Each pass writes the previous files and the employer's files into its own folder, so both
    // passes start alike.
    const auto run = [&](TempDataDir& dir) {
      dir.Write("ELDA/ACME20200112.LF", "previous");
      dir.Write("ELDA/ACME20200112_nicht_senden.BG", "previous BG");
      testing_support::WriteEmployeeFile(dir.fs(), "ACME", employees);
      testing_support::WritePayrollFile(dir.fs(), "ACME", payrolls);
      return WriteL16File(dir.fs(), Options(calc::TaxYear2019()));
    };
    TempDataDir one;
    const L16FileOutcome in_one = run(one);
    TempDataDir split;
    L16FileOutcome in_runs;
    {
      // Splitting holds only inside this block, so only the second pass runs split.
      platform::ScopedChunkSplitting runs(3);
      in_runs = run(split);
    }
    if (c.refusal.empty()) {
      ASSERT_TRUE(in_one.report.done()) << c.name;
      const std::string lf = one.Read("ELDA/ACME20200112.LF");
      // Six statements: employees 3 to 8, since 1 has no period and 2 is deregistered.
      EXPECT_EQ(References(lf).size(), 6u) << c.name;
    } else {
      ASSERT_EQ(in_one.report.messages.size(), 1u) << c.name;
      // rfind from position 0 returns 0 only when the message starts with the expected text.
      EXPECT_EQ(in_one.report.messages[0].rfind(c.refusal, 0), 0u) << in_one.report.messages[0];
      EXPECT_EQ(split.Read("ELDA/ACME20200112.LF"), "previous") << c.name;
      EXPECT_EQ(split.Read("ELDA/ACME20200112_nicht_senden.BG"), "previous BG") << c.name;
      // The split pass must leave the old contents and no further file in ELDA.
      EXPECT_EQ(split.fs().List("ELDA"), (Lines{"ACME20200112.LF", "ACME20200112_nicht_senden.BG"}))
          << c.name;
    }
    // Status, messages, the file list and each file's text must match between the two passes.
    EXPECT_EQ(in_runs.report.status, in_one.report.status) << c.name;
    EXPECT_EQ(in_runs.report.messages, in_one.report.messages) << c.name;
    ASSERT_EQ(in_runs.files, in_one.files) << c.name;
    for (const std::string& file : in_one.files) {
      EXPECT_EQ(split.Read(file), one.Read(file)) << c.name << " " << file;
    }
  }
}

// The second record for the same employee and month replaces the first. Its 250 is written as
// "+0000025000", where a sum would give 350.
TEST(WriteL16FileTest, APeriodSavedTwiceCountsOnce) {
  TempDataDir dir;
  const store::EmployeeRecord employee = SampleEmployee(1);
  store::PayrollRecord first = SamplePayroll(1, 3, 2020);
  first.lst_gesamt = 100;
  store::PayrollRecord again = first;
  again.lst_gesamt = 250;
  const std::vector<store::PayrollRecord> payrolls = {first, again};
  // {&employee, 1} passes the single employee as a one-element sequence.
  testing_support::WriteEmployeeFile(dir.fs(), "ACME", {&employee, 1});
  testing_support::WritePayrollFile(dir.fs(), "ACME", payrolls);
  const L16FileOutcome outcome = WriteL16File(dir.fs(), Options());
  ASSERT_TRUE(outcome.report.done());
  const std::string lf = dir.Read("ELDA/ACME20200112.LF");
  EXPECT_EQ(lf.substr(2204 + 461, 11), "+0000025000");
}

// A month of 2020 as a run stores it, with the commuter euro deducted
// monthly where `monthly`: its basis held, or cleared as a program that
// keeps none stores the month.
store::PayrollRecord CommuterMonth(int month, long double annual, bool monthly, bool basis = true) {
  // For a monthly deduction the field holds minus a twelfth of the annual amount: 60 a year gives
  // -5 a month.
  store::PayrollRecord p = SamplePayroll(1, month, 2020);
  if (monthly) p.sonst_sz_lst = -annual / 12;
  // The basis is stamped on the encoded bytes, so the record is encoded, stamped and decoded
  // again.
  auto bytes = store::EncodePayrollRecord(p);
  EXPECT_TRUE(bytes.ok());
  store::RunBasis b;
  b.commuter_euro = annual;
  b.commuter_euro_monthly = monthly;
  EXPECT_TRUE(store::StampRunBasis(*bytes, b));
  if (!basis) {
    // Zeroing the basis bytes gives a month stored without any basis.
    bytes->replace(store::kRunBasisOffset, store::kRunBasisSize, store::kRunBasisSize, '\0');
  }
  return store::DecodePayrollRecord(*bytes);
}

// The commuter euro (positions 756-766) is what the year's months deducted,
// each stored month once, as the wage tax shows it, a month without its
// basis where its deduction is the twelfth of today's annual amount; not
// that amount (120 since July), nor the last month's. 60 a year to June,
// 120 from July.
TEST(WriteL16FileTest, TheCommuterEuroIsWhatTheStoredMonthsDeducted) {
  // Months 1 to 6 deduct from 60 a year with their basis; months 7 to 12 deduct from 120 a year,
  // with or without their basis.
  const auto year = [](bool basis_from_july) {
    std::vector<store::PayrollRecord> months;
    for (int month = 1; month <= 12; ++month) {
      months.push_back(month <= 6 ? CommuterMonth(month, 60, true)
                                  : CommuterMonth(month, 120, true, basis_from_july));
    }
    return months;
  };
  // A second July, saved without the monthly deduction, follows the twelve months.
  std::vector<store::PayrollRecord> july_again = year(true);
  july_again.push_back(CommuterMonth(7, 120, false));
  std::vector<store::PayrollRecord> none;
  for (int month = 1; month <= 12; ++month) none.push_back(CommuterMonth(month, 120, false));
  // 6 × 5 + 6 × 10 = 90 gives "+0000009000". Basis-less July to December still count 120 / 12 = 10
  // each. The second July deducts nothing and replaces the first, 90 - 10 = 80. With no deduction
  // the sign is blank.
  const struct {
    const char* what;
    std::vector<store::PayrollRecord> periods;
    const char* field;
  } cases[] = {
      {"every month with its basis", year(true), "+0000009000"},
      {"the months from July without a basis", year(false), "+0000009000"},
      {"July saved again without the box", july_again, "+0000008000"},
      {"no month deducted", none, " 0000000000"},
  };
  for (const auto& c : cases) {
    TempDataDir dir;
    store::EmployeeRecord employee = SampleEmployee(1);
    // 120 is today's annual amount, which months without a basis take their twelfth from.
    employee.bpend = 120;
    testing_support::WriteEmployeeFile(dir.fs(), "ACME", {&employee, 1});
    testing_support::WritePayrollFile(dir.fs(), "ACME", c.periods);
    const L16FileOutcome outcome = WriteL16File(dir.fs(), Options());
    ASSERT_TRUE(outcome.report.done()) << c.what;
    EXPECT_EQ(dir.Read("ELDA/ACME20200112.LF").substr(2204 + 755, 11), c.field) << c.what;
  }
}

}  // namespace
}  // namespace reports
