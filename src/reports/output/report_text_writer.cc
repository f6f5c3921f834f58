#include "reports/output/report_text_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/text/control_characters.h"
#include "platform/text/cp1252.h"
#include "platform/text/decimal.h"

namespace reports {

ReportTextWriter::ReportTextWriter(ReportTextWriter&& other) noexcept
    : pieces_((other.Seal(), std::move(other.pieces_))),
      size_(std::exchange(other.size_, 0)),
      stream_to_(std::exchange(other.stream_to_, nullptr)),
      file_(std::move(other.file_)) {
  other.pieces_.clear();
}

ReportTextWriter& ReportTextWriter::operator=(ReportTextWriter&& other) noexcept {
  if (this != &other) {
    other.Seal();
    cursor_ = limit_ = nullptr;
    pieces_ = std::move(other.pieces_);
    other.pieces_.clear();
    size_ = std::exchange(other.size_, 0);
    stream_to_ = std::exchange(other.stream_to_, nullptr);
    file_ = std::move(other.file_);
  }
  return *this;
}

ReportTextWriter::~ReportTextWriter() = default;

ReportTextWriter ReportTextWriter::Streaming(platform::FileSystem& fs) {
  ReportTextWriter writer;
  writer.stream_to_ = &fs;
  return writer;
}

void ReportTextWriter::Seal() const {
  if (cursor_ == nullptr) return;
  std::string& last = pieces_.back();
  last.resize(static_cast<std::size_t>(cursor_ - last.data()));
  cursor_ = limit_ = nullptr;
}

void ReportTextWriter::OpenRoom(std::size_t more) {
  Seal();
  if (pieces_.empty() || (pieces_.back().size() >= kPieceSize / 2 &&
                          pieces_.back().size() + more > pieces_.back().capacity())) {
    NewPiece();
  }
  std::string& last = pieces_.back();
  const std::size_t used = last.size();
  // Opened a few KB at a time: the opening is filled with zeros first.
  constexpr std::size_t kOpening = std::size_t{16} << 10;
  const std::size_t free = last.capacity() - used;
  last.resize(used + std::max(more, std::min(free, kOpening)));
  cursor_ = last.data() + used;
  limit_ = last.data() + last.size();
}

void ReportTextWriter::WriteHeld() {
  Seal();
  if (pieces_.empty()) return;
  if (!file_) file_ = stream_to_->OpenWriter(kReportFileName, platform::WriteMode::kRewrite);
  // After a failure the writer takes nothing more and keeps the failure
  // for SaveReport; the text is still released.
  for (const std::string& piece : pieces_) {
    if (!piece.empty()) (void)file_->Write(piece);
  }
  std::string storage = std::move(pieces_.back());
  storage.clear();
  pieces_.clear();
  pieces_.push_back(std::move(storage));
}

void ReportTextWriter::NewPiece() {
  if (stream_to_ != nullptr && !pieces_.empty()) {
    WriteHeld();
    return;
  }
  const bool first = pieces_.empty();
  pieces_.emplace_back();
  // A short text (a single line) stays in one small piece.
  if (!first) pieces_.back().reserve(kPieceSize);
}

namespace {

// Whether the text is printable ASCII: no byte from 0x80 up, none below a
// blank, no DEL. Eight bytes at a time: most texts are short labels.
bool IsPrintableAscii(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    const std::uint64_t below_blank = (word - kOnes * 0x20) & ~word & kHighBits;
    const std::uint64_t del =
        ((word ^ (kOnes * 0x7F)) - kOnes) & ~(word ^ (kOnes * 0x7F)) & kHighBits;
    if (((word & kHighBits) | below_blank | del) != 0) return false;
  }
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c >= 0x7F) return false;
  }
  return true;
}

// Writes the Windows-1252 bytes of UTF-8 text whose characters all lie
// in ASCII or in U+00A0 to U+00FF (umlauts, "ß", "§"), where both
// encodings share the values, to `out`, an ASCII control character as a
// blank; returns the end of what it wrote, nullptr for any other text.
char* ToLatin1(std::string_view text, char* out) {
  for (std::size_t i = 0; i < text.size(); ++out) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      *out = c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c);
      ++i;
      continue;
    }
    if (i + 1 == text.size()) return nullptr;
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if (!((c == 0xC2 && next >= 0xA0 && next <= 0xBF) ||
          (c == 0xC3 && next >= 0x80 && next <= 0xBF))) {
      return nullptr;
    }
    // U+0080 to U+00FF is 0xC2 or 0xC3 followed by the low six bits.
    *out = static_cast<char>(((c & 0x03) << 6) | (next & 0x3F));
    i += 2;
  }
  return out;
}

}  // namespace

// The text is kept as the Windows-1252 bytes of the file; most of it is
// ASCII, the same bytes in both encodings, and the rest mostly German
// letters, converted here without a temporary string. A control character
// would break the line or the page where the text stands: it is a blank.
ReportTextWriter& ReportTextWriter::Text(std::string_view text) {
  if (text.empty()) return *this;
  if (IsPrintableAscii(text)) {
    Put(text);
    return *this;
  }
  // No more bytes than the UTF-8 text has.
  char* const at = Room(text.size());
  if (const char* end = ToLatin1(text, at); end != nullptr) {
    Wrote(static_cast<std::size_t>(end - at));
    return *this;
  }
  Put(platform::ToCp1252(platform::BlankControlCharacters(text)));
  return *this;
}

void ReportTextWriter::Blanks(std::size_t count) {
  std::memset(Room(count), ' ', count);
  Wrote(count);
}

ReportTextWriter& ReportTextWriter::Cell(std::string_view text, int width) {
  const auto length = static_cast<int>(platform::CharCount(text));
  if (length < width) Blanks(static_cast<std::size_t>(width - length));
  return Text(text);
}

ReportTextWriter& ReportTextWriter::Padded(std::string_view text, int width) {
  const auto length = static_cast<int>(platform::CharCount(text));
  Text(text);
  if (length < width) Blanks(static_cast<std::size_t>(width - length));
  return *this;
}

namespace {

// The cents FormatFixed writes for a value under 1e9 that ClearCents
// leaves to it (near a half cent): from the same fifteen significant
// digits, the last kept digit raised by a following 5 or more (half away
// from zero). Spares the general formatter's strings; false beyond 1e9.
bool DecimalCents(long double value, long long& cents) {
  const long double magnitude = std::fabs(value);
  if (!(magnitude < 1e9L)) return false;
  cents = 0;
  if (magnitude == 0) return true;
  // "d.ddddddddddddddde+x", from a double where the value is one, as
  // FormatFixed takes the digits.
  char buf[48];
  const auto narrow = static_cast<double>(magnitude);
  const char* end =
      static_cast<long double>(narrow) == magnitude
          ? std::to_chars(buf, buf + sizeof buf, narrow, std::chars_format::scientific, 14).ptr
          : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14).ptr;
  constexpr int kDigits = 15;
  int exponent = 0;
  std::from_chars(buf + kDigits + 3, end, exponent);
  if (buf[kDigits + 2] == '-') exponent = -exponent;
  // Digits up to the cents: the integer digits and two more.
  const int keep = exponent + 3;
  if (keep < 0) return true;
  long long n = 0;
  for (int i = 0; i < keep; ++i) n = n * 10 + (buf[i == 0 ? 0 : i + 1] - '0');
  if (keep < kDigits && buf[keep == 0 ? 0 : keep + 1] >= '5') ++n;
  cents = value < 0 ? -n : n;
  return true;
}

// Cells are written from their end into a buffer this long, blanks
// included, so that each is one append; a wider cell takes the general way.
constexpr int kCellBuffer = 48;

// Writes the whole number right-aligned in `width` characters so that it
// ends at `end`; returns where it starts. `width` is at most kCellBuffer
// less the 20 digits and the sign a number can have.
char* CellBefore(char* end, unsigned long long magnitude, bool negative, int width) {
  char* at = end;
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) *--at = '-';
  while (end - at < width) *--at = ' ';
  return at;
}

}  // namespace

ReportTextWriter& ReportTextWriter::AsciiCell(std::string_view text, int width) {
  const std::size_t blanks =
      static_cast<int>(text.size()) < width ? width - static_cast<int>(text.size()) : 0;
  char* const at = Room(blanks + text.size());
  std::memset(at, ' ', blanks);
  std::memcpy(at + blanks, text.data(), text.size());
  Wrote(blanks + text.size());
  return *this;
}

// Report sheets write millions of amount cells, so the common case skips
// the general decimal formatter and writes its cell, blanks included, in
// one piece.
ReportTextWriter& ReportTextWriter::Number(long double value, int width, int decimals) {
  long long cents = 0;
  if (decimals == 2 && width <= kCellBuffer - 24 &&
      (platform::ClearCents(value, cents) || DecimalCents(value, cents))) {
    const unsigned long long magnitude =
        cents < 0 ? 0 - static_cast<unsigned long long>(cents) : cents;
    char buf[kCellBuffer];
    char* const end = buf + sizeof buf;
    end[-1] = static_cast<char>('0' + magnitude % 10);
    end[-2] = static_cast<char>('0' + magnitude / 10 % 10);
    end[-3] = '.';
    const char* start = CellBefore(end - 3, magnitude / 100, cents < 0, width - 3);
    Put({start, static_cast<std::size_t>(end - start)});
    return *this;
  }
  return Cell(platform::FormatFixed(value, decimals, '.'), width);
}

ReportTextWriter& ReportTextWriter::Integer(long long value, int width) {
  if (width > kCellBuffer - 21) {
    char buf[24];
    const char* end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return AsciiCell({buf, static_cast<std::size_t>(end - buf)}, width);
  }
  const unsigned long long magnitude =
      value < 0 ? 0 - static_cast<unsigned long long>(value) : value;
  char buf[kCellBuffer];
  char* const end = buf + sizeof buf;
  const char* start = CellBefore(end, magnitude, value < 0, width);
  Put({start, static_cast<std::size_t>(end - start)});
  return *this;
}

ReportTextWriter& ReportTextWriter::EndLine() {
  char* const at = Room(2);
  at[0] = '\r';
  at[1] = '\n';
  Wrote(2);
  return *this;
}

ReportTextWriter& ReportTextWriter::Line(std::string_view text) { return Text(text).EndLine(); }

ReportTextWriter& ReportTextWriter::TextLines(std::string_view text) {
  const std::string bytes = platform::ToCp1252(text);
  Put(platform::HasStrayControlBytes(bytes) ? platform::BlankStrayControlBytes(bytes) : bytes);
  return *this;
}

ReportTextWriter& ReportTextWriter::FormFeedLine() {
  char* const at = Room(3);
  at[0] = '\f';
  at[1] = '\r';
  at[2] = '\n';
  Wrote(3);
  return *this;
}

ReportTextWriter& ReportTextWriter::NewPage() {
  if (!empty()) {
    *Room(1) = '\f';
    Wrote(1);
  }
  return *this;
}

ReportTextWriter& ReportTextWriter::Append(ReportTextWriter&& other) {
  Seal();
  other.Seal();
  for (std::string& piece : other.pieces_) {
    if (!piece.empty()) pieces_.push_back(std::move(piece));
  }
  size_ += other.size_;
  other.pieces_.clear();
  other.size_ = 0;
  // A chunk's text is done when it is appended.
  if (stream_to_ != nullptr) WriteHeld();
  return *this;
}

std::string ReportTextWriter::text() const { return platform::FromCp1252(Bytes()); }

std::string ReportTextWriter::Bytes() const {
  Seal();
  std::string bytes;
  bytes.reserve(size_);
  for (const std::string& piece : pieces_) bytes += piece;
  return bytes;
}

platform::Status SaveReport(platform::FileSystem& fs, const ReportTextWriter& report) {
  report.Seal();
  return fs.WritePieces(kReportFileName, report.pieces_);
}

platform::Status SaveReport(platform::FileSystem& fs, ReportTextWriter&& report) {
  report.Seal();
  if (report.stream_to_ != nullptr) {
    report.WriteHeld();
    // Nothing written yet: the file is still emptied, as for any report.
    if (!report.file_) report.file_ = fs.OpenWriter(kReportFileName, platform::WriteMode::kRewrite);
    const platform::Status finished = report.file_->Finish();
    report.file_.reset();
    report.stream_to_ = nullptr;
    report.pieces_.clear();
    report.size_ = 0;
    return finished;
  }
  const platform::Status saved = SaveReport(fs, std::as_const(report));
  report.pieces_.clear();
  report.size_ = 0;
  return saved;
}

}  // namespace reports
