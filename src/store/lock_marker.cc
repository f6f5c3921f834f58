/*
 * Creates and removes the marker files that flag a client's data as in use. TakeMarkers refuses if
 * any marker exists, and otherwise creates them all. It returns a MarkerGuard that removes exactly
 * those markers on release or destruction. ReleaseMarkers removes the markers by name, whoever
 * made them.
 */
#include "store/lock_marker.h"

#include <algorithm>

#include "platform/cp1252.h"

namespace store {

const char kMarkerRefusalText[] =
    "Die Daten dieses Mandanten werden gerade von einem anderen Anwender oder "
    "Prozess bearbeitet. Wenn die Daten länger nicht verfügbar sind, beenden "
    "Sie bitte alle anderen Lohn-Programme und wählen Sie im Hauptmenü: "
    "\"Extras / Lohndaten freigeben\"";

// Cut by CharPrefix to 13, so different suffixes can yield the same name.
std::string MarkerName(const std::string& base, const std::string& suffix) {
  return platform::CharPrefix(base + suffix, 13);
}

MarkerGuard::MarkerGuard(platform::FileSystem& fs, std::vector<std::string> created)
    : fs_(&fs), created_(std::move(created)) {}

MarkerGuard::MarkerGuard(MarkerGuard&& other) noexcept
    : fs_(other.fs_), created_(std::move(other.created_)) {
  // Emptied so that the moved-from guard's destructor removes nothing.
  other.created_.clear();
}

MarkerGuard::~MarkerGuard() { Release(); }

void MarkerGuard::Release() {
  // A failed removal is ignored; the list is cleared either way, so a second Release does nothing.
  for (const auto& name : created_) (void)fs_->Remove(name);
  created_.clear();
}

platform::Result<MarkerGuard> TakeMarkers(platform::FileSystem& fs, const std::string& base,
                                          const std::vector<std::string>& suffixes,
                                          const std::string& text) {
  std::vector<std::string> names;
  for (const auto& suffix : suffixes) {
    std::string name = MarkerName(base, suffix);
    // Names that the truncation repeats are kept once.
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      names.push_back(std::move(name));
    }
  }
  // Every name is checked before any is created, so a refusal here leaves nothing to undo.
  for (const auto& name : names) {
    if (fs.Exists(name)) return platform::Status::Error(kMarkerRefusalText);
  }
  std::vector<std::string> created;
  for (const auto& name : names) {
    if (!fs.CreateNew(name, platform::ToCp1252(text))) {
      // Its destructor removes the markers created so far before the refusal is returned.
      MarkerGuard undo(fs, created);
      return platform::Status::Error(kMarkerRefusalText);
    }
    created.push_back(name);
  }
  return MarkerGuard(fs, created);
}

std::vector<std::string> ReleaseMarkers(platform::FileSystem& fs, const std::string& base,
                                        const std::vector<std::string>& suffixes) {
  std::vector<std::string> deleted;
  for (const auto& suffix : suffixes) {
    const std::string name = MarkerName(base, suffix);
    if (fs.Exists(name) && fs.Remove(name)) deleted.push_back(name);
  }
  return deleted;
}

}  // namespace store
