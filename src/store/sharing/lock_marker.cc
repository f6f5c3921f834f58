#include "store/sharing/lock_marker.h"

#include <algorithm>
#include <thread>
#include <utility>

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

namespace {

enum class Made { kCreated, kHeld };

// Creates one marker exclusively, or finds another writer's. A creation
// that failed although no marker is there when looked at is tried once
// more: that writer removed its marker just then, which it holds only
// for a moment. Failing twice so is the file system's failure.
platform::Result<Made> CreateMarker(platform::FileSystem& fs, const std::string& name,
                                    const std::string& bytes) {
  for (int attempt = 1;; ++attempt) {
    platform::Status made = fs.CreateNew(name, bytes);
    if (made) return Made::kCreated;
    if (fs.Exists(name)) return Made::kHeld;
    if (attempt == 2) return made;
  }
}

// One attempt at all markers: the guard, or nothing while another writer
// holds one of them (and none of them is left created).
platform::Result<std::optional<MarkerGuard>> TryMarkerFiles(platform::FileSystem& fs,
                                                            const std::vector<std::string>& names,
                                                            const std::string& text) {
  using Taken = std::optional<MarkerGuard>;
  std::vector<std::string> unique;
  for (const auto& name : names) {
    if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(name);
  }
  // None is created while another writer holds one of them. A single
  // marker's exclusive creation is that test itself.
  if (unique.size() > 1) {
    for (const auto& name : unique) {
      if (fs.Exists(name)) return Taken();
    }
  }
  const std::string bytes = platform::ToCp1252(text);
  std::vector<std::string> created;
  for (const auto& name : unique) {
    auto made = CreateMarker(fs, name, bytes);
    if (!made || *made == Made::kHeld) {
      MarkerGuard undo(fs, created);
      if (!made) return made.status();
      return Taken();
    }
    created.push_back(name);
  }
  return Taken(std::in_place, fs, created);
}

}  // namespace

platform::Result<MarkerGuard> TakeMarkerFiles(platform::FileSystem& fs,
                                              const std::vector<std::string>& names,
                                              const std::string& text, const std::string& refusal) {
  auto taken = TryMarkerFiles(fs, names, text);
  if (!taken) return taken.status();
  if (!taken->has_value()) return platform::Status::Error(refusal);
  return std::move(**taken);
}

platform::Result<std::optional<MarkerGuard>> WaitForMarkerFiles(
    platform::FileSystem& fs, const std::vector<std::string>& names, const std::string& text,
    std::chrono::milliseconds wait) {
  constexpr auto kPause = std::chrono::milliseconds(2);
  const auto give_up = std::chrono::steady_clock::now() + wait;
  for (;;) {
    auto taken = TryMarkerFiles(fs, names, text);
    if (!taken || taken->has_value() || std::chrono::steady_clock::now() >= give_up) return taken;
    std::this_thread::sleep_for(kPause);
  }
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
