/*
 * Appends a protocol entry for a user action and tells the user what came of it: an error on
 * failure, a note once per session when the entry was skipped, and any marker message every time.
 */
#include "app/protocol_entry.h"

#include "store/data_folder/protocol.h"

namespace app {
namespace {

std::string SkippedText(store::ProtocolEntry skipped, const std::string& base) {
  switch (skipped) {
    case store::ProtocolEntry::kSkippedLeft:
      return store::kProtocolLeftText;
    case store::ProtocolEntry::kSkippedLeftHere:
      return store::ProtocolLeftHereText(base);
    case store::ProtocolEntry::kSkippedEmpty:
      return store::ProtocolEmptyMarkerText(base);
    default:
      return store::kProtocolSkippedText;
  }
}

}  // namespace

const char kReportNotMadeText[] = "Der Bericht wurde nicht erstellt.";
const char kDataNotDeletedText[] = "Es wurden keine Abrechnungsdaten gelöscht.";
const char kProtocolNotExportedText[] = "Das DSGVO-Protokoll wurde nicht exportiert.";

// Returns true also when the entry was skipped, since only a failed append yields no entry. A
// non-null left_undone is appended to the error after a blank.
bool ProtocolAction(ProgramContext& program, const std::string& action, const char* left_undone) {
  ProgramState& state = program.state();
  std::string marker_left;
  const auto entry = store::AppendProtocolEntryWithMarker(
      program.fs(), program.clock(), state.employer_base_name, action, &marker_left);
  if (!entry) {
    std::string text = store::ProtocolEntryFailedText(entry.message());
    if (left_undone != nullptr) text += std::string(" ") + left_undone;
    program.dialogs().Error(text);
  } else if (*entry != store::ProtocolEntry::kWritten && !state.protocol_skip_told) {
    state.protocol_skip_told = true;
    program.dialogs().Info(SkippedText(*entry, state.employer_base_name));
  }
  // Told at once: the entries skipped from now on would go unnoticed.
  if (!marker_left.empty()) program.dialogs().Info(marker_left);
  return entry.ok();
}

}  // namespace app
