#include "ui/waiting.h"

#include <algorithm>
#include <exception>
#include <future>
#include <thread>

namespace ui {
namespace {

// How often the front end is served while a step runs.
constexpr std::chrono::milliseconds kServeEvery{40};

thread_local bool in_waiting_step = false;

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
  std::promise<void> ended;
  std::future<void> end = ended.get_future();
  std::thread worker([&] {
    in_waiting_step = true;
    try {
      work(progress);
    } catch (...) {
      failure = std::current_exception();
    }
    ended.set_value();
  });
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
  worker.join();
  if (shown) app.backend().WaitWindowClosed(app);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace ui
