/*
 * Converts the account set between its stored files (an INI file with 21 account fields plus three
 * note files) and AccountOptionsSet, and saves it as one unit. Both public save functions go
 * through SaveUnderMarker with a Decide callback. SaveUnderMarker takes the marker file and then
 * runs SaveHeld. SaveHeld settles a killed save's leftovers, reads and checks every file, asks
 * Decide for the set to store, and replaces all files together. SaveAccountOptionsChanges decides
 * by a three-way merge of each account and note against what is stored.
 */
#include "store/data_folder/account_options_set.h"

#include <functional>
#include <utility>

#include "platform/files/ini_file.h"
#include "platform/text/cp1252.h"
#include "store/data_folder/account_set_files.h"
#include "store/sharing/lock_marker.h"

namespace store {

const char kAccountOptionsSavedMeanwhileText[] =
    "Die Kontierung wurde inzwischen von einem anderen Programm gespeichert. Ihre Änderungen "
    "wurden nicht gespeichert; öffnen Sie das Fenster bitte erneut.";

const char kAccountSetLeftText[] =
    "Eine frühere Speicherung der Kontierung wurde nicht beendet. Wählen Sie bitte im "
    "Hauptmenü der Lohnverrechnung: \"Extras / Lohndaten freigeben\" und speichern Sie dann "
    "erneut.";

namespace {

constexpr char kMarkerText[] = "Kontierung speichern";
// The refusal and left-marker texts that TakeMarkerFiles and ReleaseNamingLeft use for this
// marker.
const MarkerTexts kAccountMarkerTexts = {
    kAccountSetBeingSavedText, kAccountSetLeftText,
    "wählen Sie bitte im Hauptmenü der Lohnverrechnung: \"Extras / Lohndaten freigeben\""};

// Each note's enum value is also its index in the files and bytes arrays; the INI file sits apart
// at kAccountSetIniIndex.
constexpr AccountNote kNotes[] = {AccountNote::kMonthlyTax, AccountNote::kBookingList,
                                  AccountNote::kContributions};

// Splits on LF and drops one trailing CR per line, so "a\r\n\nb\n" gives "a", "", "b". The end
// after the last line adds no empty line, and empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// Each line gets CR LF, so {"x", ""} becomes "x\r\n\r\n" and an empty vector an empty file.
std::string NoteBytes(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return platform::ToCp1252(text);
}

// The stored set as the window shows it: a missing file gives nothing.
AccountOptionsSet SetOf(const AccountSetFiles& files) {
  AccountOptionsSet set;
  // A missing file has no bytes, so it reads as "" and gives empty accounts or no lines.
  set.accounts = AccountFieldsOf(files[kAccountSetIniIndex].bytes.value_or(""));
  for (AccountNote note : kNotes) {
    const int i = static_cast<int>(note);
    set.notes[i] = AccountNoteLinesOf(files[i].bytes.value_or(""));
  }
  return set;
}

// The files of `set`; the INI file's other sections, keys and comments
// as they are stored.
AccountSetBytes BytesOf(const AccountSetFiles& stored, const AccountOptionsSet& set) {
  AccountSetBytes bytes;
  for (AccountNote note : kNotes) {
    bytes[static_cast<int>(note)] = NoteBytes(set.notes[static_cast<int>(note)]);
  }
  std::vector<std::pair<std::string, std::string>> values;
  for (int i = 0; i < kAccountFieldCount; ++i) {
    values.emplace_back(AccountFieldKey(i + 1), set.accounts[i]);
  }
  // Starts from the stored INI text (empty when missing), so sections and keys that are not ours
  // are written back.
  const std::string ini = platform::FromCp1252(stored[kAccountSetIniIndex].bytes.value_or(""));
  bytes[kAccountSetIniIndex] =
      platform::ToCp1252(platform::SetIniValues(ini, kAccountIniSection, values));
  return bytes;
}

// What to store, given the stored set.
using Decide = std::function<platform::Result<AccountOptionsSet>(const AccountOptionsSet& stored)>;

// The save of SaveUnderMarker, its marker held.
platform::Result<AccountOptionsSet> SaveHeld(platform::FileSystem& data, const Decide& decide) {
  // Settling first makes the read and the checks below see the set a killed save left put back,
  // not half replaced.
  if (auto settled = SettleAccountSet(data); !settled) return settled;
  auto stored = ReadAccountSetFiles(data);
  if (!stored) return stored.status();
  for (int i = 0; i < kAccountSetFileCount; ++i) {
    const std::string name = AccountSetFileName(i);
    // A file that exists but could not be read stops the save, so it is never overwritten with
    // contents this save did not see.
    if (!(*stored)[i].failure.empty()) return platform::Status::Error((*stored)[i].failure);
    // Replacing it would pass over a read-only or held file, or a pipe,
    // unseen: each file passes the test every other writer makes first.
    const platform::FileAccess access = data.Access(name);
    // A missing file passes, since the replace creates it.
    if (!access.available() && access.kind != platform::Availability::kMissing) {
      return platform::Status::Error(platform::FileAccessText(name, access));
    }
  }
  // Decide sees the stored set as a window would show it; its failure returns before anything is
  // written.
  auto wanted = decide(SetOf(*stored));
  if (!wanted) return wanted;
  if (auto replaced = ReplaceAccountSet(data, *stored, BytesOf(*stored, *wanted)); !replaced) {
    return replaced;
  }
  // The decided set is what now stands in the files.
  return wanted;
}

platform::Result<AccountOptionsSet> SaveUnderMarker(platform::FileSystem& data,
                                                    const Decide& decide,
                                                    std::string* marker_left) {
  // Holding the marker across read and replace keeps another save from changing the files in
  // between.
  auto marker = TakeMarkerFiles(data, {kAccountOptionsMarker}, kMarkerText, kAccountMarkerTexts);
  if (!marker) return marker.status();
  auto saved = SaveHeld(data, decide);
  // Runs whether the save succeeded or not; the save's own result is returned.
  ReleaseNamingLeft(*marker, kAccountMarkerTexts, marker_left);
  return saved;
}

// The window's value where it changed it, else the stored one; nothing
// where both changed it, each to another value.
template <typename T>
bool Merge(const T& loaded, const T& edited, const T& stored, T& merged) {
  // With loaded "6610": edited "6610" and stored "6612" gives "6612"; edited "6611" and stored
  // "6612" gives "6611" and false; stored "6611" gives true. A note compares as its whole vector
  // of lines.
  if (edited == loaded) {
    merged = stored;
    return true;
  }
  merged = edited;
  return stored == loaded || stored == edited;
}

}  // namespace

const char* AccountNoteFileName(AccountNote note) {
  switch (note) {
    case AccountNote::kMonthlyTax:
      return "K_LDDK.txt";
    case AccountNote::kBookingList:
      return "K_LG.txt";
    case AccountNote::kContributions:
      return "K_BN.txt";
  }
  // Only reached for a value outside the enum.
  return "";
}

// 1-based: account 1 is "edit1", stored at fields[0].
std::string AccountFieldKey(int number) { return "edit" + std::to_string(number); }

AccountFields AccountFieldsOf(const std::string& ini_bytes) {
  const platform::IniFile ini = platform::IniFile::Parse(platform::FromCp1252(ini_bytes));
  AccountFields fields;
  for (int i = 0; i < kAccountFieldCount; ++i) {
    fields[i] = ini.ReadString(kAccountIniSection, AccountFieldKey(i + 1), "");
  }
  return fields;
}

std::vector<std::string> AccountNoteLinesOf(const std::string& note_bytes) {
  return SplitLines(platform::FromCp1252(note_bytes));
}

platform::Status SaveAccountOptionsSet(platform::FileSystem& data, const AccountOptionsSet& set,
                                       std::string* marker_left) {
  // Ignores the stored set, so the whole set is written over any other program's save.
  return SaveUnderMarker(
             data, [&](const AccountOptionsSet&) { return set; }, marker_left)
      .status();
}

platform::Result<AccountOptionsSet> SaveAccountOptionsChanges(platform::FileSystem& data,
                                                              const AccountOptionsSet& loaded,
                                                              const AccountOptionsSet& edited,
                                                              std::string* marker_left) {
  return SaveUnderMarker(
      data,
      [&](const AccountOptionsSet& stored) -> platform::Result<AccountOptionsSet> {
        AccountOptionsSet merged;
        bool fits = true;
        for (int i = 0; i < kAccountFieldCount; ++i) {
          // &= runs every Merge, and one conflict keeps fits false.
          fits &=
              Merge(loaded.accounts[i], edited.accounts[i], stored.accounts[i], merged.accounts[i]);
        }
        for (int i = 0; i < kAccountNoteCount; ++i) {
          fits &= Merge(loaded.notes[i], edited.notes[i], stored.notes[i], merged.notes[i]);
        }
        // One conflicting account or note refuses the whole save, before any file is replaced.
        if (!fits) return platform::Status::Error(kAccountOptionsSavedMeanwhileText);
        return merged;
      },
      marker_left);
}

}  // namespace store
