// The text viewer: shows a plain text file shipped with the program, one
// list item per line, and prints it. A new instance is created at every
// opening; it reads the file named by HelpTextFileName.
#ifndef VODRIX_SHELL_MAIN_WINDOW_HILFE_FORM_H_
#define VODRIX_SHELL_MAIN_WINDOW_HILFE_FORM_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "ui/controls/controls.h"
#include "ui/printer.h"

namespace shell {

class Program;

// The lines of a help text (Windows-1252 bytes): only CR ends a line, LF is
// skipped, and text after the last CR is the last line when not empty.
std::vector<std::string> SplitHelpText(std::string_view bytes);

// Prints a help text as a text device would: LF starts a new line, CR
// returns to the line's start, FF starts a new page, and a full page
// continues on the next. One line is one font height.
platform::Status PrintHelpText(ui::Printer& printer, const std::string& title,
                               std::string_view bytes, const ui::PrinterFont& font, int copies);

// The failure of a help text that is not in the data directory.
std::string MissingHelpTextText(const std::string& file_name);

class THilfeForm : public ui::Form {
 public:
  // Reads HelpTextFileName; load_status() tells whether that worked.
  explicit THilfeForm(Program& program);

  const platform::Status& load_status() const { return load_status_; }

  ui::ListBox HilfeListBox{this, "HilfeListBox"};
  ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
  ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
  ui::StatusBar StatusBar1{this, "StatusBar1"};

 private:
  void SpeedButton1Click();

  Program& program_;
  std::string file_name_;
  platform::Status load_status_ = platform::Status::Ok();
};

// Creates a new text viewer for HelpTextFileName, makes it the current
// one, gives it `caption` (when not empty) and shows it without blocking.
// When the file cannot be read the error is shown and no window appears;
// the result is then null.
THilfeForm* OpenHelpText(Program& program, const std::string& caption = "");

}  // namespace shell

#endif  // VODRIX_SHELL_MAIN_WINDOW_HILFE_FORM_H_
