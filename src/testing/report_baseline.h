// Baseline files of the text reports: one small readable file per case with
// the files that go into the data directory (record files written field by
// field at their offsets, text files) and one or more runs, each a request
// with its expected messages and report text file (the same records in
// both layouts, for example). A runner per report routine reads them.
//
// Sections, each opened by a line in brackets:
//   [file NAME employee] / [file NAME payroll]  records of 2420 / 2236 bytes:
//       "record" starts one, then "offset int|flag|real|text value" lines
//       (texts may be quoted to keep blanks; reals use a point)
//   [file NAME text]       the file's lines, Windows-1252
//   [employer]             "key value" lines
//   [request]              "key value" lines; each starts a run
//   [messages] [question]  the texts the run returns, one per line
//   [expected NAME]        a file the run writes, by its name in the data
//                          directory: tarv.doc for the report text file,
//                          "ELDA/..." or "XML/..." for a submission
// In text, messages and expected sections a line ends in "|" for CR LF, in
// "\" for no line end (last line only), and "<FF>" stands for a form feed.
// Elsewhere "#" starts a comment line.
// Request keys a runner may read for writers that stamp the date: "today"
// (JJJJ-MM-TT), "time" (HH:MM:SS) and "session" (the program's start day,
// TTMMJJJJ).
#ifndef VODRIX_TESTING_REPORT_BASELINE_H_
#define VODRIX_TESTING_REPORT_BASELINE_H_

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "platform/result.h"

namespace testing_support {

struct ExpectedFile {
  std::string name;
  std::vector<std::string> lines;  // in the notation of the file
};

struct BaselineRun {
  std::map<std::string, std::string> request;
  std::vector<std::string> messages;   // without their "|"
  std::string question;                // empty: none expected
  std::vector<ExpectedFile> expected;  // in the order of the baseline

  // The request's value of `key`; `fallback` when it has none.
  std::string Value(const std::string& key, const std::string& fallback = "") const;
  int Int(const std::string& key, int fallback = 0) const;
  // The moment of "today" and "time" (default 2020-06-15 and 09:00:00,
  // the driver's hour), for a fixed clock.
  platform::DateTime Now() const;
  // "session", else the day of Now() as TTMMJJJJ.
  std::string Session() const;
};

struct ReportBaseline {
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  std::map<std::string, std::string> employer;
  std::vector<BaselineRun> runs;
};

// Parses a baseline; fails with the line that is not understood.
platform::Result<ReportBaseline> ParseReportBaseline(std::string_view text);

// Reads and parses the baseline file; fails when it cannot be read.
platform::Result<ReportBaseline> ReadReportBaseline(const std::filesystem::path& file);

// Writes the baseline's files into the directory.
void WriteBaselineFiles(platform::FileSystem& fs, const ReportBaseline& baseline);

// Windows-1252 bytes in the notation of the expected section.
std::vector<std::string> NotateReport(std::string_view bytes);

// The "*.base" files of a directory, sorted.
std::vector<std::filesystem::path> BaselineFiles(const std::filesystem::path& dir);

}  // namespace testing_support

#endif  // VODRIX_TESTING_REPORT_BASELINE_H_
