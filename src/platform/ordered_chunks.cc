#include "platform/ordered_chunks.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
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

namespace {

// Workers get a stack of their own size: the default of 8 MB for each of
// seven threads overflows the C library's cache of freed stacks, and every
// run would then map and unmap them again (milliseconds per run). Report
// chunks need little stack.
constexpr std::size_t kWorkerStackBytes = std::size_t{2} << 20;

struct Worker {
  const std::function<void(std::size_t)>* task;
  std::size_t chunk;
};

void* RunWorker(void* arg) {
  const Worker& worker = *static_cast<const Worker*>(arg);
  (*worker.task)(worker.chunk);
  return nullptr;
}

}  // namespace

void RunTasks(std::size_t chunks, const std::function<void(std::size_t)>& task) {
  std::vector<std::exception_ptr> failures(chunks);
  const std::function<void(std::size_t)> guarded = [&](std::size_t chunk) {
    try {
      task(chunk);
    } catch (...) {
      failures[chunk] = std::current_exception();
    }
  };
  std::vector<Worker> workers;
  workers.reserve(chunks);
  for (std::size_t chunk = 1; chunk < chunks; ++chunk) workers.push_back({&guarded, chunk});
  std::vector<pthread_t> threads;
  threads.reserve(workers.size());
  pthread_attr_t attributes;
  const bool sized = pthread_attr_init(&attributes) == 0;
  if (sized) pthread_attr_setstacksize(&attributes, kWorkerStackBytes);
  // Chunks without a thread of their own (none could be started) run here.
  std::size_t started = 0;
  for (; started < workers.size(); ++started) {
    pthread_t thread;
    if (pthread_create(&thread, sized ? &attributes : nullptr, RunWorker, &workers[started]) != 0) {
      break;
    }
    threads.push_back(thread);
  }
  if (sized) pthread_attr_destroy(&attributes);
  if (chunks > 0) guarded(0);
  for (std::size_t i = started; i < workers.size(); ++i) guarded(workers[i].chunk);
  for (pthread_t thread : threads) pthread_join(thread, nullptr);
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace internal
}  // namespace platform
