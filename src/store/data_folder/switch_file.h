// Switch files: files whose mere presence changes a behaviour. Asked anew
// each time; the informative line a program writes into one is never read.
#ifndef VODRIX_STORE_DATA_FOLDER_SWITCH_FILE_H_
#define VODRIX_STORE_DATA_FOLDER_SWITCH_FILE_H_

#include <string>

#include "platform/files/file_system.h"
#include "platform/result.h"

namespace store {

inline constexpr char kSwitchMultiStart[] = "LohnvMultiStart.cfg";
inline constexpr char kSwitchStopAutoBackup[] = "stopAutoBackup.cfg";
inline constexpr char kSwitchDevelopmentTools[] = "DevelopmentTools.cfg";
inline constexpr char kSwitchPrintWithoutProducer[] = "DruckOhneErstelltMit.cfg";
inline constexpr char kSwitchHidePicture[] = "itstarvPic.dat";
inline constexpr char kSwitchNarrowPicture[] = "Vers_De.cfg";
inline constexpr char kSwitchMbgmActive[] = "mBGMaktiv.cfg";
inline constexpr char kSwitchPdfHintShown[] = "HinwPDFAngez.dat";

// "keinStartAssistent" + tax year + ".opt".
std::string NoStartWizardSwitch(int tax_year);
// Base name + "_ohneFreibKommSt.opt".
std::string NoMunicipalAllowanceSwitch(const std::string& base);

bool SwitchOn(const platform::FileSystem& fs, const std::string& name);
// As SwitchOn, for a switch that changes a result (a tax allowance): a
// look that fails is its read error, naming the file, not a switch off.
platform::Result<bool> LookForSwitch(const platform::FileSystem& fs, const std::string& name);
// Creates the switch with one informative line without a line end; a
// failure leaves no switch behind.
platform::Status SetSwitch(platform::FileSystem& fs, const std::string& name,
                           const std::string& text);
// Deletes the switch when it exists; a look for it that fails is its read
// error.
platform::Status ClearSwitch(platform::FileSystem& fs, const std::string& name);

}  // namespace store

#endif  // VODRIX_STORE_DATA_FOLDER_SWITCH_FILE_H_
