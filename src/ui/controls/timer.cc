/*
 * A timer control that starts hidden and disabled; Tick runs its handler only while enabled, and
 * interval changes notify through Changed().
 */
#include "ui/controls/timer.h"

namespace ui {

Timer::Timer(Control* form, std::string name, int interval_ms)
    : Control(form, Kind::kTimer, std::move(name)), interval_(interval_ms) {
  SetVisible(false);
  SetEnabled(false);
}

void Timer::SetInterval(int ms) {
  interval_ = ms;
  Changed();
}

void Timer::Tick() {
  if (enabled()) Fire(on_timer_);
}

void Timer::Describe(Properties& out) const {
  Control::Describe(out);
  out.emplace_back("interval", std::to_string(interval_));
}

}  // namespace ui
