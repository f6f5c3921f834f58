// What the deletion tests of employee 1 put beside his records and check
// afterwards: his children in the children file, his own files (one note in
// two spellings, as a copied folder may hold it) and his empty documents
// folder in two spellings; and what is another's and must stay as it is:
// the children and files of employees 2 and 10 (a file named for 1 must
// never match 10's) and the files of the employers "DEM" and "DEMOA" beside
// "DEMO".
#ifndef VODRIX_TESTS_EMPLOYEE_DELETION_FIXTURE_H_
#define VODRIX_TESTS_EMPLOYEE_DELETION_FIXTURE_H_

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "store/records/child_record.h"
#include "testing/temp_data_dir.h"

namespace deletion_fixture {

inline const char* const kOwnFiles[] = {"DEMO_EldaVM_1.DAT", "DEMO_PersNr_1_Notizen.TXT",
                                        "DEMO_1_Spesen.TXT", "demo_1_spesen.txt",
                                        "DEMO_1_Vorschuss.TXT"};
inline const char* const kOwnFolders[] = {"DEMO_PersNr_1", "demo_persnr_1"};
inline const char* const kOtherFiles[] = {
    "DEMO_EldaVM_2.DAT",         "DEMO_PersNr_2_Notizen.TXT", "DEMO_2_Spesen.TXT",
    "DEMO_PersNr_2/Vertrag.pdf", "DEMO_EldaVM_10.DAT",        "DEMO_PersNr_10_Notizen.TXT",
    "DEMO_10_Spesen.TXT",        "DEM_1_Spesen.TXT",          "DEM_EldaVM_1.DAT",
    "DEMOA_1_Spesen.TXT",        "DEMOA_PersNr_1_Notizen.TXT"};
inline const char* const kOtherFolders[] = {"DEMO_PersNr_10", "DEMOA_PersNr_1"};

inline store::ChildRecord Child(std::int32_t id, std::int32_t parent, const char* vorname) {
  store::ChildRecord child;
  child.id = id;
  child.parent_pers_nr = parent;
  child.fam_name = "Kind";
  child.vorname = vorname;
  child.sv_nr = "345601011" + std::to_string(id % 10);
  return child;
}

// The children file as the children module writes it: Lena (1) and Jörg
// (3) of employee 1, Paul (2) of employee 2 and Eva (4) of employee 10;
// without employee 1's, as his deletion leaves it.
inline std::string ChildrenFile(bool with_employee_1) {
  std::string bytes;
  if (with_employee_1) bytes += store::EncodeChildRecord(Child(1, 1, "Lena"));
  bytes += store::EncodeChildRecord(Child(2, 2, "Paul"));
  if (with_employee_1) bytes += store::EncodeChildRecord(Child(3, 1, "Jörg"));
  bytes += store::EncodeChildRecord(Child(4, 10, "Eva"));
  return bytes;
}

inline bool Stands(const testing_support::TempDataDir& dir, const std::string& name) {
  return std::filesystem::exists(std::filesystem::symlink_status(dir.path() / name));
}

// Writes the children file, employee 1's files and folders and the
// others', each file holding its own name.
inline void PrepareBesideTheRecords(testing_support::TempDataDir& dir) {
  dir.Write("DEMO.KIN", ChildrenFile(true));
  for (const char* name : kOwnFiles) dir.Write(name, name);
  for (const char* name : kOtherFiles) dir.Write(name, name);
  for (const char* name : kOwnFolders) std::filesystem::create_directories(dir.path() / name);
  for (const char* name : kOtherFolders) std::filesystem::create_directories(dir.path() / name);
}

// What of employee 1 stands beside his records: "Kinder" while the
// children file holds all of his children, and each file or folder of his.
inline std::vector<std::string> OwnStanding(const testing_support::TempDataDir& dir) {
  std::vector<std::string> standing;
  if (dir.Read("DEMO.KIN") == ChildrenFile(true)) standing.push_back("Kinder");
  for (const char* name : kOwnFiles) {
    if (Stands(dir, name)) standing.push_back(name);
  }
  for (const char* name : kOwnFolders) {
    if (Stands(dir, name)) standing.push_back(name);
  }
  return standing;
}

// What breaks the rules beside the records; empty when nothing does. The
// children file holds all children or all but employee 1's, never a part;
// the others' children, files and folders stay as they were; with
// `employee_1_kept`, all of his stand as they were.
inline std::string BrokenBesideTheRecords(const testing_support::TempDataDir& dir,
                                          bool employee_1_kept) {
  const std::string kin = dir.Read("DEMO.KIN");
  if (kin != ChildrenFile(true) && kin != ChildrenFile(false)) {
    return "the children file holds a part of a change";
  }
  for (const char* name : kOtherFiles) {
    if (dir.Read(name) != name) return std::string(name) + " of another is changed or gone";
  }
  for (const char* name : kOtherFolders) {
    if (!std::filesystem::is_directory(dir.path() / name)) return std::string(name) + " is gone";
  }
  if (employee_1_kept) {
    if (OwnStanding(dir).size() != 1 + std::size(kOwnFiles) + std::size(kOwnFolders)) {
      return "something of employee 1 went while he stays";
    }
    for (const char* name : kOwnFiles) {
      if (dir.Read(name) != name) return std::string(name) + " is changed";
    }
  }
  return "";
}

}  // namespace deletion_fixture

#endif  // VODRIX_TESTS_EMPLOYEE_DELETION_FIXTURE_H_
