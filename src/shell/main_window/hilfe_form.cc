/*
 * Loads a help text from the data directory into a list box and prints it with a simple
 * text-device layout. Each line of the list box is one CR-ended line of the file. The constructor
 * does the loading and keeps any failure in load_status_ instead of raising it. OpenHelpText then
 * either shows that failure and returns null, or sets the caption and shows the window. Printing
 * reads the file again, so it prints what is on disk at that moment. Every line and printed
 * segment is converted from Windows-1252.
 */
#include "shell/main_window/hilfe_form.h"

#include "platform/text/cp1252.h"
#include "shell/start/program.h"

namespace shell {
namespace {

// 8 points in tenths of a millimetre.
constexpr int kPrintFontHeight = 28;

}  // namespace

std::vector<std::string> SplitHelpText(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  // LF bytes are dropped wherever they occur, so "Nur\nLF\n" joins into one line, and two CRs in a
  // row give an empty line.
  for (char c : bytes) {
    if (c == '\r') {
      lines.push_back(platform::FromCp1252(line));
      line.clear();
    } else if (c != '\n') {
      line += c;
    }
  }
  // A trailing CR leaves line empty, so no extra empty line is added; empty input gives no lines
  // at all.
  if (!line.empty()) lines.push_back(platform::FromCp1252(line));
  return lines;
}

platform::Status PrintHelpText(ui::Printer& printer, const std::string& title,
                               std::string_view bytes, const ui::PrinterFont& font, int copies) {
  // A document that cannot be started is reported as it is, and nothing else is sent to the
  // printer.
  if (auto st = printer.BeginDoc(title, copies); !st) return st;
  printer.SetFont(font);
  int y = 0;
  std::string segment;
  // Prints the pending text at the left edge of the current y. Empty segments are skipped, so a
  // bare CR or LF prints nothing.
  auto flush = [&] {
    if (!segment.empty()) printer.TextOut(0, y, platform::FromCp1252(segment));
    segment.clear();
  };
  // Flushes first so text before a page break lands on the old page, then restarts y at the top.
  auto new_page = [&]() -> platform::Status {
    flush();
    y = 0;
    return printer.NewPage();
  };
  for (char c : bytes) {
    if (c == '\n') {
      flush();
      y += font.height;
      // Breaks when the next line would not fit. With a page height of 100 and a font height of
      // 28, lines sit at y 0, 28 and 56; after the third LF y is 84, and 84 + 28 = 112 > 100
      // starts a new page.
      if (y + font.height > printer.PageHeight()) {
        if (auto st = new_page(); !st) return st;
      }
    } else if (c == '\r') {
      // CR only prints the segment and keeps y, so text that follows prints again from x 0 on the
      // same line.
      flush();
    } else if (c == '\f') {
      if (auto st = new_page(); !st) return st;
    } else {
      segment += c;
    }
  }
  // Text after the last line break is printed before the document is closed.
  flush();
  return printer.EndDoc();
}

std::string MissingHelpTextText(const std::string& file_name) {
  return "Die Hilfedatei \"" + file_name + "\" wurde im Datenordner nicht gefunden.";
}

THilfeForm::THilfeForm(Program& program)
    : ui::Form(program.app(), "HilfeForm", "Hilfe"),
      program_(program),
      file_name_(program.state().help_text_file_name) {
  SetBounds(0, 0, 640, 480);
  SpeedButton1.SetBounds(4, 4, 60, 22);
  SpeedButton1.SetHint("an den Drucker senden");
  SpeedButton1.SetCaption("Drucken");
  SpeedButton2.SetBounds(68, 4, 23, 22);
  SpeedButton2.SetHint("Fenster schliessen");
  SpeedButton2.SetCaption("X");
  HilfeListBox.SetBounds(0, 30, 640, 431);
  StatusBar1.SetBounds(0, 461, 640, 19);
  SpeedButton1.OnClick([this] { SpeedButton1Click(); });
  SpeedButton2.OnClick([this] { Close(); });
  // A look that fails is told as itself, not as a missing help text.
  const auto there = program.fs().LookForFile(file_name_);
  if (!there || !*there) {
    // Only a lookup that worked but found nothing gets the missing-file text; a failed lookup
    // keeps its own status.
    load_status_ =
        there ? platform::Status::Error(MissingHelpTextText(file_name_)) : there.status();
    return;
  }
  auto bytes = program.fs().Read(file_name_);
  if (!bytes) {
    load_status_ = bytes.status();
    return;
  }
  // The list is filled only after both the lookup and the read have worked; on every early return
  // it stays empty and load_status_ holds the error.
  HilfeListBox.SetItems(SplitHelpText(*bytes));
}

// Prints only when the print dialog is confirmed.
void THilfeForm::SpeedButton1Click() {
  // The dialog's result carries the chosen number of copies; an empty result means the dialog was
  // cancelled.
  const auto copies = program_.dialogs().Print();
  if (!copies) return;
  // The file is read again here rather than taken from the list box, because the printer needs the
  // raw CR, LF and FF bytes.
  auto bytes = program_.fs().Read(file_name_);
  if (!bytes) {
    program_.dialogs().Error(bytes.message());
    return;
  }
  // Keeps the list box's font face but uses the fixed print height of 28 tenths of a millimetre.
  const ui::PrinterFont font{HilfeListBox.font().name, kPrintFontHeight, false};
  auto printed = PrintHelpText(program_.printer(), caption(), *bytes, font, *copies);
  if (!printed) program_.dialogs().Error(printed.message());
}

THilfeForm* OpenHelpText(Program& program, const std::string& caption) {
  THilfeForm& form = program.Create<THilfeForm>();
  // The form is made the current viewer before its load status is checked, so this also happens
  // when the load failed and null is returned.
  program.windows().HilfeForm = &form;
  if (!form.load_status()) {
    program.dialogs().Error(form.load_status().message());
    return nullptr;
  }
  if (!caption.empty()) form.SetCaption(caption);
  form.Show();
  return &form;
}

}  // namespace shell
