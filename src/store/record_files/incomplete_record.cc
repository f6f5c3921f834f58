/*
 * Finds record files whose size is not a whole number of records and cuts them back after making a
 * copy. FindIncompleteRecordFiles lists each such file with its size and record size.
 * CutIncompleteRecordQuestion and IncompleteRecordCutText word the question and the result around
 * that entry and a copy name from WholeFileCopyName. CutIncompleteRecord then acts on the same
 * entry, which must still match the file on disk.
 */
#include "store/record_files/incomplete_record.h"

#include <cerrno>

#include "store/record_files/record_sizes.h"
#include "store/sharing/record_journal.h"

namespace store {
namespace {

std::string Two(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string WholeRecordsKept(std::uint64_t count) {
  if (count == 0) return "Es bleibt kein vollständiger Datensatz übrig";
  if (count == 1) return "Der 1 vollständige Datensatz bleibt erhalten";
  return "Die " + std::to_string(count) + " vollständigen Datensätze bleiben erhalten";
}

}  // namespace

std::vector<IncompleteRecordFile> FindIncompleteRecordFiles(const platform::FileSystem& fs,
                                                            const std::string& base) {
  const struct {
    const char* extension;
    std::size_t record_size;
  } kFiles[] = {{".PER", kEmployeeRecordSize}, {".ABR", kPayrollRecordSize},
                {".ADR", kAddressRecordSize},  {".DSP", kProtocolRecordSize},
                {".KIN", kEmployeeRecordSize}, {".STO", kEmployeeRecordSize}};
  std::vector<IncompleteRecordFile> found;
  for (const auto& f : kFiles) {
    const auto name = fs.Find(base + f.extension);
    if (!name) continue;
    const auto size = fs.Size(*name);
    // Files that Find does not locate, or whose size cannot be read, are skipped. A remainder
    // marks the file: 250 bytes at a record size of 100 leave 50.
    if (size && *size % f.record_size != 0) found.push_back({*name, *size, f.record_size});
  }
  return found;
}

// The stamp goes down to the second. Two cuts of one file within the same second therefore give
// the same copy name, which CutIncompleteRecord refuses to overwrite.
std::string WholeFileCopyName(const std::string& name, const platform::DateTime& now) {
  return name + "." + std::to_string(now.year) + Two(now.month) + Two(now.day) + "-" +
         Two(now.hour) + Two(now.minute) + Two(now.second) + ".bak";
}

std::string CutIncompleteRecordQuestion(const IncompleteRecordFile& file,
                                        const std::string& copy_name) {
  return "Die Datei \"" + file.name + "\" endet mit einem unvollständigen Datensatz (" +
         std::to_string(file.extra_bytes()) + " von " + std::to_string(file.record_size) +
         " Bytes), etwa nach einem Absturz oder einer abgebrochenen Kopie; sie kann so nicht "
         "bearbeitet werden. Soll der unvollständige Datensatz abgeschnitten werden? " +
         WholeRecordsKept(file.whole_records()) + "; vorher wird die ganze Datei als \"" +
         copy_name + "\" gespeichert.";
}

std::string IncompleteRecordCutText(const IncompleteRecordFile& file,
                                    const std::string& copy_name) {
  return "Der unvollständige Datensatz der Datei \"" + file.name +
         "\" wurde abgeschnitten. Die ganze Datei ist als \"" + copy_name + "\" gespeichert.";
}

platform::Status CutIncompleteRecord(platform::FileSystem& fs, const IncompleteRecordFile& file,
                                     const std::string& copy_name) {
  // A save cut short may have left its journal as well: what it holds
  // belongs back in the records that are kept.
  if (auto rolled = RollBackJournal(fs, file.name, file.record_size, LiveJournal::kWait); !rolled) {
    return rolled;
  }
  auto bytes = fs.Read(file.name);
  if (!bytes) return bytes.status();
  // The size recorded when the file was found must still hold. Otherwise the record count named in
  // the question would no longer be what is kept.
  if (bytes->size() != file.size) {
    return platform::Status::Error("Die Datei \"" + file.name +
                                   "\" wurde inzwischen verändert und wird nicht gekürzt.");
  }
  // The copy goes through the atomic rewrite: a kill while it is written
  // must not leave a torn copy under the name the message gives as whole.
  // A look that fails must not let the copy go over a file of that name.
  auto there = fs.LookForFile(copy_name);
  if (!there) return there.status();
  // A folder of that name is refused as well, with the same create error as an existing file.
  if (*there || fs.DirectoryExists(copy_name)) {
    return platform::Status::Error(
        platform::FileErrorText(platform::FileStep::kCreate, copy_name, EEXIST));
  }
  if (auto copied = fs.WriteAtomic(copy_name, *bytes); !copied) return copied;
  // This runs only after the copy is written, so the full bytes exist under copy_name before the
  // file loses its tail.
  bytes->resize(file.whole_records() * file.record_size);
  return fs.WriteAtomic(file.name, *bytes);
}

}  // namespace store
