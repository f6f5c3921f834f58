// Protocolling a user action for the current employer, as every window
// does it: under the protocol marker, telling the user once per session
// when a marker makes the protocol skip entries, and showing a failure.
#ifndef VODRIX_APP_PROTOCOL_ENTRY_H_
#define VODRIX_APP_PROTOCOL_ENTRY_H_

#include <string>

#include "app/program_context.h"

namespace app {

// Appends `action` to the current employer's protocol. True when the entry
// was written, or skipped because of the marker (then the first time in
// the session store::kProtocolSkippedText while another writer holds it,
// store::kProtocolLeftText for one whose holder has ended (store::
// ProtocolLeftHereText for one this program left), store::
// ProtocolEmptyMarkerText for an empty one that nobody holds).
// False when it failed: the failure is shown as store::
// ProtocolEntryFailedText, and a caller whose action follows the entry
// leaves that action undone and says so in `left_undone`, which follows
// the failure ("Es wurde nichts gelöscht."). Either way a marker that
// could not be removed after the entry is named with the way to the
// release (store::ProtocolMarkerLeftText).
bool ProtocolAction(ProgramContext& program, const std::string& action,
                    const char* left_undone = nullptr);

// What the callers whose action follows the entry leave undone when it
// fails.
extern const char kReportNotMadeText[];
extern const char kDataNotDeletedText[];
extern const char kProtocolNotExportedText[];

}  // namespace app

#endif  // VODRIX_APP_PROTOCOL_ENTRY_H_
