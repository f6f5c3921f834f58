// What the user waits for: every report of the menus and every submission
// from "&OK" of the report options until the viewer holds the report and
// its files are written (the report text, "TARV.TXT", "TARV.HTM"; for a
// submission its file too), as the first report of a session, on the
// payroll program (or a data module) with the headless front end and a
// synthetic employer of 1,000 and 10,000 employees with a year of pay
// periods. Each line prints x_read against a plain read of the files the
// report needs (goal 3) and, at 10,000, x_lin (goal 1.3); viewer_share is
// the part of a run that the viewer step alone (the copies and the list,
// the fastest of three) takes, so the rest is the report's routine and
// the request's own files (options, protocol entry); x_io compares a run
// with a plain read of its files and a plain write of what it wrote
// (goal 3), since a report that writes many times what it reads cannot
// meet x_read. The ...Memory lines run the
// path once at 10,000 in a fresh start of this program: x_mem is its peak
// memory growth over the size of its files and its output (goal 1.2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "companions/data_module.h"
#include "companions/data_module_program.h"
#include "companions/module_dru_opt_form.h"
#include "companions/ostrilo_main.h"
#include "companions/pelvana_main.h"
#include "goal_counters.h"
#include "reports/dispatch/report_entries.h"
#include "reports/output/report_copies.h"
#include "reports/output/report_text_writer.h"
#include "reports/windows/dru_opt_form.h"
#include "reports/windows/show_report_file.h"
#include "shell/employer/dga_daten_form.h"
#include "shell/start/program.h"
#include "store/sharing/session_files.h"
#include "synthetic_employer.h"
#include "testing/program_fixture.h"
#include "testing/temp_data_dir.h"
#include "ui/headless_backend.h"
#include "ui/printer.h"

namespace {

using app::ReportEntry;

constexpr double kGoalXMem = 1.2;
constexpr const char* kBothFiles[] = {"DEMO.PER", "DEMO.ABR"};
constexpr const char* kEmployeeFile[] = {"DEMO.PER"};
// Where the submissions write their files.
constexpr const char* kSubmissionFolders[] = {"ELDA", "XML"};

void Sizes(benchmark::internal::Benchmark* b) {
  // The work runs on a worker thread: the wall clock decides the iterations.
  b->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

void MemorySizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

std::int64_t SizeOf(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<std::int64_t>(size);
}

// The sizes of the report text, its copies and every submission file:
// what the path writes.
std::vector<std::uint64_t> OutputSizes(const std::filesystem::path& dir) {
  std::vector<std::uint64_t> sizes;
  for (const char* name :
       {reports::kReportFileName, reports::kTextCopyName, reports::kHtmlCopyName}) {
    if (const std::int64_t size = SizeOf(dir / name); size > 0) sizes.push_back(size);
  }
  for (const char* folder : kSubmissionFolders) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir / folder, error)) {
      if (const std::int64_t size = SizeOf(entry.path()); size > 0) sizes.push_back(size);
    }
  }
  return sizes;
}

std::int64_t OutputBytes(const std::filesystem::path& dir) {
  std::int64_t bytes = 0;
  for (const std::uint64_t size : OutputSizes(dir)) bytes += static_cast<std::int64_t>(size);
  return bytes;
}

// One way to the viewer: a program on a data directory, a request from
// "&OK" on, and the files the request needs.
class Path {
 public:
  virtual ~Path() = default;
  virtual const std::filesystem::path& dir() = 0;
  // From "&OK" to the viewer; false when no viewer opened and no file was
  // written where one was due.
  virtual bool Request() = 0;
  // Whether the request ends in a viewer; the viewer step alone, over the
  // report text the last request left.
  virtual bool has_viewer() const { return true; }
  virtual void ShowViewer() = 0;
  virtual std::span<const char* const> files() const = 0;

  std::int64_t InputBytes() {
    std::int64_t bytes = 0;
    for (const char* file : files()) bytes += SizeOf(dir() / file);
    return bytes;
  }
};

// A report of the payroll program's menus on the synthetic employer
// "DEMO", as offered for 15 March 2020.
struct PayrollReport {
  ReportEntry entry;
  bool viewer = true;             // else a submission file is written
  const char* pers_nr = nullptr;  // typed before "&OK" where set
  std::span<const char* const> files = kBothFiles;
};

class PayrollPath : public Path {
 public:
  PayrollPath(const PayrollReport& report, int employees) : report_(report) {
    f_.dialogs().set_lenient(true);
    (void)f_.program();
    bench_support::WriteSyntheticEmployer(f_.dir().fs(), "DEMO", employees);
  }
  const std::filesystem::path& dir() override { return f_.dir().path(); }
  std::span<const char* const> files() const override { return report_.files; }

  bool Request() override {
    shell::Program& program = f_.program();
    store::ForgetSessionFiles();
    for (const char* folder : kSubmissionFolders) std::filesystem::remove_all(dir() / folder);
    reports::OpenReportEntry(program, report_.entry);
    reports::TDruOptForm& options = *program.windows().DruOptForm;
    if (report_.pers_nr != nullptr) options.nurEinePersNrEdit.UserType(report_.pers_nr);
    if (report_.entry == ReportEntry::kMunicipalTax) {
      f_.backend().Then([&program] { program.windows().DGAdatenForm->weiterButton.UserClick(); });
    }
    const reports::TDruckShowForm* before = program.windows().DruckShowForm;
    options.druckOK.UserClick();
    if (report_.viewer) return program.windows().DruckShowForm != before;
    return OutputBytes(dir()) > SizeOf(dir() / reports::kReportFileName);
  }
  bool has_viewer() const override { return report_.viewer; }
  void ShowViewer() override { (void)reports::ShowReportFile(f_.program()); }

 private:
  const PayrollReport report_;
  testing_support::ProgramFixture f_;
};

// The list of a data module ("Daten-Liste" of all records).
class ModulePath : public Path {
 public:
  ModulePath(const companions::DataModuleKind& kind, const char* file, std::string bytes)
      : file_{file} {
    dir_.Write(file, bytes);
    program_ = std::make_unique<companions::DataModuleProgram>(
        kind, app::Services{dir_.fs(), dialogs_, clock_, launcher_, backend_, printer_},
        companions::DataModuleStart{"DEMO", 0});
  }
  const std::filesystem::path& dir() override { return dir_.path(); }
  std::span<const char* const> files() const override { return file_; }

  bool Request() override {
    store::ForgetSessionFiles();
    companions::TDruOptForm& options = program_->options();
    options.OpenDataList();
    const std::size_t before = program_->app().forms().size();
    options.druckOK.UserClick();
    return program_->app().forms().size() > before;
  }
  void ShowViewer() override { (void)reports::ShowReportFile(*program_); }

 private:
  testing_support::TempDataDir dir_;
  const char* file_[1];
  ui::ScriptedDialogs dialogs_{/*lenient=*/true};
  platform::FixedClock clock_{{2020, 3, 15, 10, 0, 0, 0, 0}};
  platform::RecordingShellLauncher launcher_;
  ui::HeadlessBackend backend_;
  ui::RecordingPrinter printer_;
  std::unique_ptr<companions::DataModuleProgram> program_;
};

using MakePath = std::function<std::unique_ptr<Path>(int count)>;

double Seconds(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `name` tells the benchmarks apart for x_lin (pass __func__).
void Run(benchmark::State& state, const char* name, const MakePath& make) {
  const int count = static_cast<int>(state.range(0));
  const std::unique_ptr<Path> path = make(count);
  if (!path->Request()) {  // warm-up: the heap grows once
    state.SkipWithError("no viewer and no file");
    return;
  }
  std::vector<std::filesystem::path> files;
  for (const char* file : path->files()) files.push_back(path->dir() / file);
  const double read_seconds = bench_support::PlainReadSeconds(files);
  double run_seconds = 0;
  const bench_support::GoalClock clock;
  for (auto _ : state) {
    run_seconds += Seconds([&] {
      if (!path->Request()) state.SkipWithError("no viewer and no file");
    });
  }
  clock.Finish(state, name, read_seconds, count);
  clock.FinishInOut(state, read_seconds,
                    bench_support::PlainWriteSeconds(path->dir(), OutputSizes(path->dir())));
  double viewer_seconds = 0;
  for (int round = 0; path->has_viewer() && round < 3; ++round) {  // the fastest of three
    const double seconds = Seconds([&] { path->ShowViewer(); });
    if (round == 0 || seconds < viewer_seconds) viewer_seconds = seconds;
  }
  if (path->has_viewer()) {
    state.counters["viewer_share"] = viewer_seconds / (run_seconds / state.iterations());
  }
  state.counters["MB_out"] = static_cast<double>(OutputBytes(path->dir())) / (1 << 20);
  state.SetBytesProcessed(state.iterations() * path->InputBytes());
}

// Peak memory of one run (x_mem, see goal_counters.h); `name` is the
// benchmark's (pass __func__).
void Memory(benchmark::State& state, const char* name, const MakePath& make) {
  const std::unique_ptr<Path> path = make(static_cast<int>(state.range(0)));
  bench_support::MeasurePeakMemory(
      state, name, [&] { return path->Request(); }, path->InputBytes(),
      [&] { return OutputBytes(path->dir()); }, kGoalXMem);
}

MakePath Payroll(PayrollReport report) {
  return [report](int count) { return std::make_unique<PayrollPath>(report, count); };
}

MakePath Children() {
  return [](int count) {
    return std::make_unique<ModulePath>(companions::kPelvana, "DEMO.KIN",
                                        bench_support::SyntheticChildrenFile(count));
  };
}

MakePath Locations() {
  return [](int count) {
    return std::make_unique<ModulePath>(companions::kOstrilo, "DEMO.STO",
                                        bench_support::SyntheticLocationsFile(count));
  };
}

// One timed benchmark and one of memory per path.
#define VIEWER_BENCHMARK(Name, make)                                                 \
  void BM_##Name(benchmark::State& state) { Run(state, __func__, make); }            \
  BENCHMARK(BM_##Name)->Apply(Sizes);                                                \
  void BM_##Name##Memory(benchmark::State& state) { Memory(state, __func__, make); } \
  BENCHMARK(BM_##Name##Memory)->Apply(MemorySizes)

VIEWER_BENCHMARK(PayslipsViewer, Payroll({ReportEntry::kPayslips}));
VIEWER_BENCHMARK(WageTypeDetailsYearViewer, Payroll({ReportEntry::kWageTypeDetails}));
VIEWER_BENCHMARK(TransferListViewer, Payroll({ReportEntry::kTransferList}));
VIEWER_BENCHMARK(WorkConfirmationViewer, Payroll({ReportEntry::kWorkConfirmation, true, "7"}));
VIEWER_BENCHMARK(PayrollAccountSheetsViewer, Payroll({ReportEntry::kPayrollAccounts}));
VIEWER_BENCHMARK(CompanyTotalsSheetViewer, Payroll({ReportEntry::kCompanyTotals}));
VIEWER_BENCHMARK(EmployeeTimesViewer, Payroll({ReportEntry::kEmployeeTimes}));
VIEWER_BENCHMARK(LeaveAndTimeAccountsViewer, Payroll({ReportEntry::kLeaveAccounts}));
VIEWER_BENCHMARK(EmployeeDataSheetsViewer,
                 Payroll({ReportEntry::kEmployeeDataSheets, true, nullptr, kEmployeeFile}));
VIEWER_BENCHMARK(WageSalaryListViewer,
                 Payroll({ReportEntry::kWageSalaryList, true, nullptr, kEmployeeFile}));
VIEWER_BENCHMARK(EmployeeAddressesViewer,
                 Payroll({ReportEntry::kEmployeeAddresses, true, nullptr, kEmployeeFile}));
VIEWER_BENCHMARK(EmployeeBirthDatesViewer,
                 Payroll({ReportEntry::kEmployeeBirthDates, true, nullptr, kEmployeeFile}));
VIEWER_BENCHMARK(MonthlyTaxReportViewer, Payroll({ReportEntry::kMonthlyTax}));
VIEWER_BENCHMARK(MbgmReportViewer, Payroll({ReportEntry::kMbgm}));
VIEWER_BENCHMARK(MunicipalTaxReturnViewer, Payroll({ReportEntry::kMunicipalTax}));
VIEWER_BENCHMARK(WriteL16FileFromOk, Payroll({ReportEntry::kL16File, false}));
VIEWER_BENCHMARK(ChildrenListViewer, Children());
VIEWER_BENCHMARK(LocationsListViewer, Locations());

}  // namespace
