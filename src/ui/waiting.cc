#include "ui/waiting.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace ui {
namespace {

// How often the front end is served while a step runs.
constexpr std::chrono::milliseconds kServeEvery{40};

thread_local bool in_waiting_step = false;

// The steps run one after the other on one thread kept for the process:
// starting a thread for each step cost a short report (a thousand
// employees) a few tenths of a millisecond per step on a virtual machine.
// A step started while another runs (from an event served meanwhile)
// gets a thread of its own.
class StepThread {
 public:
  static StepThread& Get() { return *Current(); }

  // Runs `job` on the kept thread and sets `ended` once the thread is
  // free for the next step; false when the thread is busy.
  bool Start(std::function<void()> job, std::promise<void>& ended) {
    std::lock_guard lock(mutex_);
    if (busy_) return false;
    if (!started_) {
      try {
        std::thread([this] { Work(); }).detach();
      } catch (const std::system_error&) {
        return false;
      }
      started_ = true;
    }
    busy_ = true;
    job_ = std::move(job);
    ended_ = &ended;
    wake_.notify_one();
    return true;
  }

 private:
  void Work() {
    in_waiting_step = true;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return job_ != nullptr; });
      std::function<void()> job = std::move(job_);
      job_ = nullptr;
      lock.unlock();
      job();  // catches its own exceptions
      job = nullptr;
      lock.lock();
      busy_ = false;
      std::exchange(ended_, nullptr)->set_value();
    }
  }

  // Never destroyed: its thread waits in it until the process ends. A
  // child process has no such thread (nor a usable lock): it starts anew.
  static StepThread*& Current() {
    static StepThread* steps = [] {
      ::pthread_atfork(nullptr, nullptr, [] { Current() = new StepThread; });
      return new StepThread;
    }();
    return steps;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::function<void()> job_;
  std::promise<void>* ended_ = nullptr;
  bool busy_ = false;
  bool started_ = false;
};

}  // namespace

int WaitProgress::Percent() const {
  const std::uint64_t total = total_.load(std::memory_order_relaxed);
  if (total == 0) return -1;
  const std::uint64_t done = std::min(done_.load(std::memory_order_relaxed), total);
  return static_cast<int>(done * 100 / total);
}

WaitScope::WaitScope(Application& app) : app_(app), outer_(!app.wait_started()) {
  if (outer_) app_.set_wait_started(std::chrono::steady_clock::now());
}

WaitScope::~WaitScope() {
  if (outer_) app_.set_wait_started(std::nullopt);
}

void RunWaiting(Application& app, const std::string& text,
                const std::function<void(WaitProgress&)>& work) {
  WaitProgress progress;
  if (in_waiting_step) {
    work(progress);
    return;
  }
  std::exception_ptr failure;
  const auto step = [&] {
    try {
      work(progress);
    } catch (...) {
      failure = std::current_exception();
    }
  };
  std::promise<void> ended;
  std::future<void> end = ended.get_future();
  std::thread own_thread;
  if (!StepThread::Get().Start(step, ended)) {
    own_thread = std::thread([&] {
      in_waiting_step = true;
      step();
      ended.set_value();
    });
  }
  const auto since = app.wait_started().value_or(std::chrono::steady_clock::now());
  std::optional<WaitWindowState> shown;
  while (end.wait_for(kServeEvery) != std::future_status::ready) {
    const WaitWindowState now{text, progress.Percent()};
    if (!shown) {
      if (std::chrono::steady_clock::now() - since < kWaitWindowDelay) continue;
      app.backend().WaitWindowShown(app, now);
    } else if (*shown != now) {
      app.backend().WaitWindowChanged(app, now);
    }
    shown = now;
    app.backend().ServeWhileWaiting(app);
  }
  if (own_thread.joinable()) own_thread.join();
  if (shown) app.backend().WaitWindowClosed(app);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace ui
