// The text of a plain-text report as every report routine builds it: lines
// ending in CR LF, a form feed at the start of the first line of every page
// but the first, numbers in fixed-width cells. Saved as Windows-1252 into
// the report text file, from which the viewer and its copies take it.
#ifndef VODRIX_REPORTS_OUTPUT_REPORT_TEXT_WRITER_H_
#define VODRIX_REPORTS_OUTPUT_REPORT_TEXT_WRITER_H_

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"

namespace reports {

// The report text file; "TARV.DOC", as the word processor is given it, is
// the same file (names are found without regard to case).
inline constexpr char kReportFileName[] = "tarv.doc";

class ReportTextWriter {
 public:
  ReportTextWriter() = default;
  ReportTextWriter(ReportTextWriter&& other) noexcept;
  ReportTextWriter& operator=(ReportTextWriter&& other) noexcept;
  ~ReportTextWriter();

  // A writer whose text goes into the report file of `fs` while it is
  // made, so that a long report is never held whole: each finished piece
  // (and every appended text) is written and released. The file is opened
  // when the first piece is written, else by SaveReport, which
  // writes the rest and gives the first failure of all these writes; the
  // file then holds the text up to the failing write, as SaveReport leaves
  // it. Such a writer holds only what is not written yet.
  static ReportTextWriter Streaming(platform::FileSystem& fs);

  // Appends UTF-8 text to the current line; a control character (CR, LF,
  // tab, form feed, ...) is written as a blank, so a text never breaks a
  // line or a page.
  ReportTextWriter& Text(std::string_view text);
  // The text right-aligned in a cell of `width` characters; a longer text
  // is kept whole and widens the cell.
  ReportTextWriter& Cell(std::string_view text, int width);
  // The text followed by blanks up to `width` characters; a longer text is
  // kept whole.
  ReportTextWriter& Padded(std::string_view text, int width);
  // The value in fixed notation with `decimals` places (rounded half away
  // from zero), a point as decimal separator, no thousands separator, "-"
  // for negative values, right-aligned in `width` characters (0: no
  // blanks); a wider value widens its cell.
  ReportTextWriter& Number(long double value, int width, int decimals);
  // A whole number, right-aligned in `width` characters (0: no blanks).
  ReportTextWriter& Integer(long long value, int width = 0);
  // Ends the current line with CR LF.
  ReportTextWriter& EndLine();
  // Text, then EndLine.
  ReportTextWriter& Line(std::string_view text = {});
  // Appends UTF-8 text of whole lines as it stands (a note file, a report
  // read back): its CR LF line ends and form feeds stay, every other
  // control character (a CR or LF alone, a tab) is a blank.
  ReportTextWriter& TextLines(std::string_view text);
  // The next line starts a new page: a form feed is written now, unless
  // nothing has been written yet (the first page has none).
  ReportTextWriter& NewPage();
  // A line that holds a form feed only, also as the first line.
  ReportTextWriter& FormFeedLine();

  // Appends the other writer's text (written apart, for a chunk of a long
  // run) without copying it; `other` is empty afterwards.
  ReportTextWriter& Append(ReportTextWriter&& other);

  // Whether nothing was written to it (written into the file included).
  bool empty() const { return size_ == 0; }
  std::string text() const;  // UTF-8, of the bytes the file gets
  // The Windows-1252 bytes of the report file.
  std::string Bytes() const;

 private:
  friend platform::Status SaveReport(platform::FileSystem& fs, const ReportTextWriter& report);
  friend platform::Status SaveReport(platform::FileSystem& fs, ReportTextWriter&& report);

  // Room for `more` bytes at the end of the text, where the caller writes
  // them and then calls Wrote: the open rest of the last piece, else a new
  // opening (OpenRoom). Writing through a pointer spares the string's
  // appends, which cost more than the short texts of a report line.
  char* Room(std::size_t more) {
    if (static_cast<std::size_t>(limit_ - cursor_) < more) OpenRoom(more);
    return cursor_;
  }
  void Wrote(std::size_t count) {
    cursor_ += count;
    size_ += count;
  }
  // Closes the last piece and opens room for `more` bytes after it, in a
  // new piece once it is long enough. A long report is kept in pieces of
  // about kPieceSize bytes, so it grows without copying what it holds.
  void OpenRoom(std::size_t more);
  // Cuts the last piece to what was written into its room, so the pieces
  // hold exactly the text; before anything reads or moves them.
  void Seal() const;
  void NewPiece();
  // A streaming writer's: writes every piece held into the report file
  // (opened at the first write) and keeps the last one's storage, empty,
  // for the text that follows.
  void WriteHeld();
  // Cell for a text of single-byte characters (digits, sign, point).
  ReportTextWriter& AsciiCell(std::string_view text, int width);
  void Blanks(std::size_t count);
  // Appends bytes that are already Windows-1252.
  void Put(std::string_view bytes) {
    std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    Wrote(bytes.size());
  }

  static constexpr std::size_t kPieceSize = std::size_t{1} << 18;
  // The Windows-1252 bytes; the last piece may be longer than its text,
  // which ends at cursor_ while it is open (Seal).
  mutable std::vector<std::string> pieces_;
  mutable char* cursor_ = nullptr;
  mutable char* limit_ = nullptr;
  std::size_t size_ = 0;  // bytes of the text (and of what was written)
  // Set for a streaming writer; the file is opened at the first write.
  platform::FileSystem* stream_to_ = nullptr;
  std::unique_ptr<platform::FileWriter> file_;
};

// Rewrites the report text file with the writer's text (an empty writer
// leaves an empty file), written piece by piece without joining them into
// one more copy. Fails with the file system's message. Not for a
// streaming writer, which holds only its unwritten rest.
platform::Status SaveReport(platform::FileSystem& fs, const ReportTextWriter& report);
// As above; the writer is empty afterwards, its text released. A
// streaming writer (of the same file system) writes its rest and ends the
// file instead, with the first failure of all its writes.
platform::Status SaveReport(platform::FileSystem& fs, ReportTextWriter&& report);

}  // namespace reports

#endif  // VODRIX_REPORTS_OUTPUT_REPORT_TEXT_WRITER_H_
