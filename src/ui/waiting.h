// The wait window: a step that may keep the user waiting (a report, a
// backup, loading a large employer) runs off the window's thread, while
// the front end keeps the windows painted and, once the user action has
// taken longer than kWaitWindowDelay, shows a window saying what is being
// done and, where the amount is known, how far it is. The user gives no
// input meanwhile; the window closes by itself when the step ends.
#ifndef VODRIX_UI_WAITING_H_
#define VODRIX_UI_WAITING_H_

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "ui/application.h"

namespace ui {

// How long a user action runs before the wait window shows.
inline constexpr std::chrono::milliseconds kWaitWindowDelay{400};

// What the wait window says: the German text of the step and how far it
// is in percent (-1: the amount is not known).
struct WaitWindowState {
  std::string text;
  int percent = -1;
  friend bool operator==(const WaitWindowState&, const WaitWindowState&) = default;
};

// Where a step tells how far it is; safe to set from the step's thread.
class WaitProgress {
 public:
  // `done` of `total` units; a total of 0 means not known.
  void Set(std::uint64_t done, std::uint64_t total) {
    total_.store(total, std::memory_order_relaxed);
    done_.store(done, std::memory_order_relaxed);
  }
  int Percent() const;

 private:
  std::atomic<std::uint64_t> done_{0};
  std::atomic<std::uint64_t> total_{0};
};

// One user action, from its start (a click on "&OK") to its end: the wait
// window shows for its steps once the action as a whole, not each step,
// has run kWaitWindowDelay. An inner scope belongs to the outer one.
class WaitScope {
 public:
  explicit WaitScope(Application& app);
  ~WaitScope();
  WaitScope(const WaitScope&) = delete;
  WaitScope& operator=(const WaitScope&) = delete;

 private:
  Application& app_;
  bool outer_;
};

// Runs `work` on a worker thread and returns when it has ended; a
// failure it throws is thrown here. Meanwhile the calling (window) thread
// serves the front end without user input and shows the wait window with
// `text` once the action has run kWaitWindowDelay (timed from the
// enclosing WaitScope's start, else from now); the window is closed
// before this returns. `work` must not touch windows or dialogs. Called
// from within a running step, `work` simply runs.
void RunWaiting(Application& app, const std::string& text,
                const std::function<void(WaitProgress&)>& work);

// RunWaiting for a step without progress that gives a result.
template <typename Work>
auto Waiting(Application& app, const std::string& text, Work&& work) {
  std::optional<decltype(work())> result;
  RunWaiting(app, text, [&](WaitProgress&) { result.emplace(work()); });
  return std::move(*result);
}

}  // namespace ui

#endif  // VODRIX_UI_WAITING_H_
