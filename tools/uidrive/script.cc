/*
 * Parses a line-based script of user steps into Step records up front, then carries them out one
 * at a time against a headless application. RunNextStep runs steps while the program waits for
 * input, RunDialogSteps runs the dialog-only steps while a modal dialog waits, CloseTopWindow ends
 * a program that still waits after the script is done, and FinishAfterProgramEnd checks what is
 * left after exit. The shared cursor next_ ensures each step runs at most once across these calls.
 * dialogs_matched_ makes expect-dialog checks advance in order through the dialogs shown.
 */
#include "tools/uidrive/script.h"

#include <cerrno>
#include <set>
#include <sstream>

#include "tools/uidrive/actions.h"
#include "ui/controls/control.h"
#include "ui/form.h"

namespace uidrive {
namespace {

// Any verb not listed is rejected by ParseScript, before any step runs.
const std::set<std::string> kVerbs = {
    "click", "dblclick", "menu", "type",  "choose", "check",         "uncheck", "focus",
    "key",   "answer",   "show", "close", "expect", "expect-dialog", "snap",    "fail"};
// Verbs whose whole rest of the line is the text (no target).
const std::set<std::string> kTextOnly = {"answer", "expect-dialog"};
// Verbs a user can do while a dialog waits.
const std::set<std::string> kDuringDialog = {"answer", "expect-dialog", "show"};

// A backslash before n, r or t gives that control character; before anything else it is dropped
// and that character kept, so "a\qb" becomes "aqb" and a doubled backslash becomes one. A lone
// backslash at the very end stays.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
  }
  return out;
}

// Prefix for error messages, e.g. "Zeile 7 (click Main.Ok): ". For text-only verbs the target is
// empty.
std::string Where(const Step& step) {
  return "Zeile " + std::to_string(step.line) + " (" + step.verb + " " + step.target + "): ";
}

}  // namespace

std::vector<Step> ParseScript(const std::string& text) {
  std::vector<Step> steps;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    // Strips the carriage return of CRLF files so it does not end up in the verb, target or text.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::size_t start = raw.find_first_not_of(" \t");
    // Blank lines and comment lines are skipped, but the counter has already advanced, so reported
    // line numbers match the file.
    if (start == std::string::npos || raw[start] == '#') continue;
    raw = raw.substr(start);
    Step step;
    step.line = line;
    // Only a single space separates words here; a tab after the verb stays part of the verb and
    // fails the lookup.
    std::size_t space = raw.find(' ');
    step.verb = raw.substr(0, space);
    if (kVerbs.count(step.verb) == 0) {
      throw StepFailed("Zeile " + std::to_string(line) + ": unbekannter Schritt \"" + step.verb +
                       "\"");
    }
    std::string rest = space == std::string::npos ? "" : raw.substr(space + 1);
    // Every other verb takes the next space-delimited word as its target; the rest of the line
    // becomes the text.
    if (kTextOnly.count(step.verb) == 0) {
      space = rest.find(' ');
      step.target = rest.substr(0, space);
      rest = space == std::string::npos ? "" : rest.substr(space + 1);
      if (step.target.empty()) {
        throw StepFailed("Zeile " + std::to_string(line) + ": Ziel fehlt");
      }
    }
    // Only the text is unescaped, not the target. For "type Main.Name Hans\tMeier", the text is
    // "Hans", a tab, then "Meier".
    step.text = Unescape(rest);
    steps.push_back(std::move(step));
  }
  return steps;
}

bool ParseFileStep(const std::string& arg, std::string* file, int* at) {
  *file = arg;
  // Uses the last colon, so "a:b:3" gives file "a:b" and at 3.
  const auto colon = arg.rfind(':');
  if (colon == std::string::npos) return true;
  const std::string n = arg.substr(colon + 1);
  // At most nine digits keeps std::stoi within int range.
  if (n.empty() || n.size() > 9 || n.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  *at = std::stoi(n);
  file->resize(colon);
  // ":0" returns false, though file has already been cut at the colon.
  return *at >= 1;
}

Driver::Driver(std::vector<Step> steps, ui::ScriptedDialogs& dialogs, std::ostream& out)
    : steps_(std::move(steps)), dialogs_(dialogs), out_(out) {}

void Driver::ExpectDialog(const Step& step) {
  const auto& shown = dialogs_.shown();
  // A trailing '*' asks for a prefix match: "Fehler*" matches "Fehler beim Lesen".
  const bool prefix = !step.text.empty() && step.text.back() == '*';
  const std::string wanted = prefix ? step.text.substr(0, step.text.size() - 1) : step.text;
  // Searching starts after the last matched dialog, so each dialog matches at most once and
  // expectations must follow the order shown.
  for (std::size_t i = dialogs_matched_; i < shown.size(); ++i) {
    const bool match = prefix ? shown[i].text.rfind(wanted, 0) == 0 : shown[i].text == wanted;
    if (match) {
      dialogs_matched_ = i + 1;
      return;
    }
  }
  throw StepFailed(Where(step) + "kein solcher Dialog: \"" + step.text + "\"");
}

void Driver::Snap(const Step& step, ui::Application& app) {
  ui::Form* form = app.FindForm(step.target);
  if (form == nullptr) throw StepFailed(Where(step) + "Fenster " + step.target + " gibt es nicht");
  // The form and file name are checked even without a snapper, so script errors still surface in
  // runs that draw nothing.
  if (step.text.empty()) throw StepFailed(Where(step) + "Dateiname fehlt");
  if (!snapper_) return;
  try {
    snapper_(*form, step.text);
  } catch (const StepFailed& e) {
    throw StepFailed(Where(step) + e.what());
  }
}

void Driver::Fail(const Step& step) {
  std::string file;
  // Without ":N" the first access fails.
  int at = 1;
  if (!ParseFileStep(step.target, &file, &at) || file.empty()) {
    throw StepFailed(Where(step) + "DATEI oder DATEI:N erwartet");
  }
  // An empty text means EIO.
  if (step.text != "" && step.text != "EIO" && step.text != "EACCES") {
    throw StepFailed(Where(step) + "EIO oder EACCES erwartet");
  }
  if (!failer_) throw StepFailed(Where(step) + "kein Datenträger, der fehlschlagen kann");
  failer_(file, at, step.text == "EACCES" ? EACCES : EIO);
}

void Driver::Run(const Step& step, ui::Application* app) {
  // answer, expect-dialog and fail are handled before the null check, so they work with no
  // application; "show" with none throws.
  if (step.verb == "answer") {
    dialogs_.Queue(step.text);
  } else if (step.verb == "expect-dialog") {
    ExpectDialog(step);
  } else if (step.verb == "fail") {
    Fail(step);
  } else if (app == nullptr) {
    throw StepFailed(Where(step) + "das Programm zeigt keine Fenster");
  } else if (step.verb == "snap") {
    Snap(step, *app);
  } else {
    try {
      PerformWindowStep(step, *app, out_);
    } catch (const ui::Unreachable& e) {
      throw StepFailed(Where(step) + e.what());
    } catch (const StepFailed& e) {
      throw StepFailed(Where(step) + e.what());
    }
  }
}

bool Driver::RunNextStep(ui::Application& app) {
  // Kept for RunDialogSteps even when no step is left.
  last_app_ = &app;
  if (next_ >= steps_.size()) return false;
  const Step& step = steps_[next_++];
  Run(step, &app);
  return true;
}

void Driver::RunDialogSteps() {
  // Stops at the first step not allowed during a dialog, leaving it for RunNextStep.
  while (next_ < steps_.size() && kDuringDialog.count(steps_[next_].verb) != 0) {
    const Step& step = steps_[next_++];
    Run(step, last_app_);
    // Stops after one answer so later dialog steps wait for the next dialog.
    if (step.verb == "answer") return;
  }
}

void Driver::CloseTopWindow(ui::Application& app) {
  // The innermost modal comes before the main window.
  ui::Form* form = app.TopModal() != nullptr ? app.TopModal() : app.main_form();
  if (form == nullptr) throw StepFailed("Skriptende: kein Fenster zu schließen");
  out_ << "Skriptende: schließe " << form->name() << "\n";
  form->Close();
}

void Driver::FinishAfterProgramEnd() {
  while (next_ < steps_.size()) {
    const Step& step = steps_[next_++];
    // Only expect-dialog steps may remain after exit, and each one is still checked against the
    // dialogs shown.
    if (step.verb != "expect-dialog") {
      throw StepFailed(Where(step) + "das Programm ist schon beendet");
    }
    ExpectDialog(step);
  }
}

}  // namespace uidrive
