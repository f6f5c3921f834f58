#include "store/data_folder/auto_backup.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/text/cp1252.h"
#include "store/data_folder/settings.h"
#include "store/data_folder/switch_file.h"
#include "store/record_files/field_format.h"
#include "store/record_files/record_sizes.h"
#include "store/sharing/journaled_read.h"

namespace store {

namespace {

std::string Trimmed(const std::string& piece) {
  const char* kBlank = " \r\n";
  const auto first = piece.find_first_not_of(kBlank);
  if (first == std::string::npos) return {};
  return piece.substr(first, piece.find_last_not_of(kBlank) - first + 1);
}

std::string Two(int value) { return PadOrCut(std::to_string(value), 2, false, '0'); }

// The files of a backup in their order, each with its record size (0 for
// the cost-centre program's file, which is none of ours).
std::vector<std::pair<std::string, std::size_t>> BackedUpFiles(const std::string& base) {
  return {{base + ".PER", kEmployeeRecordSize},
          {base + ".ABR", kPayrollRecordSize},
          {base + ".ADR", kAddressRecordSize},
          {base + ".STO", kEmployeeRecordSize},
          {base + ".KOR", 0},
          {base + ".DSP", kProtocolRecordSize},
          {kProgramSettingsFile, kProgramSettingsSize}};
}

}  // namespace

std::string BackupPrefix(const std::string& cfg_text) {
  std::string prefix;
  std::size_t start = 0;
  while (start <= cfg_text.size()) {
    auto end = cfg_text.find(';', start);
    if (end == std::string::npos) end = cfg_text.size();
    std::string piece = Trimmed(cfg_text.substr(start, end - start));
    if (!piece.empty()) prefix = std::move(piece);
    start = end + 1;
  }
  return prefix;
}

std::string BackupFolderName(const std::string& prefix, const std::string& base,
                             const platform::DateTime& now) {
  std::string root = prefix + "AutoBackup";
  std::replace(root.begin(), root.end(), '\\', '/');
  const std::string leaf = "Vodrix-" + base + "-" + std::to_string(now.year) + Two(now.month) +
                           Two(now.day) + "-" + Two(now.hour) + Two(now.minute) + "-" +
                           Two(now.second) +
                           PadOrCut(std::to_string(now.millisecond), 3, false, '0');
  return (std::filesystem::path(root) / leaf).generic_string();
}

namespace {

constexpr char kNoBackupText[] = "Autobackup konnte keine Sicherungskopien erstellen!";

// A link in place of a folder is refused as what it is: checking the disk,
// as the general text asks, would not help.
platform::Status BackupFailed(const std::string& prefix, const std::string& detail) {
  if (platform::IsFolderLinkText(detail)) {
    return platform::Status::Error(std::string(kNoBackupText) + " " + detail);
  }
  return platform::Status::Error(AutoBackupFailedText(prefix, detail));
}

}  // namespace

std::string AutoBackupFailedText(const std::string& prefix, const std::string& detail) {
  std::string text = std::string(kNoBackupText) +
                     " Prüfen Sie bitte die Verfügbarkeit des Datenträgers " + prefix +
                     "AutoBackup";
  if (!detail.empty()) text += "\n" + detail;
  return text;
}

platform::Status AutoBackup(platform::FileSystem& fs, const platform::Clock& clock,
                            const std::string& base) {
  if (SwitchOn(fs, kSwitchStopAutoBackup)) return platform::Status::Ok();
  std::string prefix;
  // A look that fails must not send the backup elsewhere, or skip a file.
  const auto text = platform::ReadIfThere(fs, kBackupPathFile);
  if (!text) return BackupFailed(prefix, text.message());
  if (*text) prefix = BackupPrefix(platform::FromCp1252(**text));
  const std::string folder = BackupFolderName(prefix, base, clock.Now());
  // Only "AutoBackup" and the backup folder are created: a prefix naming a
  // missing (unmounted) folder fails instead of filling the disk below it.
  const std::string above = std::filesystem::path(folder).parent_path().parent_path().string();
  if (!fs.DirectoryExists(above)) {
    return platform::Status::Error(
        AutoBackupFailedText(prefix, "Der Ordner \"" + above + "\" existiert nicht."));
  }
  if (auto made = fs.MakeDirectories(folder); !made) return BackupFailed(prefix, made.message());
  for (const auto& [source, record_size] : BackedUpFiles(base)) {
    auto there = fs.LookForFile(source);
    if (!there) return BackupFailed(prefix, there.message());
    if (!*there) continue;
    auto found = fs.Find(source);
    if (!found) {
      // Gone just now, or Find's own look failed.
      there = fs.LookForFile(source);
      if (!there) return BackupFailed(prefix, there.message());
      if (!*there) continue;
      found = source;
    }
    const std::string target =
        (std::filesystem::path(folder) / std::filesystem::path(*found).filename()).generic_string();
    if (auto copied = CopyJournaled(fs, *found, target, record_size); !copied) {
      return BackupFailed(prefix, copied.message());
    }
  }
  return platform::Status::Ok();
}

}  // namespace store
