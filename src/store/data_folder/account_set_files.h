// The four files of the account set ("K_LDDK.txt", "K_LG.txt", "K_BN.txt",
// "K_Vodrix.ini") as one unit, under the names and in the formats that
// other programs read. A save writes the set as it stands into a record
// beside the files (kAccountSetRecord), held locked while the save works,
// then replaces the files one by one and removes the record last: while
// the record stands, the set is the one it holds, whatever the files show.
// A reader that finds it takes the set from it; one that does not reads
// the four files and reads again when a save began or replaced one of
// them meanwhile. A save that was killed leaves the record, and the next
// save puts its set back first (SettleAccountSet). The save's marker is
// the callers' (account_options_set.h).
#ifndef VODRIX_STORE_DATA_FOLDER_ACCOUNT_SET_FILES_H_
#define VODRIX_STORE_DATA_FOLDER_ACCOUNT_SET_FILES_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "store/data_folder/account_options_set.h"

namespace store {

inline constexpr char kAccountSetRecord[] = "K_Vodrix.JNL";

// The files in the order a save replaces them: the note files in
// AccountNote order, then "K_Vodrix.ini".
inline constexpr int kAccountSetFileCount = kAccountNoteCount + 1;
inline constexpr int kAccountSetIniIndex = kAccountNoteCount;
const char* AccountSetFileName(int index);

// One file of the set as it was found.
struct AccountSetFile {
  std::optional<std::string> bytes;  // nothing: missing (or no regular file), or unreadable
  std::string failure;               // the platform's message when it could not be read
  friend bool operator==(const AccountSetFile&, const AccountSetFile&) = default;
};
using AccountSetFiles = std::array<AccountSetFile, kAccountSetFileCount>;
using AccountSetBytes = std::array<std::string, kAccountSetFileCount>;

// "Die Kontierung wird gerade von einem anderen Programm gespeichert. ..."
extern const char kAccountSetBeingSavedText[];

// The record's bytes: a fixed mark, for each file whether it stands and
// its bytes, and a checksum of all before, so that a record cut short by
// a crash reads as none.
std::string EncodeAccountSetRecord(const AccountSetFiles& files);
// The files of a complete record; nothing for one cut short or damaged.
std::optional<AccountSetFiles> DecodeAccountSetRecord(std::string_view bytes);

// The set in one state: every file as before a save or every file as
// after it, never some of each. Writes nothing. Fails with the record's
// read error, or with kAccountSetBeingSavedText when saves kept changing
// the set for longer than one save takes.
platform::Result<AccountSetFiles> ReadAccountSetFiles(const platform::FileSystem& data);

// For the holder of the save's marker, before it reads the set to change
// it: puts back the set of a record whose save did not end (a kill, a
// power failure, a failure that could not be undone) and removes it, and
// removes the temporary files of the set's files that such a save left.
// Fails with the platform's message (the record is kept), or with
// kAccountSetBeingSavedText when the record's writer is still at work.
platform::Status SettleAccountSet(platform::FileSystem& data);

// Replaces the four files by `bytes` as one unit. `old` is the set as it
// stands, read after SettleAccountSet under the save's marker (every file
// read or missing). A failure puts back what was replaced and returns the
// platform's message; where even that fails, the record stays, so that
// readers see the old set and the next save puts it back.
platform::Status ReplaceAccountSet(platform::FileSystem& data, const AccountSetFiles& old,
                                   const AccountSetBytes& bytes);

}  // namespace store

#endif  // VODRIX_STORE_DATA_FOLDER_ACCOUNT_SET_FILES_H_
