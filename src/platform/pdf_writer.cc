/*
 * Builds a PDF file in memory from text-drawing calls and returns its bytes. BeginDoc opens an
 * empty first page, and TextOut and WriteLines append text operators to the current page's content
 * stream. NewPage starts another page. Finish numbers the objects, records each object's byte
 * offset for the cross-reference table and closes the document. Drawing, NewPage and Finish throw
 * std::logic_error while no document is open.
 */
#include "platform/pdf_writer.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "platform/text/cp1252.h"

namespace platform {
namespace {

// Locale-independent number with at most two decimals ("12", "8.4").
std::string Num(double value) {
  // Fixed notation with two decimals always has a point, so trimming stops there: 12 gives "12.00"
  // then "12", 8.4 gives "8.40" then "8.4", and -0.001 gives "-0.00", then "-0", then "0".
  std::array<char, 32> buf;
  auto [end, ec] =
      std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 2);
  std::string text(buf.data(), end);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

// A literal string of Windows-1252 bytes; everything outside printable
// ASCII is written in octal, so the file itself stays ASCII.
std::string LiteralString(std::string_view bytes) {
  std::string out = "(";
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    // Parentheses and backslash would end or escape the string, so each gets a backslash before
    // it.
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 32 || c > 126) {
      // Room for a backslash, three octal digits and the NUL; ü, byte 0xFC in Windows-1252,
      // becomes \374.
      char oct[5];
      std::snprintf(oct, sizeof oct, "\\%03o", c);
      out += oct;
    } else {
      out += ch;
    }
  }
  return out + ")";
}

// The document information dictionary with the entries that are set.
std::string Information(const std::string& title, const std::string& author) {
  std::string out = "<<";
  // Both entries go through the same encoding and escaping as page text.
  if (!title.empty()) out += " /Title " + LiteralString(ToCp1252(title));
  if (!author.empty()) out += " /Author " + LiteralString(ToCp1252(author));
  return out + " >>";
}

std::string Object(int number, const std::string& body) {
  return std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
}

}  // namespace

void PdfWriter::SetPageSize(double width, double height) {
  width_ = width;
  height_ = height;
}

void PdfWriter::RequireOpen() const {
  if (!open_) throw std::logic_error("PDF-Dokument ist nicht geöffnet");
}

void PdfWriter::BeginDoc() {
  // Discards the pages of any earlier document and starts with one empty page.
  pages_.assign(1, std::string());
  open_ = true;
}

void PdfWriter::TextOut(double x, double y, std::string_view text) {
  RequireOpen();
  // PDF measures y from the bottom, so the top-based y is flipped with the page height current at
  // this call: on a 792-point page, y 60 becomes 732. The page size must therefore be set before
  // drawing.
  pages_.back() += "BT /F1 " + Num(font_size_) + " Tf " + Num(x) + " " + Num(height_ - y) + " Td " +
                   LiteralString(ToCp1252(text)) + " Tj ET\n";
}

void PdfWriter::WriteLines(double x, double y, const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Line i sits i × 1.2 × font size below the first, so lines are 12 points apart at size 10.
    TextOut(x, y + i * LineSpacing(font_size_), lines[i]);
  }
}

void PdfWriter::NewPage() {
  RequireOpen();
  pages_.emplace_back();
}

std::string PdfWriter::Finish() {
  RequireOpen();
  open_ = false;
  // Objects: 1 catalog, 2 page tree, 3 font, 4 information, then for each
  // page its page object and its content stream.
  const int count = static_cast<int>(pages_.size());
  std::string kids;
  // The page object of page i is number 5 + 2i and its content stream is 6 + 2i, so two pages give
  // "5 0 R 7 0 R".
  for (int i = 0; i < count; ++i) kids += (i ? " " : "") + std::to_string(5 + 2 * i) + " 0 R";
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>",
      Information(title_, author_)};
  for (int i = 0; i < count; ++i) {
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Num(width_) + " " +
                      Num(height_) + "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                      std::to_string(6 + 2 * i) + " 0 R >>");
    // /Length counts the content bytes; each TextOut already ends with a newline, so endstream
    // follows directly.
    objects.push_back("<< /Length " + std::to_string(pages_[i].size()) + " >>\nstream\n" +
                      pages_[i] + "endstream");
  }
  std::string out = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The offset is taken before appending, so it points at the "n 0 obj" line of object i + 1.
    offsets.push_back(out.size());
    out += Object(static_cast<int>(i + 1), objects[i]);
  }
  const std::size_t xref = out.size();
  // Entry 0 heads the free list with generation 65535, and the subsection counts it, hence one
  // more than the objects.
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[21];
    // Each entry is exactly 20 bytes; the buffer holds those and the NUL.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    out += entry;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  // With open_ already false and the pages cleared, drawing throws until the next BeginDoc.
  pages_.clear();
  return out;
}

// Finish runs first, so the document is closed even when the write fails.
Status PdfWriter::EndDoc(FileSystem& fs) { return fs.WriteAtomic(file_name_, Finish()); }

}  // namespace platform
