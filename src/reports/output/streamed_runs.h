// Long reports write their items (employees, children, locations) in runs
// on several threads, each run into a text of its own, and the report's
// writer takes the runs in item order as each is done: writing starts
// early, the processors share the work, and a streaming writer never holds
// the text whole.
#ifndef VODRIX_REPORTS_OUTPUT_STREAMED_RUNS_H_
#define VODRIX_REPORTS_OUTPUT_STREAMED_RUNS_H_

#include <cstddef>
#include <utility>

#include "platform/ordered_chunks.h"
#include "reports/output/report_text_writer.h"

namespace reports {

struct RunSizes {
  // Fewer items than this per thread take fewer threads: a short report
  // stays on the calling thread.
  std::size_t min_thread_items = 64;
  // A run holds at most this many items, about the text one hand-over
  // between threads is worth.
  std::size_t most_run_items = 256;
  // Whether the calling thread, which writes the runs out, also works on
  // runs no other thread has taken while it waits (ordered_chunks.h): it
  // pays where an item is written in microseconds (the lists), not where
  // a run takes milliseconds (the account sheets' pages).
  platform::CallingThread calling_thread = platform::CallingThread::kAlsoWorks;
};

// How a run's text joins the text before it: as it is, or on a new page
// (NewPage before a run that wrote anything), for items that each start
// a page with NewPage, which a run's own writer leaves out for its first.
enum class RunJoin { kContinued, kNewPage };

// Calls write_run(run, first, last) for consecutive runs [first, last) of
// the items [0, items) and appends each run's text to `out` in item order.
// Runs are written on several threads at once: write_run must only read
// what the runs share.
template <typename WriteRun>
void WriteInRuns(ReportTextWriter& out, std::size_t items, const RunSizes& sizes, RunJoin join,
                 WriteRun&& write_run) {
  // Enough runs that writing starts early and the threads, which a busy
  // machine gives processors unevenly, end close together.
  constexpr std::size_t kMinRuns = 16;
  platform::StreamInOrderedChunks<ReportTextWriter>(
      items, sizes.min_thread_items,
      platform::StreamChunkItems(items, kMinRuns, sizes.most_run_items),
      [&](std::size_t first, std::size_t last) {
        ReportTextWriter run;
        write_run(run, first, last);
        return run;
      },
      [&](ReportTextWriter&& run) {
        if (join == RunJoin::kNewPage && !run.empty()) out.NewPage();
        out.Append(std::move(run));
        return true;
      },
      sizes.calling_thread);
}

}  // namespace reports

#endif  // VODRIX_REPORTS_OUTPUT_STREAMED_RUNS_H_
