/*
 * Runs the scripted user steps of the headless backend and records the forms and wait window
 * states it is told about. RunSteps loops until done: settle, tick every enabled timer, check done
 * again, then take one step from the input source or the queue; with no step left it calls the end
 * hook, and throws NoMoreInput without a hook or after too many rounds in a row without input.
 */
#include "ui/headless_backend.h"

#include "ui/controls/timer.h"
#include "ui/form.h"

namespace ui {

bool ScriptedInput::NextStep() {
  // Once an input source is set, it replaces the queued steps completely.
  if (input_) return input_();
  if (steps_.empty()) return false;
  auto step = std::move(steps_.front());
  steps_.pop_front();
  step();
  return true;
}

void TickEnabledTimers(Application& app) {
  // Timers are gathered before any ticks, so a timer handler that closes or changes forms does not
  // disturb this loop.
  std::vector<Timer*> timers;
  for (Form* f : app.forms()) {
    for (Control* c : f->controls()) {
      if (c->kind() == Kind::kTimer && c->enabled()) timers.push_back(static_cast<Timer*>(c));
    }
  }
  for (Timer* t : timers) t->Tick();
}

void ScriptedInput::RunSteps(Application& app, const std::function<bool()>& done,
                             const std::function<void()>& settle) {
  app_ = &app;
  int idle_rounds = 0;
  while (!done()) {
    if (settle) settle();
    TickEnabledTimers(app);
    if (done()) return;
    if (NextStep()) {
      idle_rounds = 0;
      continue;
    }
    // idle_rounds counts calls to the end hook since the last step; a fourth in a row means the
    // hook did not end the wait.
    if (!on_end_ || ++idle_rounds > 3) {
      throw NoMoreInput("Keine Eingabe mehr, aber das Programm wartet noch");
    }
    on_end_(app);
  }
}

void HeadlessBackend::FormShown(Form& form, bool modal) {
  SawApplication(form.app());
  shown_log_.push_back(modal ? "*" + form.name() : form.name());
}

void HeadlessBackend::WaitWindowShown(Application& app, const WaitWindowState& state) {
  SawApplication(app);
  wait_log_.push_back(state);
  wait_window_open_ = true;
}

void HeadlessBackend::WaitWindowChanged(Application& /*app*/, const WaitWindowState& state) {
  wait_log_.push_back(state);
}

void HeadlessBackend::WaitWindowClosed(Application& /*app*/) { wait_window_open_ = false; }

}  // namespace ui
