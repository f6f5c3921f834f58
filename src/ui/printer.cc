/*
 * Implements the canvas's default stretch drawing by nearest-pixel sampling, and a recording
 * printer that keeps each job, page and draw call in memory for tests. BeginDoc must open a job
 * before NewPage, EndDoc, TextOut or Draw, all of which reach the job's last page through
 * CurrentPage.
 */
#include "ui/printer.h"

#include <stdexcept>

namespace ui {

void Printer::StretchDraw(int x, int y, int width, int height, const platform::Bitmap& image) {
  if (width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0) return;
  platform::Bitmap scaled;
  scaled.width = width;
  scaled.height = height;
  scaled.pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    // Each target row takes the source row at the same proportion, multiplied in long long so the
    // product cannot overflow int: 3 rows stretched to 6 read rows 0,0,1,1,2,2.
    const int from_row = static_cast<int>(static_cast<long long>(row) * image.height / height);
    for (int col = 0; col < width; ++col) {
      scaled.pixels.push_back(
          image.At(static_cast<int>(static_cast<long long>(col) * image.width / width), from_row));
    }
  }
  Draw(x, y, scaled);
}

platform::Status RecordingPrinter::BeginDoc(const std::string& title, int copies) {
  if (!failure_.empty()) {
    // The message is moved out and then cleared explicitly, so only this one call fails and
    // records no job, and the next BeginDoc succeeds.
    std::string message = std::move(failure_);
    failure_.clear();
    return platform::Status::Error(message);
  }
  jobs_.push_back({title, copies, {Page{}}, false});
  return platform::Status::Ok();
}

platform::Status RecordingPrinter::NewPage() {
  // CurrentPage is called only for its check, which throws std::logic_error when no job is open or
  // the last one has ended.
  CurrentPage();
  jobs_.back().pages.emplace_back();
  return platform::Status::Ok();
}

platform::Status RecordingPrinter::EndDoc() {
  CurrentPage();
  jobs_.back().ended = true;
  return platform::Status::Ok();
}

void RecordingPrinter::TextOut(int x, int y, const std::string& text) {
  CurrentPage().push_back({x, y, text, font_});
}

void RecordingPrinter::Draw(int x, int y, const platform::Bitmap& image) {
  CurrentPage().push_back(
      {x, y, "<image " + std::to_string(image.width) + " x " + std::to_string(image.height) + ">",
       font_});
}

std::vector<std::string> RecordingPrinter::FontNames() const {
  return {"Arial", "Courier New", "Lucida Console", "Times New Roman"};
}

std::vector<std::string> RecordingPrinter::FixedPitchFontNames() const {
  return {"Courier New", "Lucida Console"};
}

RecordingPrinter::Page& RecordingPrinter::CurrentPage() {
  // Drawing outside a job is a fault of the caller, not a printer state.
  if (jobs_.empty() || jobs_.back().ended) {
    throw std::logic_error("Druckausgabe außerhalb eines Druckauftrags");
  }
  return jobs_.back().pages.back();
}

}  // namespace ui
