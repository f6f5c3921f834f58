// The record files of the two data modules: the children file (base +
// ".KIN", lock marker base + ".SKI") and the locations file (base + ".STO",
// marker base + ".SST"). One engine for both on the routines of
// employee_store.h; what differs between the modules (extensions, texts)
// is a ModuleFileKind. Every name is the module's base name + "." + an
// extension: the base is cut to 13 characters once (ModuleBaseName), never
// the names made from it. Rewrites go through the atomic rewrite, whose
// temporary file belongs to the one data file. Nothing here shows a
// message; the replies carry the texts.
#ifndef VODRIX_STORE_RECORD_FILES_MODULE_RECORD_FILE_H_
#define VODRIX_STORE_RECORD_FILES_MODULE_RECORD_FILE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "store/record_files/record_bytes.h"
#include "store/record_files/store_reply.h"
#include "store/records/child_record.h"
#include "store/records/employee_file.h"
#include "store/records/employee_store.h"
#include "store/records/location_record.h"
#include "store/sharing/lock_marker.h"

namespace store {

// "Die Daten werden gerade von einem anderen Anwender bearbeitet. ...":
// for a marker whose holder has ended (kModuleMarkerRefusalText, which
// names the release button), and while another program holds it past the
// wait (kModuleMarkerHeldText).
extern const char kModuleMarkerRefusalText[];
extern const char kModuleMarkerHeldText[];
extern const MarkerTexts kModuleMarkerTexts;
// "Beenden Sie bitte alle anderen tarvello DatenModule ...": shown by the
// release button before it releases.
extern const char kModuleReleaseNoticeText[];
extern const char kModuleReleasedText[];   // "Daten wurden freigegeben."
extern const char kNoRecordWithIdText[];   // "Kein Datensatz mit dieser ID vorhanden!"
extern const char kChildKeyZeroText[];     // "... [ Neu anlegen ] ..."
extern const char kLocationKeyZeroText[];  // "... [ Neu ] ..."
extern const char kLocationDeletedText[];  // "Datensatz wurde gelöscht!"
// The texts a marker holds while its work runs.
extern const char kMarkerTextSave[];    // "Daten speichern"
extern const char kMarkerTextDelete[];  // "Daten löschen"

struct ModuleFileKind {
  const char* extension;         // of the data file
  const char* marker_extension;  // of the lock marker
  RecordFileTexts texts;
};

// Children: no confirmations.
inline constexpr ModuleFileKind kChildrenFileKind = {
    kChildrenExtension, "SKI", {kChildKeyZeroText, nullptr, kNoRecordWithIdText, nullptr}};
// Locations: an actual insert and a delete are confirmed.
inline constexpr ModuleFileKind kLocationsFileKind = {
    kLocationsExtension,
    "SST",
    {kLocationKeyZeroText, kRecordAddedText, kNoRecordWithIdText, kLocationDeletedText}};

// The employer base name as a module holds it: its command-line argument
// cut to 13 characters.
std::string ModuleBaseName(std::string_view argument);

class ModuleRecordFile {
 public:
  // `base` as ModuleBaseName gives it.
  ModuleRecordFile(platform::FileSystem& fs, std::string base, const ModuleFileKind& kind);

  const std::string& base() const { return base_; }
  const ModuleFileKind& kind() const { return kind_; }
  std::string FileName() const;    // base + "." + extension
  std::string MarkerName() const;  // base + "." + marker extension

  // The start-up test: whether the data file exists (in any case
  // spelling). A look that fails is its read error, naming the file.
  platform::Result<bool> LookFor() const;
  // Creates the data file empty: kDone with "tarvello " + base + "-Daten
  // wurden angelegt und zur Bearbeitung geöffnet!"; an existing file is
  // kept, kRefused with "tarvello " + base + "-Daten existieren bereits!".
  StoreReply<bool> Create();

  // Every record in file order; a read-only file is read (only its save
  // says that it is read-only). A missing or held file: kInUse without a
  // message (the caller names it); one that cannot be opened otherwise (a
  // disk error): kInUse with the reason; damaged: kFailed with the reason.
  StoreReply<std::vector<RecordBytes>> ReadAll() const;
  // Whether the id is stored; a held file says kFileInUseText, a
  // read-only one is read without a word.
  StoreReply<bool> HasIdChecked(std::int32_t id) const;
  // The last record with the id (a read-only file is read); nothing when
  // none or the file is held.
  StoreReply<std::optional<RecordBytes>> Read(std::int32_t id) const;
  // Largest id + 1 (1 for an empty file); a held file says kFileInUseText
  // and gives 0.
  StoreReply<std::int32_t> NextId() const;

  // Creates the lock marker with `text` (kMarkerTextSave or
  // kMarkerTextDelete), exclusively, and holds it (TakeMarkerFiles with
  // kModuleMarkerTexts: another program's marker is waited for briefly).
  // The guard removes it on every path.
  platform::Result<MarkerGuard> TakeMarker(const std::string& text);

  // The writing routines run only under this file's marker (`held`; a
  // guard of another marker is a programming error and throws).

  // Replaces the record with the same id in place, or inserts it in id
  // order (kind.texts.added after an actual insert). Id 0: kRefused with
  // kind.texts.key_zero. A held file: kInUse with kFileInUseText.
  StoreReply<bool> Save(const MarkerGuard& held, const RecordBytes& record);
  // Replaces the record with the same id in place; value false, nothing
  // written, when the file no longer holds the id (deleted meanwhile).
  StoreReply<bool> Replace(const MarkerGuard& held, const RecordBytes& record);
  // Inserts a new record whose id was proposed by NextId; an id taken
  // meanwhile is replaced by the next free one, never overwritten. Value:
  // the id stored (0 when nothing was).
  StoreReply<std::int32_t> SaveNew(const MarkerGuard& held, const RecordBytes& record);
  // Counts the records with the id; with `erase` removes them all (then
  // kind.texts.deleted). A count of 0, a missing or held file: value 0
  // and kNoRecordWithIdText, nothing changed.
  StoreReply<int> DeleteId(const MarkerGuard& held, std::int32_t id, bool erase);

  // "Daten freigeben": deletes the marker when its holder has ended (a
  // link in its place too), settles a journal of the data file whose
  // writer has ended (ReleaseMarkerFiles, ReleaseJournal) and removes the
  // temporaries that ended programs left in the data directory
  // (platform::RemoveLeftoverTemporaries). kDone with
  // kModuleReleasedText when nothing stays; kFailed with what stays (a
  // marker or journal of a running program, a folder in the marker's
  // place) and each step that failed, with its file and cause.
  StoreReply<bool> Release();

 private:
  void RequireHeld(const MarkerGuard& held) const;
  bool ReadOnly() const;

  platform::FileSystem& fs_;
  std::string base_;
  ModuleFileKind kind_;
};

// Readers for the payroll program and the modules' lists.

// The records of the children or the locations file (`kind`) of `base` as
// kept for the session, not decoded, for readers that take a few fields
// of every record. Missing or held: kInUse without a message (the caller
// names it); not to be opened otherwise: kInUse with the reason; damaged:
// kFailed with the reason.
StoreReply<EmployeeFile> ReadModuleRecords(platform::FileSystem& fs, const std::string& base,
                                           const ModuleFileKind& kind);

// The children file read once (base + ".KIN"), every record in file order;
// a read-only file is read. Missing: kInUse without a message; there but
// not readable (held by another program, a disk error, a folder or pipe in
// its place): kInUse with FileAccessText; damaged: kFailed.
StoreReply<std::vector<ChildRecord>> ReadChildrenFile(platform::FileSystem& fs,
                                                      const std::string& base);
// The children of one parent, in file order.
std::vector<ChildRecord> ChildrenOf(const std::vector<ChildRecord>& children,
                                    std::int32_t parent_pers_nr);

// The locations file read once (base + ".STO"), every record in file order,
// with the same replies.
StoreReply<std::vector<LocationRecord>> ReadLocationsFile(platform::FileSystem& fs,
                                                          const std::string& base);
// The last location with the number (ReadLocationRecord): nothing, without
// a message, when the file is missing or has none.
StoreReply<std::optional<LocationRecord>> ReadLocation(platform::FileSystem& fs,
                                                       const std::string& base,
                                                       std::int32_t number);

}  // namespace store

#endif  // VODRIX_STORE_RECORD_FILES_MODULE_RECORD_FILE_H_
