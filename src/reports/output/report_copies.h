// The copies of the report text file for other programs (plain text, HTML,
// semicolon-separated for the spreadsheet program) and the lines the
// report viewer lists. All work on the Windows-1252 bytes of the file.
#ifndef VODRIX_REPORTS_OUTPUT_REPORT_COPIES_H_
#define VODRIX_REPORTS_OUTPUT_REPORT_COPIES_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "ui/controls/text_lines.h"
#include "ui/waiting.h"

namespace reports {

// Whose report path a copy or a viewer serves: the payroll program's, or
// the data modules' reduced one (its own HTML header, no spreadsheet copy,
// every line listed).
enum class ReportPath { kPayroll, kDataModule };

inline constexpr char kTextCopyName[] = "TARV.TXT";
inline constexpr char kHtmlCopyName[] = "TARV.HTM";
inline constexpr char kCsvCopyName[] = "tarvello.csv";

inline constexpr int kMaxListLines = 10000;
inline constexpr char kListLimitItem[] =
    "Max 10.000 Zeilen darstellbar - Klicken Sie auf \"mit Textverarbeitung "
    "öffnen\" um alle Zeilen zu sehen!";
inline constexpr char kCopiesInUseMessage[] =
    "Eine der Dateien \"tarvello.csv\", \"tarv.txt\" oder \"tarv.htm\" wird gerade "
    "von einem anderen Programm (z.B. Excel) oder von einem anderen "
    "tarvello-Benutzer im Netzwerk verwendet. Versuchen Sie es bitte nochmals "
    "oder beenden Sie das andere Programm!";

// The HTML copy: a font header, each blank as "&nbsp;", "&", "<" and ">"
// as entities, a form feed as form feed "<br><br><br>" form feed, "<BR>"
// after every CR; every other byte unchanged.
std::string HtmlCopy(std::string_view report);
// The data modules' HTML copy: as HtmlCopy with the font header
// "<FONT FACE="Courier New"><FONT SIZE=-1>" and form feeds unchanged.
std::string DataModuleHtmlCopy(std::string_view report);

// The spreadsheet copy: the decimal point of a number becomes "," (a run
// of digits and points with one point between digits, so "1234.56" and
// "-0.50" but not "01.03.2015", "1.10." or "z.B."), "_" and "=" are left
// out, every other byte unchanged, except that a text cell (between ";",
// line ends and form feeds) whose first non-blank character is "+", "-"
// or "@" gets an apostrophe before it, so that a spreadsheet program keeps
// it as text; a number cell ("-12,50", "+3", "18,5 %") stays a number.
std::string CsvCopy(std::string_view report);

// The viewer's list as UTF-8 items: one per line ended by CR (LF is
// ignored), three items " " for a form feed; on the payroll path at most
// kMaxListLines lines and then kListLimitItem in place of the next one.
// Text after the last CR is not listed.
ui::TextLines ListItems(std::string_view report, ReportPath path = ReportPath::kPayroll);

// A report as one viewer holds it: the report text file as read, in the
// one buffer it was read into (not zeroed first, not copied again).
struct ReportContent {
  platform::StampedBytes file;
  bool exists = false;  // whether the file existed
  std::string_view bytes() const { return {file.data.get(), file.size}; }
};

// What the wait window says while the copies are written.
inline constexpr char kCopiesWaitText[] = "Der Bericht wird für die Anzeige vorbereitet ...";

// Reads the report text file (read only; a missing file gives an empty,
// non-existing report; a control byte other than the CR LF line ends and
// the form feeds is taken as a blank) and rewrites the text and HTML
// copies and, in
// Excel mode of the payroll path, the spreadsheet copy. When a copy is
// held by another program, fails with kCopiesInUseMessage, and when a file
// cannot be read or written otherwise (a full disk, a link or a pipe in
// its place), with the file system's text of what happened; no copy is
// touched when one is held or is no regular file. The copies are written
// as RewriteForOpening writes them; `progress`, when given, learns how
// much of them is written. `items`, when given, gets the viewer's list
// (ListItems), made on another thread while the copies are written.
platform::Result<ReportContent> MakeReportCopies(platform::FileSystem& fs, bool excel_mode,
                                                 ReportPath path = ReportPath::kPayroll,
                                                 ui::WaitProgress* progress = nullptr,
                                                 ui::TextLines* items = nullptr);

// Rewrites one file that is handed to another program (the report file
// itself, or one of the three copies by its name) from a viewer's own
// report, so the program sees that viewer's report, control bytes taken as
// MakeReportCopies takes them. The file is written while it is converted,
// `piece_bytes` of the report at a time (several pieces converted at once
// on other threads, a few ahead of the writing), so memory does not grow
// with the report (the bytes are those of HtmlCopy and CsvCopy whatever
// the piece size). Every file step stays on the calling thread. Fails
// with the file system's message.
inline constexpr std::size_t kCopyPieceBytes = std::size_t{256} << 10;
platform::Status RewriteForOpening(platform::FileSystem& fs, const std::string& name,
                                   std::string_view report, ReportPath path = ReportPath::kPayroll,
                                   std::size_t piece_bytes = kCopyPieceBytes);

}  // namespace reports

#endif  // VODRIX_REPORTS_OUTPUT_REPORT_COPIES_H_
