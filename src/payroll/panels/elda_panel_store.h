// The per-employee store of the insured-person notification panel: one
// line of 42 values, each followed by ";", in the file base + "_EldaVM_" +
// personnel number + ".DAT" (Windows-1252).
#ifndef VODRIX_PAYROLL_PANELS_ELDA_PANEL_STORE_H_
#define VODRIX_PAYROLL_PANELS_ELDA_PANEL_STORE_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"

namespace payroll {

inline constexpr char kEldaStoreReadFailedText[] =
    "Die Versichertenmeldungsdaten konnten nicht gelesen werden.";
// A save of the employee whose store could not be read when he was chosen:
// the store stays as it is, followed on a line of its own by the reason
// the read failed.
inline constexpr char kEldaStoreUnreadText[] =
    "Die Versichertenmeldungsdaten wurden beim Auswählen des Dienstnehmers nicht gelesen; "
    "wählen Sie den Dienstnehmer bitte erneut aus. Sie wurden nicht gespeichert, die übrigen "
    "Daten des Dienstnehmers sind gespeichert.";
// Follows kEldaStoreUnreadText where the save was to make a notification:
// the fields the panel carries unseen hold the reset values, not his.
inline constexpr char kEldaStoreUnreadNoFileText[] =
    "Die ELDA-Daten wurden deshalb nicht erstellt.";
// Follows a failed write of the store, which comes after the employee was
// stored.
inline constexpr char kEldaStoreRestStoredText[] =
    "Die Versichertenmeldungsdaten wurden nicht gespeichert; die übrigen Daten des "
    "Dienstnehmers sind gespeichert.";

// One stored value: the panel control that holds it, whether it is a
// check box ("1" ticked, "0" not), and its text after a reset.
struct EldaStoreField {
  std::string_view control;
  bool check_box;
  std::string_view reset_text;
};

// The 42 fields in file order.
std::span<const EldaStoreField> EldaStoreFields();

// The personnel number of a PersNrEdit text when it is a whole number of
// 1 or more; the store's name is built only from such a number.
std::optional<std::int32_t> ValidPersNr(std::string_view text);

std::string EldaPanelStoreName(const std::string& base, std::int32_t pers_nr);

// A value as the store keeps it: ";" becomes "," and a line break a blank,
// so no typed or carried text can shift the values behind it.
std::string CleanEldaStoreText(std::string_view text);

// The line: every value, cleaned, followed by ";" (values in field order).
std::string EncodeEldaPanelLine(std::span<const std::string> values);

// The value each field gets from a file's text: one record, each field up
// to the next ";" or the end; a field the text does not reach stays
// nothing. Line breaks at the end of the text are no value, and whatever
// follows the 42nd field is ignored.
std::vector<std::optional<std::string>> DecodeEldaPanelLine(std::string_view text);

// Writes the store (replacing it atomically); fails with the file
// system's reason (naming the file), as a disk error is, and keeps the old
// store. A link to a file in
// the store's place fails with platform::FileLinkText and is left as it
// is, as is the file it points to.
platform::Status WriteEldaPanelStore(platform::FileSystem& fs, const std::string& name,
                                     std::span<const std::string> values);
// Reads the store: nothing when the file does not exist, else the values
// by field; fails with kEldaStoreReadFailedText, then, on a line of its
// own, the file system's reason (naming the file).
platform::Result<std::optional<std::vector<std::optional<std::string>>>> ReadEldaPanelStoreFile(
    const platform::FileSystem& fs, const std::string& name);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_PANELS_ELDA_PANEL_STORE_H_
