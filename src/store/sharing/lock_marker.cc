#include "store/sharing/lock_marker.h"

#include <algorithm>

#include "platform/text/cp1252.h"

namespace store {

const char kMarkerRefusalText[] =
    "Die Daten dieses Mandanten werden gerade von einem anderen Anwender oder "
    "Prozess bearbeitet. Wenn die Daten länger nicht verfügbar sind, beenden "
    "Sie bitte alle anderen Lohn-Programme und wählen Sie im Hauptmenü: "
    "\"Extras / Lohndaten freigeben\"";

std::string MarkerName(const std::string& base, const std::string& suffix) {
  return platform::CharPrefix(base + suffix, 13);
}

MarkerGuard::MarkerGuard(platform::FileSystem& fs, std::vector<std::string> created)
    : fs_(&fs), created_(std::move(created)) {}

MarkerGuard::MarkerGuard(MarkerGuard&& other) noexcept
    : fs_(other.fs_), created_(std::move(other.created_)) {
  other.created_.clear();
}

MarkerGuard::~MarkerGuard() { Release(); }

// A marker left behind blocks the employer's data until the user releases
// it by hand, so a removal that fails is tried once more.
void MarkerGuard::Release() {
  for (const auto& name : created_) {
    if (!fs_->Remove(name)) (void)fs_->Remove(name);
  }
  created_.clear();
}

bool MarkerGuard::Holds(const std::string& name) const {
  return std::find(created_.begin(), created_.end(), name) != created_.end();
}

platform::Result<MarkerGuard> TakeMarkers(platform::FileSystem& fs, const std::string& base,
                                          const std::vector<std::string>& suffixes,
                                          const std::string& text) {
  std::vector<std::string> names;
  for (const auto& suffix : suffixes) names.push_back(MarkerName(base, suffix));
  return TakeMarkerFiles(fs, names, text, kMarkerRefusalText);
}

platform::Result<MarkerGuard> TakeMarkerFiles(platform::FileSystem& fs,
                                              const std::vector<std::string>& names,
                                              const std::string& text, const std::string& refusal) {
  std::vector<std::string> unique;
  for (const auto& name : names) {
    if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(name);
  }
  // None is created while another writer holds one of them. A single
  // marker's exclusive creation is that test itself.
  if (unique.size() > 1) {
    for (const auto& name : unique) {
      if (fs.Exists(name)) return platform::Status::Error(refusal);
    }
  }
  std::vector<std::string> created;
  for (const auto& name : unique) {
    if (auto made = fs.CreateNew(name, platform::ToCp1252(text)); !made) {
      MarkerGuard undo(fs, created);
      // Only a marker that appeared meanwhile is another writer's.
      if (fs.Exists(name)) return platform::Status::Error(refusal);
      return made;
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
