/*
 * Store operations on files with the employee record layout: looking up a key, reading a record,
 * the next free id, replacing in place, inserting in key order, deleting by key or by predicate,
 * creating a file, and reading a location. Reads go through EmployeeFile. Each whole-file rewrite
 * reads the file under a RewriteHold and passes that hold on to the rewrite, so the read and the
 * rename are held together. Each operation answers with a StoreReply: a status, a value and the
 * messages the caller shows. Deleting an employee removes the key from the payroll file and the
 * employee file as one paired removal, payroll first.
 */
#include "store/records/employee_store.h"

#include <utility>

#include "store/data_folder/note_files.h"
#include "store/record_files/module_record_file.h"
#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/record_files/record_store.h"
#include "store/records/employee_file.h"
#include "store/records/payroll_store.h"
#include "store/sharing/paired_removal.h"

namespace store {

const char kKeyZeroText[] =
    "Schlüssel mit Wert: 0 kann nicht angelegt werden! Drücken Sie bitte den "
    "Button [ Neu ] bevor Sie Daten eines neuen Dienstnehmers eingeben.";
const char kRecordAddedText[] = "Datensatz wurde hinzugefügt!";
const char kNoEmployeeText[] = "Kein Dienstnehmer mit dieser PersonalNr vorhanden!";
const char kEmployeeDeletedText[] = "Dienstnehmer wurde gelöscht!";

// For pers_nr 42 this gives "Der Dienstnehmer mit Personal Nr. 42 ist mit seinen Abrechnungsdaten
// gelöscht. ", then the failure text, then the note that the deletion is finished on the next
// access.
std::string DeletionLeftToFinishText(std::int32_t pers_nr, const std::string& failure) {
  return "Der Dienstnehmer mit Personal Nr. " + std::to_string(pers_nr) +
         " ist mit seinen Abrechnungsdaten gelöscht. " + failure +
         " Die Löschung wird beim nächsten Zugriff auf die Dateien abgeschlossen.";
}

namespace {

StoreReply<EmployeeFile> Open(platform::FileSystem& fs, const std::string& base,
                              const std::string& ext, bool tell_in_use) {
  return OpenRecordFile<EmployeeFile>(fs, base, ext, tell_in_use);
}

StoreReply<EmployeeFile> OpenToWrite(platform::FileSystem& fs, const std::string& base,
                                     const std::string& ext, const RecordBytes& record) {
  return OpenRecordFileToWrite<EmployeeFile>(fs, base, ext, kEmployeeRecordSize, record);
}

// The key is read from the record's first four bytes. ReplaceLastRecord replaces the last record
// with that key, which matches EmployeeFile's rule that the last record of a key counts.
StoreReply<bool> Replace(platform::FileSystem& fs, const std::string& name, EmployeeFile file,
                         const RecordBytes& record) {
  const auto key = KeyAtOffsetZero(record);
  return ReplaceLastRecord(fs, name, std::move(file), key, record);
}

// The availability test and the size of the record, before an insert
// reads the file.
StoreReply<bool> ReadyToInsert(platform::FileSystem& fs, const std::string& base,
                               const std::string& ext, const RecordBytes& record) {
  // A record of the wrong size is turned away here, before the file system is asked anything.
  auto checked = CheckRecordToWrite(RecordFileName(base, ext), kEmployeeRecordSize, record);
  if (!checked.done()) return checked;
  const std::string name = RecordFileName(base, ext);
  const platform::FileAccess access = fs.Access(name);
  // An unavailable file ends the insert with kInUse and a message from UnavailableText, before any
  // read.
  if (!access.available()) {
    return Reply(StoreStatus::kInUse, false, {UnavailableText(access, name)});
  }
  return checked;
}

// Inserts `record` in key order into the file as read under its hold
// (RewriteHold), so that no save of the file lands between the read and
// the rename. With `renumber`, a key taken by then is replaced by the next
// free one; `stored` receives the key stored.
StoreReply<bool> InsertSorted(platform::FileSystem& fs, const std::string& base,
                              const std::string& ext, RecordBytes record, bool renumber,
                              bool confirm, const RecordFileTexts& texts,
                              std::int32_t* stored = nullptr) {
  // Key 0 is refused before the file is opened, with the caller's key_zero text.
  std::int32_t key = KeyAtOffsetZero(record);
  if (key == 0) return Reply(StoreStatus::kRefused, false, {texts.key_zero});
  RewriteHold hold;
  auto open = OpenRecordFileHeld<EmployeeFile>(fs, base, ext, kEmployeeRecordSize, true, hold);
  if (!open.done()) return Carry(std::move(open), false);
  const EmployeeFile& file = open.value;
  // With renumber, a taken key is replaced by the largest key plus one, and that key is also
  // written into the record's first four bytes. For example, with keys 3 and 7 stored, the record
  // is saved as 8.
  if (renumber && file.Has(key)) {
    key = file.NextId();
    PutInt32(record, 0, key);
  }
  // Without renumber, a key that already exists leaves the file untouched. The reply is done, with
  // false and no message.
  if (file.Has(key)) return Reply(StoreStatus::kDone, false);
  RecordBlock block = file.ToBlock();
  // Goes just behind the last record whose key is smaller. With keys 2, 5, 9 and key 6, that is
  // position 2, ahead of 9.
  block.Insert(file.InsertPosition(key), record);
  // The hold taken for the read goes on to the rewrite, so no other save of the file can fall
  // between them.
  auto written = RewriteRecordFile(fs, RecordFileName(base, ext), block, &hold);
  // The "added" text is shown only when confirm is set and the caller supplied one.
  if (written.done() && confirm && texts.added) written.messages.push_back(texts.added);
  // `stored` is set only after a successful rewrite; callers that pass none get nothing written.
  if (written.done() && stored) *stored = key;
  return written;
}

}  // namespace

// Reads without the in-use flag that Open passes. A failed read gives false, and the carried
// status tells that apart from an absent key.
StoreReply<bool> RecordFileHasId(platform::FileSystem& fs, const std::string& base,
                                 const std::string& ext, std::int32_t id) {
  auto open = OpenRecordFileToLook<EmployeeFile>(fs, base, ext);
  const bool found = open.done() && open.value.Has(id);
  return Carry(std::move(open), found);
}

// The same look-up, but through Open with tell_in_use set.
StoreReply<bool> RecordFileHasIdChecked(platform::FileSystem& fs, const std::string& base,
                                        const std::string& ext, std::int32_t id) {
  auto open = Open(fs, base, ext, true);
  const bool found = open.done() && open.value.Has(id);
  return Carry(std::move(open), found);
}

// Copies the bytes of the last record with the id. The result is empty both when the id is absent
// and when the read failed; the status tells which.
StoreReply<std::optional<RecordBytes>> RecordFileRead(platform::FileSystem& fs,
                                                      const std::string& base,
                                                      const std::string& ext, std::int32_t id) {
  auto open = OpenRecordFileToLook<EmployeeFile>(fs, base, ext);
  std::optional<RecordBytes> record;
  if (open.done()) {
    if (auto position = open.value.LastPosition(id)) {
      record.emplace(open.value.RecordAt(*position));
    }
  }
  return Carry(std::move(open), std::move(record));
}

StoreReply<std::int32_t> RecordFileNextId(platform::FileSystem& fs, const std::string& base,
                                          const std::string& ext) {
  auto open = Open(fs, base, ext, true);
  // 0 on failure, a value NextId never returns, since even an empty file gives 1.
  const std::int32_t id = open.done() ? open.value.NextId() : 0;
  return Carry(std::move(open), id);
}

StoreReply<bool> RecordFileReplace(platform::FileSystem& fs, const std::string& base,
                                   const std::string& ext, const RecordBytes& record) {
  auto open = OpenToWrite(fs, base, ext, record);
  if (!open.done()) return Carry(std::move(open), false);
  // The replacement works on the file exactly as OpenToWrite read it.
  return Replace(fs, RecordFileName(base, ext), std::move(open.value), record);
}

StoreReply<bool> RecordFileInsertSorted(platform::FileSystem& fs, const std::string& base,
                                        const std::string& ext, const RecordBytes& record,
                                        bool confirm, const RecordFileTexts& texts) {
  auto ready = ReadyToInsert(fs, base, ext, record);
  if (!ready.done()) return ready;
  // No renumbering here: an id that is already stored ends the insert as done with false.
  return InsertSorted(fs, base, ext, record, false, confirm, texts);
}

StoreReply<std::int32_t> RecordFileInsertNew(platform::FileSystem& fs, const std::string& base,
                                             const std::string& ext, const RecordBytes& record,
                                             const RecordFileTexts& texts) {
  auto ready = ReadyToInsert(fs, base, ext, record);
  if (!ready.done()) return Carry(std::move(ready), std::int32_t{0});
  std::int32_t key = 0;
  auto inserted = InsertSorted(fs, base, ext, record, true, true, texts, &key);
  // 0 stands for "nothing inserted", whether the rewrite failed or it was refused.
  const std::int32_t value = inserted.done() && inserted.value ? key : 0;
  return Carry(std::move(inserted), value);
}

// A record whose key is stored is replaced in place from this read; a
// new one is inserted into the file read again under the insert's hold.
StoreReply<bool> RecordFileSave(platform::FileSystem& fs, const std::string& base,
                                const std::string& ext, const RecordBytes& record, bool may_replace,
                                const RecordFileTexts& texts) {
  auto open = OpenToWrite(fs, base, ext, record);
  if (!open.done()) return Carry(std::move(open), false);
  // With may_replace false, a stored key goes down the insert path, which then refuses it as done
  // with false.
  if (may_replace && open.value.Has(KeyAtOffsetZero(record))) {
    return Replace(fs, RecordFileName(base, ext), std::move(open.value), record);
  }
  return InsertSorted(fs, base, ext, record, false, true, texts);
}

StoreReply<int> RecordFileDeleteId(platform::FileSystem& fs, const std::string& base,
                                   const std::string& ext, std::int32_t id, bool confirm,
                                   bool erase, const RecordFileTexts& texts) {
  // A deletion holds the file from its read to its rename; a count only
  // reads it.
  RewriteHold hold;
  // Only a deletion reads under the hold. A count uses the plain Open and passes an unused hold
  // along.
  auto open = erase
                  ? OpenRecordFileHeld<EmployeeFile>(fs, base, ext, kEmployeeRecordSize, true, hold)
                  : Open(fs, base, ext, true);
  // A file that could not be read was not looked into: that is no "no
  // such record".
  if (!open.done()) return Carry(std::move(open), 0);
  // An absent id is done with 0 deleted and the no_record text, and the file is not rewritten.
  if (!open.value.Has(id)) return Reply(StoreStatus::kDone, 0, {texts.no_record});
  // The filter matches every record whose offset-0 key equals id, so duplicates of the key go as
  // well, not only the last. A null deleted text becomes "", because a std::string cannot be built
  // from a null pointer.
  return DeleteByFilter(
      fs, RecordFileName(base, ext), open.value.ToBlock(),
      [id](std::string_view r) { return GetInt32(r, 0) == id; }, erase,
      FixedDeletedText(confirm && texts.deleted, texts.deleted ? texts.deleted : ""), &hold);
}

StoreReply<int> RecordFileDeleteWhere(platform::FileSystem& fs, const std::string& base,
                                      const std::string& ext,
                                      const std::function<bool(std::string_view)>& matches) {
  RewriteHold hold;
  auto open = OpenRecordFileHeld<EmployeeFile>(fs, base, ext, kEmployeeRecordSize, true, hold);
  if (!open.done()) return Carry(std::move(open), 0);
  // Always erases, under the hold, and passes no deleted text.
  return DeleteByFilter(fs, RecordFileName(base, ext), open.value.ToBlock(), matches, true, nullptr,
                        &hold);
}

StoreReply<bool> RecordFileCreate(platform::FileSystem& fs, const std::string& base,
                                  const std::string& ext) {
  return CreateEmptyRecordFile(fs, RecordFileName(base, ext));
}

StoreReply<std::optional<RecordBytes>> ReadLocationRecord(platform::FileSystem& fs,
                                                          const std::string& base,
                                                          const std::string& ext, std::int32_t id) {
  // Reads directly through EmployeeFile::Read, with no availability test.
  const std::string name = RecordFileName(base, ext);
  // A look that fails is no missing file, which would read as no location.
  auto there = fs.LookForFile(name);
  if (!there) return Reply(StoreStatus::kFailed, std::optional<RecordBytes>(), {there.message()});
  // A missing file means "no location": done, with an empty result and no message.
  if (!*there) return Reply(StoreStatus::kDone, std::optional<RecordBytes>());
  auto file = EmployeeFile::Read(fs, name);
  if (!file) return Reply(StoreStatus::kFailed, std::optional<RecordBytes>(), {file.message()});
  std::optional<RecordBytes> record;
  if (auto position = file->LastPosition(id)) record.emplace(file->RecordAt(*position));
  return Reply(StoreStatus::kDone, std::move(record));
}

platform::Result<MarkerGuard> TakeEmployeeDeletionMarkers(platform::FileSystem& fs,
                                                          const std::string& base) {
  // The children's marker under the children module's own name for it.
  return TakeMarkerFiles(
      fs,
      {MarkerName(base, kMarkerEmployee), MarkerName(base, kMarkerPayroll),
       ModuleRecordFile(fs, ModuleBaseName(base), kChildrenFileKind).MarkerName()},
      kMarkerTextData, kPayrollMarkerTexts);
}

// Both files are checked, each against its own record size, before anything is removed.
StoreReply<bool> ReadyToDeleteEmployee(platform::FileSystem& fs, const std::string& base) {
  return ReadyToRewrite(fs, {{RecordFileName(base, kEmployeeExtension), kEmployeeRecordSize},
                             {RecordFileName(base, kPayrollExtension), kPayrollRecordSize}});
}

// The payroll file goes first. A program that knows only the earlier
// journals takes the intent for a journal cut short and removes it; killed
// between the two renames, this order leaves it the employee without his
// periods, which the clerk sees and deletes again, never periods without
// an employee, which a new employee given the freed number would take over.
StoreReply<int> DeleteEmployeeWithPayroll(platform::FileSystem& fs, const std::string& base,
                                          std::int32_t pers_nr, std::vector<std::string>* left) {
  auto ready = ReadyToDeleteEmployee(fs, base);
  if (!ready.done()) return Carry(std::move(ready), 0);
  // The payroll file is listed first, keyed at kPayrollPersNrOffset; the employee file second,
  // keyed at 0. The removed counts come back in this same order.
  auto removed = RemoveKeyFromBoth(
      fs,
      {KeyedFile{RecordFileName(base, kPayrollExtension), kPayrollRecordSize, kPayrollPersNrOffset},
       KeyedFile{RecordFileName(base, kEmployeeExtension), kEmployeeRecordSize, 0}},
      pers_nr, EmployeeFollowingRemovals(base, pers_nr));
  // A failed removal reports kFailed, 0 and its message, and `left` is not touched.
  if (!removed) return Reply(StoreStatus::kFailed, 0, {removed.message()});
  if (left) *left = removed->left;
  const auto [periods, employees] = removed->removed;
  // An unfinished removal still counts as done. It returns the periods removed and only the text
  // built by DeletionLeftToFinishText, without the usual messages.
  if (removed->unfinished) {
    return Reply(StoreStatus::kDone, static_cast<int>(periods),
                 {DeletionLeftToFinishText(pers_nr, *removed->unfinished)});
  }
  std::vector<std::string> messages;
  // For example, 3 periods and 1 employee removed give both texts; nothing found at all gives only
  // kNoEmployeeText.
  if (periods > 0) messages.push_back(kEmployeePayrollDeletedText);
  messages.push_back(employees > 0 ? kEmployeeDeletedText : kNoEmployeeText);
  return Reply(StoreStatus::kDone, static_cast<int>(periods), std::move(messages));
}

}  // namespace store
