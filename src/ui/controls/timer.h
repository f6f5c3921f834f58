// A timer: while enabled it ticks every interval and runs its handler. It
// is a control without a picture; enabled() is its running state.
#ifndef VODRIX_UI_CONTROLS_TIMER_H_
#define VODRIX_UI_CONTROLS_TIMER_H_

#include <string>

#include "ui/controls/control.h"

namespace ui {

class Timer : public Control {
 public:
  // Timers are disabled until code enables them.
  Timer(Control* form, std::string name, int interval_ms = 1000);

  int interval() const { return interval_; }
  void SetInterval(int ms);
  void OnTimer(Handler h) { on_timer_ = std::move(h); }
  // One tick, as the front end calls it when the interval has passed.
  void Tick();
  void Describe(Properties& out) const override;

 private:
  int interval_;
  Handler on_timer_;
};

}  // namespace ui

#endif  // VODRIX_UI_CONTROLS_TIMER_H_
