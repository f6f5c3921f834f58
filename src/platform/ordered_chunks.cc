#include "platform/ordered_chunks.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace platform {
namespace {

constexpr std::size_t kMaxThreads = 8;

// Set by ScopedChunkSplitting: the threads of every run, down to one item
// per chunk.
std::atomic<std::size_t> forced_threads{0};

}  // namespace

std::size_t ChunkCount(std::size_t items, std::size_t min_items) {
  if (items == 0) return 1;
  std::size_t threads = forced_threads.load();
  if (threads != 0) {
    min_items = 1;
  } else {
    threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxThreads);
  }
  return std::clamp<std::size_t>(items / std::max<std::size_t>(min_items, 1), 1, threads);
}

ScopedChunkSplitting::ScopedChunkSplitting(std::size_t threads)
    : previous_(forced_threads.exchange(std::max<std::size_t>(threads, 1))) {}

ScopedChunkSplitting::~ScopedChunkSplitting() { forced_threads.store(previous_); }

namespace internal {

void RunTasks(std::size_t chunks, const std::function<void(std::size_t)>& task) {
  std::vector<std::exception_ptr> failures(chunks);
  auto guarded = [&](std::size_t chunk) {
    try {
      task(chunk);
    } catch (...) {
      failures[chunk] = std::current_exception();
    }
  };
  std::vector<std::thread> others;
  others.reserve(chunks > 0 ? chunks - 1 : 0);
  // Chunks without a thread of their own (none could be started) run here.
  std::size_t started = 1;
  for (; started < chunks; ++started) {
    try {
      others.emplace_back(guarded, started);
    } catch (const std::system_error&) {
      break;
    }
  }
  if (chunks > 0) guarded(0);
  for (std::size_t chunk = started; chunk < chunks; ++chunk) guarded(chunk);
  for (std::thread& thread : others) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace internal
}  // namespace platform
