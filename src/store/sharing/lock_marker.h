// Marker files that keep two writers of one employer's data apart. A marker
// is created with create-new semantics before the guarded work and removed
// by the guard afterwards, also when the work fails; only markers this
// guard created are removed.
#ifndef VODRIX_STORE_SHARING_LOCK_MARKER_H_
#define VODRIX_STORE_SHARING_LOCK_MARKER_H_

#include <chrono>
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

// The refusal shown when a marker exists.
extern const char kMarkerRefusalText[];

// Base name followed by the suffix, cut to 13 characters.
std::string MarkerName(const std::string& base, const std::string& suffix);

class MarkerGuard {
 public:
  MarkerGuard(platform::FileSystem& fs, std::vector<std::string> created);
  MarkerGuard(MarkerGuard&& other) noexcept;
  MarkerGuard& operator=(MarkerGuard&&) = delete;
  MarkerGuard(const MarkerGuard&) = delete;
  ~MarkerGuard();

  // Removes the markers now, each tried twice; later calls and the
  // destructor do nothing.
  void Release();
  // Whether the guard holds the marker of that name.
  bool Holds(const std::string& name) const;

 private:
  platform::FileSystem* fs_;
  std::vector<std::string> created_;
};

// Tests every marker of `suffixes` in order; when one exists, fails with
// kMarkerRefusalText and creates nothing. Otherwise creates them all (the
// same name only once) with `text` and returns the guard. A marker that
// appears between test and creation also refuses, and one whose writer
// removed it again just then is created after all; a marker that cannot
// be created fails with the file system's error. Either way the markers
// created so far are removed again.
platform::Result<MarkerGuard> TakeMarkers(platform::FileSystem& fs, const std::string& base,
                                          const std::vector<std::string>& suffixes,
                                          const std::string& text);

// As TakeMarkers, for markers named in full, refused with `refusal`.
platform::Result<MarkerGuard> TakeMarkerFiles(platform::FileSystem& fs,
                                              const std::vector<std::string>& names,
                                              const std::string& text, const std::string& refusal);

// How long a marker that its writer holds only for a moment (one protocol
// entry, one package number) is waited for. A marker that stays longer is
// one left by a program that ended while holding it, or a writer far
// slower than a local disk.
inline constexpr std::chrono::milliseconds kMomentaryMarkerWait{1500};

// As TakeMarkerFiles, for such markers: while another program holds one of
// them, taking them is tried again every 2 ms until `wait` has passed;
// nothing when one is held still then (nothing is created). A marker that
// cannot be created fails at once with the file system's error.
platform::Result<std::optional<MarkerGuard>> WaitForMarkerFiles(
    platform::FileSystem& fs, const std::vector<std::string>& names, const std::string& text,
    std::chrono::milliseconds wait = kMomentaryMarkerWait);

// Deletes the markers of `suffixes` that exist; returns the names deleted.
std::vector<std::string> ReleaseMarkers(platform::FileSystem& fs, const std::string& base,
                                        const std::vector<std::string>& suffixes);

}  // namespace store

#endif  // VODRIX_STORE_SHARING_LOCK_MARKER_H_
