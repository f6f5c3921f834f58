/*
 * Gives each data module's record file (children or locations) its names, its reads and its writes
 * under a lock marker, all from one base name and a ModuleFileKind that holds the extensions and
 * reply texts. Reads that open the whole file go through OpenToRead, which checks availability
 * before it reads the file into an EmployeeFile. For a writable file, the id lookups go to the
 * shared record-file routines instead. Every write first passes RequireHeld, which needs a guard
 * from TakeMarker for this file's own marker, and then hands base, extension and kind texts to the
 * shared routines. Release clears leftover temporaries, the marker and a journal, and free
 * functions decode whole files for other readers.
 */
#include "store/record_files/module_record_file.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/temporary_files.h"
#include "platform/text/cp1252.h"
#include "store/record_files/record_sizes.h"
#include "store/record_files/record_store.h"
#include "store/records/employee_file.h"
#include "store/sharing/record_journal.h"

namespace store {

const char kModuleMarkerRefusalText[] =
    "Die Daten werden gerade von einem anderen Anwender bearbeitet. Wenn die Daten länger "
    "nicht verfügbar sind, klicken Sie bitte auf den Button \"Daten freigeben\"!";
const char kModuleMarkerHeldText[] =
    "Die Daten werden gerade von einem anderen Anwender bearbeitet. Bitte versuchen Sie es "
    "gleich noch einmal oder beenden Sie das andere Programm.";
// The tests expect the held text while this program's own guard still holds the marker, and the
// refusal text for a marker file left with no holder. The third member is the refusal's
// release-button phrase word for word, so the two must change together.
const MarkerTexts kModuleMarkerTexts = {kModuleMarkerHeldText, kModuleMarkerRefusalText,
                                        "klicken Sie bitte auf den Button \"Daten freigeben\""};
const char kModuleReleaseNoticeText[] =
    "Beenden Sie bitte alle anderen tarvello DatenModule und klicken Sie dann auf OK, um die "
    "Daten freizugeben!";
const char kModuleReleasedText[] = "Daten wurden freigegeben.";
const char kNoRecordWithIdText[] = "Kein Datensatz mit dieser ID vorhanden!";
const char kChildKeyZeroText[] =
    "Drücken Sie bitte den Button [ Neu anlegen ] um einen neuen Datensatz zu erfassen.";
const char kLocationKeyZeroText[] =
    "Drücken Sie bitte den Button [ Neu ] um einen neuen Datensatz zu erfassen.";
const char kLocationDeletedText[] = "Datensatz wurde gelöscht!";
// These become the marker file's content; the test reads the children marker back as the CP1252
// bytes of "Daten löschen".
const char kMarkerTextSave[] = "Daten speichern";
const char kMarkerTextDelete[] = "Daten löschen";

namespace {

// A module file opened for reading: a read-only one is read as any other
// (only writing it is refused, and says so), and so is one reached
// through a link. A missing one, or one another program holds, is kInUse
// without a message (the caller names it), a held one with the reason
// when `tell`. Any other refusal (a disk error, refused access, no
// regular file) is kInUse with the reason, naming the file and the
// cause: it is no other program's doing. The availability test is the
// one that gives the reason, so a refusal of a moment is not lost by
// asking again.
StoreReply<EmployeeFile> OpenToRead(platform::FileSystem& fs, const std::string& base,
                                    const std::string& ext, bool tell) {
  const std::string name = RecordFileName(base, ext);
  const platform::FileAccess access = fs.Access(name);
  // Three cases count as readable: available, read-only (only a write refuses it), and a
  // non-regular entry that the file system still lets this program read. Anything else takes the
  // refusal branch.
  const bool readable = access.available() || access.kind == platform::Availability::kReadOnly ||
                        (access.kind == platform::Availability::kNotRegular && fs.CanRead(name));
  if (!readable) {
    // A missing file, and a held one when `tell` is false, give kInUse with an empty message list
    // so the caller can name the file; the test sees exactly this for ReadAll on the missing
    // OTHER.STO.
    if (access.kind == platform::Availability::kMissing ||
        (access.kind == platform::Availability::kHeld && !tell)) {
      return {StoreStatus::kInUse, {}, {}};
    }
    // Every other refusal, including a held file when `tell` is true, carries FileAccessText with
    // the name and the access result, so a disk error is not reported as another program's hold.
    return {StoreStatus::kInUse, {}, {platform::FileAccessText(name, access)}};
  }
  auto file = EmployeeFile::Read(fs, name);
  // A failure of the read itself, after the file passed the availability test, is kFailed with the
  // reader's own message rather than kInUse.
  if (!file) return {StoreStatus::kFailed, {}, {file.message()}};
  return {StoreStatus::kDone, std::move(*file), {}};
}

// Decoded straight from the kept file, without a copy of each record first.
template <typename Record>
StoreReply<std::vector<Record>> ReadDecoded(platform::FileSystem& fs, const std::string& base,
                                            const ModuleFileKind& kind,
                                            Record (*decode)(std::string_view)) {
  // Unlike ReadAll, this passes `tell` true, so a file another program holds comes back with its
  // reason; the children and locations readers therefore get a message where the editor's list
  // gets none.
  auto open = OpenToRead(fs, base, kind.extension, /*tell=*/true);
  std::vector<Record> records;
  if (open.done()) {
    records.reserve(open.value.size());
    // Records are decoded one by one from the kept file in file order. On any status but kDone the
    // vector stays empty, and it goes to Carry together with the open's reply.
    for (std::size_t i = 0; i < open.value.size(); ++i) {
      records.push_back(decode(open.value.RecordAt(i)));
    }
  }
  return Carry(std::move(open), std::move(records));
}

}  // namespace

// The cut counts characters: the test turns "Großhändler_Nord_GmbH" into "Großhändler_N", 13
// characters with ß and ä each counted once, and passes "DEMO" through unchanged.
std::string ModuleBaseName(std::string_view argument) { return platform::CharPrefix(argument, 13); }

// Keeps a reference to `fs`, which must therefore outlive this object; `kind` is copied into the
// kind_ value member.
ModuleRecordFile::ModuleRecordFile(platform::FileSystem& fs, std::string base,
                                   const ModuleFileKind& kind)
    : fs_(fs), base_(std::move(base)), kind_(kind) {}

// base_ is used as stored, never cut again: the base ABCDEFGHIJKLM with the locations kind gives
// ABCDEFGHIJKLM.STO.
std::string ModuleRecordFile::FileName() const { return RecordFileName(base_, kind_.extension); }

std::string ModuleRecordFile::MarkerName() const {
  return RecordFileName(base_, kind_.marker_extension);
}

// The test finds DEMO.KIN through a base of "demo", so a case difference between base and file
// does not hide the file.
platform::Result<bool> ModuleRecordFile::LookFor() const { return fs_.LookForFile(FileName()); }

StoreReply<bool> ModuleRecordFile::Create() {
  auto created = CreateEmptyRecordFile(fs_, FileName());
  // kRefused from CreateEmptyRecordFile means the file is already there; the test checks that its
  // records stay intact. The reply text names base_ as given, so a lower-case base appears
  // lower-case.
  if (created.status == StoreStatus::kRefused) {
    return Reply(StoreStatus::kRefused, false,
                 {"tarvello " + base_ + "-Daten existieren bereits!"});
  }
  // Only kDone gets the module's wording; any other status passes through with the messages the
  // shared routine gave.
  if (created.done()) {
    created.messages = {"tarvello " + base_ +
                        "-Daten wurden angelegt und zur Bearbeitung geöffnet!"};
  }
  return created;
}

StoreReply<std::vector<RecordBytes>> ModuleRecordFile::ReadAll() const {
  // With `tell` false, a file another program holds is kInUse with no message, the same as a
  // missing one.
  auto open = OpenToRead(fs_, base_, kind_.extension, /*tell=*/false);
  std::vector<RecordBytes> records;
  if (open.done()) {
    records.reserve(open.value.size());
    for (std::size_t i = 0; i < open.value.size(); ++i) {
      // Builds one RecordBytes per record, in file order.
      records.emplace_back(open.value.RecordAt(i));
    }
  }
  return Carry(std::move(open), std::move(records));
}

// A read-only file is shown as any other; only a write says that it is
// read-only, so choosing its records does not say it again each time.
bool ModuleRecordFile::ReadOnly() const {
  // Asks the file system afresh on each call, so a change of the file's access between two lookups
  // changes the path the next one takes.
  return fs_.Access(FileName()).kind == platform::Availability::kReadOnly;
}

StoreReply<bool> ModuleRecordFile::HasIdChecked(std::int32_t id) const {
  // A writable, missing or held file goes to the shared routine, which the header says answers a
  // held file with kFileInUseText. Only a read-only file is read here.
  if (!ReadOnly()) return RecordFileHasIdChecked(fs_, base_, kind_.extension, id);
  auto open = OpenToRead(fs_, base_, kind_.extension, /*tell=*/true);
  // found is false for any status but kDone; the status travels along so a caller can tell "no
  // such id" from "could not read".
  const bool found = open.done() && open.value.Has(id);
  return Carry(std::move(open), found);
}

StoreReply<std::optional<RecordBytes>> ModuleRecordFile::Read(std::int32_t id) const {
  if (!ReadOnly()) return RecordFileRead(fs_, base_, kind_.extension, id);
  // With `tell` false, a held file gives no record and no message.
  auto open = OpenToRead(fs_, base_, kind_.extension, /*tell=*/false);
  std::optional<RecordBytes> record;
  if (open.done()) {
    // LastPosition picks the last record with the id, so of duplicate ids the one later in the
    // file is returned.
    if (auto position = open.value.LastPosition(id)) {
      record.emplace(open.value.RecordAt(*position));
    }
  }
  return Carry(std::move(open), std::move(record));
}

StoreReply<std::int32_t> ModuleRecordFile::NextId() const {
  // The test expects 2 for a file holding only id 1, and kFileInUseText while the file is held.
  return RecordFileNextId(fs_, base_, kind_.extension);
}

platform::Result<MarkerGuard> ModuleRecordFile::TakeMarker(const std::string& text) {
  // Only this file's marker is created, never the data file. In the test, a second take while the
  // first guard lives fails with kModuleMarkerHeldText, and the guard's end removes the marker.
  return TakeMarkerFiles(fs_, {MarkerName()}, text, kModuleMarkerTexts);
}

void ModuleRecordFile::RequireHeld(const MarkerGuard& held) const {
  // The check compares by marker name, so a guard of the locations module on the same base (.SST)
  // throws for the children file (.SKI); the test finds the data file unwritten afterwards.
  if (!held.Holds(MarkerName())) {
    throw std::logic_error("Schreiben ohne Sperrdatei " + MarkerName());
  }
}

StoreReply<bool> ModuleRecordFile::Save(const MarkerGuard& held, const RecordBytes& record) {
  RequireHeld(held);
  // In the test, ids 5, 1 and 9 go into a file of 3 and 7 as 1, 3, 5, 7, 9. Saving 5 again
  // replaces it in place with no message, and id 0 is kRefused with the kind's key-zero text and
  // writes nothing.
  return RecordFileSave(fs_, base_, kind_.extension, record, true, kind_.texts);
}

StoreReply<bool> ModuleRecordFile::Replace(const MarkerGuard& held, const RecordBytes& record) {
  RequireHeld(held);
  return RecordFileReplace(fs_, base_, kind_.extension, record);
}

StoreReply<std::int32_t> ModuleRecordFile::SaveNew(const MarkerGuard& held,
                                                   const RecordBytes& record) {
  RequireHeld(held);
  // In the test, NextId proposes 2, another writer stores 2 first, and this call stores the record
  // as 3 and returns 3. A free id such as 5 is kept as it is.
  return RecordFileInsertNew(fs_, base_, kind_.extension, record, kind_.texts);
}

StoreReply<int> ModuleRecordFile::DeleteId(const MarkerGuard& held, std::int32_t id, bool erase) {
  RequireHeld(held);
  // For ids 2, 4, 2, a call without `erase` returns 2 and leaves the file as it is; with `erase`
  // it removes both and gives the kind's deleted text; for id 9 it returns 0 and
  // kNoRecordWithIdText.
  return RecordFileDeleteId(fs_, base_, kind_.extension, id, true, erase, kind_.texts);
}

StoreReply<bool> ModuleRecordFile::Release() {
  // A save killed before its rename left its copy of the file, which the
  // clerks' backups would carry along.
  std::vector<std::string> failures;
  (void)platform::RemoveLeftoverTemporaries(fs_, {""}, &failures);
  // The marker, the journal and the temporaries are each tried whatever the others gave, so one
  // failure does not keep the rest from being attempted.
  MarkersReleased released = ReleaseMarkerFiles(fs_, {MarkerName()});
  if (auto journal = ReleaseJournal(fs_, FileName(), kEmployeeRecordSize)) {
    released.messages.push_back(std::move(*journal));
  }
  // Temporaries that could not be removed are listed after the marker and journal texts.
  for (std::string& failure : failures) released.messages.push_back(std::move(failure));
  // Only all_gone decides kFailed. On kDone the gathered messages give way to kModuleReleasedText
  // alone, which the test also expects when there was nothing to release.
  if (!released.all_gone()) return Reply(StoreStatus::kFailed, false, std::move(released.messages));
  return Reply(StoreStatus::kDone, true, {kModuleReleasedText});
}

StoreReply<EmployeeFile> ReadModuleRecords(platform::FileSystem& fs, const std::string& base,
                                           const ModuleFileKind& kind) {
  // With `tell` false, so a held file gives kInUse without a message, as in ReadAll.
  return OpenToRead(fs, base, kind.extension, /*tell=*/false);
}

StoreReply<std::vector<ChildRecord>> ReadChildrenFile(platform::FileSystem& fs,
                                                      const std::string& base) {
  // Goes through ReadDecoded with `tell` true; a missing base such as "NONE" comes back kInUse.
  return ReadDecoded<ChildRecord>(fs, base, kChildrenFileKind, DecodeChildRecord);
}

std::vector<ChildRecord> ChildrenOf(const std::vector<ChildRecord>& children,
                                    std::int32_t parent_pers_nr) {
  // A linear filter that keeps file order. For parents 12, 7 and 12, parent 12 gets A and C; a
  // parent with no children gets an empty vector.
  std::vector<ChildRecord> own;
  for (const ChildRecord& child : children) {
    if (child.parent_pers_nr == parent_pers_nr) own.push_back(child);
  }
  return own;
}

StoreReply<std::vector<LocationRecord>> ReadLocationsFile(platform::FileSystem& fs,
                                                          const std::string& base) {
  return ReadDecoded<LocationRecord>(fs, base, kLocationsFileKind, DecodeLocationRecord);
}

StoreReply<std::optional<LocationRecord>> ReadLocation(platform::FileSystem& fs,
                                                       const std::string& base,
                                                       std::int32_t number) {
  auto read = ReadLocationRecord(fs, base, kLocationsExtension, number);
  std::optional<LocationRecord> location;
  // Decodes only when a record came back; the test expects number 1 in a file of 1 "Wien", 2
  // "Graz", 1 "Linz" to give "Linz", number 3 nothing, and a missing file kDone with no value and
  // no message.
  if (read.value) location = DecodeLocationRecord(*read.value);
  return Carry(std::move(read), std::move(location));
}

}  // namespace store
