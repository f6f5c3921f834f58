/*
 * Compares two snapshots of a directory, each a map from file name to its bytes. It lists every
 * name that was added, removed or now holds other bytes, and skips names under any of the ignored
 * prefixes.
 */
#include "testing/file_changes.h"

#include <algorithm>
#include <set>

namespace testing_support {

std::vector<std::string> FileChanges(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after,
                                     const std::vector<std::string>& ignored) {
  // The names of both maps are merged into one sorted set, so each name is visited once, in name
  // order, even when it appears in only one map.
  std::set<std::string> names;
  for (const auto& [name, bytes] : before) names.insert(name);
  for (const auto& [name, bytes] : after) names.insert(name);
  std::vector<std::string> changes;
  for (const std::string& name : names) {
    if (std::any_of(ignored.begin(), ignored.end(),
                    [&](const std::string& prefix) { return name.starts_with(prefix); })) {
      continue;
    }
    const auto old_file = before.find(name);
    const auto new_file = after.find(name);
    if (old_file == before.end()) {
      changes.push_back("+ " + name);
    } else if (new_file == after.end()) {
      changes.push_back("- " + name);
    } else if (old_file->second != new_file->second) {
      changes.push_back("* " + name);
    }
  }
  return changes;
}

}  // namespace testing_support
