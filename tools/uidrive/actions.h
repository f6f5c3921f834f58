// The user's actions of the driver's steps, on the windows of a running
// program: finding FORM.CONTROL, clicking, typing, choosing, checking and
// reading back what a control shows.
#ifndef VODRIX_TOOLS_UIDRIVE_ACTIONS_H_
#define VODRIX_TOOLS_UIDRIVE_ACTIONS_H_

#include <ostream>
#include <string>

#include "tools/uidrive/script.h"
#include "ui/application.h"

namespace uidrive {

// Carries out a window step (click, dblclick, menu, type, choose, check,
// uncheck, focus, key, expect, show, close); throws StepFailed when it
// cannot be done or does not hold.
void PerformWindowStep(const Step& step, ui::Application& app, std::ostream& out);

// Every control of the form with its properties, one line each.
void ShowForm(const ui::Form& form, std::ostream& out);

}  // namespace uidrive

#endif  // VODRIX_TOOLS_UIDRIVE_ACTIONS_H_
