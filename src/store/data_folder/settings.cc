/*
 * Loads, creates and saves the program settings record and the global settings record, and creates
 * employers' sets of files. LoadProgramSettings is the start path. It writes default files only
 * where a look shows them missing and rejects a settings file of the wrong size. It then takes the
 * last employer or falls back to kFallbackEmployer, creating that employer when its files are
 * missing, and gathers messages for the user along the way. Decoding and encoding keep the whole
 * raw record, so bytes outside the four known fields survive a save. Passwords go through platform
 * hashing, and a matching clear text is replaced by its hash in the settings object.
 */
#include "store/data_folder/settings.h"

#include <cstdlib>
#include <utility>

#include "platform/password_hash.h"
#include "platform/text/cp1252.h"
#include "store/data_folder/employer_base_name.h"
#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"

namespace store {
namespace {

constexpr std::size_t kLastEmployerOffset = 0;
constexpr std::size_t kSecondNameOffset = 14;
constexpr std::size_t kPrintLogoOffset = 108;
// The password field starts at 109 and holds up to 50 characters.
constexpr std::size_t kPasswordOffset = 109;
constexpr std::size_t kNameCapacity = 13;
constexpr std::size_t kPasswordCapacity = 50;

constexpr std::size_t kGlobalRealOffset = 3040;

// Whether the employee and the payroll file of `base` are both there.
platform::Result<bool> BothFilesThere(const platform::FileSystem& fs, const std::string& base) {
  // A failed look or a missing file ends the loop, and that result is returned as it is.
  for (const char* extension : {".PER", ".ABR"}) {
    auto there = fs.LookForFile(base + extension);
    if (!there || !*there) return there;
  }
  return true;
}

}  // namespace

// An unset or empty variable falls back to the built-in password.
std::string FactoryPassword() {
  const char* value = std::getenv("VODRIX_FACTORY_PASSWORD");
  return value != nullptr && *value != '\0' ? value : "qorb";
}

platform::Result<ProgramSettings> DefaultProgramSettings(const std::string& factory_password) {
  RecordBytes raw(kProgramSettingsSize, '\0');
  PutInt32(raw, 72, 1);
  PutInt32(raw, 76, 1);
  PutInt32(raw, 80, 2000);
  // The decoded settings start from the zeroed record with these three integers set, so the bytes
  // outside the known fields carry them.
  ProgramSettings s = DecodeProgramSettings(raw);
  s.print_logo = true;
  // The factory password is stored only as a hash, and a hashing failure fails the defaults.
  if (auto set = SetProgramPassword(s, factory_password); !set) return set;
  // raw is encoded again so that the hash and the logo flag reach the bytes the caller writes.
  s.raw = EncodeProgramSettings(s);
  return s;
}

ProgramSettings DecodeProgramSettings(const RecordBytes& raw) {
  ProgramSettings s;
  s.raw = raw;
  // A short record is padded with zeros and a long one is cut, so every offset below lies inside
  // the record.
  s.raw.resize(kProgramSettingsSize, '\0');
  s.last_employer = GetShortText(s.raw, kLastEmployerOffset, kNameCapacity);
  s.second_name = GetShortText(s.raw, kSecondNameOffset, kNameCapacity);
  s.print_logo = GetFlag(s.raw, kPrintLogoOffset);
  s.password = GetShortText(s.raw, kPasswordOffset, kPasswordCapacity);
  return s;
}

RecordBytes EncodeProgramSettings(const ProgramSettings& s) {
  // Starting from the stored bytes keeps the unknown fields; only the four known fields are
  // overwritten.
  RecordBytes raw = s.raw;
  raw.resize(kProgramSettingsSize, '\0');
  PutShortText(raw, kLastEmployerOffset, kNameCapacity, s.last_employer);
  PutShortText(raw, kSecondNameOffset, kNameCapacity, s.second_name);
  PutFlag(raw, kPrintLogoOffset, s.print_logo);
  PutShortText(raw, kPasswordOffset, kPasswordCapacity, s.password);
  return raw;
}

RecordBytes DefaultGlobalSettings() {
  RecordBytes raw(kGlobalSettingsSize, '\0');
  (void)PutReal6(raw, kGlobalRealOffset, 13.7603L);
  return raw;
}

bool CheckProgramPassword(ProgramSettings& settings, const std::string& entered) {
  // A stored clear text can also pass VerifyPassword, and the next step relies on that.
  if (!platform::VerifyPassword(settings.password, entered)) return false;
  if (!platform::IsPasswordHash(settings.password)) {
    // Without a hash the clear text stays, to be hashed at a later login.
    (void)SetProgramPassword(settings, entered);
  }
  return true;
}

bool PasswordIsFactoryDefault(const ProgramSettings& settings,
                              const std::string& factory_password) {
  // The check goes through VerifyPassword, so it works whether the stored password is hashed or
  // clear.
  return platform::VerifyPassword(settings.password, factory_password);
}

platform::Status SetProgramPassword(ProgramSettings& settings, const std::string& password) {
  auto hash = platform::HashPassword(password);
  if (!hash) return hash.status();
  settings.password = std::move(*hash);
  return platform::Status::Ok();
}

platform::Result<StartSettings> LoadProgramSettings(platform::FileSystem& fs,
                                                    const std::string& factory_password) {
  StartSettings out;
  // The files are made anew only where they are surely missing: a look
  // that fails would put the factory settings over the stored ones.
  auto there = fs.LookForFile(kProgramSettingsFile);
  if (!there) return there.status();
  // On a first run the file is missing, and the defaults, including the hashed factory password,
  // are written before the read below.
  if (!*there) {
    const auto defaults = DefaultProgramSettings(factory_password);
    if (!defaults) return defaults.status();
    if (auto st = fs.WriteAtomic(kProgramSettingsFile, defaults->raw); !st) return st;
  }
  auto raw = fs.Read(kProgramSettingsFile);
  if (!raw) return raw.status();
  // Padding a short file would read its password as empty and open the login.
  if (raw->size() != kProgramSettingsSize) {
    return platform::Status::Error(DamagedSettingsText(raw->size()));
  }
  out.settings = DecodeProgramSettings(*raw);
  // The stored last employer is used unless it turns out unusable or its files are missing.
  out.employer = out.settings.last_employer;

  there = fs.LookForFile(kGlobalSettingsFile);
  if (!there) return there.status();
  if (!*there) {
    if (auto st = fs.WriteAtomic(kGlobalSettingsFile, DefaultGlobalSettings()); !st) {
      return st;
    }
  }

  const std::string& base = out.employer;
  // No employer stored yet (a first run closed without saving the
  // settings) is no damage: "DEMO" opens without a word. A look that
  // fails tells nothing of the employer: the start ends with it rather
  // than open another employer or make one.
  const bool usable = UsableBaseName(base);
  // An unusable name skips the look and counts as missing.
  auto employer_there = usable ? BothFilesThere(fs, base) : platform::Result<bool>(false);
  if (!employer_there) return employer_there.status();
  if (!*employer_there) {
    if (!usable) {
      // An empty stored name falls back silently, while any other unusable name is reported.
      if (!base.empty()) out.messages.push_back(UnusableStoredEmployerText(base));
    } else {
      out.messages.push_back(MissingLastEmployerText(base));
    }
    out.employer = kFallbackEmployer;
    auto fallback_there = BothFilesThere(fs, kFallbackEmployer);
    if (!fallback_there) return fallback_there.status();
    if (!*fallback_there) {
      auto created = CreateEmployer(fs, kFallbackEmployer);
      if (!created) return created.status();
      // The created message is added only when the employer was actually made.
      if (!created->existed) out.messages.push_back(created->message);
    }
  }

  // The global settings are read last, so any failure in the employer steps returns before this
  // read.
  auto global = fs.Read(kGlobalSettingsFile);
  if (!global) return global.status();
  out.global = *global;
  return out;
}

std::string MissingLastEmployerText(const std::string& employer) {
  return "tarvello Lohnverrechnung - Die Daten des zuletzt bearbeiteten Dienstgebers \"" +
         employer +
         "\" sind beschädigt, oder existieren nicht mehr - wählen Sie bitte nach dem "
         "Programmstart einen anderen Dienstgeber aus!";
}

std::string DamagedSettingsText(std::uint64_t size) {
  return DamagedFileText(kProgramSettingsFile,
                         "ihre Länge ist " + std::to_string(size) + " statt " +
                             std::to_string(kProgramSettingsSize) + " Bytes.") +
         " Das Programm kann so nicht starten. Eine Kopie der Datei liegt in jeder "
         "Sicherung im Ordner \"AutoBackup\": kopieren Sie die jüngste zurück in den "
         "Datenordner. Oder entfernen Sie die Datei: beim nächsten Start wird sie mit den "
         "Standardeinstellungen neu angelegt (das Kennwort wird dann auf das "
         "Auslieferungskennwort zurückgesetzt, der DEMO-Dienstgeber wird geöffnet).";
}

platform::Status SaveLastEmployerSettings(platform::FileSystem& fs, ProgramSettings& settings,
                                          const std::string& employer) {
  // The name is cut to the 13-character field before encoding, and the whole settings file is then
  // replaced.
  settings.last_employer = platform::CharPrefix(employer, kNameCapacity);
  settings.raw = EncodeProgramSettings(settings);
  return fs.WriteAtomic(kProgramSettingsFile, settings.raw);
}

RecordBytes EmptyAddressRecord() { return RecordBytes(kAddressRecordSize, '\0'); }

platform::Result<CreateEmployerOutcome> CreateEmployer(platform::FileSystem& fs,
                                                       const std::string& name) {
  CreateEmployerOutcome out;
  out.employer = platform::CharPrefix(name, kNameCapacity);
  const std::string per = platform::CharPrefix(out.employer + ".PER", 13);
  const std::string abr = platform::CharPrefix(out.employer + ".ABR", 13);
  const std::string adr = platform::CharPrefix(out.employer + ".ADR", 13);
  // Only a file surely missing is made: a look that fails would have an
  // empty file replace the stored one.
  const auto per_there = fs.LookForFile(per);
  if (!per_there) return per_there.status();
  const auto abr_there = fs.LookForFile(abr);
  if (!abr_there) return abr_there.status();
  // With both the employee and the payroll file present, the employer counts as existing and the
  // address file is not checked.
  if (*per_there && *abr_there) {
    out.existed = true;
    out.message = "Ein Dienstgeber mit diesem Namen existiert bereits!";
    return out;
  }
  // Only the missing file of the pair is created, so an existing file is never replaced.
  if (!*per_there) {
    if (auto st = RecordFile(fs, per, kEmployeeRecordSize).Create(); !st) return st;
  }
  if (!*abr_there) {
    if (auto st = RecordFile(fs, abr, kPayrollRecordSize).Create(); !st) return st;
  }
  const auto adr_there = fs.LookForFile(adr);
  if (!adr_there) return adr_there.status();
  if (!*adr_there) {
    // The address file gets one empty record rather than none.
    if (auto st = RecordFile(fs, adr, kAddressRecordSize).Rewrite({EmptyAddressRecord()}); !st) {
      return st;
    }
  }
  out.message =
      "Der Dienstgeber " + out.employer + " wurde angelegt und zur Bearbeitung ausgewählt";
  return out;
}

}  // namespace store
