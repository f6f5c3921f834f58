#include "store/records/employee_store.h"

#include <utility>

#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/record_files/record_store.h"
#include "store/records/employee_file.h"
#include "store/records/payroll_store.h"

namespace store {

const char kKeyZeroText[] =
    "Schlüssel mit Wert: 0 kann nicht angelegt werden! Drücken Sie bitte den "
    "Button [ Neu ] bevor Sie Daten eines neuen Dienstnehmers eingeben.";
const char kRecordAddedText[] = "Datensatz wurde hinzugefügt!";
const char kNoEmployeeText[] = "Kein Dienstnehmer mit dieser PersonalNr vorhanden!";
const char kEmployeeDeletedText[] = "Dienstnehmer wurde gelöscht!";

namespace {

StoreReply<EmployeeFile> Open(platform::FileSystem& fs, const std::string& base,
                              const std::string& ext, bool tell_in_use) {
  return OpenRecordFile<EmployeeFile>(fs, base, ext, tell_in_use);
}

StoreReply<EmployeeFile> OpenToWrite(platform::FileSystem& fs, const std::string& base,
                                     const std::string& ext, const RecordBytes& record) {
  return OpenRecordFileToWrite<EmployeeFile>(fs, base, ext, kEmployeeRecordSize, record);
}

StoreReply<bool> Replace(platform::FileSystem& fs, const std::string& name, EmployeeFile file,
                         const RecordBytes& record) {
  const auto key = KeyAtOffsetZero(record);
  return ReplaceLastRecord(fs, name, std::move(file), key, record);
}

StoreReply<bool> InsertSorted(platform::FileSystem& fs, const std::string& name, EmployeeFile file,
                              const RecordBytes& record, bool confirm,
                              const RecordFileTexts& texts) {
  const std::int32_t key = KeyAtOffsetZero(record);
  if (key == 0) return Reply(StoreStatus::kRefused, false, {texts.key_zero});
  if (file.Has(key)) return Reply(StoreStatus::kDone, false);
  const std::size_t position = file.InsertPosition(key);
  RecordBlock block = file.ToBlock();
  block.Insert(position, record);
  auto written = RewriteRecordFile(fs, name, block);
  if (written.done() && confirm && texts.added) written.messages.push_back(texts.added);
  return written;
}

}  // namespace

StoreReply<bool> RecordFileHasId(platform::FileSystem& fs, const std::string& base,
                                 const std::string& ext, std::int32_t id) {
  auto open = Open(fs, base, ext, false);
  const bool found = open.done() && open.value.Has(id);
  return Carry(std::move(open), found);
}

StoreReply<bool> RecordFileHasIdChecked(platform::FileSystem& fs, const std::string& base,
                                        const std::string& ext, std::int32_t id) {
  auto open = Open(fs, base, ext, true);
  const bool found = open.done() && open.value.Has(id);
  return Carry(std::move(open), found);
}

StoreReply<std::optional<RecordBytes>> RecordFileRead(platform::FileSystem& fs,
                                                      const std::string& base,
                                                      const std::string& ext, std::int32_t id) {
  auto open = Open(fs, base, ext, false);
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
  const std::int32_t id = open.done() ? open.value.NextId() : 0;
  return Carry(std::move(open), id);
}

StoreReply<bool> RecordFileReplace(platform::FileSystem& fs, const std::string& base,
                                   const std::string& ext, const RecordBytes& record) {
  auto open = OpenToWrite(fs, base, ext, record);
  if (!open.done()) return Carry(std::move(open), false);
  return Replace(fs, RecordFileName(base, ext), std::move(open.value), record);
}

StoreReply<bool> RecordFileInsertSorted(platform::FileSystem& fs, const std::string& base,
                                        const std::string& ext, const RecordBytes& record,
                                        bool confirm, const RecordFileTexts& texts) {
  auto open = OpenToWrite(fs, base, ext, record);
  if (!open.done()) return Carry(std::move(open), false);
  return InsertSorted(fs, RecordFileName(base, ext), std::move(open.value), record, confirm, texts);
}

StoreReply<std::int32_t> RecordFileInsertNew(platform::FileSystem& fs, const std::string& base,
                                             const std::string& ext, const RecordBytes& record,
                                             const RecordFileTexts& texts) {
  auto open = OpenToWrite(fs, base, ext, record);
  if (!open.done()) return Carry(std::move(open), std::int32_t{0});
  RecordBytes stored = record;
  std::int32_t key = KeyAtOffsetZero(record);
  if (key != 0 && open.value.Has(key)) {
    key = open.value.NextId();
    PutInt32(stored, 0, key);
  }
  auto inserted =
      InsertSorted(fs, RecordFileName(base, ext), std::move(open.value), stored, true, texts);
  const std::int32_t value = inserted.done() && inserted.value ? key : 0;
  return Carry(std::move(inserted), value);
}

StoreReply<bool> RecordFileSave(platform::FileSystem& fs, const std::string& base,
                                const std::string& ext, const RecordBytes& record, bool may_replace,
                                const RecordFileTexts& texts) {
  auto open = OpenToWrite(fs, base, ext, record);
  if (!open.done()) return Carry(std::move(open), false);
  const std::string name = RecordFileName(base, ext);
  if (may_replace && open.value.Has(KeyAtOffsetZero(record))) {
    return Replace(fs, name, std::move(open.value), record);
  }
  return InsertSorted(fs, name, std::move(open.value), record, true, texts);
}

StoreReply<int> RecordFileDeleteId(platform::FileSystem& fs, const std::string& base,
                                   const std::string& ext, std::int32_t id, bool confirm,
                                   bool erase, const RecordFileTexts& texts) {
  auto open = Open(fs, base, ext, false);
  if (!open.done() || !open.value.Has(id)) {
    if (open.status == StoreStatus::kFailed) return Carry(std::move(open), 0);
    return Reply(open.status, 0, {texts.no_record});
  }
  return DeleteByFilter(
      fs, RecordFileName(base, ext), open.value.ToBlock(),
      [id](std::string_view r) { return GetInt32(r, 0) == id; }, erase,
      FixedDeletedText(confirm && texts.deleted, texts.deleted ? texts.deleted : ""));
}

StoreReply<bool> RecordFileCreate(platform::FileSystem& fs, const std::string& base,
                                  const std::string& ext) {
  return CreateEmptyRecordFile(fs, RecordFileName(base, ext));
}

StoreReply<std::optional<RecordBytes>> ReadLocationRecord(platform::FileSystem& fs,
                                                          const std::string& base,
                                                          const std::string& ext, std::int32_t id) {
  const std::string name = RecordFileName(base, ext);
  if (!fs.Exists(name)) return Reply(StoreStatus::kDone, std::optional<RecordBytes>());
  auto file = EmployeeFile::Read(fs, name);
  if (!file) return Reply(StoreStatus::kFailed, std::optional<RecordBytes>(), {file.message()});
  std::optional<RecordBytes> record;
  if (auto position = file->LastPosition(id)) record.emplace(file->RecordAt(*position));
  return Reply(StoreStatus::kDone, std::move(record));
}

platform::Result<MarkerGuard> TakeEmployeeDeletionMarkers(platform::FileSystem& fs,
                                                          const std::string& base) {
  return TakeMarkers(fs, base, {kMarkerEmployee, kMarkerPayroll}, kMarkerTextData);
}

StoreReply<bool> ReadyToDeleteEmployee(platform::FileSystem& fs, const std::string& base) {
  return ReadyToRewrite(fs, {{RecordFileName(base, kEmployeeExtension), kEmployeeRecordSize},
                             {RecordFileName(base, kPayrollExtension), kPayrollRecordSize}});
}

}  // namespace store
