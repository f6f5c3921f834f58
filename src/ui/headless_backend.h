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

namespace ui {

// A loop waited for input that never came.
class NoMoreInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class HeadlessBackend : public Backend {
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

  // The application whose forms this backend last saw (null before).
  Application* application() const { return app_; }
  // Names of the forms in the order they were shown ("*" marks modal).
  const std::vector<std::string>& shown_log() const { return shown_log_; }

  void RunUntil(Application& app, const std::function<bool()>& done) override;
  void FormShown(Form& form, bool modal) override;

 private:
  bool NextStep();
  void TickTimers(Application& app);

  std::deque<std::function<void()>> steps_;
  InputSource input_;
  InputEnd on_end_;
  std::vector<std::string> shown_log_;
  Application* app_ = nullptr;
};

}  // namespace ui

#endif  // VODRIX_UI_HEADLESS_BACKEND_H_
