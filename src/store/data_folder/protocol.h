// The data-protection protocol of an employer (base + ".DSP"): a record
// file of who did what and when, to which entries are only appended, and
// which is purged to one year.
#ifndef VODRIX_STORE_DATA_FOLDER_PROTOCOL_H_
#define VODRIX_STORE_DATA_FOLDER_PROTOCOL_H_

#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "platform/result.h"
#include "store/record_files/record_bytes.h"

namespace store {

// Shown after the reason when the purged protocol could not replace the
// old one.
extern const char kProtocolPurgeFailedText[];

struct ProtocolRecord {
  std::string action;     // stored cut to 50 characters
  std::string date_time;  // "5.3.2020 9:7:3", no leading zeros
  std::int32_t date = 0;  // yyyymmdd, compared by the purge
  std::int32_t user = 0;  // 1 for user actions, 0 for the purge's entry
  std::int32_t personnel_id = 0;
  std::int32_t payroll_id = 0;
};

// The 252 stored bytes; every field not in the struct is zero.
RecordBytes EncodeProtocolRecord(const ProtocolRecord& record);
ProtocolRecord DecodeProtocolRecord(const RecordBytes& bytes);

std::string ProtocolFileName(const std::string& base);  // base + ".DSP"
// The entry's date-time text and yyyymmdd number of a moment.
std::string ProtocolDateTimeText(const platform::DateTime& now);
std::int32_t YearMonthDay(const platform::DateTime& now);

// Appends one entry stamped with the clock's now (through the addition's
// journal, RecordFile::Append); a missing file is created holding the
// entry. Takes no marker. Fails with the damaged-file text for a damaged
// protocol, with FileBeingSavedText when another program saves it or puts
// another in its place meanwhile, or with the file system's error (a full
// disk, a read-only or held protocol); nothing is written then.
platform::Status AppendProtocolEntry(platform::FileSystem& fs, const platform::Clock& clock,
                                     const std::string& base, const std::string& action, int user,
                                     int personnel_id, int payroll_id);

enum class ProtocolEntry {
  kWritten,
  kSkipped,          // another program holds the ".SDP" marker past the wait
  kSkippedLeft,      // a ".SDP" marker whose holder has ended
  kSkippedLeftHere,  // a ".SDP" marker this program left, its removal
                     // having failed (MarkerAttempt::left_here)
  kSkippedEmpty,     // an empty ".SDP" marker nobody held at two looks
                     // (MarkerState::kEmptyUnheld)
};

// The way every user action is protocolled: under the ".SDP" marker, user
// 1, no employee, no pay period. Another program's marker, held for the
// milliseconds of its entry, is waited for up to kMomentaryMarkerWait; one
// held longer skips the entry (kSkipped), and so do at once one whose
// holder has ended (kSkippedLeft) and an empty one nobody holds, after one
// more look (kSkippedEmpty); the action goes on. A folder, link or
// other non-file in the marker's place fails with the text that names it
// (MarkerInTheWayText), a marker that cannot be created (a read-only or
// full share) with the file system's error, as does the entry itself.
// `marker_left`, when given, receives ProtocolMarkerLeftText where the
// marker could not be removed after the entry, whatever became of it.
platform::Result<ProtocolEntry> AppendProtocolEntryWithMarker(platform::FileSystem& fs,
                                                              const platform::Clock& clock,
                                                              const std::string& base,
                                                              const std::string& action,
                                                              std::string* marker_left = nullptr);

// The protocol's marker stayed after an entry, its removal failing with
// `failure` (naming it and the cause): until the release removes it,
// every entry is skipped, which the text says with the way to the
// release.
std::string ProtocolMarkerLeftText(const std::string& failure);

// Shown once per session when an entry was skipped because of a marker:
// held by another program (kProtocolSkippedText), left by one that has
// ended (kProtocolLeftText, which names the release of the data), or
// empty and unheld (ProtocolEmptyMarkerText of the employer: its maker may
// be at work, so the text names the release only for a marker that stays).
extern const char kProtocolSkippedText[];
extern const char kProtocolLeftText[];
// ... and for the marker this program left (kSkippedLeftHere): named as
// its own, with what it blocks and the way to the release.
std::string ProtocolLeftHereText(const std::string& base);
std::string ProtocolEmptyMarkerText(const std::string& base);

// What the user is told of an entry that failed with `failure`, which
// names the file and the cause: that the entry was not written, and that
// what was stored before it stays (kProtocolEntryNotWrittenText, at the
// end). Most entries follow a change that has landed, and the journal's
// own words for a failed addition would call the entry "the change".
std::string ProtocolEntryFailedText(const std::string& failure);
extern const char kProtocolEntryNotWrittenText[];

// Deletes the employer's ".SDP" marker when its holder has ended, so that
// a marker left by an interrupted entry does not silence the protocol for
// ever. True when no marker is left.
bool ReleaseProtocolMarker(platform::FileSystem& fs, const std::string& base);

// Removes the entries dated before today one year ago (yyyymmdd - 10000)
// and returns how many. The protocol is read first and written only when
// there is something to remove; then, like every writer, the purge holds
// the ".SDP" marker and reads the protocol again under it, so that no
// entry appended meanwhile by another program is lost. While another
// program holds the marker, or one whose holder has ended stands, the
// purge gives 0 at once and leaves the old entries to its next occasion;
// something else in the marker's place fails with the text that names it,
// a marker that cannot be created with the file system's error. The file
// is rewritten atomically, so a failure leaves the old protocol whole (and
// fails with the file system's reason followed by
// kProtocolPurgeFailedText). With `log` the purge's own entry (user 0) is
// added at the end in the same rewrite. A missing protocol gives 0.
// `marker_left`, when given, receives ProtocolMarkerLeftText where the
// marker could not be removed after the purge, whatever became of it.
platform::Result<int> PurgeProtocol(platform::FileSystem& fs, const platform::Clock& clock,
                                    const std::string& base, bool log,
                                    std::string* marker_left = nullptr);

}  // namespace store

#endif  // VODRIX_STORE_DATA_FOLDER_PROTOCOL_H_
