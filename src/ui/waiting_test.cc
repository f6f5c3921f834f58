#include "ui/waiting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>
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
}

}  // namespace
}  // namespace ui
