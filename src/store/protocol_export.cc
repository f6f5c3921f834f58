/*
 * Exports the protocol file as semicolon-separated CSV text in CP1252 into the export folder. The
 * file name is stamped with the current time, and the shell is then asked to open that folder.
 */
#include "store/protocol_export.h"

#include "platform/cp1252.h"
#include "store/protocol.h"
#include "store/record_file.h"
#include "store/record_sizes.h"

namespace store {

std::string ProtocolExportFileName(const std::string& base, const platform::DateTime& now) {
  using std::to_string;
  // Each time part is written in decimal without padding, one straight after another.
  return std::string(kProtocolExportFolder) + "/" + base + "_Protokoll" + to_string(now.year) +
         to_string(now.month) + to_string(now.day) + to_string(now.hour) + to_string(now.minute) +
         to_string(now.second) + ".csv";
}

std::string ProtocolCsvText(const Records& records) {
  // Fields are not quoted; every line, the header included, ends in CR LF.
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
  const platform::DateTime now = clock.Now();
  const RecordFile file(fs, ProtocolFileName(base), kProtocolRecordSize);
  // No protocol file means nothing to export, and this counts as success.
  if (!file.Exists()) return platform::Status::Ok();
  auto records = file.Load();
  if (!records) return records.status();
  if (auto made = fs.MakeDirectories(kProtocolExportFolder); !made) return made;
  const std::string name = ProtocolExportFileName(base, now);
  if (auto written = fs.Write(name, platform::ToCp1252(ProtocolCsvText(*records))); !written) {
    return written;
  }
  (void)shell.Open((fs.Root() / kProtocolExportFolder).string());
  return platform::Status::Ok();
}

}  // namespace store
