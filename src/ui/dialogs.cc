/*
 * Answers dialogs from a queue of scripted answers and records each dialog shown. Every dialog
 * goes through Take, which logs it, notifies the observer, asks the answer source when the queue
 * is empty, and then pops the next answer. When no answer is left, Take throws UnexpectedDialog,
 * or in lenient mode marks the dialog unanswered and returns nothing. The methods for each kind
 * map answer words onto results.
 */
#include "ui/dialogs.h"

namespace ui {

std::vector<std::string> ScriptedDialogs::Texts() const {
  std::vector<std::string> texts;
  for (const auto& s : shown_) texts.push_back(s.text);
  return texts;
}

std::optional<std::string> ScriptedDialogs::Take(Kind kind, const std::string& text, bool masked) {
  shown_.push_back({kind, text, true, masked});
  const std::size_t index = shown_.size() - 1;
  if (observer_) observer_(shown_[index]);
  // The answer source gets one chance to fill the queue before the dialog counts as unexpected.
  if (answers_.empty() && answer_source_) answer_source_();
  if (answers_.empty()) {
    if (!lenient_) throw UnexpectedDialog("Unerwarteter Dialog: " + text);
    shown_[index].answered = false;
    return std::nullopt;
  }
  std::string answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

void ScriptedDialogs::Info(const std::string& text) { Take(Kind::kInfo, text); }

void ScriptedDialogs::Error(const std::string& text) { Take(Kind::kError, text); }

bool ScriptedDialogs::Confirm(const std::string& text) {
  const auto answer = Take(Kind::kConfirm, text);
  // Only "yes", "ja" or "ok" confirm; any other answer, or none, counts as no.
  return answer && (*answer == "yes" || *answer == "ja" || *answer == "ok");
}

std::optional<std::string> ScriptedDialogs::Input(const std::string& caption,
                                                  const std::string& prompt,
                                                  const std::string& initial, bool masked) {
  const auto answer = Take(Kind::kInput, prompt.empty() ? caption : prompt, masked);
  if (!answer || *answer == "cancel") return std::nullopt;
  // "ok" accepts the initial text, and any other answer is the entered text itself.
  if (*answer == "ok") return initial;
  return answer;
}

std::optional<int> ScriptedDialogs::Print() {
  const auto answer = Take(Kind::kPrint, "Drucken");
  if (!answer || *answer == "cancel" || *answer == "no") return std::nullopt;
  if (*answer == "ok" || *answer == "yes") return 1;
  try {
    // A numeric answer is returned as its number, so "3" gives 3; text that does not parse, such
    // as "x", gives 1.
    return std::stoi(*answer);
  } catch (const std::exception&) {
    return 1;
  }
}

bool ScriptedDialogs::PrinterSetup() {
  const auto answer = Take(Kind::kPrinterSetup, "Druckereinrichtung");
  return answer && *answer != "cancel" && *answer != "no";
}

std::optional<std::string> ScriptedDialogs::SaveAs(const std::string& title,
                                                   const std::string& initial_name,
                                                   const std::string& /*filter*/) {
  const auto answer = Take(Kind::kSaveAs, title);
  if (!answer || *answer == "cancel") return std::nullopt;
  if (*answer == "ok") return initial_name;
  return answer;
}

}  // namespace ui
