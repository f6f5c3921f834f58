#include "platform/ordered_chunks.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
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

std::size_t StreamChunkCount(std::size_t items, std::size_t threads, std::size_t chunk_items) {
  if (forced_threads.load() != 0) chunk_items = 1;
  return std::clamp<std::size_t>(items / std::max<std::size_t>(chunk_items, 1), threads,
                                 std::max(items, threads));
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
  std::size_t index;
};

void* RunWorker(void* arg) {
  const Worker& worker = *static_cast<const Worker*>(arg);
  (*worker.task)(worker.index);
  return nullptr;
}

// Starts a thread for each worker, in order, up to the first that cannot
// be started; returns the started ones.
std::vector<pthread_t> StartThreads(std::vector<Worker>& workers) {
  std::vector<pthread_t> threads;
  threads.reserve(workers.size());
  pthread_attr_t attributes;
  const bool sized = pthread_attr_init(&attributes) == 0;
  if (sized) pthread_attr_setstacksize(&attributes, kWorkerStackBytes);
  for (Worker& worker : workers) {
    pthread_t thread;
    if (pthread_create(&thread, sized ? &attributes : nullptr, RunWorker, &worker) != 0) break;
    threads.push_back(thread);
  }
  if (sized) pthread_attr_destroy(&attributes);
  return threads;
}

void JoinThreads(const std::vector<pthread_t>& threads) {
  for (pthread_t thread : threads) pthread_join(thread, nullptr);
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
  const std::vector<pthread_t> threads = StartThreads(workers);
  // Chunks without a thread of their own (none could be started) run here.
  if (chunks > 0) guarded(0);
  for (std::size_t i = threads.size(); i < workers.size(); ++i) guarded(workers[i].index);
  JoinThreads(threads);
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

void StreamTasks(std::size_t chunks, std::size_t threads, std::size_t ahead,
                 const std::function<void(std::size_t)>& task,
                 const std::function<bool(std::size_t)>& consume) {
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t next = 0;      // the next task to start
  std::size_t consumed = 0;  // tasks handed to consume
  bool stop = false;
  std::vector<char> ended(chunks, 0);
  std::vector<std::exception_ptr> failures(chunks);
  ahead = std::max<std::size_t>(ahead, 1);
  // Takes the next task while it is wanted and not too far ahead.
  const auto take_next = [&](std::size_t& chunk) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return stop || next >= chunks || next < consumed + ahead; });
    if (stop || next >= chunks) return false;
    chunk = next++;
    return true;
  };
  const auto run = [&](std::size_t chunk) {
    try {
      task(chunk);
    } catch (...) {
      failures[chunk] = std::current_exception();
    }
    std::lock_guard lock(mutex);
    ended[chunk] = 1;
    changed.notify_all();
  };
  const std::function<void(std::size_t)> work = [&](std::size_t) {
    for (std::size_t chunk; take_next(chunk);) run(chunk);
  };
  std::vector<Worker> workers(std::min(threads, chunks), Worker{&work, 0});
  const std::vector<pthread_t> started = StartThreads(workers);
  std::exception_ptr failure;
  for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
    if (started.empty()) {
      // No thread could be started: the tasks run here, one at a time.
      std::size_t own;
      if (take_next(own)) run(own);
    }
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return ended[chunk] != 0; });
    }
    bool more = false;
    if (failures[chunk]) {
      failure = failures[chunk];
    } else {
      try {
        more = consume(chunk);
      } catch (...) {
        failure = std::current_exception();
      }
    }
    std::lock_guard lock(mutex);
    consumed = chunk + 1;
    if (!more) stop = true;
    changed.notify_all();
    if (!more) break;
  }
  JoinThreads(started);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace internal
}  // namespace platform
