// Marker files that keep two writers of one employer's data apart. A marker
// is created with create-new semantics before the guarded work and held
// under the operating system's lock (FileSystem::CreateLockedWith) until the
// guard has removed it, also when the work fails; only markers this guard
// created are removed. So another program tells a marker whose holder is
// at work, which it waits for briefly, from one whose holder has ended,
// which only the release of the data removes.
#ifndef VODRIX_STORE_SHARING_LOCK_MARKER_H_
#define VODRIX_STORE_SHARING_LOCK_MARKER_H_

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"

namespace store {

// Marker suffixes.
inline constexpr char kMarkerProtocol[] = ".SDP";
inline constexpr char kMarkerAddress[] = ".SAD";
inline constexpr char kMarkerEmployee[] = ".SPE";
inline constexpr char kMarkerPayroll[] = ".SAB";
inline constexpr char kMarkerLocations[] = ".SST";
inline constexpr char kMarkerChildren[] = ".SKI";
inline constexpr char kMarkerCostCentres[] = ".SKO";

// Marker texts.
inline constexpr char kMarkerTextProtocol[] = "DSGVO-Protokoll";
inline constexpr char kMarkerTextAddress[] = "Konto anlegen / ´ändern";
inline constexpr char kMarkerTextData[] = "Daten (Typ) bearbeiten";

// The payroll program's refusals: while another program holds a marker
// past the wait (kMarkerHeldText), and for a marker whose holder has ended
// (kMarkerRefusalText, which names the release of the data).
extern const char kMarkerHeldText[];
extern const char kMarkerRefusalText[];

// What a program's refusals say, and where its user releases the data.
struct MarkerTexts {
  const char* held;     // another program holds a marker past the wait
  const char* left;     // a marker whose holder has ended
  const char* release;  // the way to the release, as the end of a sentence
};
extern const MarkerTexts kPayrollMarkerTexts;

// Base name followed by the suffix, cut to 13 characters.
std::string MarkerName(const std::string& base, const std::string& suffix);

// What was found under a marker's name.
enum class MarkerState {
  kTaken,        // nothing: the marker is this program's now
  kHeld,         // another program's marker, held by it
  kLeft,         // a marker nobody holds: its program has ended (or never held
                 // it: an older version, a program of another maker)
  kEmptyUnheld,  // the same empty marker nobody held at two looks: left by a
                 // program that ended while making it, or made by one that
                 // the machine stopped before its lock (a busy host)
  kFolder,       // a folder of the marker's name
  kLink,         // a link of the marker's name
  kOther,        // a pipe, a device or a socket of the marker's name
};

class MarkerGuard {
 public:
  // One marker this program created and holds.
  struct Held {
    std::string name;
    std::unique_ptr<platform::LockedFile> file;
  };

  // Holds `held`, noting in `fs` which marker a failed removal leaves, so
  // that a later attempt that meets it names it as this program's
  // (MarkerAttempt::left_here).
  MarkerGuard(const platform::FileSystem& fs, std::vector<Held> held);
  MarkerGuard(MarkerGuard&& other) noexcept;
  MarkerGuard& operator=(MarkerGuard&&) = delete;
  MarkerGuard(const MarkerGuard&) = delete;
  ~MarkerGuard();

  // Removes the markers now, each tried twice, and lets them go; later
  // calls and the destructor do nothing. Returns the failure of each
  // removal that failed twice (naming the marker and the cause): that
  // marker stays, unheld, as one its holder left, until a release removes
  // it (MarkerLeftText says so).
  [[nodiscard]] std::vector<std::string> Release();
  // Whether the guard holds the marker of that name.
  bool Holds(const std::string& name) const;

 private:
  const platform::FileSystem* fs_;  // a pointer, for the move
  std::vector<Held> held_;
};

// An attempt at markers: the guard, or what stood under the name of the
// first one that could not be taken.
struct MarkerAttempt {
  std::optional<MarkerGuard> guard;
  MarkerState state = MarkerState::kTaken;
  std::string name;  // of the marker in the way
  // A kLeft marker that this program left, its removal having failed
  // (MarkerGuard::Release): the same file, still there.
  bool left_here = false;
};

// How long another program's marker is waited for: a program holds it for
// one save, entry or package number, which takes milliseconds. One held
// longer is a program at work for longer (a deletion waiting for its
// user's answer) or a writer far slower than a local disk.
inline constexpr std::chrono::milliseconds kMomentaryMarkerWait{1500};

// How long a marker that nobody holds and that is empty is given before
// it is refused or released as left: on a share without hard links a
// marker stands so between its creation and its lock, which take a round
// trip or two.
inline constexpr std::chrono::milliseconds kMakingPause{50};

// Takes the markers `names` (the same name only once), creating each with
// `text` and holding it: none is created while any of them exists. While
// another program holds one, taking them is tried again every 2 ms until
// `wait` has passed; one whose holder has ended, and a folder, link or
// anything else in a marker's place, are not waited for. An empty marker
// that nobody holds is tried again after kMakingPause, at every meeting:
// it is refused (kEmptyUnheld) only where the same file stood empty and
// unheld at both looks; one made anew meanwhile belongs to a program at
// work (kHeld once the wait has passed). Fails at once
// with the file system's error when a marker cannot be created; either
// way the markers created so far are removed again.
platform::Result<MarkerAttempt> WaitForMarkerFiles(
    platform::FileSystem& fs, const std::vector<std::string>& names, const std::string& text,
    std::chrono::milliseconds wait = kMomentaryMarkerWait);

// Why an attempt that took nothing was refused: texts.held for a marker
// held past the wait, texts.left for one whose holder has ended
// (MarkerLeftHereText where this program left it),
// EmptyMarkerText for kEmptyUnheld, and for anything else in its place the
// text that names it (MarkerInTheWayText).
std::string MarkerRefusalText(const MarkerAttempt& attempt, const MarkerTexts& texts);

// "Die Sperrdatei "NAME", die dieses Programm nicht löschen konnte, steht
// noch im Datenverzeichnis." with what it blocks and the way to the
// release, as MarkerLeftText: the marker this program left is no other
// user's or program's work.
std::string MarkerLeftHereText(const std::string& name, const MarkerTexts& texts);
// Its first sentence, for a text that says itself what the marker blocks.
std::string MarkerLeftHereSentence(const std::string& name);

// "Die Daten sind durch die leere Sperrdatei "NAME" gesperrt: ..." for an
// empty marker that nobody held at two looks: its maker ended while
// making it, or the machine stopped it between making and locking it,
// which no look tells apart. So the clerk is asked to try again and,
// where the marker stays, to release it; never to end programs that may
// be at work.
std::string EmptyMarkerText(const std::string& name, const MarkerTexts& texts);

// "Anstelle der Sperrdatei "NAME" steht im Datenverzeichnis ..." for a
// folder, a link (with the way to the release, which removes it) or
// another non-file in a marker's place: nothing guarded by it is saved
// until it is gone.
std::string MarkerInTheWayText(const std::string& name, MarkerState state,
                               const MarkerTexts& texts);

// WaitForMarkerFiles for the markers named in full, refused with
// MarkerRefusalText.
platform::Result<MarkerGuard> TakeMarkerFiles(platform::FileSystem& fs,
                                              const std::vector<std::string>& names,
                                              const std::string& text, const MarkerTexts& texts);

// TakeMarkerFiles for the employer's markers of `suffixes`, in order, with
// the payroll program's texts.
platform::Result<MarkerGuard> TakeMarkers(platform::FileSystem& fs, const std::string& base,
                                          const std::vector<std::string>& suffixes,
                                          const std::string& text);

// What a release of markers left behind.
struct MarkersReleased {
  // One text per marker that stays: because a running program holds it or
  // something other than a file stands in its place (MarkerStaysText), or
  // because its removal failed (MarkerNotRemovedText). A release that goes
  // on with further steps adds one text per step that left something.
  std::vector<std::string> messages;

  // Whether nothing stays (one that could not be removed stays too).
  bool all_gone() const { return messages.empty(); }
};

// Removes the markers `names` whose holders have ended, and a link in a
// marker's place; a marker held by a running program, a folder and any
// other non-file stay. An empty marker that nobody holds is looked at
// again after kMakingPause. A removal that fails is tried once more.
MarkersReleased ReleaseMarkerFiles(platform::FileSystem& fs, const std::vector<std::string>& names);

// Why the release left the marker `name`: held by a running program
// (wait, or end that program), or a folder or another non-file in its
// place (with the step to remove it).
std::string MarkerStaysText(const std::string& name, MarkerState state);

// The failure of a marker's removal (which names the file and the cause),
// and what the marker left in place blocks: "... Solange diese Sperrdatei
// dort steht, kann nichts gespeichert werden, was sie schützt."
std::string MarkerNotRemovedText(const std::string& failure);

// What the user reads of a marker that stayed after its work, `failure`
// from MarkerGuard::Release: MarkerNotRemovedText and the way to the
// release that removes it (texts.release).
std::string MarkerLeftText(const std::string& failure, const MarkerTexts& texts);

// Removes the guard's markers after a store routine's work; `marker_left`,
// when given, receives `left` of the failure of each that stays (a line
// each), for the window to show.
void ReleaseNamingLeft(MarkerGuard& guard, std::string* marker_left,
                       const std::function<std::string(const std::string& failure)>& left);
// The same, each named with MarkerLeftText and `texts`.
void ReleaseNamingLeft(MarkerGuard& guard, const MarkerTexts& texts, std::string* marker_left);

// Releases the employer's markers of `suffixes` (ReleaseMarkerFiles);
// returns the names removed.
std::vector<std::string> ReleaseMarkers(platform::FileSystem& fs, const std::string& base,
                                        const std::vector<std::string>& suffixes);

}  // namespace store

#endif  // VODRIX_STORE_SHARING_LOCK_MARKER_H_
