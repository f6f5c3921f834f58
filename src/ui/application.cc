/*
 * Keeps the registry of live forms, the modal stack and the show serial counter, which Form
 * updates through the private friend hooks, and answers lookups over them. Run hands control to
 * the backend's loop until the main form hides or Terminate is called.
 */
#include "ui/application.h"

#include <algorithm>

#include "ui/form.h"

namespace ui {

void Application::SetTitle(std::string title) {
  title_ = std::move(title);
  backend_.TitleChanged(*this);
}

void Application::Run(Form& main_form) {
  main_form_ = &main_form;
  main_form.Show();
  backend_.RunUntil(*this, [&] { return !main_form.visible() || terminated_; });
  // Set after the loop even when it ended by hiding the main form, so terminated() reports the end
  // either way.
  terminated_ = true;
}

Form* Application::FindForm(std::string_view name) const {
  Form* newest = nullptr;
  Form* newest_visible = nullptr;
  for (Form* f : forms_) {
    // Example: "TPersForm" matches a form named "PersForm". Later entries of forms_ overwrite
    // `newest`, so the last match wins; among visible matches, the highest shown_serial wins.
    const bool match = f->name() == name || (name.size() == f->name().size() + 1 &&
                                             name[0] == 'T' && name.substr(1) == f->name());
    if (!match) continue;
    newest = f;
    if (f->visible() &&
        (newest_visible == nullptr || f->shown_serial() > newest_visible->shown_serial())) {
      newest_visible = f;
    }
  }
  // Falls back to the newest hidden match; null when nothing matches.
  return newest_visible != nullptr ? newest_visible : newest;
}

std::vector<Form*> Application::VisibleForms() const {
  std::vector<Form*> out;
  for (Form* f : forms_) {
    if (f->visible()) out.push_back(f);
  }
  std::sort(out.begin(), out.end(),
            [](Form* a, Form* b) { return a->shown_serial() < b->shown_serial(); });
  return out;
}

bool Application::Blocked(const Form& form) const {
  const Form* top = TopModal();
  // Example: a top modal with serial 5 blocks a form with serial 3, but not itself or a form shown
  // later with serial 6.
  return top != nullptr && form.shown_serial() < top->shown_serial();
}

void Application::RemoveForm(Form& form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
  // Also drops the form from the modal stack and clears main_form_, so no pointer to a removed
  // form stays.
  PopModal(form);
  if (main_form_ == &form) main_form_ = nullptr;
}

void Application::PopModal(Form& form) {
  modal_stack_.erase(std::remove(modal_stack_.begin(), modal_stack_.end(), &form),
                     modal_stack_.end());
}

}  // namespace ui
