/*
 * Reads, writes and deletes payroll records in the file base + "." + ext, and returns every
 * outcome as a StoreReply of status, value and messages. Each public routine opens the file once
 * through the shared record-file helpers. A failed open is passed on with Carry and a fallback
 * value: false, 0, -1 or nothing. A writing routine first checks the record's size, then either
 * replaces the last record with the same key or appends. Appends after a read pass on the scanned
 * file, so that RecordFile::Append writes only into the file as read. All three deletions go
 * through DeleteWhere, which holds the file only when it erases.
 */
#include "store/records/payroll_store.h"

#include <utility>

#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/record_files/record_store.h"
#include "store/records/payroll_file.h"

namespace store {

const char kNoPayrollForKeyText[] = "Keine Datensätze mit diesem Schlüssel gefunden!";
const char kPayrollDeletedText[] = "Datensatz(sätze) wurde(n) gelöscht!";
const char kEmployeePayrollDeletedText[] = "Abrechnungsdaten wurden gelöscht!";

// The partial number goes into the text as a decimal, so 2 gives "... mit der Nr. 2 sind ...", as
// the test expects word for word.
std::string PartialPayrollGapText(std::int32_t partial) {
  return "A C H T U N G: Diese Abrechnung wurde nicht gespeichert! Vor dieser "
         "Teilabrechnung mit der Nr. " +
         std::to_string(partial) +
         " sind noch Teilabrechnungsnummern frei. Wählen Sie die erste freie "
         "Nummer und klicken dann auf speichern!";
}

// `taken` is the number the caller asked for, not the one that would have come next, since that
// one is above kLastPartial.
std::string NoFreePartialText(std::int32_t taken) {
  return "A C H T U N G: Diese Abrechnung wurde nicht gespeichert! Die Teilabrechnungsnummer " +
         std::to_string(taken) +
         " wurde inzwischen von einem anderen Programm oder Anwender vergeben, und für diesen "
         "Monat ist keine Teilabrechnungsnummer mehr frei.";
}

// Fits DeletedText, which takes the deleted count: 4 gives "4 Abrechnungsdaten wurden gelöscht!".
std::string PayrollDeletedUpToText(int count) {
  return std::to_string(count) + " Abrechnungsdaten wurden gelöscht!";
}

namespace {

StoreReply<PayrollFile> Open(platform::FileSystem& fs, const std::string& base,
                             const std::string& ext, bool tell_in_use) {
  return OpenRecordFile<PayrollFile>(fs, base, ext, tell_in_use);
}

// The key comes from the record's own bytes, so the record overwrites the last one stored with the
// same full key; the opened file is moved in.
StoreReply<bool> Replace(platform::FileSystem& fs, const std::string& name, PayrollFile file,
                         const RecordBytes& record) {
  const auto key = PayrollKeyOf(record);
  return ReplaceLastRecord(fs, name, std::move(file), key, record);
}

// `scanned`: the file the caller decided on, when it read one.
StoreReply<bool> Append(platform::FileSystem& fs, const std::string& name,
                        const RecordBytes& record,
                        const std::optional<ScannedFile>& scanned = std::nullopt) {
  // A failed append becomes kFailed with false and the append's own message. With no `scanned`,
  // the record goes behind whatever the file holds at that moment.
  if (auto s = RecordFile(fs, name, kPayrollRecordSize).Append(record, scanned); !s) {
    return Reply(StoreStatus::kFailed, false, {s.message()});
  }
  return Reply(StoreStatus::kDone, true);
}

// With `tell_in_use`, a file that cannot be opened says why.
StoreReply<int> DeleteWhere(platform::FileSystem& fs, const std::string& base,
                            const std::string& ext,
                            const std::function<bool(const PayrollKey&)>& matches, bool erase,
                            const DeletedText& deleted_text, bool tell_in_use = false) {
  // A deletion holds the file from its read to its rename; a count only
  // reads it.
  RewriteHold hold;
  // Only an erase opens held and with the record size, so the hold runs from the read to the
  // rewrite; a count uses the plain open.
  auto open =
      erase ? OpenRecordFileHeld<PayrollFile>(fs, base, ext, kPayrollRecordSize, tell_in_use, hold)
            : Open(fs, base, ext, tell_in_use);
  if (!open.done()) return Carry(std::move(open), 0);
  // The filter works on raw records, so each one is turned into its key before `matches` sees it.
  // The hold is passed even when counting, where nothing took it.
  return DeleteByFilter(
      fs, RecordFileName(base, ext), open.value.ToBlock(),
      [&matches](std::string_view r) { return matches(PayrollKeyOf(r)); }, erase, deleted_text,
      &hold);
}

}  // namespace

StoreReply<bool> PayrollRecordExists(platform::FileSystem& fs, const std::string& base,
                                     const std::string& ext, const PayrollKey& key) {
  auto open = OpenRecordFileToLook<PayrollFile>(fs, base, ext);
  // When the open failed, `found` stays false and the open's status and messages go back.
  const bool found = open.done() && open.value.Has(key);
  return Carry(std::move(open), found);
}

StoreReply<bool> PayrollRecordReplace(platform::FileSystem& fs, const std::string& base,
                                      const std::string& ext, const RecordBytes& record) {
  // The record and its expected size go to the open, which refuses a record of another size before
  // anything is replaced.
  auto open = OpenRecordFileToWrite<PayrollFile>(fs, base, ext, kPayrollRecordSize, record);
  if (!open.done()) return Carry(std::move(open), false);
  return Replace(fs, RecordFileName(base, ext), std::move(open.value), record);
}

StoreReply<bool> PayrollRecordAppend(platform::FileSystem& fs, const std::string& base,
                                     const std::string& ext, const RecordBytes& record) {
  const std::string name = RecordFileName(base, ext);
  // Only availability is checked; the file's records are not read first.
  const platform::FileAccess access = fs.Access(name);
  if (!access.available()) {
    return Reply(StoreStatus::kInUse, false, {UnavailableText(access, name)});
  }
  return Append(fs, name, record);
}

StoreReply<bool> SavePayrollRecord(platform::FileSystem& fs, const std::string& base,
                                   const std::string& ext, const RecordBytes& record,
                                   bool may_replace) {
  // The size is checked before the file is opened, so a wrong size fails even when the file is in
  // use.
  auto checked = CheckRecordToWrite(RecordFileName(base, ext), kPayrollRecordSize, record);
  if (!checked.done()) return checked;
  const PayrollKey key = PayrollKeyOf(record);
  // Partial 0 without replacing has no predecessor to check and no key to look up, so it appends
  // without reading. A negative partial takes this path too.
  if (key.partial <= 0 && !may_replace) return PayrollRecordAppend(fs, base, ext, record);
  // A file that could not be read says nothing of the partial number
  // before.
  auto open = Open(fs, base, ext, true);
  if (!open.done()) return Carry(std::move(open), false);
  if (key.partial > 0) {
    // Partial 2 needs partial 1 of the same employee, year and month; another employee's partial 1
    // does not count.
    const PayrollKey before{key.pers_nr, key.year, key.month, key.partial - 1};
    if (!open.value.Has(before)) {
      return Reply(StoreStatus::kRefused, false, {PartialPayrollGapText(key.partial)});
    }
  }
  const std::string name = RecordFileName(base, ext);
  // Without `may_replace`, an existing key gets a second record appended, and a later load then
  // finds that newer one.
  if (may_replace && open.value.Has(key)) {
    return Replace(fs, name, std::move(open.value), record);
  }
  return Append(fs, name, record, open.value.scanned());
}

StoreReply<std::int32_t> SaveNewPayrollRecord(platform::FileSystem& fs, const std::string& base,
                                              const std::string& ext, const RecordBytes& record) {
  const std::string name = RecordFileName(base, ext);
  auto checked = CheckRecordToWrite(name, kPayrollRecordSize, record);
  if (!checked.done()) return Carry(std::move(checked), std::int32_t{-1});
  auto open = Open(fs, base, ext, true);
  if (!open.done()) return Carry(std::move(open), std::int32_t{-1});
  const PayrollKey key = PayrollKeyOf(record);
  // The same predecessor rule as SavePayrollRecord, checked before any renumbering.
  if (key.partial > 0 && !open.value.Has({key.pers_nr, key.year, key.month, key.partial - 1})) {
    return Reply(StoreStatus::kRefused, std::int32_t{-1}, {PartialPayrollGapText(key.partial)});
  }
  RecordBytes stored = record;
  std::int32_t partial = key.partial;
  if (open.value.Has(key)) {
    // Has(key) makes the month non-empty, so back() exists. The positions are ordered by partial
    // number, so back() holds the highest: with 0 and 5 stored, saving 0 gives 6.
    const auto month = open.value.PeriodPositions(key.pers_nr, key.year, key.month, key.month);
    partial = open.value.KeyAt(month.back()).partial + 1;
    // With 0 and 31 stored, 31 + 1 = 32 is above kLastPartial, so the save is refused and nothing
    // is written.
    if (partial > kLastPartial) {
      return Reply(StoreStatus::kRefused, std::int32_t{-1}, {NoFreePartialText(key.partial)});
    }
    // Only the copy is renumbered; `record` is left unchanged.
    stored = WithPayrollPartial(record, partial);
  }
  auto appended = Append(fs, name, stored, open.value.scanned());
  // The new partial number is reported only when the append is done; otherwise -1 comes with the
  // append's status.
  return Carry(std::move(appended), appended.done() ? partial : std::int32_t{-1});
}

StoreReply<std::optional<PayrollRecord>> LoadPayrollRecord(platform::FileSystem& fs,
                                                           const std::string& base,
                                                           const std::string& ext,
                                                           const PayrollKey& key,
                                                           bool any_partial) {
  auto open = OpenRecordFileToLook<PayrollFile>(fs, base, ext);
  std::optional<PayrollRecord> record;
  if (open.done()) {
    // With `any_partial`, the record is the month's last in file order, not the one with the
    // highest partial: with partials 0, 2, 1 stored, it is partial 1.
    const auto position = any_partial
                              ? open.value.LastPositionAnyPartial(key.pers_nr, key.year, key.month)
                              : open.value.LastPosition(key);
    if (position) record = open.value.PayrollAt(*position);
  }
  return Carry(std::move(open), std::move(record));
}

StoreReply<int> DeletePayrollRecords(platform::FileSystem& fs, const std::string& base,
                                     const std::string& ext, const PayrollKey& key, bool confirm,
                                     bool erase) {
  // The match needs all four parts of the key to be equal.
  auto reply = DeleteWhere(
      fs, base, ext, [&key](const PayrollKey& k) { return k == key; }, erase,
      FixedDeletedText(confirm, kPayrollDeletedText), /*tell_in_use=*/true);
  // A file that could not be read was not looked into.
  if (reply.done() && reply.value == 0) reply.messages.push_back(kNoPayrollForKeyText);
  return reply;
}

StoreReply<int> DeleteEmployeePayroll(platform::FileSystem& fs, const std::string& base,
                                      const std::string& ext, std::int32_t pers_nr, bool confirm,
                                      bool erase) {
  // A count of 0 adds no message here, unlike DeletePayrollRecords.
  return DeleteWhere(
      fs, base, ext, [pers_nr](const PayrollKey& k) { return k.pers_nr == pers_nr; }, erase,
      FixedDeletedText(confirm, kEmployeePayrollDeletedText), /*tell_in_use=*/true);
}

StoreReply<int> DeletePayrollUpTo(platform::FileSystem& fs, const std::string& base,
                                  const std::string& ext, std::int32_t period, bool confirm,
                                  bool erase) {
  const auto matches = [period](const PayrollKey& k) {
    // The key parts are widened to 64 bits before the product. 2019/12 gives 201912, which is not
    // above 201912; 2020/1 gives 202001, which is.
    return static_cast<std::int64_t>(k.year) * 100 + k.month <= period;
  };
  // An empty DeletedText, used when `confirm` is off, adds no message after deleting.
  DeletedText text;
  if (confirm) text = PayrollDeletedUpToText;
  // `tell_in_use` is left off, so a held file gives kInUse with no message.
  return DeleteWhere(fs, base, ext, matches, erase, text);
}

StoreReply<bool> CreateDataFile(platform::FileSystem& fs, const std::string& base,
                                const std::string& ext) {
  return CreateEmptyRecordFile(fs, RecordFileName(base, ext));
}

}  // namespace store
