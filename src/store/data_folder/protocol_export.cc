/*
 * Exports an employer's protocol file as a CSV file under a name that no earlier export holds,
 * then opens the export folder. ExportProtocolCsv reads the clock once and makes sure the protocol
 * is there. It then loads the fixed-size records, renders them through ProtocolCsvText and
 * converts the text to Windows-1252. Next it tries copy numbers from 1 upward through
 * ProtocolExportFileName until CreateNew succeeds. The folder is opened only after a file was
 * written, and every failed look or write ends the export with its status.
 */
#include "store/data_folder/protocol_export.h"

#include "platform/text/cp1252.h"
#include "store/data_folder/protocol.h"
#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"

namespace store {

namespace {

// Pads a single digit with a zero: 3 gives "03", while 12 stays "12".
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// Enough for every export one program can start within a second.
constexpr int kMaxCopies = 1000;

}  // namespace

std::string ProtocolExportFileName(const std::string& base, const platform::DateTime& now,
                                   int copy) {
  return std::string(kProtocolExportFolder) + "/" + base + "_Protokoll" + std::to_string(now.year) +
         TwoDigits(now.month) + TwoDigits(now.day) + TwoDigits(now.hour) + TwoDigits(now.minute) +
         TwoDigits(now.second) + (copy > 1 ? "_" + std::to_string(copy) : "") + ".csv";
}

std::string ProtocolCsvText(const Records& records) {
  std::string text = "BenutzerID;Datum Uhrzeit;VorgangTyp;PersonalID;AbrechnungID\r\n";
  for (const auto& bytes : records) {
    const ProtocolRecord r = DecodeProtocolRecord(bytes);
    text += std::to_string(r.user) + ";" + r.date_time + ";" + r.action + ";" +
            std::to_string(r.personnel_id) + ";" + std::to_string(r.payroll_id) + "\r\n";
  }
  return text;
}

platform::Status ExportProtocolCsv(platform::FileSystem& fs, const platform::Clock& clock,
                                   platform::ShellLauncher& shell, const std::string& base) {
  // The clock is read once, so every copy name tried shares one second and differs only in its
  // copy number.
  const platform::DateTime now = clock.Now();
  const RecordFile file(fs, ProtocolFileName(base), kProtocolRecordSize);
  // A failed look is no protocol without entries.
  auto there = fs.LookForFile(ProtocolFileName(base));
  if (!there) return there.status();
  // A missing protocol is a success: no folder is made and nothing is opened.
  if (!*there) return platform::Status::Ok();
  auto records = file.Load();
  if (!records) return records.status();
  if (auto made = fs.MakeDirectories(kProtocolExportFolder); !made) return made;
  const std::string bytes = platform::ToCp1252(ProtocolCsvText(*records));
  for (int copy = 1; copy <= kMaxCopies; ++copy) {
    const std::string name = ProtocolExportFileName(base, now, copy);
    auto taken = fs.LookForFile(name);
    if (!taken) return taken.status();
    if (*taken) continue;
    // If the create fails, the name is looked at again. Should it exist now, another export took
    // it between the look and the create, and the next copy number is tried. Otherwise the
    // create's own error is returned.
    if (auto written = fs.CreateNew(name, bytes); !written) {
      // Made meanwhile by another export, where a look tells so.
      taken = fs.LookForFile(name);
      if (!taken) return taken.status();
      if (*taken) continue;
      return written;
    }
    (void)shell.Open((fs.Root() / kProtocolExportFolder).string());
    return platform::Status::Ok();
  }
  return platform::Status::Error("Im Ordner \"" + std::string(kProtocolExportFolder) +
                                 "\" kann kein neuer Name für das Protokoll vergeben werden.");
}

}  // namespace store
