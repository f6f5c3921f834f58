// The routines of the payroll file (base + "." + ext, used with "ABR"):
// each reads the file once and reports its messages in the reply instead
// of showing them. A record is added at the end through the addition's
// journal (RecordFile::Append), into the file the routine read (where it
// read one) and only while it is as read: when another program added to
// it or replaced it since, or replaces it while the record is written, the
// addition is refused with FileBeingSavedText and the file left as the
// other program wrote it. Records to write are the raw 2236 bytes (encode a
// PayrollRecord with EncodePayrollRecord); a routine that writes refuses a
// record of another size (kFailed with WrongRecordSizeText) and leaves the
// file as it is.
#ifndef VODRIX_STORE_RECORDS_PAYROLL_STORE_H_
#define VODRIX_STORE_RECORDS_PAYROLL_STORE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/files/file_system.h"
#include "store/record_files/record_bytes.h"
#include "store/record_files/store_reply.h"
#include "store/records/payroll_record.h"

namespace store {

inline constexpr char kPayrollExtension[] = "ABR";
// Where a record keeps its employee's number, the first part of its key
// (PayrollKeyOf).
inline constexpr std::size_t kPayrollPersNrOffset = 0x00C;

extern const char kNoPayrollForKeyText[];         // "Keine Datensätze mit ..."
extern const char kPayrollDeletedText[];          // "Datensatz(sätze) wurde(n) gelöscht!"
extern const char kEmployeePayrollDeletedText[];  // "Abrechnungsdaten wurden gelöscht!"

// "A C H T U N G: Diese Abrechnung wurde nicht gespeichert! ..." for a
// partial number whose predecessor is missing.
std::string PartialPayrollGapText(std::int32_t partial);
// count + " Abrechnungsdaten wurden gelöscht!"
std::string PayrollDeletedUpToText(int count);

// Whether a record has the full key. A missing file has none; one that
// cannot be opened is kInUse with UnavailableText, one that cannot be
// read kFailed with the reason (false either way: not looked into, which
// the caller must not take for "not stored").
StoreReply<bool> PayrollRecordExists(platform::FileSystem& fs, const std::string& base,
                                     const std::string& ext, const PayrollKey& key);

// Overwrites the last record with the record's full key; the file keeps
// its length and order. Value: whether it was written (not when the key is
// missing). In use: the in-use message.
StoreReply<bool> PayrollRecordReplace(platform::FileSystem& fs, const std::string& base,
                                      const std::string& ext, const RecordBytes& record);

// Writes the record at the end, behind whatever the file holds then (it
// reads nothing first). In use: the in-use message.
StoreReply<bool> PayrollRecordAppend(platform::FileSystem& fs, const std::string& base,
                                     const std::string& ext, const RecordBytes& record);

// A file that cannot be opened: the in-use message. A partial number
// above 0 needs the one below it (same employee, month and year), else
// kRefused with PartialPayrollGapText and nothing written.
// Then, with `may_replace` and the key present, the replacement; otherwise
// the append.
StoreReply<bool> SavePayrollRecord(platform::FileSystem& fs, const std::string& base,
                                   const std::string& ext, const RecordBytes& record,
                                   bool may_replace);

// The highest partial number a month can have.
inline constexpr std::int32_t kLastPartial = 31;

// "A C H T U N G: Diese Abrechnung wurde nicht gespeichert! ..." when a
// new period's partial number was taken meanwhile and none is left.
std::string NoFreePartialText(std::int32_t taken);

// Saves a period that was not loaded from the file, so it is only ever
// added, never replaces: the partial-number rule of SavePayrollRecord
// first; when another writer has stored a record with the key meanwhile,
// the record gets the next free partial number of the employee's month
// (the highest stored + 1) instead, or, when that would be above
// kLastPartial, kRefused with NoFreePartialText and nothing written.
// Value: the partial number stored (-1 when nothing was). In use: the
// in-use message.
StoreReply<std::int32_t> SaveNewPayrollRecord(platform::FileSystem& fs, const std::string& base,
                                              const std::string& ext, const RecordBytes& record);

// The last record with the key, or with `any_partial` the last of the
// employee's month whatever its partial number; nothing when there is
// none. A file that cannot be opened or read: as PayrollRecordExists.
StoreReply<std::optional<PayrollRecord>> LoadPayrollRecord(platform::FileSystem& fs,
                                                           const std::string& base,
                                                           const std::string& ext,
                                                           const PayrollKey& key, bool any_partial);

// Counts the records with the full key; 0 gives kNoPayrollForKeyText. A
// file that cannot be opened is kInUse with UnavailableText, one that
// cannot be read kFailed with the reason (value 0 either way, never
// kNoPayrollForKeyText). With `erase` deletes them all, then, with
// `confirm`, kPayrollDeletedText. Value: the count.
StoreReply<int> DeletePayrollRecords(platform::FileSystem& fs, const std::string& base,
                                     const std::string& ext, const PayrollKey& key, bool confirm,
                                     bool erase);

// Counts every record of the employee (no message for 0); with `erase`
// deletes them, then, with `confirm`, kEmployeePayrollDeletedText. A file
// that cannot be opened is kInUse with UnavailableText.
StoreReply<int> DeleteEmployeePayroll(platform::FileSystem& fs, const std::string& base,
                                      const std::string& ext, std::int32_t pers_nr, bool confirm,
                                      bool erase);

// Counts the records with year * 100 + month not above `period`; with
// `erase` deletes them, then, with `confirm`, PayrollDeletedUpToText.
StoreReply<int> DeletePayrollUpTo(platform::FileSystem& fs, const std::string& base,
                                  const std::string& ext, std::int32_t period, bool confirm,
                                  bool erase);

// Creates the file empty; an existing file (any case spelling) is refused
// with "Datei existiert bereits!" and left as it is.
StoreReply<bool> CreateDataFile(platform::FileSystem& fs, const std::string& base,
                                const std::string& ext);

}  // namespace store

#endif  // VODRIX_STORE_RECORDS_PAYROLL_STORE_H_
