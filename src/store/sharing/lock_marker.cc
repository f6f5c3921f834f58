#include "store/sharing/lock_marker.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/files/file_names.h"
#include "platform/text/cp1252.h"

namespace store {

const char kMarkerHeldText[] =
    "Die Daten dieses Mandanten werden gerade von einem anderen Anwender oder "
    "Prozess bearbeitet. Bitte versuchen Sie es gleich noch einmal oder beenden Sie das "
    "andere Programm.";

const char kMarkerRefusalText[] =
    "Die Daten dieses Mandanten werden gerade von einem anderen Anwender oder "
    "Prozess bearbeitet. Wenn die Daten länger nicht verfügbar sind, beenden "
    "Sie bitte alle anderen Lohn-Programme und wählen Sie im Hauptmenü: "
    "\"Extras / Lohndaten freigeben\"";

const MarkerTexts kPayrollMarkerTexts = {
    kMarkerHeldText, kMarkerRefusalText,
    "wählen Sie bitte im Hauptmenü: \"Extras / Lohndaten freigeben\""};

std::string MarkerName(const std::string& base, const std::string& suffix) {
  return platform::CharPrefix(base + suffix, 13);
}

namespace {

// A marker this program left, its removal having failed: which file it
// is, so that only that file, still there, counts as this program's.
struct LeftHere {
  std::string key;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t changed_ns = 0;
};

// For the whole program, as the markers are: every window and store
// routine that meets one must tell it alike.
struct LeftMarkers {
  std::mutex mutex;
  std::vector<LeftHere> left;
};

LeftMarkers& TheLeftMarkers() {
  static LeftMarkers* markers = new LeftMarkers;
  return *markers;
}

std::string LeftKey(const platform::FileSystem& fs, const std::string& name) {
  return fs.Root().generic_string() + '\0' + platform::FoldCase(name);
}

// `look` is taken while the marker is still held, so it is the file left.
void NoteLeftHere(const platform::FileSystem& fs, const std::string& name,
                  const platform::LockFileLook& look) {
  if (look.state != platform::LockFileState::kHeld || look.inode == 0) return;
  LeftMarkers& markers = TheLeftMarkers();
  const std::lock_guard lock(markers.mutex);
  std::string key = LeftKey(fs, name);
  std::erase_if(markers.left, [&](const LeftHere& left) { return left.key == key; });
  markers.left.push_back({std::move(key), look.device, look.inode, look.changed_ns});
}

bool WasLeftHere(const platform::FileSystem& fs, const std::string& name,
                 const platform::LockFileLook& look) {
  LeftMarkers& markers = TheLeftMarkers();
  const std::lock_guard lock(markers.mutex);
  if (markers.left.empty()) return false;
  const std::string key = LeftKey(fs, name);
  return std::any_of(markers.left.begin(), markers.left.end(), [&](const LeftHere& left) {
    return left.key == key && left.device == look.device && left.inode == look.inode &&
           left.changed_ns == look.changed_ns;
  });
}

// A marker taken anew: the one left under its name is gone.
void ForgetLeftHere(const platform::FileSystem& fs, const std::vector<std::string>& names) {
  LeftMarkers& markers = TheLeftMarkers();
  const std::lock_guard lock(markers.mutex);
  if (markers.left.empty()) return;
  for (const std::string& name : names) {
    const std::string key = LeftKey(fs, name);
    std::erase_if(markers.left, [&](const LeftHere& left) { return left.key == key; });
  }
}

}  // namespace

MarkerGuard::MarkerGuard(const platform::FileSystem& fs, std::vector<Held> held)
    : fs_(&fs), held_(std::move(held)) {}

MarkerGuard::MarkerGuard(MarkerGuard&& other) noexcept
    : fs_(other.fs_), held_(std::move(other.held_)) {
  other.held_.clear();
}

MarkerGuard::~MarkerGuard() { (void)Release(); }

// A marker left behind blocks the employer's data until the user releases
// it by hand, so a removal that fails is tried once more. One that fails
// again stays, unheld once let go: one its holder left, which is noted
// while it is still held.
std::vector<std::string> MarkerGuard::Release() {
  std::vector<std::string> failures;
  for (Held& held : held_) {
    if (held.file->Discard()) continue;
    if (auto again = held.file->Discard(); !again) {
      failures.push_back(again.message());
      NoteLeftHere(*fs_, held.name, fs_->LookAtLockFile(held.name));
    }
  }
  held_.clear();
  return failures;
}

bool MarkerGuard::Holds(const std::string& name) const {
  return std::any_of(held_.begin(), held_.end(),
                     [&](const Held& held) { return held.name == name; });
}

namespace {

MarkerState StateOf(platform::LockFileState state) {
  switch (state) {
    case platform::LockFileState::kMissing:
      return MarkerState::kTaken;
    case platform::LockFileState::kHeld:
      return MarkerState::kHeld;
    case platform::LockFileState::kLeft:
      return MarkerState::kLeft;
    case platform::LockFileState::kFolder:
      return MarkerState::kFolder;
    case platform::LockFileState::kLink:
      return MarkerState::kLink;
    case platform::LockFileState::kOther:
    case platform::LockFileState::kFailed:  // told as its failure before
      return MarkerState::kOther;
  }
  return MarkerState::kOther;
}

// What one attempt found in the way, or nothing when all were taken.
struct InTheWay {
  std::string name;
  platform::LockFileLook look;
};

// Whether the attempt is to be made again while the wait lasts: the
// marker's holder is at work. A marker gets its name held and with its
// text (FileSystem::CreateLockedWith), so one that nobody holds was left,
// also an empty one: a power failure took its text, which is not flushed,
// or it was made on a share without hard links by a program that ended
// before it wrote the text. Or one is just making it there
// (MayBeInTheMaking).
bool WorthWaiting(const InTheWay& way) { return way.look.state == platform::LockFileState::kHeld; }

// Whether a marker may be one that another program on a share without
// hard links has created and not yet locked: empty and held by nobody.
// Looked at again after kMakingPause, it is held then, or was left.
bool MayBeInTheMaking(const platform::LockFileLook& look) {
  return look.state == platform::LockFileState::kLeft && look.size == 0;
}

// Whether two looks found the same marker file under the same name.
bool SameMarker(const InTheWay& a, const InTheWay& b) {
  return a.name == b.name && a.look.device == b.look.device && a.look.inode == b.look.inode &&
         a.look.changed_ns == b.look.changed_ns;
}

// Creates one marker exclusively and holds it, or finds what is in its
// place. A creation that failed although nothing is there when looked at
// is tried once more: another program removed its marker just then.
// Failing twice so is the file system's failure.
platform::Result<std::unique_ptr<platform::LockedFile>> CreateMarker(
    platform::FileSystem& fs, const std::string& name, const std::string& bytes,
    platform::LockFileLook& found) {
  for (int attempt = 1;; ++attempt) {
    auto made = fs.CreateLockedWith(name, bytes);
    if (made) return std::move(*made);
    found = fs.LookAtLockFile(name);
    if (found.state == platform::LockFileState::kFailed) return platform::LookFailure(name, found);
    if (found.state != platform::LockFileState::kMissing) {
      return std::unique_ptr<platform::LockedFile>();
    }
    if (attempt == 2) return made.status();
  }
}

// One attempt at all markers: the guard, or what is in the way (and none
// of them is left created).
platform::Result<std::optional<MarkerGuard>> TryMarkerFiles(platform::FileSystem& fs,
                                                            const std::vector<std::string>& names,
                                                            const std::string& bytes,
                                                            InTheWay& way) {
  using Taken = std::optional<MarkerGuard>;
  std::vector<std::string> unique;
  for (const auto& name : names) {
    if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(name);
  }
  // None is created while another writer holds one of them. A single
  // marker's exclusive creation is that test itself.
  if (unique.size() > 1) {
    for (const auto& name : unique) {
      way = {name, fs.LookAtLockFile(name)};
      if (way.look.state == platform::LockFileState::kFailed)
        return platform::LookFailure(name, way.look);
      if (way.look.state != platform::LockFileState::kMissing) return Taken();
    }
  }
  std::vector<MarkerGuard::Held> created;
  for (const auto& name : unique) {
    way = {name, {}};
    auto made = CreateMarker(fs, name, bytes, way.look);
    if (!made || *made == nullptr) {
      MarkerGuard undo(fs, std::move(created));
      if (!made) return made.status();
      return Taken();
    }
    created.push_back({name, std::move(*made)});
  }
  ForgetLeftHere(fs, unique);
  return Taken(std::in_place, fs, std::move(created));
}

}  // namespace

platform::Result<MarkerAttempt> WaitForMarkerFiles(platform::FileSystem& fs,
                                                   const std::vector<std::string>& names,
                                                   const std::string& text,
                                                   std::chrono::milliseconds wait) {
  constexpr auto kPause = std::chrono::milliseconds(2);
  const auto give_up = std::chrono::steady_clock::now() + wait;
  const std::string bytes = platform::ToCp1252(text);
  const auto refused = [](const std::string& name, MarkerState state) {
    MarkerAttempt attempt;
    attempt.state = state;
    attempt.name = name;
    return attempt;
  };
  // The marker last found empty and unheld. Programs saving one after the
  // other make marker after marker under one name, so each is given its
  // pause: only the same file found so again was left.
  std::optional<InTheWay> making;
  for (;;) {
    InTheWay way;
    auto taken = TryMarkerFiles(fs, names, bytes, way);
    if (!taken) return taken.status();
    if (taken->has_value()) {
      MarkerAttempt attempt;
      attempt.guard.emplace(std::move(**taken));
      return attempt;
    }
    const bool waited_out = std::chrono::steady_clock::now() >= give_up;
    if (!MayBeInTheMaking(way.look)) {
      making.reset();
    } else if (!making || !SameMarker(*making, way)) {
      // Another marker in the making than at the last look: past the wait,
      // its program counts as at work, as a holder does.
      if (making && waited_out) return refused(way.name, MarkerState::kHeld);
      making = way;
      std::this_thread::sleep_for(kMakingPause);
      continue;
    }
    if (!WorthWaiting(way) || waited_out) {
      MarkerAttempt attempt =
          refused(way.name,
                  MayBeInTheMaking(way.look) ? MarkerState::kEmptyUnheld : StateOf(way.look.state));
      attempt.left_here =
          attempt.state == MarkerState::kLeft && WasLeftHere(fs, way.name, way.look);
      return attempt;
    }
    std::this_thread::sleep_for(kPause);
  }
}

std::string MarkerLeftHereSentence(const std::string& name) {
  return "Die Sperrdatei \"" + name +
         "\", die dieses Programm nicht löschen konnte, steht noch im Datenverzeichnis.";
}

std::string MarkerLeftHereText(const std::string& name, const MarkerTexts& texts) {
  return MarkerLeftText(MarkerLeftHereSentence(name), texts);
}

std::string EmptyMarkerText(const std::string& name, const MarkerTexts& texts) {
  return "Die Daten sind durch die leere Sperrdatei \"" + name +
         "\" gesperrt: Ein anderes Programm legt sie gerade an, oder ein beendetes Programm "
         "hat sie zurückgelassen. Bitte versuchen Sie es gleich noch einmal. Wenn diese "
         "Meldung bleibt, " +
         texts.release + ".";
}

std::string MarkerInTheWayText(const std::string& name, MarkerState state,
                               const MarkerTexts& texts) {
  const std::string head = "Anstelle der Sperrdatei \"" + name + "\" steht im Datenverzeichnis ";
  const std::string guarded = " kann nichts gespeichert werden, was diese Sperrdatei schützt. ";
  switch (state) {
    case MarkerState::kFolder:
      return head + "ein Ordner dieses Namens. Solange er dort steht," + guarded +
             "Löschen Sie bitte den Ordner \"" + name + "\" oder benennen Sie ihn um.";
    case MarkerState::kLink:
      return head + "eine Verknüpfung dieses Namens. Solange sie dort steht," + guarded +
             "Um sie zu entfernen, " + texts.release + ".";
    default:
      return head + "keine gewöhnliche Datei. Solange sie dort steht," + guarded +
             "Löschen Sie sie bitte oder benennen Sie sie um.";
  }
}

std::string MarkerRefusalText(const MarkerAttempt& attempt, const MarkerTexts& texts) {
  switch (attempt.state) {
    case MarkerState::kHeld:
      return texts.held;
    case MarkerState::kLeft:
      return attempt.left_here ? MarkerLeftHereText(attempt.name, texts) : texts.left;
    case MarkerState::kEmptyUnheld:
      return EmptyMarkerText(attempt.name, texts);
    default:
      return MarkerInTheWayText(attempt.name, attempt.state, texts);
  }
}

platform::Result<MarkerGuard> TakeMarkerFiles(platform::FileSystem& fs,
                                              const std::vector<std::string>& names,
                                              const std::string& text, const MarkerTexts& texts) {
  auto attempt = WaitForMarkerFiles(fs, names, text);
  if (!attempt) return attempt.status();
  if (!attempt->guard) return platform::Status::Error(MarkerRefusalText(*attempt, texts));
  return std::move(*attempt->guard);
}

platform::Result<MarkerGuard> TakeMarkers(platform::FileSystem& fs, const std::string& base,
                                          const std::vector<std::string>& suffixes,
                                          const std::string& text) {
  std::vector<std::string> names;
  for (const auto& suffix : suffixes) names.push_back(MarkerName(base, suffix));
  return TakeMarkerFiles(fs, names, text, kPayrollMarkerTexts);
}

std::string MarkerStaysText(const std::string& name, MarkerState state) {
  switch (state) {
    case MarkerState::kHeld:
      return "Die Sperrdatei \"" + name +
             "\" wird von einem laufenden Programm verwendet und wurde nicht gelöscht. Warten "
             "Sie bitte, bis es seine Arbeit beendet hat, oder beenden Sie dieses Programm, und "
             "geben Sie die Daten dann nochmals frei.";
    case MarkerState::kFolder:
      return "Anstelle der Sperrdatei \"" + name +
             "\" steht im Datenverzeichnis ein Ordner dieses Namens; er wurde nicht gelöscht. "
             "Löschen Sie bitte den Ordner \"" +
             name + "\" oder benennen Sie ihn um.";
    default:
      return "Anstelle der Sperrdatei \"" + name +
             "\" steht im Datenverzeichnis keine gewöhnliche Datei; sie wurde nicht gelöscht. "
             "Löschen Sie sie bitte oder benennen Sie sie um.";
  }
}

std::string MarkerNotRemovedText(const std::string& failure) {
  return failure +
         " Solange diese Sperrdatei dort steht, kann nichts gespeichert werden, was "
         "sie schützt.";
}

std::string MarkerLeftText(const std::string& failure, const MarkerTexts& texts) {
  return MarkerNotRemovedText(failure) + " Um sie zu entfernen, " + texts.release + ".";
}

void ReleaseNamingLeft(MarkerGuard& guard, std::string* marker_left,
                       const std::function<std::string(const std::string& failure)>& left) {
  for (const std::string& failure : guard.Release()) {
    if (marker_left == nullptr) continue;
    if (!marker_left->empty()) *marker_left += "\r\n";
    *marker_left += left(failure);
  }
}

void ReleaseNamingLeft(MarkerGuard& guard, const MarkerTexts& texts, std::string* marker_left) {
  ReleaseNamingLeft(guard, marker_left, [&texts](const std::string& failure) {
    return MarkerLeftText(failure, texts);
  });
}

namespace {

// Releases one marker: what was found, or the failure of its removal.
// One that may be in the making is given a moment to be locked: removed,
// its maker would have to make it anew (FileSystem::CreateLocked).
// A removal that fails is tried once more, as the guard's is.
platform::Result<MarkerState> ReleaseMarkerFile(platform::FileSystem& fs, const std::string& name) {
  if (MayBeInTheMaking(fs.LookAtLockFile(name))) std::this_thread::sleep_for(kMakingPause);
  auto removed = fs.RemoveLeftLockFile(name);
  if (!removed) removed = fs.RemoveLeftLockFile(name);
  if (!removed) return removed.status();
  return StateOf(*removed);
}

}  // namespace

MarkersReleased ReleaseMarkerFiles(platform::FileSystem& fs,
                                   const std::vector<std::string>& names) {
  MarkersReleased released;
  std::vector<std::string> done;
  for (const auto& name : names) {
    if (std::find(done.begin(), done.end(), name) != done.end()) continue;
    done.push_back(name);
    auto state = ReleaseMarkerFile(fs, name);
    if (!state) {
      released.messages.push_back(MarkerNotRemovedText(state.message()));
      continue;
    }
    if (*state == MarkerState::kHeld || *state == MarkerState::kFolder ||
        *state == MarkerState::kOther) {
      released.messages.push_back(MarkerStaysText(name, *state));
    }
  }
  return released;
}

std::vector<std::string> ReleaseMarkers(platform::FileSystem& fs, const std::string& base,
                                        const std::vector<std::string>& suffixes) {
  std::vector<std::string> removed;
  for (const auto& suffix : suffixes) {
    const std::string name = MarkerName(base, suffix);
    auto state = ReleaseMarkerFile(fs, name);
    if (state && (*state == MarkerState::kLeft || *state == MarkerState::kLink)) {
      removed.push_back(name);
    }
  }
  return removed;
}

}  // namespace store
