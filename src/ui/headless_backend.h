// The front end without a display: user input comes as steps (functions a
// test queues, or the driver's script), forms are drawn nowhere. Before
// each user step every enabled timer ticks once, so a timer fires at the
// latest when the program next waits for input.
#ifndef VODRIX_UI_HEADLESS_BACKEND_H_
#define VODRIX_UI_HEADLESS_BACKEND_H_

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/waiting.h"

namespace ui {

// A loop waited for input that never came.
class NoMoreInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Scripted user steps and the loop that runs them while the program waits:
// before each step every enabled timer ticks once; when the steps are used
// up, the end hook may close a window, else NoMoreInput is thrown. The
// headless backend and the renderer's scripted mode share it.
class ScriptedInput {
 public:
  // Performs one user step; false when there is no more input.
  using InputSource = std::function<bool()>;
  // Called when the input is exhausted while a loop still waits; it should
  // close a window. Without one, NoMoreInput is thrown.
  using InputEnd = std::function<void(Application&)>;

  // Queues a step (used when no input source is set).
  void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  bool AllStepsUsed() const { return steps_.empty(); }
  void SetInput(InputSource source) { input_ = std::move(source); }
  void SetInputEnd(InputEnd on_end) { on_end_ = std::move(on_end); }

  // The application whose loop last waited (null before).
  Application* application() const { return app_; }

  // Runs steps until `done` holds; `settle`, when given, runs before every
  // round (a renderer handles its pending events there).
  void RunSteps(Application& app, const std::function<bool()>& done,
                const std::function<void()>& settle = {});

 protected:
  void SawApplication(Application& app) { app_ = &app; }

 private:
  bool NextStep();

  std::deque<std::function<void()>> steps_;
  InputSource input_;
  InputEnd on_end_;
  Application* app_ = nullptr;
};

// Ticks every enabled timer of every form once.
void TickEnabledTimers(Application& app);

class HeadlessBackend : public Backend, public ScriptedInput {
 public:
  // Names of the forms in the order they were shown ("*" marks modal).
  const std::vector<std::string>& shown_log() const { return shown_log_; }

  void RunUntil(Application& app, const std::function<bool()>& done) override {
    RunSteps(app, done);
  }
  void FormShown(Form& form, bool modal) override;

  // Every state a wait window showed, oldest first (its text when shown,
  // then each change), and whether one is open now.
  const std::vector<WaitWindowState>& wait_log() const { return wait_log_; }
  bool wait_window_open() const { return wait_window_open_; }
  void WaitWindowShown(Application& app, const WaitWindowState& state) override;
  void WaitWindowChanged(Application& app, const WaitWindowState& state) override;
  void WaitWindowClosed(Application& app) override;

 private:
  std::vector<std::string> shown_log_;
  std::vector<WaitWindowState> wait_log_;
  bool wait_window_open_ = false;
};

}  // namespace ui

#endif  // VODRIX_UI_HEADLESS_BACKEND_H_
