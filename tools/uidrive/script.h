// The driver's script: one user step per line, parsed up front and carried
// out on the headless windows whenever the program waits for input.
#ifndef VODRIX_TOOLS_UIDRIVE_SCRIPT_H_
#define VODRIX_TOOLS_UIDRIVE_SCRIPT_H_

#include <cstddef>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/dialogs.h"

namespace uidrive {

struct Step {
  int line = 0;        // in the script file
  std::string verb;    // "click", "type", ...
  std::string target;  // FORM.CONTROL, FORM, or empty
  std::string text;    // the rest of the line, escapes resolved
};

// A step that did not hold, or a script line that makes no sense.
class StepFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the script; throws StepFailed naming the line of an unknown verb.
std::vector<Step> ParseScript(const std::string& text);

// "DATEI" or "DATEI:N" with N from 1: the file and which of its steps
// (`at`, left as it is without ":N"); false for a wrong N.
bool ParseFileStep(const std::string& arg, std::string* file, int* at);

class Driver {
 public:
  // Saves a window as a picture file; throws StepFailed when it cannot.
  using Snapper = std::function<void(ui::Form& form, const std::string& file)>;

  Driver(std::vector<Step> steps, ui::ScriptedDialogs& dialogs, std::ostream& out);

  // Makes the `at`-th look, opening or read of a file fail once with
  // `err` from now on ("fail" steps).
  using Failer = std::function<void(const std::string& file, int at, int err)>;

  // Where "snap" steps go; without one they do nothing (no renderer draws).
  void SetSnapper(Snapper snapper) { snapper_ = std::move(snapper); }
  // Where "fail" steps go; without one they fail.
  void SetFailer(Failer failer) { failer_ = std::move(failer); }

  // Carries out the next step on the application's windows; false when the
  // script is done.
  bool RunNextStep(ui::Application& app);
  // While a dialog waits: carries out the following "answer",
  // "expect-dialog" and "show" steps, stopping before any other step.
  void RunDialogSteps();
  // The script is done but the program still waits: closes the innermost
  // modal window, else the main window.
  void CloseTopWindow(ui::Application& app);
  // After the program ended: checks the remaining steps, which may only
  // expect dialogs; throws StepFailed otherwise.
  void FinishAfterProgramEnd();

 private:
  void Run(const Step& step, ui::Application* app);
  void ExpectDialog(const Step& step);
  void Snap(const Step& step, ui::Application& app);
  void Fail(const Step& step);

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::size_t dialogs_matched_ = 0;
  ui::ScriptedDialogs& dialogs_;
  std::ostream& out_;
  ui::Application* last_app_ = nullptr;
  Snapper snapper_;
  Failer failer_;
};

}  // namespace uidrive

#endif  // VODRIX_TOOLS_UIDRIVE_SCRIPT_H_
