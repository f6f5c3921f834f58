// The two settings files of the payroll program ("Dezuvir.LOA" with the last
// employer, the logo choice and the password; "GLOB.DAT", created and read
// but used by nothing), the fallback employer "DEMO" and the creation of a
// new employer's files. Fields we do not own are written back byte for byte.
#ifndef VODRIX_STORE_DATA_FOLDER_SETTINGS_H_
#define VODRIX_STORE_DATA_FOLDER_SETTINGS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "store/record_files/record_bytes.h"

namespace store {

inline constexpr char kProgramSettingsFile[] = "Dezuvir.LOA";
inline constexpr char kGlobalSettingsFile[] = "GLOB.DAT";
inline constexpr char kFallbackEmployer[] = "DEMO";

// The factory password: the setting VODRIX_FACTORY_PASSWORD of the
// environment, "qorb" when it is not set. While the stored password still
// equals it, no login is asked.
std::string FactoryPassword();

struct ProgramSettings {
  RecordBytes raw;            // the 416 bytes as read (or the defaults)
  std::string last_employer;  // offset 0, ShortText 13
  std::string second_name;    // offset 14, ShortText 13
  bool print_logo = true;     // offset 108
  std::string password;       // offset 109, ShortText 50: hash or old text
};

// The defaults; the password field holds the hash of `factory_password`.
// Fails when the hash cannot be made (HashPassword).
platform::Result<ProgramSettings> DefaultProgramSettings(const std::string& factory_password);
ProgramSettings DecodeProgramSettings(const RecordBytes& raw);
// `raw` with the four owned fields put in.
RecordBytes EncodeProgramSettings(const ProgramSettings& settings);

// The 3252 default bytes of "GLOB.DAT" (13.7603 in the first number).
RecordBytes DefaultGlobalSettings();

// Whether `entered` is the program password. An old clear-text password
// that matches is replaced by its hash in `settings` (the caller saves);
// when no hash can be made it stays as it is, to be replaced at a later
// login.
bool CheckProgramPassword(ProgramSettings& settings, const std::string& entered);
bool PasswordIsFactoryDefault(const ProgramSettings& settings, const std::string& factory_password);
// Puts the hash of `password` into `settings`; when no hash can be made it
// fails (HashPassword) and `settings` keep the old password.
[[nodiscard]] platform::Status SetProgramPassword(ProgramSettings& settings,
                                                  const std::string& password);

struct StartSettings {
  ProgramSettings settings;
  RecordBytes global;
  std::string employer;               // the current EmployerBaseName
  std::vector<std::string> messages;  // to show, in order
};

// The message of a last employer whose employee or payroll file is
// missing.
std::string MissingLastEmployerText(const std::string& employer);
// The failure of a "Dezuvir.LOA" of `size` bytes instead of 416: what is
// wrong and the two ways out (the copy in the backups, or removing it).
std::string DamagedSettingsText(std::uint64_t size);

// The start-up reading of the settings: creates missing settings files
// with defaults, falls back to "DEMO" (created when needed) when the last
// employer is not a usable base name (UsableBaseName, with its message)
// or its employee or payroll file is missing (MissingLastEmployerText).
// No employer stored at all opens "DEMO" without that message. A
// "Dezuvir.LOA" of another size than 416 bytes fails with
// DamagedSettingsText and is left as it is. A look for a file that fails
// fails the start-up with its read error, naming the file.
platform::Result<StartSettings> LoadProgramSettings(platform::FileSystem& fs,
                                                    const std::string& factory_password);

// Rewrites "Dezuvir.LOA" with `employer` as last employer and every byte we
// do not own as read.
platform::Status SaveLastEmployerSettings(platform::FileSystem& fs, ProgramSettings& settings,
                                          const std::string& employer);

struct CreateEmployerOutcome {
  bool existed = false;  // both files were there: nothing was created
  std::string employer;  // the name (cut to 13 characters)
  std::string message;   // to show
};

// Creates the employee, payroll and address files of a new employer. Only
// missing files are created: an existing file is never emptied.
platform::Result<CreateEmployerOutcome> CreateEmployer(platform::FileSystem& fs,
                                                       const std::string& name);

// The empty address record of a new employer (every byte 0).
RecordBytes EmptyAddressRecord();

}  // namespace store

#endif  // VODRIX_STORE_DATA_FOLDER_SETTINGS_H_
