#include "reports/submissions/mbgm_report.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "elda/mbgm_package.h"
#include "elda/submission_file.h"
#include "platform/ordered_chunks.h"
#include "reports/output/report_text_writer.h"
#include "reports/submissions/mbgm_booking_proposal.h"
#include "reports/submissions/mbgm_listing.h"
#include "store/data_folder/employer_files.h"
#include "store/record_files/field_format.h"

namespace reports {

const char kMbgmNothingToReportText[] =
    "Im gewählten Monat ist kein Dienstnehmer zu melden: es wurde keine mBGM-Datei für ELDA "
    "erstellt.";
const char kMbgmOpenFolderQuestion[] =
    "tarvello hat mBGM-Daten für ELDA erstellt. Wollen Sie den Ordner jetzt öffnen um die Daten "
    "mit \"ELDA Software\" zu übermitteln?  Prüfen Sie dann bitte die Meldebestätigung von ELDA!";

namespace {

using store::StoreStatus;

// Employees without staff provision in this group are never reported.
constexpr char kGroupWithoutContributions[] = "B999";

// Below this many employees a thread is not worth starting; runs of at
// most kMostRunEmployees are handed over while later ones are worked on.
constexpr std::size_t kMinThreadEmployees = 64;
constexpr std::size_t kMostRunEmployees = 128;
constexpr std::size_t kMinRuns = 16;

elda::MbgmRequest PackageRequest(const MbgmReportOptions& o) {
  elda::MbgmRequest request;
  request.tax_year = o.tax_year;
  request.employer = o.employer;
  request.base = o.request.base;
  request.version_text = o.version_text;
  request.session_date = o.session_date;
  request.now = o.now;
  request.month = o.request.from_month;
  request.year = o.request.year;
  request.cancellation = o.cancellation;
  request.test_data = o.test_data;
  return request;
}

MbgmListingOptions ListingOptions(const MbgmReportOptions& o) {
  return {o.employer,    o.request.base,     o.request.from_month, o.request.year,
          o.cost_centre, o.cost_centre_text, o.excel_export};
}

// What the report reads of an employee and of a pay period: what the
// package needs, and the selection's and the listing sums' members.
const store::EmployeeFieldReader& EmployeeReader() {
  static const store::EmployeeFieldReader reader = [] {
    using E = store::EmployeeRecord;
    const auto package = elda::MbgmEmployeeMembers();
    std::vector<store::EmployeeFieldReader::Member> members(package.begin(), package.end());
    members.insert(members.end(), {&E::kostenstelle, &E::m_bsgr, &E::bmvg});
    return store::EmployeeFieldReader(members);
  }();
  return reader;
}
const store::PayrollFieldReader& PeriodReader() {
  static const store::PayrollFieldReader reader = [] {
    const auto package = elda::MbgmPeriodMembers();
    std::vector<store::PayrollFieldReader::Member> members(package.begin(), package.end());
    members.push_back(&store::PayrollRecord::sv_abz_ges);
    return store::PayrollFieldReader(members);
  }();
  return reader;
}

// What a run of employees reuses from one to the next.
struct Storage {
  elda::MbgmEmployee input;
  std::vector<std::uint32_t> positions;
};

// How the first pass found a chosen employee.
struct Planned {
  bool included = false;
  std::int64_t records = 0;  // its records in the file
};

struct FirstPassRun {
  std::vector<Planned> employees;                    // each chosen employee of the run
  std::int64_t total = 0;                            // the sums of the included ones
  std::vector<MbgmListingSums::Share> shares;        // of their periods, in order
  platform::Status status = platform::Status::Ok();  // the run's first failure
};

struct SecondPassRun {
  std::string file;  // Windows-1252 records
  ReportTextWriter listing;
  platform::Status status = platform::Status::Ok();
};

// Runs the report in two passes over the chosen employees, each on the
// kept workers in runs of employees: the first works every included
// employee out for the package total, the count and the numbers of the
// records; the second works them out again, numbered, and streams their
// records into the ELDA file (a temporary until the end) and their part
// into the listing as the runs are done. On any failure nothing but an
// empty report text file stays.
class MbgmRun {
 public:
  MbgmRun(platform::FileSystem& fs, const MbgmReportOptions& options)
      : fs_(fs),
        o_(options),
        request_(PackageRequest(options)),
        listing_options_(ListingOptions(options)),
        frame_(elda::MbgmFrame(request_)),
        listing_(ReportTextWriter::Streaming(fs)) {}

  MbgmReportResult Run() {
    auto files = store::ReadEmployerFiles(fs_, o_.request.base, o_.request.extension);
    if (!files.done()) {
      result_.outcome.AddNotDone(files);
      return Finish();
    }
    const ReportRequest& r = o_.request;
    chosen_ = files.value.employees.LastPositionsOf(r.pers_nr);
    const store::PayrollFile::EmployeePeriods periods =
        files.value.payrolls.PeriodsOfEmployees(r.pers_nr, r.year, r.from_month, r.from_month);
    (void)EmployeeReader();  // built before the threads
    (void)PeriodReader();
    if (auto planned = FirstPass(files.value, periods); !planned) return Fail(planned);
    if (auto written = SecondPass(files.value, periods); !written) return Fail(written);
    if (auto ended = End(); !ended) return Fail(ended);
    return Finish();
  }

 private:
  // Reads the employee at `position` of the employee file and its periods
  // of the month into `s` when it is included: with periods of the month,
  // of the cost centre when one is asked for, and not in the group without
  // contributions unless with staff provision.
  bool ReadIncluded(const store::EmployerFiles& files,
                    const store::PayrollFile::EmployeePeriods& periods, std::size_t position,
                    Storage& s) const {
    const std::string_view record = files.employees.RecordAt(position);
    periods.InFileOrder(store::EmployeeKeyOf(record), s.positions);
    if (s.positions.empty()) return false;
    store::EmployeeRecord& e = s.input.employee;
    EmployeeReader().Read(record, e);
    if (o_.cost_centre != 0 && e.kostenstelle != o_.cost_centre) return false;
    if (e.m_bsgr == kGroupWithoutContributions && !e.bmvg) return false;
    s.input.payrolls.resize(s.positions.size());
    for (const std::uint32_t p : s.positions)
      store::PrefetchPayrollRecord(files.payrolls.RecordAt(p));
    for (std::size_t n = 0; n < s.positions.size(); ++n) {
      PeriodReader().Read(files.payrolls.RecordAt(s.positions[n]), s.input.payrolls[n]);
    }
    return true;
  }

  template <typename RunResult, typename Work, typename Take>
  void InRuns(Work&& work, Take&& take) {
    platform::StreamInOrderedChunks<RunResult>(
        chosen_.size(), kMinThreadEmployees,
        platform::StreamChunkItems(chosen_.size(), kMinRuns, kMostRunEmployees), work, take);
  }

  // The included employees, their sums and records, and the listing's
  // sums; the first failure in the order of the employees.
  platform::Status FirstPass(const store::EmployerFiles& files,
                             const store::PayrollFile::EmployeePeriods& periods) {
    platform::Status failure = platform::Status::Ok();
    planned_.reserve(chosen_.size());
    InRuns<FirstPassRun>(
        [&](std::size_t first, std::size_t last) {
          FirstPassRun run;
          Storage s;
          for (std::size_t i = first; i < last && run.status; ++i) {
            Planned& planned = run.employees.emplace_back();
            if (!ReadIncluded(files, periods, chosen_[i], s)) continue;
            std::int64_t number = 0;
            auto g = elda::PlanMbgmEmployee(request_, s.input, number);
            if (!g) {
              run.status = g.status();
              break;
            }
            planned = {true, number};
            run.total += g->sum;
            if (o_.cancellation) continue;
            for (const store::PayrollRecord& pay : s.input.payrolls) {
              run.shares.push_back(MbgmListingSums::ShareOf(pay));
            }
          }
          return run;
        },
        [&](FirstPassRun&& run) {
          if (!run.status) {
            failure = std::move(run.status);
            return false;
          }
          for (const Planned& planned : run.employees) {
            planned_.push_back(planned);
            if (planned.included) ++count_;
            records_ += planned.records;
          }
          total_ += run.total;
          for (const MbgmListingSums::Share& share : run.shares) sums_.Add(share);
          return true;
        });
    return failure;
  }

  // The file's and the listing's start, each included employee's records
  // and part, in the order of the employees.
  platform::Status SecondPass(const store::EmployerFiles& files,
                              const store::PayrollFile::EmployeePeriods& periods) {
    package_ = elda::PlanMbgmPackageFrame(request_, count_, records_, total_);
    std::string start;
    if (auto s = elda::RenderMbgmStart(frame_, package_, start); !s) return s;
    // A cost-centre run is for costing only and never replaces a complete
    // submission.
    if (o_.cost_centre == 0 && count_ > 0) {
      file_ = elda::OpenSubmissionFile(fs_, elda::kEldaFolder, MbgmFileName(o_));
      (void)file_->Write(start);
    }
    WriteMbgmListingHead(listing_, listing_options_, package_);
    // The number of each employee's record before its first.
    std::vector<std::int64_t> before(chosen_.size(), 0);
    std::int64_t number = package_.start.number;
    for (std::size_t i = 0; i < chosen_.size(); ++i) {
      before[i] = number;
      number += planned_[i].records;
    }
    platform::Status failure = platform::Status::Ok();
    InRuns<SecondPassRun>(
        [&](std::size_t first, std::size_t last) {
          SecondPassRun run;
          Storage s;
          for (std::size_t i = first; i < last; ++i) {
            if (!planned_[i].included || !ReadIncluded(files, periods, chosen_[i], s)) continue;
            std::int64_t at = before[i];
            auto g = elda::PlanMbgmEmployee(request_, s.input, at);
            if (g) run.status = elda::RenderMbgmEmployee(frame_, *g, run.file);
            if (!g || !run.status) {
              if (!g) run.status = g.status();
              break;
            }
            WriteMbgmListingEmployee(run.listing, listing_options_, *g);
          }
          return run;
        },
        [&](SecondPassRun&& run) {
          if (!run.status) {
            failure = std::move(run.status);
            return false;
          }
          if (file_) (void)file_->Write(run.file);
          listing_.Append(std::move(run.listing));
          return true;
        });
    return failure;
  }

  // The file's and the listing's end, the booking proposal, and the file
  // put in place of an earlier one.
  platform::Status End() {
    std::string end;
    if (auto s = elda::RenderMbgmEnd(frame_, package_, end); !s) return s;
    WriteMbgmListingEnd(listing_, listing_options_, package_, sums_);
    if (auto proposal = WriteMbgmBookingProposal(listing_, fs_, o_.program_dir); !proposal) {
      return proposal;
    }
    if (o_.cost_centre != 0) return platform::Status::Ok();
    if (count_ == 0) {
      result_.outcome.messages.push_back(kMbgmNothingToReportText);
      return platform::Status::Ok();
    }
    (void)file_->Write(end);
    const platform::Status finished = file_->Finish();
    file_.reset();
    if (!finished) return finished;
    result_.file = std::string(elda::kEldaFolder) + "/" + MbgmFileName(o_);
    return platform::Status::Ok();
  }

  // An unfinished file is removed; the listing is emptied.
  MbgmReportResult Fail(const platform::Status& status) {
    result_.outcome.AddFailure(status);
    file_.reset();
    return Finish();
  }

  // Saves the listing when the run is done, else an empty report text file.
  MbgmReportResult Finish() {
    platform::Status saved = SaveReport(fs_, std::move(listing_));
    if (saved && !result_.outcome.done()) saved = SaveReport(fs_, ReportTextWriter());
    if (!saved) {
      result_.outcome.AddFailure(saved);
      result_.file.clear();
    }
    return std::move(result_);
  }

  platform::FileSystem& fs_;
  const MbgmReportOptions& o_;
  const elda::MbgmRequest request_;
  const MbgmListingOptions listing_options_;
  const elda::EldaFrame frame_;
  ReportTextWriter listing_;
  std::unique_ptr<platform::FileWriter> file_;
  MbgmReportResult result_{{StoreStatus::kDone, {}}, ""};
  // The chosen employees' positions in the employee file, and what the
  // first pass found of them.
  std::vector<std::size_t> chosen_;
  std::vector<Planned> planned_;
  std::int64_t count_ = 0;
  std::int64_t records_ = 0;
  std::int64_t total_ = 0;
  MbgmListingSums sums_;
  elda::MbgmPackage package_;
};

}  // namespace

std::string MbgmFileName(const MbgmReportOptions& o) {
  std::string name = o.request.base;
  if (!o.pers_nr_text.empty() && o.pers_nr_text != "0") name += "_DN" + o.pers_nr_text;
  const std::string month = store::PadOrCut(o.month_text, 2, false, '0');
  name += "-" + o.year_text + month + month;
  if (o.cancellation) name += "_STO";
  return name + ".mBGM";
}

MbgmReportResult WriteMbgmReport(platform::FileSystem& fs, const MbgmReportOptions& options) {
  return MbgmRun(fs, options).Run();
}

}  // namespace reports
