// Deleting an employer: its data files are erased, and everything else
// that carries its base name (protocol, children, option, note and
// notification files, the per-employee, documents and own folders) moves
// into a dated folder of deleted employers, so that nothing is destroyed
// and a new employer of the same name starts empty.
#ifndef VODRIX_STORE_DATA_FOLDER_EMPLOYER_DELETION_H_
#define VODRIX_STORE_DATA_FOLDER_EMPLOYER_DELETION_H_

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "platform/result.h"

namespace store {

// The folder of the data directory that receives deleted employers.
inline constexpr char kDeletedEmployersFolder[] = "Geloeschte_Dienstgeber";

// Whether a file directly in the data directory belongs to the employer
// `base`, by the names the programs give its files (compared without
// regard to case): base + "." + one extension, the option files
// base + "DruOpt.dat", "DGAOpt.dat" and base + digits + "DGADruOpt.dat",
// the holiday-days file, the notification stores, the per-employee and
// employer note files, the municipal-tax switch, and the markers, whose
// names are cut to 13 characters.
bool FileCarriesBaseName(std::string_view name, std::string_view base);

// The same for a folder directly in the data directory: base + "_PersNr_"
// + digits, "Vodrix-DOKUMENTE_" + base and "meinOrdner_Vodrix_" + base.
bool FolderCarriesBaseName(std::string_view name, std::string_view base);

// kDeletedEmployersFolder + "/" + base + "_" + yyyyMMdd + "-" + HHmmss, with
// "_" + copy appended for a copy above 1.
std::string DeletedEmployerFolderName(const std::string& base, const platform::DateTime& now,
                                      int copy = 1);

struct EmployerDeletion {
  std::string folder;  // where the other files went; empty when there were none
};

// Deletes the employer `base`, which must be a usable base name:
// 1. every file and folder that carries its base name (and does not carry
//    the name of another employer of the data directory as well, such as
//    "ACME2" for "ACME") except the four data files moves into a new
//    folder DeletedEmployerFolderName; a failed move puts back what was
//    moved and fails with the file system's error;
// 2. base + ".PER", ".ABR" and ".ADR" are erased, each when present; a
//    failed erase fails with the file system's error; base + ".STO" is
//    erased without a check.
platform::Result<EmployerDeletion> DeleteEmployer(platform::FileSystem& fs, const std::string& base,
                                                  const platform::DateTime& now);

}  // namespace store

#endif  // VODRIX_STORE_DATA_FOLDER_EMPLOYER_DELETION_H_
