// What a run changed among the files of a data directory, for scenario
// tests that compare the files before and after.
#ifndef VODRIX_TESTING_FILE_CHANGES_H_
#define VODRIX_TESTING_FILE_CHANGES_H_

#include <map>
#include <string>
#include <vector>

namespace testing_support {

// One line per changed file, in name order: "+ name" for a new file,
// "- name" for a file gone, "* name" for other bytes. Files whose names
// start with one of `ignored` (as "AutoBackup/") are left out. The maps
// are those of FilesBelow.
std::vector<std::string> FileChanges(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after,
                                     const std::vector<std::string>& ignored = {});

}  // namespace testing_support

#endif  // VODRIX_TESTING_FILE_CHANGES_H_
