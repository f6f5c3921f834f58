#include "elda/xml_package_counter.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "elda/submission_file.h"
#include "platform/text/trim.h"
#include "store/sharing/lock_marker.h"

namespace elda {

const char kPackageCounterInUseText[] =
    "Die Datei \"PaketNr.dat\" wird gerade verwendet, daher wurde keine XML-Datei erstellt.";
const char kPackageCounterNoNumberText[] =
    "Die Datei \"PaketNr.dat\" enthält keine Paketnummer, daher wurde keine XML-Datei erstellt.";
const char kPackageCounterExhaustedText[] =
    "Die Paketnummern der Datei \"PaketNr.dat\" sind aufgebraucht (höchstens 99999999), daher "
    "wurde keine XML-Datei erstellt.";

namespace {

constexpr char kNoXmlFileText[] = " Daher wurde keine XML-Datei erstellt.";

// The counter a file holds: digits only once blanks and line ends are off.
platform::Result<std::int64_t> ParseCounter(const std::string& bytes) {
  const std::string text = platform::Trim(bytes);
  const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
  if (!digits) return platform::Status::Error(kPackageCounterNoNumberText);
  const std::size_t first = std::min(text.find_first_not_of('0'), text.size());
  // More digits than the largest counter has can only be too large.
  if (text.size() - first > 8) return platform::Status::Error(kPackageCounterExhaustedText);
  return std::stoll(text);
}

platform::Result<std::int64_t> DrawUnderMarker(platform::FileSystem& fs) {
  std::int64_t counter = 0;
  // Only a counter surely missing starts at one: a look that fails would
  // hand out numbers already sent.
  auto there = fs.LookForFile(kPackageCounterFile);
  if (!there) return there.status();
  if (*there) {
    // Only a file another program holds is "in use"; a read-only one or a
    // link in its place says what it is.
    const platform::FileAccess access = fs.Access(kPackageCounterFile);
    if (access.kind == platform::Availability::kHeld) {
      return platform::Status::Error(kPackageCounterInUseText);
    }
    if (!access.available()) {
      return platform::Status::Error(platform::FileAccessText(kPackageCounterFile, access) +
                                     kNoXmlFileText);
    }
    auto bytes = fs.Read(kPackageCounterFile);
    if (!bytes) return bytes.status();
    auto stored = ParseCounter(*bytes);
    if (!stored) return stored;
    counter = *stored;
  }
  if (counter >= kLargestPackageCounter) {
    return platform::Status::Error(kPackageCounterExhaustedText);
  }
  ++counter;
  if (auto written = WriteSubmissionFile(fs, "", kPackageCounterFile, std::to_string(counter));
      !written) {
    return written;
  }
  return counter;
}

}  // namespace

platform::Result<std::int64_t> NextXmlPackageNumber(platform::FileSystem& fs,
                                                    std::string* marker_left) {
  // The marker is held only while one number is drawn, so another
  // program's draw is waited out; one held longer, or left by a program
  // that died while drawing, refuses.
  auto marker = store::WaitForMarkerFiles(fs, {kPackageCounterMarker}, "XML-Paketnummer");
  if (!marker) return marker.status();
  if (marker->left_here) {
    return platform::Status::Error(store::MarkerRefusalText(*marker, store::kPayrollMarkerTexts) +
                                   kNoXmlFileText);
  }
  if (marker->state == store::MarkerState::kHeld || marker->state == store::MarkerState::kLeft ||
      marker->state == store::MarkerState::kEmptyUnheld) {
    return platform::Status::Error(kPackageCounterInUseText);
  }
  if (!marker->guard) {
    return platform::Status::Error(store::MarkerRefusalText(*marker, store::kPayrollMarkerTexts));
  }
  auto drawn = DrawUnderMarker(fs);
  store::ReleaseNamingLeft(*marker->guard, store::kPayrollMarkerTexts, marker_left);
  return drawn;
}

}  // namespace elda
