#include "ui/waiting.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "ui/headless_backend.h"

namespace ui {
namespace {

using std::chrono::milliseconds;

// A step of a user action: how long it works, and how far it says it is
// (done of 100) before that, unless negative.
struct Step {
  milliseconds lasts;
  int done = -1;
};

std::vector<WaitWindowState> RunSteps(HeadlessBackend& backend, const std::vector<Step>& steps,
                                      bool one_action) {
  Application app(backend);
  std::optional<WaitScope> scope;
  if (one_action) scope.emplace(app);
  for (const Step& step : steps) {
    RunWaiting(app, "Schritt", [&](WaitProgress& progress) {
      if (step.done >= 0) progress.Set(step.done, 100);
      std::this_thread::sleep_for(step.lasts);
    });
    EXPECT_FALSE(backend.wait_window_open()) << "closed when the step ends";
  }
  return backend.wait_log();
}

TEST(WaitingTest, WindowShowsOnlyOnceTheActionRunsLongAndClosesWithItsStep) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    bool one_action;
    std::vector<WaitWindowState> shown;
  };
  const Case cases[] = {
      {"short step", {{milliseconds(50)}}, false, {}},
      {"long step", {{milliseconds(700)}}, false, {{"Schritt", -1}}},
      {"long step that knows how far it is", {{milliseconds(700), 40}}, false, {{"Schritt", 40}}},
      {"two short steps apart", {{milliseconds(250)}, {milliseconds(250)}}, false, {}},
      {"two short steps of one action",
       {{milliseconds(250)}, {milliseconds(350)}},
       true,
       {{"Schritt", -1}}},
  };
  for (const Case& c : cases) {
    HeadlessBackend backend;
    EXPECT_EQ(RunSteps(backend, c.steps, c.one_action), c.shown) << c.what;
  }
}

TEST(WaitingTest, FailureOfTheStepIsThrownAfterTheWindowClosed) {
  HeadlessBackend backend;
  Application app(backend);
  EXPECT_THROW(RunWaiting(app, "Schritt",
                          [](WaitProgress&) {
                            std::this_thread::sleep_for(milliseconds(600));
                            throw std::runtime_error("kaputt");
                          }),
               std::runtime_error);
  EXPECT_EQ(backend.wait_log().size(), 1u);
  EXPECT_FALSE(backend.wait_window_open());
}

TEST(WaitingTest, StepRunsOffTheWindowThreadAndGivesItsResult) {
  HeadlessBackend backend;
  Application app(backend);
  const std::thread::id window_thread = std::this_thread::get_id();
  const auto ran_on = Waiting(app, "Schritt", [] { return std::this_thread::get_id(); });
  EXPECT_NE(ran_on, window_thread);
  // A step within a step runs where it is called.
  const auto inner = Waiting(app, "Schritt", [&] {
    return Waiting(app, "innen", [] { return std::this_thread::get_id(); }) ==
           std::this_thread::get_id();
  });
  EXPECT_TRUE(inner);
  // Steps one after the other share a thread: none is started per step.
  EXPECT_EQ(Waiting(app, "Schritt", [] { return std::this_thread::get_id(); }), ran_on);
}

// A front end that, while the wait window shows, serves an event that
// starts a step of its own.
class BackendStartingAStep : public HeadlessBackend {
 public:
  std::function<void()> event;
  void ServeWhileWaiting(Application& app) override {
    HeadlessBackend::ServeWhileWaiting(app);
    if (event) std::exchange(event, nullptr)();
  }
};

TEST(WaitingTest, StepStartedWhileAnotherRunsRunsBesideIt) {
  BackendStartingAStep backend;
  Application app(backend);
  const std::thread::id window_thread = std::this_thread::get_id();
  std::atomic<bool> inner_ran{false};
  std::thread::id inner_on;
  backend.event = [&] {
    inner_on = Waiting(app, "innen", [&] {
      inner_ran = true;
      return std::this_thread::get_id();
    });
  };
  // The outer step waits for the inner one; queued behind it, the inner
  // one would never run.
  const std::thread::id outer_on = Waiting(app, "außen", [&] {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!inner_ran && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(milliseconds(5));
    }
    return std::this_thread::get_id();
  });
  EXPECT_TRUE(inner_ran);
  EXPECT_NE(inner_on, outer_on);
  EXPECT_NE(inner_on, window_thread);
  EXPECT_FALSE(backend.wait_window_open());
  // The kept thread is free again afterwards.
  EXPECT_EQ(Waiting(app, "Schritt", [] { return std::this_thread::get_id(); }), outer_on);
}

// A child process (forked, not started anew) has none of its parent's
// threads: its steps must not wait for one.
TEST(WaitingTest, StepsOfAForkedChildEnd) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer does not support threads after a fork";
#else
  HeadlessBackend backend;
  Application app(backend);
  EXPECT_EQ(Waiting(app, "Schritt", [] { return 1; }), 1);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HeadlessBackend child_backend;
    Application child_app(child_backend);
    ::_exit(Waiting(child_app, "Schritt", [] { return 7; }) == 7 ? 0 : 1);
  }
  int status = 0;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > give_up) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      FAIL() << "the child's step never ended";
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
#endif
}

}  // namespace
}  // namespace ui
