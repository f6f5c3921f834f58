/*
 * Builds an mBGM report for one month. It reads the employer's employee and payroll files and
 * selects the employees with pay periods in the month. It builds the submission bytes and the
 * listing in memory and writes a booking proposal. Only for runs without a cost centre does it
 * write the submission file into the submission folder. MbgmRun carries the outcome and the
 * listing through these steps, and every exit passes through Finish. Finish saves the listing only
 * when the run is done and an empty report otherwise, so a failure never leaves a partial listing.
 */
#include "reports/mbgm_report.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "elda/mbgm_package.h"
#include "elda/submission_file.h"
#include "platform/ordered_chunks.h"
#include "reports/mbgm_booking_proposal.h"
#include "reports/mbgm_listing.h"
#include "reports/report_text_writer.h"
#include "store/employer_files.h"
#include "store/field_format.h"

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

// What Select passes on: the employees to report, each with that month's payroll records, and the
// listing sums over them.
struct Selection {
  std::vector<elda::MbgmEmployee> employees;
  MbgmListingSums sums;
};

// The employee's pay periods of the month, each key once, in file order.
std::vector<store::PayrollRecord> PeriodsOfMonth(const store::PayrollFile& payrolls,
                                                 std::int32_t pers_nr, const ReportRequest& r) {
  // from_month is passed as both first and last month, so only that one month is asked for.
  // Sorting the positions puts the periods in file order.
  std::vector<std::size_t> positions =
      payrolls.PeriodPositions(pers_nr, r.year, r.from_month, r.from_month);
  std::sort(positions.begin(), positions.end());
  std::vector<store::PayrollRecord> periods;
  periods.reserve(positions.size());
  for (const std::size_t position : positions) {
    // emplace_back creates the record in place and decoding fills it, so no record is copied per
    // period.
    store::DecodePayrollFields(payrolls.RecordAt(position), periods.emplace_back());
  }
  return periods;
}

// Long runs decode their employees on several threads, each with a few
// hundred employees or more; shorter runs stay on the calling thread.
constexpr std::size_t kMinChunkEmployees = 200;

Selection Select(const store::EmployerFiles& files, const MbgmReportOptions& o) {
  const ReportRequest& r = o.request;
  const std::vector<std::size_t> positions = files.employees.LastPositionsOf(r.pers_nr);
  auto chunks = platform::RunInOrderedChunks<std::vector<elda::MbgmEmployee>>(
      positions.size(), kMinChunkEmployees, [&](std::size_t first, std::size_t last) {
        std::vector<elda::MbgmEmployee> chunk;
        for (std::size_t i = first; i < last; ++i) {
          const std::int32_t key = files.employees.KeyAt(positions[i]);
          std::vector<store::PayrollRecord> periods = PeriodsOfMonth(files.payrolls, key, r);
          // Employees without a period in the month are skipped before their master record is
          // decoded, which spares that decode.
          if (periods.empty()) continue;
          store::EmployeeRecord employee = files.employees.EmployeeAt(positions[i]);
          // A cost centre of 0 means no cost-centre filter.
          if (o.cost_centre != 0 && employee.kostenstelle != o.cost_centre) continue;
          // Only group B999 employees without bmvg are dropped; a B999 employee with bmvg set is
          // still reported.
          if (employee.m_bsgr == kGroupWithoutContributions && !employee.bmvg) continue;
          chunk.push_back({std::move(employee), std::move(periods)});
        }
        return chunk;
      });
  Selection selection;
  std::size_t count = 0;
  // Counting first lets the vector reserve once for all chunks.
  for (const auto& chunk : chunks) count += chunk.size();
  selection.employees.reserve(count);
  for (auto& chunk : chunks) {
    for (elda::MbgmEmployee& employee : chunk) {
      // Summed in the order of the employees, as one pass adds them.
      if (!o.cancellation) {
        for (const store::PayrollRecord& pay : employee.payrolls) selection.sums.Add(pay);
      }
      selection.employees.push_back(std::move(employee));
    }
    // Swapping with an empty vector frees each chunk's storage right after its employees are moved
    // out, so the chunks and the selection are not both held in full.
    std::vector<elda::MbgmEmployee>().swap(chunk);
  }
  return selection;
}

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

// Builds the file and the listing in memory and writes them; on any
// failure nothing but an empty report text file.
class MbgmRun {
 public:
  MbgmRun(platform::FileSystem& fs, const MbgmReportOptions& options) : fs_(fs), o_(options) {}

  MbgmReportResult Run() {
    auto files = store::ReadEmployerFiles(fs_, o_.request.base, o_.request.extension);
    // A read failure skips building entirely; Finish then saves an empty report.
    if (!files.done()) {
      result_.outcome.AddNotDone(files);
      return Finish();
    }
    const Selection selection = Select(files.value, o_);
    // The package is built even for an empty selection, since the listing below is written from
    // it.
    auto built = elda::BuildMbgmFile(PackageRequest(o_), selection.employees);
    if (!built) return Fail(built.status());
    WriteMbgmListing(listing_, ListingOptions(o_), built->package, selection.sums);
    // A failed booking proposal stops the run before any submission file is written.
    if (auto proposal = WriteMbgmBookingProposal(listing_, fs_, o_.program_dir); !proposal) {
      return Fail(proposal);
    }
    // A cost-centre run is for costing only and never replaces a complete
    // submission.
    if (o_.cost_centre == 0) {
      // With nobody to report, no file is written and a message says so; the status is left as it
      // is, so the listing is still saved.
      if (selection.employees.empty()) {
        result_.outcome.messages.push_back(kMbgmNothingToReportText);
      } else {
        const std::string name = MbgmFileName(o_);
        if (auto written = elda::WriteSubmissionFile(fs_, elda::kEldaFolder, name, built->bytes);
            !written) {
          return Fail(written);
        }
        // result_.file is set only after the file is written; Finish clears it again if saving the
        // report fails.
        result_.file = std::string(elda::kEldaFolder) + "/" + name;
      }
    }
    return Finish();
  }

 private:
  MbgmReportResult Fail(const platform::Status& status) {
    result_.outcome.AddFailure(status);
    return Finish();
  }

  // Saves the listing when the run is done, else an empty report text file.
  MbgmReportResult Finish() {
    // When the run failed, an empty writer is saved, so the report text file is emptied rather
    // than keeping a partial or earlier listing.
    const ReportTextWriter empty;
    const bool done = result_.outcome.done();
    if (auto saved = SaveReport(fs_, done ? listing_ : empty); !saved) {
      result_.outcome.AddFailure(saved);
      result_.file.clear();
    }
    // result_ is moved out; the MbgmRun is a temporary in WriteMbgmReport and is not used after
    // Run.
    return std::move(result_);
  }

  platform::FileSystem& fs_;
  // A reference to the caller's options, so an MbgmRun must not outlive them.
  const MbgmReportOptions& o_;
  ReportTextWriter listing_;
  // Starts as done, with no messages and no file name.
  MbgmReportResult result_{{StoreStatus::kDone, {}}, ""};
};

}  // namespace

std::string MbgmFileName(const MbgmReportOptions& o) {
  std::string name = o.request.base;
  // An empty or "0" personnel-number text names a file for every employee, without the _DN part.
  if (!o.pers_nr_text.empty() && o.pers_nr_text != "0") name += "_DN" + o.pers_nr_text;
  // PadOrCut makes the month text exactly two characters, with '0' as filler; it is then written
  // twice after the year text.
  const std::string month = store::PadOrCut(o.month_text, 2, false, '0');
  name += "-" + o.year_text + month + month;
  // Cancellation files get "_STO" before the extension, so their name differs from the matching
  // regular file.
  if (o.cancellation) name += "_STO";
  return name + ".mBGM";
}

MbgmReportResult WriteMbgmReport(platform::FileSystem& fs, const MbgmReportOptions& options) {
  return MbgmRun(fs, options).Run();
}

}  // namespace reports
