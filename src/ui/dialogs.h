// Every message box, confirmation, input box and print/save dialog goes
// through this interface, so that tests queue answers and read back the
// exact texts shown.
#ifndef VODRIX_UI_DIALOGS_H_
#define VODRIX_UI_DIALOGS_H_

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Information box with one OK button.
  virtual void Info(const std::string& text) = 0;
  // Error box with one OK button.
  virtual void Error(const std::string& text) = 0;
  // Question with "Ja" and "Nein"; true for "Ja".
  virtual bool Confirm(const std::string& text) = 0;
  // As Confirm, with "Nein" as the button that Enter presses.
  virtual bool ConfirmDefaultNo(const std::string& text) = 0;
  // Input box; nothing when cancelled. `masked` hides the typed characters.
  virtual std::optional<std::string> Input(const std::string& caption, const std::string& prompt,
                                           const std::string& initial, bool masked) = 0;
  // Print dialog; nothing when cancelled, else the number of copies.
  virtual std::optional<int> Print() = 0;
  // Printer set-up dialog; false when cancelled.
  virtual bool PrinterSetup() = 0;
  // Save-as dialog; nothing when cancelled, else the chosen file name.
  virtual std::optional<std::string> SaveAs(const std::string& title,
                                            const std::string& initial_name,
                                            const std::string& filter) = 0;
};

// A dialog appeared that the script did not expect.
class UnexpectedDialog : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Answers from a queue and records every dialog. A dialog without a queued
// answer throws UnexpectedDialog, unless lenient, when it gets its default
// button (OK, "Nein", cancel) and is recorded as unanswered.
class ScriptedDialogs : public Dialogs {
 public:
  enum class Kind { kInfo, kError, kConfirm, kInput, kPrint, kPrinterSetup, kSaveAs };

  struct Shown {
    Kind kind;
    std::string text;     // message, prompt or title
    bool answered;        // false when lenient mode chose the default
    bool masked = false;  // an input box that hides what is typed
  };

  explicit ScriptedDialogs(bool lenient = false) : lenient_(lenient) {}

  // Queues the answer to the next dialog: "ok", "yes", "no", "cancel" or a
  // text (input and save-as), or a number of copies (print).
  void Queue(std::string answer) { answers_.push_back(std::move(answer)); }
  bool AllAnswersUsed() const { return answers_.empty(); }
  void set_lenient(bool lenient) { lenient_ = lenient; }
  // Called for every dialog as it appears, before its answer is taken.
  void SetObserver(std::function<void(const Shown&)> observer) { observer_ = std::move(observer); }
  // Called when a dialog finds no queued answer; it may queue one (the
  // driver reads its next script steps there, as a user reads the box).
  void SetAnswerSource(std::function<void()> source) { answer_source_ = std::move(source); }

  const std::vector<Shown>& shown() const { return shown_; }
  // The texts of all dialogs so far, in order.
  std::vector<std::string> Texts() const;
  void ClearShown() { shown_.clear(); }

  void Info(const std::string& text) override;
  void Error(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  bool ConfirmDefaultNo(const std::string& text) override { return Confirm(text); }
  std::optional<std::string> Input(const std::string& caption, const std::string& prompt,
                                   const std::string& initial, bool masked) override;
  std::optional<int> Print() override;
  bool PrinterSetup() override;
  std::optional<std::string> SaveAs(const std::string& title, const std::string& initial_name,
                                    const std::string& filter) override;

 private:
  // The next answer, or nothing in lenient mode when the queue is empty.
  std::optional<std::string> Take(Kind kind, const std::string& text, bool masked = false);

  bool lenient_;
  std::function<void(const Shown&)> observer_;
  std::function<void()> answer_source_;
  std::deque<std::string> answers_;
  std::vector<Shown> shown_;
};

}  // namespace ui

#endif  // VODRIX_UI_DIALOGS_H_
