#include "platform/ordered_chunks.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {
namespace {

constexpr std::size_t kMaxThreads = 8;

// Set by ScopedChunkSplitting: the threads of every run, down to one item
// per chunk.
std::atomic<std::size_t> forced_threads{0};

}  // namespace

unsigned ProcessorCount() {
  // The C library reads it from a file on every call.
  static const unsigned count = std::max(std::thread::hardware_concurrency(), 1u);
  return count;
}

std::size_t ChunkCount(std::size_t items, std::size_t min_items) {
  if (items == 0) return 1;
  std::size_t threads = forced_threads.load();
  if (threads != 0) {
    min_items = 1;
  } else {
    threads = std::min<std::size_t>(ProcessorCount(), kMaxThreads);
  }
  return std::clamp<std::size_t>(items / std::max<std::size_t>(min_items, 1), 1, threads);
}

std::size_t StreamChunkCount(std::size_t items, std::size_t threads, std::size_t chunk_items) {
  if (forced_threads.load() != 0) chunk_items = 1;
  return std::clamp<std::size_t>(items / std::max<std::size_t>(chunk_items, 1), threads,
                                 std::max(items, threads));
}

std::size_t StreamChunkItems(std::size_t items, std::size_t min_chunks, std::size_t most_items) {
  return std::clamp<std::size_t>(items / std::max<std::size_t>(min_chunks, 1), 1,
                                 std::max<std::size_t>(most_items, 1));
}

ScopedChunkSplitting::ScopedChunkSplitting(std::size_t threads)
    : previous_(forced_threads.exchange(std::max<std::size_t>(threads, 1))) {}

ScopedChunkSplitting::~ScopedChunkSplitting() { forced_threads.store(previous_); }

namespace internal {

namespace {

// Workers get a stack of their own size: report chunks need little stack.
constexpr std::size_t kWorkerStackBytes = std::size_t{2} << 20;
// More workers than this are never kept; a run asking for more does the
// rest on its calling thread.
constexpr std::size_t kMostWorkers = 32;

// Threads kept for the whole process and handed the chunks of every run.
// Starting them anew for each run cost a short report (a thousand
// employees) more than half a millisecond on a busy virtual machine, and
// each new thread found its heap cold. A run's calls of its job are
// queued; a worker takes one, runs it and takes the next. The run's
// calling thread never depends on a worker: it does any chunk no worker
// has taken (see RunTasks, StreamTasks), so a queue behind another run,
// a nested run or a thread that could not be started only costs speed.
class WorkerPool {
 public:
  struct Batch {
    const std::function<void()>* job;
    std::size_t queued = 0;   // calls not taken yet
    std::size_t running = 0;  // calls being run
    std::condition_variable ended;
  };

  static WorkerPool& Get() {
    // Never destroyed: its threads wait in it until the process ends.
    static WorkerPool* pool = new WorkerPool;
    return *pool;
  }

  // Queues `calls` calls of the batch's job, with as many workers as that
  // (those that can be started).
  void Submit(Batch& batch, std::size_t calls) {
    if (calls == 0) return;
    std::lock_guard lock(mutex_);
    while (workers_ < std::min(calls, kMostWorkers) && StartWorker()) ++workers_;
    batch.queued = calls;
    queue_.push_back(&batch);
    // As many workers as calls: the others would only wake to find none.
    for (std::size_t i = 0; i < std::min(calls, workers_); ++i) wake_.notify_one();
  }

  // Drops the batch's calls not taken yet and waits until those taken
  // have ended; the batch may be destroyed afterwards.
  void Retire(Batch& batch) {
    std::unique_lock lock(mutex_);
    if (batch.queued != 0) {
      batch.queued = 0;
      queue_.erase(std::find(queue_.begin(), queue_.end(), &batch));
    }
    batch.ended.wait(lock, [&] { return batch.running == 0; });
  }

 private:
  bool StartWorker() {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_attr_setstacksize(&attributes, kWorkerStackBytes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const bool started = pthread_create(&thread, &attributes, &WorkerPool::Work, this) == 0;
    pthread_attr_destroy(&attributes);
    return started;
  }

  static void* Work(void* arg) {
    auto& pool = *static_cast<WorkerPool*>(arg);
    std::unique_lock lock(pool.mutex_);
    for (;;) {
      pool.wake_.wait(lock, [&] { return !pool.queue_.empty(); });
      Batch& batch = *pool.queue_.front();
      if (--batch.queued == 0) pool.queue_.pop_front();
      ++batch.running;
      lock.unlock();
      (*batch.job)();  // the job catches its own exceptions
      lock.lock();
      if (--batch.running == 0) batch.ended.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Batch*> queue_;
  std::size_t workers_ = 0;
};

// Calls of a job on the pool's workers for the life of a run; retired
// (calls not taken dropped, taken ones waited for) when it ends.
class Helpers {
 public:
  Helpers(const std::function<void()>& job, std::size_t calls) {
    batch_.job = &job;
    WorkerPool::Get().Submit(batch_, calls);
  }
  ~Helpers() { WorkerPool::Get().Retire(batch_); }
  Helpers(const Helpers&) = delete;
  Helpers& operator=(const Helpers&) = delete;

 private:
  WorkerPool::Batch batch_;
};

}  // namespace

void RunTasks(std::size_t chunks, const std::function<void(std::size_t)>& task) {
  std::vector<std::exception_ptr> failures(chunks);
  std::atomic<std::size_t> next{1};
  const auto run = [&](std::size_t chunk) {
    try {
      task(chunk);
    } catch (...) {
      failures[chunk] = std::current_exception();
    }
  };
  const std::function<void()> take_tasks = [&] {
    for (std::size_t chunk; (chunk = next++) < chunks;) run(chunk);
  };
  {
    Helpers helpers(take_tasks, chunks > 1 ? chunks - 1 : 0);
    if (chunks > 0) run(0);
    // Chunks no worker has taken yet are done here.
    take_tasks();
  }
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

void StreamTasks(std::size_t chunks, std::size_t threads, std::size_t ahead, bool also_works,
                 const std::function<void(std::size_t)>& task,
                 const std::function<bool(std::size_t)>& consume) {
  std::mutex mutex;
  // Each change wakes only whom it concerns: a task's end the calling
  // thread, a task consumed one worker (it leaves room for one more), the
  // run's end every worker. Waking all on every change cost a short
  // report hundreds of wake-ups.
  std::condition_variable task_ended;
  std::condition_variable room;
  std::size_t next = 0;      // the next task to start
  std::size_t consumed = 0;  // tasks handed to consume
  bool stop = false;
  std::vector<char> ended(chunks, 0);
  std::vector<std::exception_ptr> failures(chunks);
  ahead = std::max<std::size_t>(ahead, 1);
  // Takes the next task while it is wanted and not too far ahead.
  const auto take_next = [&](std::size_t& chunk) {
    std::unique_lock lock(mutex);
    room.wait(lock, [&] { return stop || next >= chunks || next < consumed + ahead; });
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
    task_ended.notify_one();  // only the calling thread waits for it
  };
  const std::function<void()> work = [&] {
    for (std::size_t chunk; take_next(chunk);) run(chunk);
  };
  std::exception_ptr failure;
  {
    Helpers helpers(work, std::min(threads, chunks));
    for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
      // While the task waited for is not done, this thread does it when
      // no worker has taken it (all busy, not awake yet or none could be
      // started) and, `also_works`, any next one no worker has taken.
      for (;;) {
        std::size_t own;
        {
          std::unique_lock lock(mutex);
          if (ended[chunk]) break;
          if (next >= chunks || next >= consumed + ahead || (!also_works && next != chunk)) {
            task_ended.wait(lock, [&] { return ended[chunk] != 0; });
            break;
          }
          own = next++;
        }
        run(own);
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
      if (!more || consumed == chunks) {
        stop = true;
        room.notify_all();
        break;
      }
      room.notify_one();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace internal

void RunSideBySide(const std::function<void()>& here, const std::function<void()>& beside) {
  internal::RunTasks(2, [&](std::size_t task) { task == 0 ? here() : beside(); });
}
}  // namespace platform
