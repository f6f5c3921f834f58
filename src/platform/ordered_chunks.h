// Long report runs split into contiguous chunks of items that are worked
// on by several threads at once and put back together in item order, so
// that the result is the same as one pass from the first item to the last.
// The work on a chunk must touch only what the chunk owns or what no chunk
// changes; anything that depends on the items before it (a running sum, a
// "first page") is joined afterwards, in order, by the caller.
#ifndef VODRIX_PLATFORM_ORDERED_CHUNKS_H_
#define VODRIX_PLATFORM_ORDERED_CHUNKS_H_

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// The processors available to the process (at least 1), as found at its
// first use.
unsigned ProcessorCount();

// How many chunks a run of `items` gets: one per available processor (at
// most eight), each of at least `min_items` items; a short run stays one
// chunk on the calling thread.
std::size_t ChunkCount(std::size_t items, std::size_t min_items);

// How many chunks a streamed run of `items` on `threads` threads gets:
// about `chunk_items` items each, at least one per thread (forced
// splitting: one item each).
std::size_t StreamChunkCount(std::size_t items, std::size_t threads, std::size_t chunk_items);

// The items of a streamed chunk for a run of `items` that should give at
// least `min_chunks` chunks (so that writing starts early and the threads
// end close together), each of at most `most_items` items (about the text
// one hand-over between threads is worth) and at least one.
std::size_t StreamChunkItems(std::size_t items, std::size_t min_chunks, std::size_t most_items);

// While alive, runs are split into as many chunks as `threads` allows with
// one item as the least, so that small test fixtures take the split path.
class ScopedChunkSplitting {
 public:
  explicit ScopedChunkSplitting(std::size_t threads);
  ~ScopedChunkSplitting();
  ScopedChunkSplitting(const ScopedChunkSplitting&) = delete;
  ScopedChunkSplitting& operator=(const ScopedChunkSplitting&) = delete;

 private:
  std::size_t previous_;
};

// Runs `work(first, last)` for the chunks of [0, items) and returns their
// results in item order. The first chunk runs on the calling thread. An
// exception of a chunk is rethrown here (the first in item order) after
// every chunk has ended.
template <typename Result, typename Work>
std::vector<Result> RunInOrderedChunks(std::size_t items, std::size_t min_items, Work&& work);

// As above, but each chunk's result is handed to `take(Result&&)` on the
// calling thread, in item order, as soon as it and every chunk before it
// are done, so that early results are written out while later chunks are
// still being worked on and the results are never all held at once. The
// threads are as many as RunInOrderedChunks would use, the calling thread
// (busy with `take`) counted among them; the chunks are smaller (about
// `chunk_items` items) and taken one after the other by the other
// threads, which stay a few chunks ahead of `take`; the calling thread
// does the chunk it waits for when no other thread has taken it, and with
// kAlsoWorks any next chunk none has taken while it waits. `take` returns
// false when no later result is wanted (the run stops as one pass would
// at that point); an exception of a chunk or of `take` is rethrown here,
// the first in item order, once every started chunk has ended.
//
// kAlsoWorks gives a run on a busy machine a processor more, but holds
// finished chunks back for up to a chunk's time: it pays where chunks are
// short next to the writing of their text (the payslips and wage-type
// details), not where a chunk takes milliseconds (the account sheets ran
// a third slower with it).
enum class CallingThread { kTakes, kAlsoWorks };
template <typename Result, typename Work, typename Take>
void StreamInOrderedChunks(std::size_t items, std::size_t min_items, std::size_t chunk_items,
                           Work&& work, Take&& take,
                           CallingThread calling_thread = CallingThread::kTakes);

// Runs `here` on the calling thread and `beside` on one of the kept
// threads at the same time (on the calling thread after `here` when no
// kept thread is free) and returns when both have ended; rethrows the
// exception of `here`, else that of `beside`.
void RunSideBySide(const std::function<void()>& here, const std::function<void()>& beside);

namespace internal {
// Runs `chunks` tasks, task 0 and those no other thread has taken on the
// calling thread; rethrows the first exception in task order once all
// have ended. The other threads are kept for the process and shared by
// every run.
void RunTasks(std::size_t chunks, const std::function<void(std::size_t)>& task);

// Runs `chunks` tasks on up to `threads` threads besides the calling one
// (which does the task it waits for when none of them has taken it and,
// with `also_works`, any next task none has taken while it waits), each
// task started at most `ahead` tasks after the last one `consume`d, and
// calls `consume(k)` on the calling thread for k = 0, 1, ... once task k
// ended, until it returns false. Rethrows the first exception in task
// order (of a task or of `consume`) once every started task has ended.
void StreamTasks(std::size_t chunks, std::size_t threads, std::size_t ahead, bool also_works,
                 const std::function<void(std::size_t)>& task,
                 const std::function<bool(std::size_t)>& consume);
}  // namespace internal

template <typename Result, typename Work>
std::vector<Result> RunInOrderedChunks(std::size_t items, std::size_t min_items, Work&& work) {
  const std::size_t chunks = ChunkCount(items, min_items);
  std::vector<std::optional<Result>> results(chunks);
  internal::RunTasks(chunks, [&](std::size_t chunk) {
    // Sizes differ by at most one item.
    const std::size_t first = items * chunk / chunks;
    const std::size_t last = items * (chunk + 1) / chunks;
    results[chunk].emplace(work(first, last));
  });
  std::vector<Result> ordered;
  ordered.reserve(chunks);
  for (auto& result : results) ordered.push_back(std::move(*result));
  return ordered;
}

template <typename Result, typename Work, typename Take>
void StreamInOrderedChunks(std::size_t items, std::size_t min_items, std::size_t chunk_items,
                           Work&& work, Take&& take, CallingThread calling_thread) {
  const std::size_t threads = ChunkCount(items, min_items);
  if (threads == 1) {
    (void)take(work(std::size_t{0}, items));
    return;
  }
  const std::size_t chunks = StreamChunkCount(items, threads, chunk_items);
  std::vector<std::optional<Result>> results(chunks);
  // The calling thread is busy with `take` (writing the results out), so
  // it counts as one of the threads: one worker more only competes with it.
  internal::StreamTasks(
      chunks, threads - 1, 2 * threads, calling_thread == CallingThread::kAlsoWorks,
      [&](std::size_t chunk) {
        const std::size_t first = items * chunk / chunks;
        const std::size_t last = items * (chunk + 1) / chunks;
        results[chunk].emplace(work(first, last));
      },
      [&](std::size_t chunk) {
        Result result = std::move(*results[chunk]);
        results[chunk].reset();
        return static_cast<bool>(take(std::move(result)));
      });
}

}  // namespace platform

#endif  // VODRIX_PLATFORM_ORDERED_CHUNKS_H_
