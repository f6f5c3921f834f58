/*
 * Parses report baseline text into the files to place in the data directory, the employer's values
 * and a list of runs, each with its request, messages, question and expected output files. Parser
 * keeps one current section: a bracketed header closes the previous section, storing any pending
 * file in the result, and opens the next one; other lines go to the open section. Record files are
 * built field by field in zeroed buffers of the record size, and text files are converted to
 * Windows-1252. NotateReport turns a produced report back into the same line notation for
 * comparison with expected lines, and BaselineFiles lists a directory's baselines.
 */
#include "testing/report_baseline.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/text/cp1252.h"
#include "platform/text/decimal.h"
#include "store/record_files/record_bytes.h"
#include "store/record_files/record_sizes.h"

namespace testing_support {
namespace {

enum class Section { kNone, kRecords, kText, kEmployer, kRequest, kMessages, kQuestion, kExpected };

// size comes from the file header; record is appended to bytes when the next "record" line or the
// section's close arrives.
struct RecordSection {
  std::size_t size = 0;
  std::string bytes;   // the records finished so far
  std::string record;  // the one being built
};

// Splits at LF and drops one CR before it; a trailing newline gives no empty last line, but empty
// lines in between are kept. "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string Unquote(std::string_view value) {
  // Only a value that both starts and ends with a quote loses them; a lone quote and inner quotes
  // stay.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// "key value" with the value possibly quoted.
std::pair<std::string, std::string> KeyValue(std::string_view line) {
  // Splits at the first blank only, so the value keeps any further blanks; a line without a blank
  // is all key, with an empty value.
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {std::string(line), ""};
  return {std::string(line.substr(0, blank)), Unquote(line.substr(blank + 1))};
}

// A content line "text|" or "text\" as the bytes it stands for (UTF-8).
bool ContentLine(std::string_view line, std::string& out) {
  // A line ending in neither marker is not content, so the caller can handle it as a key line or a
  // comment.
  if (line.empty() || (line.back() != '|' && line.back() != '\\')) return false;
  std::string text(line.substr(0, line.size() - 1));
  // Searching again from the start terminates because the form feed that replaces "<FF>" never
  // forms another one.
  for (std::size_t at = text.find("<FF>"); at != std::string::npos; at = text.find("<FF>")) {
    text.replace(at, 4, "\f");
  }
  // "abc|" becomes "abc\r\n", while "abc\" becomes just "abc".
  out = text + (line.back() == '|' ? "\r\n" : "");
  return true;
}

// Parses "offset type value": "12 int -5" stores -5 as 32 bits at byte 12. Every failure returns
// false, so the parser reports the line.
bool PutField(std::string& record, std::string_view line) {
  const auto [offset_text, rest] = KeyValue(line);
  const auto [type, value] = KeyValue(rest);
  const auto offset = platform::ParseInt(offset_text);
  if (!offset || *offset < 0) return false;
  const auto at = static_cast<std::size_t>(*offset);
  if (type == "text") {
    // The text's own character count serves as its capacity, so it fills exactly a length byte
    // plus its characters and must fit in the record.
    if (at + 1 + platform::CharCount(value) > record.size()) return false;
    store::PutShortText(record, at, platform::CharCount(value), value);
    return true;
  }
  // Checks the field's width first: 6 bytes for real, 4 for int, 1 otherwise; an unknown type
  // passes this check and is refused below.
  if (at + (type == "real" ? 6 : type == "int" ? 4 : 1) > record.size()) return false;
  if (type == "real") {
    const auto number = platform::ParseDecimal(value, '.');
    return number && store::PutReal6(record, at, *number).ok();
  }
  const auto number = platform::ParseInt(value);
  if (!number) return false;
  if (type == "int") {
    store::PutInt32(record, at, *number);
  } else if (type == "flag") {
    // Any nonzero value sets the flag.
    store::PutFlag(record, at, *number != 0);
  } else {
    return false;
  }
  return true;
}

class Parser {
 public:
  // Lines count from 1 for the error message, and the first one not understood stops parsing;
  // after the last line Close stores a still-open file.
  platform::Result<ReportBaseline> Parse(std::string_view text) {
    int number = 0;
    for (const std::string_view line : SplitLines(text)) {
      ++number;
      if (!Take(line)) {
        return platform::Result<ReportBaseline>::Error("line " + std::to_string(number) + ": " +
                                                       std::string(line));
      }
    }
    Close();
    return std::move(out_);
  }

 private:
  bool Take(std::string_view line) {
    if (!line.empty() && line.front() == '[' && line.back() == ']') {
      Close();
      return Open(line.substr(1, line.size() - 2));
    }
    std::string content;
    // Content sections try the content notation first, so a line there that starts with "#" but
    // ends in "|" counts as content, not as a comment.
    if (InContentSection() && ContentLine(line, content)) {
      TakeContent(line, content);
      return true;
    }
    // In content sections any other non-empty, non-comment line reaches the default case and is
    // refused.
    if (line.empty() || line.front() == '#') return true;
    switch (section_) {
      case Section::kEmployer:
        // insert keeps the first value of a repeated key, here and for requests.
        out_.employer.insert(KeyValue(line));
        return true;
      case Section::kRequest:
        // Goes to the latest run, which Open created for this section.
        out_.runs.back().request.insert(KeyValue(line));
        return true;
      case Section::kRecords:
        return TakeRecordLine(line);
      default:
        return false;
    }
  }

  bool InContentSection() const {
    return section_ == Section::kText || section_ == Section::kExpected ||
           section_ == Section::kMessages || section_ == Section::kQuestion;
  }

  void TakeContent(std::string_view line, const std::string& content) {
    // plain drops the final marker without expanding "<FF>"; expected lines keep the whole line as
    // written, and text files get the converted bytes.
    const std::string plain(line.substr(0, line.size() - 1));
    if (section_ == Section::kText) {
      file_ += platform::ToCp1252(content);
    } else if (section_ == Section::kExpected) {
      out_.runs.back().expected.back().lines.emplace_back(line);
    } else if (section_ == Section::kMessages) {
      out_.runs.back().messages.push_back(plain);
    } else {
      // A later question line replaces an earlier one.
      out_.runs.back().question = plain;
    }
  }

  bool TakeRecordLine(std::string_view line) {
    // Finishes the record in progress and starts a zeroed one of the header's size; the first
    // "record" appends the still-empty buffer, which adds nothing.
    if (line == "record") {
      records_.bytes += records_.record;
      records_.record.assign(records_.size, '\0');
      return true;
    }
    // Field lines before the first "record" fail, because the buffer is still empty.
    return !records_.record.empty() && PutField(records_.record, line);
  }

  bool Open(std::string_view header) {
    const auto [kind, rest] = KeyValue(header);
    if (kind != "file") {
      static const std::map<std::string, Section, std::less<>> kSections = {
          {"employer", Section::kEmployer},
          {"request", Section::kRequest},
          {"messages", Section::kMessages},
          {"question", Section::kQuestion},
          {"expected", Section::kExpected}};
      const auto it = kSections.find(kind);
      section_ = it == kSections.end() ? Section::kNone : it->second;
      // Each [request] starts a new run; messages, question and expected attach to the latest run
      // and are refused before any request.
      if (section_ == Section::kRequest) out_.runs.emplace_back();
      const bool needs_run = section_ == Section::kMessages || section_ == Section::kQuestion ||
                             section_ == Section::kExpected;
      if (needs_run && out_.runs.empty()) return false;
      if (section_ == Section::kExpected) {
        if (rest.empty()) return false;
        out_.runs.back().expected.push_back({rest, {}});
      }
      // An unknown section name fails the header line.
      return section_ != Section::kNone;
    }
    const auto [name, type] = KeyValue(rest);
    file_name_ = name;
    file_.clear();
    // Clears the previous file's records so each file starts empty.
    records_ = {};
    if (type == "text") {
      section_ = Section::kText;
      return true;
    }
    // An unknown record type gives size 0, which fails the header.
    records_.size = type == "employee"  ? store::kEmployeeRecordSize
                    : type == "payroll" ? store::kPayrollRecordSize
                                        : 0;
    section_ = Section::kRecords;
    return records_.size != 0;
  }

  void Close() {
    if (section_ == Section::kRecords) {
      // The record in progress is added here, since no later "record" line will append it.
      out_.files.emplace_back(file_name_, records_.bytes + records_.record);
    } else if (section_ == Section::kText) {
      out_.files.emplace_back(file_name_, file_);
    }
    section_ = Section::kNone;
  }

  ReportBaseline out_;
  Section section_ = Section::kNone;
  std::string file_name_;
  std::string file_;
  RecordSection records_;
};

}  // namespace

std::string BaselineRun::Value(const std::string& key, const std::string& fallback) const {
  const auto it = request.find(key);
  return it == request.end() ? fallback : it->second;
}

// A missing key or a value that does not parse both give fallback.
int BaselineRun::Int(const std::string& key, int fallback) const {
  return platform::ParseInt(Value(key)).value_or(fallback);
}

platform::DateTime BaselineRun::Now() const {
  platform::DateTime now;
  // Each part needs exactly three numbers; anything else aborts rather than running with a wrong
  // clock.
  if (std::sscanf(Value("today", "2020-06-15").c_str(), "%d-%d-%d", &now.year, &now.month,
                  &now.day) != 3 ||
      std::sscanf(Value("time", "09:00:00").c_str(), "%d:%d:%d", &now.hour, &now.minute,
                  &now.second) != 3) {
    std::fprintf(stderr, "baseline: today or time not understood\n");
    std::abort();
  }
  // The weekday is computed from the date, so it always matches.
  now.weekday = platform::DayOfWeek(now.year, now.month, now.day);
  return now;
}

std::string BaselineRun::Session() const {
  const platform::DateTime now = Now();
  char day[16];
  // Day, month and year zero-padded to eight digits, used only when the request has no session.
  std::snprintf(day, sizeof day, "%02d%02d%04d", now.day, now.month, now.year);
  return Value("session", day);
}

platform::Result<ReportBaseline> ReadReportBaseline(const std::filesystem::path& file) {
  // Binary mode passes CR LF through unchanged; SplitLines removes the CR.
  std::ifstream in(file, std::ios::binary);
  if (!in) return platform::Result<ReportBaseline>::Error("cannot read " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  return ParseReportBaseline(text.str());
}

platform::Result<ReportBaseline> ParseReportBaseline(std::string_view text) {
  return Parser().Parse(text);
}

void WriteBaselineFiles(platform::FileSystem& fs, const ReportBaseline& baseline) {
  for (const auto& [name, bytes] : baseline.files) {
    // The first failed write aborts, leaving later files unwritten.
    if (auto s = fs.Write(name, bytes); !s) {
      std::fprintf(stderr, "baseline: %s\n", s.message().c_str());
      std::abort();
    }
  }
}

std::vector<std::string> NotateReport(std::string_view bytes) {
  // Reverses ContentLine: form feeds become "<FF>", each CR LF ends a "|" line, and a rest without
  // CR LF gets "\"; a lone LF stays inside its line.
  std::string text = platform::FromCp1252(bytes);
  // The search resumes at the replacement, which holds no form feed, so nothing is converted
  // twice.
  for (std::size_t at = text.find('\f'); at != std::string::npos; at = text.find('\f', at)) {
    text.replace(at, 1, "<FF>");
  }
  std::vector<std::string> lines;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    if (end == std::string_view::npos) {
      lines.push_back(std::string(rest) + "\\");
      break;
    }
    lines.push_back(std::string(rest.substr(0, end)) + "|");
    rest.remove_prefix(end + 2);
  }
  return lines;
}

std::vector<std::filesystem::path> BaselineFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() == ".base") files.push_back(entry.path());
  }
  // directory_iterator gives no fixed order, so sorting makes the case order repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace testing_support
