// The package counter of the XML files for the tax office's portal:
// "PaketNr.dat" in the data directory, one counter for all employers, the
// decimal text of the last number drawn without a line end.
#ifndef VODRIX_ELDA_XML_PACKAGE_COUNTER_H_
#define VODRIX_ELDA_XML_PACKAGE_COUNTER_H_

#include <cstdint>
#include <string>

#include "platform/files/file_system.h"
#include "platform/result.h"

namespace elda {

inline constexpr char kPackageCounterFile[] = "PaketNr.dat";
// Created exclusively while a number is drawn, so that two programs never
// draw the same one.
inline constexpr char kPackageCounterMarker[] = "PaketNr.SPN";
// The largest counter: "3" and it still make a package number of at most
// nine digits.
inline constexpr std::int64_t kLargestPackageCounter = 99999999;

extern const char kPackageCounterInUseText[];
extern const char kPackageCounterNoNumberText[];
extern const char kPackageCounterExhaustedText[];

// Reads the counter, adds 1, stores the new value atomically and returns
// it, all under kPackageCounterMarker (created exclusively and held,
// removed on every path): a marker another program holds past the wait
// (store::WaitForMarkerFiles), or one whose holder has ended, fails with
// kPackageCounterInUseText (one this program left with store::
// MarkerLeftHereText and that no XML file was made), a folder or link in its place with the text
// that names it. A missing file counts as 0; blanks and line ends
// around the number are ignored. A file that exists but is held by another program fails with
// kPackageCounterInUseText, one that cannot be opened otherwise (read-only, no regular file) with
// what it is and that no XML file was made. A file that holds no decimal number, or whose next
// value would pass kLargestPackageCounter fails with its message, and so does a failed read or
// write; the file is then left as it was. `marker_left`, when given,
// receives store::MarkerLeftText where the marker could not be removed
// after the draw, whatever became of it: until the release removes it,
// no number is drawn.
platform::Result<std::int64_t> NextXmlPackageNumber(platform::FileSystem& fs,
                                                    std::string* marker_left = nullptr);

}  // namespace elda

#endif  // VODRIX_ELDA_XML_PACKAGE_COUNTER_H_
