// The routines of the employee file and of the files that share its layout
// (children ".KIN", locations ".STO"): each takes the employer's base name
// and the extension, reads the file once, and reports its messages in the
// reply instead of showing them. Records are the raw 2420 bytes (encode an
// EmployeeRecord with EncodeEmployeeRecord); the key is the int32 at 0. A
// routine that writes refuses a record of another size (kFailed with
// WrongRecordSizeText) and leaves the file as it is.
#ifndef VODRIX_STORE_RECORDS_EMPLOYEE_STORE_H_
#define VODRIX_STORE_RECORDS_EMPLOYEE_STORE_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "store/record_files/record_bytes.h"
#include "store/record_files/store_reply.h"
#include "store/sharing/lock_marker.h"

namespace store {

inline constexpr char kEmployeeExtension[] = "PER";
inline constexpr char kChildrenExtension[] = "KIN";
inline constexpr char kLocationsExtension[] = "STO";

extern const char kKeyZeroText[];          // "Schlüssel mit Wert: 0 ..."
extern const char kRecordAddedText[];      // "Datensatz wurde hinzugefügt!"
extern const char kNoEmployeeText[];       // "Kein Dienstnehmer mit ..."
extern const char kEmployeeDeletedText[];  // "Dienstnehmer wurde gelöscht!"

// "Der Dienstnehmer mit Personal Nr. N ist mit seinen Abrechnungsdaten
// gelöscht. " + `failure` + " Die Löschung wird beim nächsten Zugriff auf
// die Dateien abgeschlossen.": a deletion decided, whose second file could
// not be written (`failure` names it and the cause).
std::string DeletionLeftToFinishText(std::int32_t pers_nr, const std::string& failure);

// The texts the writing routines report; they differ by file, the routines
// do not. A null text is not reported.
struct RecordFileTexts {
  const char* key_zero;   // refusal of a record with key 0
  const char* added;      // after an actual insert that is to be confirmed
  const char* no_record;  // a delete of an id the file lacks
  const char* deleted;    // after a delete that is to be confirmed
};
inline constexpr RecordFileTexts kEmployeeFileTexts = {kKeyZeroText, kRecordAddedText,
                                                       kNoEmployeeText, kEmployeeDeletedText};

// Whether a record has the id. A missing file has none; one that cannot
// be opened is kInUse with UnavailableText, one that cannot be read
// kFailed with the reason (false either way: not looked into, which the
// caller must not take for "not stored").
StoreReply<bool> RecordFileHasId(platform::FileSystem& fs, const std::string& base,
                                 const std::string& ext, std::int32_t id);
// As RecordFileHasId; a missing file too is kInUse with UnavailableText.
StoreReply<bool> RecordFileHasIdChecked(platform::FileSystem& fs, const std::string& base,
                                        const std::string& ext, std::int32_t id);

// The last record with the id; nothing when there is none. A file that
// cannot be opened or read: as RecordFileHasId.
StoreReply<std::optional<RecordBytes>> RecordFileRead(platform::FileSystem& fs,
                                                      const std::string& base,
                                                      const std::string& ext, std::int32_t id);

// Largest key + 1 (1 for an empty file; keys below 1 count as 0). In use:
// the in-use message and 0, which no save accepts as a key.
StoreReply<std::int32_t> RecordFileNextId(platform::FileSystem& fs, const std::string& base,
                                          const std::string& ext);

// Overwrites the last record with the record's key; the file keeps its
// length and order. Value: whether it was written (not when the key is
// missing). In use: the in-use message.
StoreReply<bool> RecordFileReplace(platform::FileSystem& fs, const std::string& base,
                                   const std::string& ext, const RecordBytes& record);

// Inserts behind the last record with a smaller key. Key 0: kRefused with
// texts.key_zero. An existing key: nothing written, no message. With
// `confirm`: texts.added after the insert. In use: the in-use message.
StoreReply<bool> RecordFileInsertSorted(platform::FileSystem& fs, const std::string& base,
                                        const std::string& ext, const RecordBytes& record,
                                        bool confirm,
                                        const RecordFileTexts& texts = kEmployeeFileTexts);

// As RecordFileInsertSorted with confirmation, for a record whose key was
// proposed as the next free one: when another writer has taken the key
// since, the record gets the key NextId gives now instead (an existing
// record is never overwritten). Value: the key stored, 0 when nothing was.
StoreReply<std::int32_t> RecordFileInsertNew(platform::FileSystem& fs, const std::string& base,
                                             const std::string& ext, const RecordBytes& record,
                                             const RecordFileTexts& texts = kEmployeeFileTexts);

// With `may_replace` and the key present: the replacement; otherwise the
// sorted insert with confirmation.
StoreReply<bool> RecordFileSave(platform::FileSystem& fs, const std::string& base,
                                const std::string& ext, const RecordBytes& record, bool may_replace,
                                const RecordFileTexts& texts = kEmployeeFileTexts);

// Counts the records with the id; 0 gives texts.no_record. With `erase`
// and a count above 0 deletes them all, then, with `confirm`,
// texts.deleted. Value: the count. A file that cannot be opened is kInUse
// with UnavailableText, one that cannot be read kFailed with the reason
// (value 0 either way, never texts.no_record).
StoreReply<int> RecordFileDeleteId(platform::FileSystem& fs, const std::string& base,
                                   const std::string& ext, std::int32_t id, bool confirm,
                                   bool erase, const RecordFileTexts& texts = kEmployeeFileTexts);

// Removes every record for which `matches` holds from base + "." + ext as
// RecordFileDeleteId with `erase` removes an id's: held from the read to
// the rename, written whole, and not written where none matches. Value:
// how many went. A file that cannot be opened or read as there (value 0).
StoreReply<int> RecordFileDeleteWhere(platform::FileSystem& fs, const std::string& base,
                                      const std::string& ext,
                                      const std::function<bool(std::string_view)>& matches);

// Creates the file empty; an existing file (any case spelling) is refused
// with "Datei existiert bereits!" and left as it is.
StoreReply<bool> RecordFileCreate(platform::FileSystem& fs, const std::string& base,
                                  const std::string& ext);

// As RecordFileRead, but tests only that the file exists: a missing file
// finds nothing, without a message (used with "STO").
StoreReply<std::optional<RecordBytes>> ReadLocationRecord(platform::FileSystem& fs,
                                                          const std::string& base,
                                                          const std::string& ext, std::int32_t id);

// The markers of an employee deletion, ".SPE" and ".SAB", and the
// children module's marker (".SKI", named as that module names it), since
// his children go with him: all are tested before any is created, so a
// marker of another writer refuses the deletion and is left in place; the
// guard removes only the markers it created.
platform::Result<MarkerGuard> TakeEmployeeDeletionMarkers(platform::FileSystem& fs,
                                                          const std::string& base);

// ReadyToRewrite of the employee file and the payroll file, before an
// employee's pay periods and then the employee are deleted: a refusal
// leaves both files as they were, never the periods gone and the employee
// kept.
StoreReply<bool> ReadyToDeleteEmployee(platform::FileSystem& fs, const std::string& base);

// Deletes the employee `pers_nr` from base + ".PER" and his pay periods
// from base + ".ABR" as one change (RemoveKeyFromBoth, the payroll file
// first), and with it what EmployeeFollowingRemovals names (his children,
// his files, his empty folder; the caller holds the markers,
// TakeEmployeeDeletionMarkers): once the next program has touched either
// file after a kill at any point, both hold him and all his periods, or
// neither does, and then nothing that follows him stays unless named.
// First ReadyToDeleteEmployee, whose refusal it returns. kDone with the
// number of periods deleted and the confirmations:
// kEmployeePayrollDeletedText when there were some, then
// kEmployeeDeletedText, or kNoEmployeeText when the employee file no
// longer has him (nothing follows where neither file held a record of
// his); `left`, when given, receives a
// line for each of what follows him that stays (RemoveFollowing). Or,
// when the deletion was decided but the second file could not be written,
// with DeletionLeftToFinishText alone (the next access to either file
// finishes it, and removes what follows). kFailed with the reason, both
// files as they were.
StoreReply<int> DeleteEmployeeWithPayroll(platform::FileSystem& fs, const std::string& base,
                                          std::int32_t pers_nr,
                                          std::vector<std::string>* left = nullptr);

}  // namespace store

#endif  // VODRIX_STORE_RECORDS_EMPLOYEE_STORE_H_
