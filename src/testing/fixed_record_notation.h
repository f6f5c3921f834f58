// Expected files of fixed-width records (the ELDA files), written field by
// field, so that each value is worked out by hand from the record layouts
// and stands at its position:
//   record LENGTH    starts a record of LENGTH characters, all blanks
//   POSITION TEXT    puts TEXT (the rest of the line after one blank) at
//                    POSITION, counted from 1
//   # ...            a comment; empty lines are ignored
// The records are joined by CR LF, the last one without, in Windows-1252.
// A text that runs past its record or over an earlier text is an error,
// so a slip in the notation cannot pass unseen.
#ifndef VODRIX_TESTING_FIXED_RECORD_NOTATION_H_
#define VODRIX_TESTING_FIXED_RECORD_NOTATION_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace testing_support {

// The records of a file's bytes, as they stand between the CR LF that
// join them.
std::vector<std::string> SplitRecords(std::string_view bytes);

// The file's bytes; fails naming the line that is wrong.
platform::Result<std::string> ExpandFixedRecords(std::string_view notation);

// Where two such files first differ, for a failure message: "Satz 3,
// Stelle 297: erwartet "+000...", erhalten "+000..."" (up to 20
// characters each), or the difference in the number of records; empty
// when they are equal.
std::string FirstDifference(std::string_view expected, std::string_view actual);

}  // namespace testing_support

#endif  // VODRIX_TESTING_FIXED_RECORD_NOTATION_H_
