/*
 * Adds a printed line to the recording shell launcher and printer, then defers to the recording
 * base classes so the recorded calls stay available.
 */
#include "tools/uidrive/recorders.h"

namespace uidrive {

platform::Status PrintingShellLauncher::Open(const std::string& target) {
  out_ << "Shell öffnet: " << target << "\n";
  // The line is written before the base call, so it appears even when the base returns a failed
  // status.
  return RecordingShellLauncher::Open(target);
}

platform::Status PrintingShellLauncher::Start(const std::string& program,
                                              const std::vector<std::string>& args) {
  out_ << "Shell startet: " << program;
  // Each argument is wrapped in quotes so empty arguments and ones with spaces stay visible.
  for (const auto& a : args) out_ << " \"" << a << "\"";
  out_ << "\n";
  return RecordingShellLauncher::Start(program, args);
}

platform::Status PrintingPrinter::EndDoc() {
  // The base call runs first; what gets printed is whatever jobs().back() holds afterward.
  auto status = RecordingPrinter::EndDoc();
  // With no recorded job, nothing is printed, but the base status is still returned.
  if (!jobs().empty()) {
    const auto& job = jobs().back();
    out_ << "Drucker: \"" << job.title << "\", " << job.pages.size() << " Seite(n), " << job.copies
         << " Exemplar(e)\n";
    for (const auto& page : job.pages) {
      for (const auto& item : page) out_ << "  " << item.text << "\n";
    }
  }
  return status;
}

}  // namespace uidrive
