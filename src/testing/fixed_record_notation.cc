/*
 * Turns the line notation of fixed-width records into the CR LF-joined bytes of a file, splits
 * such bytes back into records, and describes where two such files first differ.
 * ExpandFixedRecords starts each record as blanks, places each text after converting it to
 * Windows-1252, and marks the positions it fills so that an overlap fails. FirstDifference splits
 * both files with the same Split, so record numbers match those of SplitRecords.
 */
#include "testing/fixed_record_notation.h"

#include <algorithm>
#include <vector>

#include "platform/text/cp1252.h"
#include "platform/text/decimal.h"

namespace testing_support {
namespace {

// Always yields at least one part: a text without the separator gives itself, and a trailing
// separator gives a last empty part, so "a\r\n" splits into "a" and "".
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t end = text.find(separator);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + separator.size());
  }
  return parts;
}

platform::Status LineError(std::size_t number, std::string_view line, const char* why) {
  return platform::Status::Error("Zeile " + std::to_string(number) + " (" + std::string(line) +
                                 "): " + why);
}

struct Record {
  std::string text;  // Windows-1252
  // One flag per character, set once a text is placed there, so that a second text over it is
  // refused.
  std::vector<bool> taken;
};

}  // namespace

std::vector<std::string> SplitRecords(std::string_view bytes) {
  const auto parts = Split(bytes, "\r\n");
  return {parts.begin(), parts.end()};
}

platform::Result<std::string> ExpandFixedRecords(std::string_view notation) {
  std::vector<Record> records;
  std::size_t number = 0;
  for (std::string_view line : Split(notation, "\n")) {
    ++number;
    // Lets notation files saved with CR LF line ends read the same as LF ones.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t blank = line.find(' ');
    const std::string_view head = line.substr(0, blank);
    // A line without a blank has an empty rest; on a position line that then fails as an empty
    // text.
    const std::string_view rest =
        blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    if (head == "record") {
      const auto length = platform::ParseInt(rest);
      if (!length || *length <= 0) return LineError(number, line, "Satzlänge fehlt");
      const auto size = static_cast<std::size_t>(*length);
      records.push_back({std::string(size, ' '), std::vector<bool>(size, false)});
      continue;
    }
    const auto position = platform::ParseInt(head);
    // A position line before any record line has no record to go into, so it fails like a position
    // that is not a number.
    if (!position || *position < 1 || records.empty()) {
      return LineError(number, line, "keine Stelle in einem Satz");
    }
    Record& record = records.back();
    // The length is taken after the conversion, so the range check counts the bytes that will
    // stand in the record.
    const std::string text = platform::ToCp1252(rest);
    // Positions count from 1: position 5 with "AB" in a 10-character record fills indices 4 and 5,
    // and the check needs at + size = 6 to be no more than 10.
    const auto at = static_cast<std::size_t>(*position - 1);
    if (text.empty() || at + text.size() > record.text.size()) {
      return LineError(number, line, "Text leer oder über das Satzende");
    }
    for (std::size_t i = at; i < at + text.size(); ++i) {
      if (record.taken[i]) return LineError(number, line, "überschreibt einen früheren Text");
      record.taken[i] = true;
    }
    record.text.replace(at, text.size(), text);
  }
  std::string bytes;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // No CR LF follows the last record, so SplitRecords of the result gives back exactly these
    // records.
    if (i > 0) bytes += "\r\n";
    bytes += records[i].text;
  }
  return bytes;
}

std::string FirstDifference(std::string_view expected, std::string_view actual) {
  const auto want = Split(expected, "\r\n");
  const auto got = Split(actual, "\r\n");
  for (std::size_t r = 0; r < std::min(want.size(), got.size()); ++r) {
    if (want[r] == got[r]) continue;
    std::size_t at = 0;
    while (at < want[r].size() && at < got[r].size() && want[r][at] == got[r][at]) ++at;
    return "Satz " + std::to_string(r + 1) + ", Stelle " + std::to_string(at + 1) +
           ": erwartet \"" + platform::FromCp1252(want[r].substr(at, 20)) + "\", erhalten \"" +
           platform::FromCp1252(got[r].substr(at, 20)) + "\"";
  }
  // This is reached only when every record the two files share is equal.
  if (want.size() != got.size()) {
    return std::to_string(want.size()) + " Sätze erwartet, " + std::to_string(got.size()) +
           " erhalten";
  }
  return "";
}

}  // namespace testing_support
