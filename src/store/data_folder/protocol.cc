/*
 * Stores the employer's data-protection protocol as fixed-size records in base + ".DSP", encoding
 * and decoding each record. AppendProtocolEntry writes a missing protocol whole with its first
 * entry and appends to an existing one. AppendProtocolEntryWithMarker wraps it under the protocol
 * marker taken by TakeProtocolMarker, mapping each marker state to a kind of skip. PurgeProtocol
 * first reads without a marker. Only when entries older than a year exist does it take the marker
 * without waiting and let PurgeHeld reload, drop, optionally log and rewrite. The German texts are
 * what the user is told of these outcomes.
 */
#include "store/data_folder/protocol.h"

#include <chrono>
#include <optional>

#include "store/data_folder/protocol_actions.h"
#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/sharing/lock_marker.h"
#include "store/sharing/record_journal.h"

namespace store {

// Appended after the file system's reason when the purged protocol could not replace the old one.
const char kProtocolPurgeFailedText[] =
    "Der Vorgang konnte nicht abgeschlossen werden. Prüfen Sie bitte die "
    "Netzwerkverbindung und Windows-Zugriffsrechte. Beenden Sie das Modul und "
    "wählen Sie dann im Hauptmenü / Extras / Datenverbindung freigeben! "
    "Führen Sie den Vorgang dann nochmals aus.";

namespace {

// Byte offsets of the fields in a record: the 50-character action, the 20-character date-time
// text, then four 32-bit integers. Bytes outside them stay zero when encoding.
constexpr std::size_t kActionOffset = 4;
constexpr std::size_t kDateTimeOffset = 106;
constexpr std::size_t kDateOffset = 128;
constexpr std::size_t kUserOffset = 212;
constexpr std::size_t kPersonnelOffset = 216;
constexpr std::size_t kPayrollOffset = 220;

RecordFile ProtocolFile(platform::FileSystem& fs, const std::string& base) {
  return RecordFile(fs, ProtocolFileName(base), kProtocolRecordSize);
}

}  // namespace

RecordBytes EncodeProtocolRecord(const ProtocolRecord& record) {
  // The record starts zeroed, so every byte not written below is zero.
  RecordBytes bytes(kProtocolRecordSize, '\0');
  PutShortText(bytes, kActionOffset, 50, record.action);
  PutShortText(bytes, kDateTimeOffset, 20, record.date_time);
  PutInt32(bytes, kDateOffset, record.date);
  PutInt32(bytes, kUserOffset, record.user);
  PutInt32(bytes, kPersonnelOffset, record.personnel_id);
  PutInt32(bytes, kPayrollOffset, record.payroll_id);
  return bytes;
}

// Reads the same offsets and lengths that EncodeProtocolRecord writes.
ProtocolRecord DecodeProtocolRecord(const RecordBytes& bytes) {
  ProtocolRecord record;
  record.action = GetShortText(bytes, kActionOffset, 50);
  record.date_time = GetShortText(bytes, kDateTimeOffset, 20);
  record.date = GetInt32(bytes, kDateOffset);
  record.user = GetInt32(bytes, kUserOffset);
  record.personnel_id = GetInt32(bytes, kPersonnelOffset);
  record.payroll_id = GetInt32(bytes, kPayrollOffset);
  return record;
}

std::string ProtocolFileName(const std::string& base) { return base + ".DSP"; }

// No zero padding: 5 March 2020, 09:07:03 gives "5.3.2020 9:7:3".
std::string ProtocolDateTimeText(const platform::DateTime& now) {
  using std::to_string;
  return to_string(now.day) + "." + to_string(now.month) + "." + to_string(now.year) + " " +
         to_string(now.hour) + ":" + to_string(now.minute) + ":" + to_string(now.second);
}

// 5 March 2020 gives 20200305, so comparing these numbers orders dates, as the purge needs.
std::int32_t YearMonthDay(const platform::DateTime& now) {
  return now.year * 10000 + now.month * 100 + now.day;
}

namespace {

RecordBytes EncodeEntry(const platform::Clock& clock, const std::string& action, int user,
                        int personnel_id, int payroll_id) {
  // A single clock reading, so the text and the number of an entry always agree.
  const platform::DateTime now = clock.Now();
  return EncodeProtocolRecord(
      {action, ProtocolDateTimeText(now), YearMonthDay(now), user, personnel_id, payroll_id});
}

}  // namespace

platform::Status AppendProtocolEntry(platform::FileSystem& fs, const platform::Clock& clock,
                                     const std::string& base, const std::string& action, int user,
                                     int personnel_id, int payroll_id) {
  const RecordBytes entry = EncodeEntry(clock, action, user, personnel_id, payroll_id);
  RecordFile file = ProtocolFile(fs, base);
  // A new protocol is written whole with its first entry, so that a failure
  // leaves no empty file behind; only a protocol surely missing is new.
  auto there = file.LookFor();
  // A failed look writes nothing and returns its error.
  if (!there) return there.status();
  // The missing protocol is created by a rewrite holding just this entry.
  if (!*there) return file.Rewrite(Records{entry});
  return file.Append(entry);
}

namespace {

// The protocol's marker, waited for while another program appends its
// entry, which takes milliseconds: `wait` 0 tries once. Something other
// than a marker in its place fails with the text that names it.
platform::Result<MarkerAttempt> TakeProtocolMarker(platform::FileSystem& fs,
                                                   const std::string& base,
                                                   std::chrono::milliseconds wait) {
  // Waits for the single protocol marker with the marker texts of the protocol.
  auto attempt =
      WaitForMarkerFiles(fs, {MarkerName(base, kMarkerProtocol)}, kMarkerTextProtocol, wait);
  if (!attempt) return attempt;
  // A folder, link or other non-file in the marker's place fails with a refusal text. Every other
  // state goes back to the caller.
  if (attempt->state == MarkerState::kFolder || attempt->state == MarkerState::kLink ||
      attempt->state == MarkerState::kOther) {
    return platform::Status::Error(MarkerRefusalText(*attempt, kPayrollMarkerTexts));
  }
  return attempt;
}

}  // namespace

const char kProtocolSkippedText[] =
    "Der Eintrag in das DSGVO-Protokoll wurde nicht geschrieben, weil das Protokoll gerade "
    "von einem anderen Anwender oder Lohn-Programm bearbeitet wird. Warten Sie bitte einen "
    "Moment und versuchen Sie es dann nochmals, oder beenden Sie das andere Lohn-Programm. "
    "Solange die Sperre besteht, werden keine Zugriffe protokolliert.";

const char kProtocolLeftText[] =
    "Der Eintrag in das DSGVO-Protokoll wurde nicht geschrieben, weil das Protokoll durch "
    "eine Sperrdatei gesperrt ist, die ein beendetes Programm zurückgelassen hat. Solange die "
    "Sperre besteht, werden keine Zugriffe protokolliert. Beenden Sie bitte alle anderen "
    "Lohn-Programme und wählen Sie im Hauptmenü: \"Extras / Lohndaten freigeben\"";

std::string ProtocolEmptyMarkerText(const std::string& base) {
  return "Der Eintrag in das DSGVO-Protokoll wurde nicht geschrieben, weil das Protokoll durch "
         "die leere Sperrdatei \"" +
         MarkerName(base, kMarkerProtocol) +
         "\" gesperrt ist: Ein anderes Lohn-Programm legt sie gerade an, oder ein beendetes "
         "Programm hat sie zurückgelassen. Solange die Sperre besteht, werden keine Zugriffe "
         "protokolliert. Bleibt sie bestehen, wählen Sie bitte im Hauptmenü: \"Extras / "
         "Lohndaten freigeben\"";
}

const char kProtocolEntryNotWrittenText[] =
    "Der Eintrag in das DSGVO-Protokoll wurde nicht geschrieben. Gespeicherte Änderungen sind "
    "davon nicht betroffen und bleiben gespeichert.";

// The failure is first reworded by WithoutChangeNotStored, then the sentence that stored changes
// stay is added.
std::string ProtocolEntryFailedText(const std::string& failure) {
  return WithoutChangeNotStored(failure) + " " + kProtocolEntryNotWrittenText;
}

// Builds the sentence for this program's own leftover marker and adds the consequence and the way
// to the release.
std::string ProtocolLeftHereText(const std::string& base) {
  return "Der Eintrag in das DSGVO-Protokoll wurde nicht geschrieben. " +
         ProtocolMarkerLeftText(MarkerLeftHereSentence(MarkerName(base, kMarkerProtocol)));
}

// Adds that entries are skipped while the marker stands, plus the release instruction from
// kPayrollMarkerTexts.
std::string ProtocolMarkerLeftText(const std::string& failure) {
  return failure +
         " Solange diese Sperrdatei dort steht, werden keine Zugriffe protokolliert. Um sie zu "
         "entfernen, " +
         kPayrollMarkerTexts.release + ".";
}

platform::Result<ProtocolEntry> AppendProtocolEntryWithMarker(platform::FileSystem& fs,
                                                              const platform::Clock& clock,
                                                              const std::string& base,
                                                              const std::string& action,
                                                              std::string* marker_left) {
  // Waits up to kMomentaryMarkerWait, since another program holds the marker only for its own
  // entry.
  auto marker = TakeProtocolMarker(fs, base, kMomentaryMarkerWait);
  if (!marker) return marker.status();
  // A marker whose holder has ended is skipped at once, split by whether this program left it.
  if (marker->state == MarkerState::kLeft) {
    return marker->left_here ? ProtocolEntry::kSkippedLeftHere : ProtocolEntry::kSkippedLeft;
  }
  if (marker->state == MarkerState::kEmptyUnheld) return ProtocolEntry::kSkippedEmpty;
  // No guard here means another program still held the marker when the wait ran out.
  if (!marker->guard) return ProtocolEntry::kSkipped;
  // User actions are recorded as user 1 with no employee and no pay period.
  auto appended = AppendProtocolEntry(fs, clock, base, action, 1, 0, 0);
  // The marker is released before the append's result is checked, so a failed append releases it
  // too. A failed removal puts its text into marker_left.
  ReleaseNamingLeft(*marker->guard, marker_left, ProtocolMarkerLeftText);
  if (!appended) return appended;
  return ProtocolEntry::kWritten;
}

// True only when every named marker file is gone after the release.
bool ReleaseProtocolMarker(platform::FileSystem& fs, const std::string& base) {
  return ReleaseMarkerFiles(fs, {MarkerName(base, kMarkerProtocol)}).all_gone();
}

namespace {

// The entries of `records` that the purge keeps, and how many it removes.
int KeepRecent(Records& records, std::int32_t limit) {
  return static_cast<int>(RemoveIf(
      records, [limit](const RecordBytes& r) { return DecodeProtocolRecord(r).date < limit; }));
}

// The purge of PurgeProtocol under the marker: the protocol read again.
platform::Result<int> PurgeHeld(RecordFile& file, const platform::Clock& clock, std::int32_t limit,
                                bool log) {
  // Reloaded under the marker, so entries appended after the first read are kept.
  auto records = file.Load();
  if (!records) return records.status();
  const int count = KeepRecent(*records, limit);
  // Nothing to remove under the marker, so nothing is written.
  if (count == 0) return 0;
  // The purge's own entry goes into the same rewrite: the protocol is
  // either the old one or the purged one with its entry.
  if (log) records->push_back(EncodeEntry(clock, PurgeAction(count, limit), 0, 0, 0));
  if (auto written = file.Rewrite(*records); !written) {
    // The file system's reason comes first, then the advice text.
    return platform::Status::Error(written.message() + " " + kProtocolPurgeFailedText);
  }
  return count;
}

}  // namespace

// Nothing is written, not even a marker, while nothing is due: the purge
// runs at every start, and a start on a nearly full disk must not fail
// for it.
platform::Result<int> PurgeProtocol(platform::FileSystem& fs, const platform::Clock& clock,
                                    const std::string& base, bool log, std::string* marker_left) {
  // One year back on the yyyymmdd number: 5 March 2020 gives 20200305 - 10000 = 20190305.
  const std::int32_t limit = YearMonthDay(clock.Now()) - 10000;
  RecordFile file = ProtocolFile(fs, base);
  // A missing protocol returns 0 before any read.
  if (!file.Exists()) return 0;
  auto looked = file.Load();
  if (!looked) return looked.status();
  // This first read only decides whether a purge is due. Its trimmed copy is discarded, and
  // PurgeHeld reads again.
  if (KeepRecent(*looked, limit) == 0) return 0;
  // Not waited for: the entries stay only until the next occasion, and a
  // marker left behind would hold up every start of the program.
  auto marker = TakeProtocolMarker(fs, base, std::chrono::milliseconds(0));
  if (!marker) return marker.status();
  // Without the marker the purge returns 0 and leaves the old entries for a later run.
  if (!marker->guard) return 0;
  auto purged = PurgeHeld(file, clock, limit, log);
  // The marker is released whatever PurgeHeld returned, and the purge's own result is passed on.
  ReleaseNamingLeft(*marker->guard, marker_left, ProtocolMarkerLeftText);
  return purged;
}

}  // namespace store
