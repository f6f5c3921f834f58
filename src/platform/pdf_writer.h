// A small PDF 1.4 writer for text pages: one font (the standard Courier with
// WinAnsiEncoding, so no font is embedded), texts at positions, pages of one
// size. The output depends only on the calls made (no dates, no ids), so the
// same report gives the same bytes.
#ifndef VODRIX_PLATFORM_PDF_WRITER_H_
#define VODRIX_PLATFORM_PDF_WRITER_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"

namespace platform {

class PdfWriter {
 public:
  // Distance between the baselines of consecutive lines of WriteLines.
  static double LineSpacing(double font_size) { return 1.2 * font_size; }

  // Document settings; the page size takes effect for the whole document.
  // Title and author of the document information; an empty one is left
  // out.
  void SetTitle(std::string title) { title_ = std::move(title); }
  void SetAuthor(std::string author) { author_ = std::move(author); }
  void SetPageSize(double width, double height);
  void SetFileName(std::string name) { file_name_ = std::move(name); }
  const std::string& file_name() const { return file_name_; }

  // Opens the first page. Drawing before BeginDoc or after EndDoc is a
  // fault of the caller.
  void BeginDoc();
  // Courier at `size` points for the following texts.
  void SetFontSize(double size) { font_size_ = size; }
  // UTF-8 text with its baseline at (x, y), in points from the top left of
  // the page. Characters without a Windows-1252 form become "?".
  void TextOut(double x, double y, std::string_view text);
  // The lines from (x, y) downwards, LineSpacing apart.
  void WriteLines(double x, double y, const std::vector<std::string>& lines);
  // Closes the current page and opens the next one.
  void NewPage();

  // Closes the document and returns the bytes of the file.
  std::string Finish();
  // Finish, then writes the bytes under file_name() through a temporary
  // file that replaces the target only when complete.
  Status EndDoc(FileSystem& fs);

 private:
  void RequireOpen() const;

  std::string title_;
  std::string author_;
  std::string file_name_;
  double width_ = 612;
  double height_ = 792;
  double font_size_ = 10;
  bool open_ = false;
  std::vector<std::string> pages_;  // content streams
};

}  // namespace platform

#endif  // VODRIX_PLATFORM_PDF_WRITER_H_
