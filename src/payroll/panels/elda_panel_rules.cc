/*
 * Holds the notification panel's rules that need no window: a table of field states per
 * notification kind, the codes picked list items give, and the texts date and text fields get on
 * leaving them. Each row of kStates holds one field's state letters by column, read through RowOf
 * and StateOf. NormalizeDateText splits a typed date on dots, checks shape and digits, widens
 * short years around the current year and checks the day against the month before writing it
 * TT.MM.JJJJ.
 */
#include "payroll/panels/elda_panel_rules.h"

#include <array>
#include <cstdio>
#include <vector>

#include "platform/text/cp1252.h"
#include "platform/text/trim.h"

namespace payroll {
namespace {

// A kind's index here picks column 2 + index of each state row: M3 reads column 2, S4 column 8.
constexpr std::string_view kKinds[] = {"M3", "M4", "M6", "M8", "M9", "S3", "S4"};

// Per field: the state in the form, after the reset, then after each kind
// in the order of kKinds. Y yellow, N normal, G grey, - as it was.
struct StateRow {
  std::string_view field;
  std::string_view states;
};
// Every row has nine letters: the form, the reset, then one per kind. For EBSV "YNGYGGNGG", kind
// M4 (index 1) reads column 3, 'Y'.
constexpr StateRow kStates[] = {
    {"RDAT", "NYGGGYYGG"},      {"EBSV", "YNGYGGNGG"}, {"ComboBox4", "YYYGYGGGG"},
    {"ComboBox5", "NGGYGGYGG"}, {"SAGR", "G-G-G----"}, {"KEAB", "NNGNGGNGG"},
    {"KEBI", "NNGNGGNGG"},      {"UEAB", "NNGNGGNGG"}, {"UEBI", "NNGNGGNGG"},
    {"NSGA", "G-GG-GGGG"},      {"NSGE", "GNGGNGGGG"}, {"BVAB", "NNNGGNGGG"},
    {"BVEN", "NNGNGGNGG"},
};

constexpr auto kStatedFields = [] {
  std::array<std::string_view, std::size(kStates)> fields{};
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = kStates[i].field;
  return fields;
}();

// '-' and any other letter give nothing, which callers take as leaving the field's colour
// unchanged.
std::optional<EldaFieldState> StateOf(char c) {
  switch (c) {
    case 'Y':
      return EldaFieldState::kYellow;
    case 'N':
      return EldaFieldState::kNormal;
    case 'G':
      return EldaFieldState::kGrey;
  }
  return std::nullopt;
}

const StateRow* RowOf(std::string_view field) {
  for (const StateRow& row : kStates) {
    if (row.field == field) return &row;
  }
  return nullptr;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int ToInt(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// Empty parts are kept: "1..2020" gives "1", "" and "2020", which AllDigits then refuses.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (true) {
    const std::size_t end = text.find(separator, at);
    parts.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) return parts;
    at = end + 1;
  }
}

}  // namespace

ui::Color EldaStateColor(EldaFieldState state) {
  switch (state) {
    case EldaFieldState::kYellow:
      return kEldaYellow;
    case EldaFieldState::kNormal:
      return kEldaNormal;
    case EldaFieldState::kGrey:
      return kEldaGrey;
  }
  return kEldaNormal;
}

std::span<const std::string_view> EldaStatedFields() { return kStatedFields; }

EldaFieldState EldaFormState(std::string_view field) {
  const StateRow* row = RowOf(field);
  // Column 0 holds a letter in every row, which the dereference relies on; a field without a row
  // counts as normal.
  return row == nullptr ? EldaFieldState::kNormal : *StateOf(row->states[0]);
}

std::optional<EldaFieldState> EldaDefaultState(std::string_view field) {
  const StateRow* row = RowOf(field);
  return row == nullptr ? std::nullopt : StateOf(row->states[1]);
}

std::optional<EldaFieldState> EldaKindState(std::string_view kind, std::string_view field) {
  const StateRow* row = RowOf(field);
  if (row == nullptr) return std::nullopt;
  for (std::size_t k = 0; k < std::size(kKinds); ++k) {
    if (kKinds[k] == kind) return StateOf(row->states[2 + k]);
  }
  return std::nullopt;
}

std::optional<std::string> NotificationKindOfItem(std::string_view item) {
  // Characters are counted, not bytes: "M4 Ab" has five and gives nothing.
  if (platform::CharCount(item) <= 5) return std::nullopt;
  return platform::CharPrefix(item, 2);
}

std::string CodeOfItem(std::string_view item) {
  return NotificationKindOfItem(item).value_or("  ");
}

std::string NotADateText(std::string_view text) {
  return "'" + std::string(text) + "' ist kein gültiges Datum";
}

platform::Result<std::string> NormalizeDateText(std::string_view text, int this_year) {
  const std::string trimmed = platform::Trim(text);
  if (trimmed.empty() || trimmed == "0") return std::string();
  const std::vector<std::string_view> parts = Split(trimmed, '.');
  const bool shaped = (parts.size() == 2 || parts.size() == 3) && parts[0].size() <= 2 &&
                      parts[1].size() <= 2 && (parts.size() == 2 || parts[2].size() <= 4);
  for (std::string_view part : parts) {
    // A wrong shape fails on the first part before any digit is checked.
    if (!shaped || !AllDigits(part)) return platform::Status::Error(NotADateText(text));
  }
  const int day = ToInt(parts[0]);
  const int month = ToInt(parts[1]);
  int year = parts.size() == 3 ? ToInt(parts[2]) : this_year;
  // A year of one or two digits is moved into the window starting fifty years back: with this_year
  // 2020 the window starts at 1970, so 20 becomes 1920, below 1970, and then 2020, while 70 stays
  // 1970.
  if (parts.size() == 3 && parts[2].size() <= 2) {
    const int window_start = this_year - 50;
    year += window_start / 100 * 100;
    if (year < window_start) year += 100;
  }
  // The day is checked against the month of the year reached, so 29.2 passes only in a leap year;
  // day 00 fails, which is why ADAT's exit first applies DayZeroToFirst.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > platform::DaysInMonth(year, month)) {
    return platform::Status::Error(NotADateText(text));
  }
  char out[48];
  std::snprintf(out, sizeof out, "%02d.%02d.%d", day, month, year);
  return std::string(out);
}

std::string DayZeroToFirst(std::string_view text) {
  std::string adjusted(text);
  // Only the second character changes: "00.5.2020" becomes "01.5.2020", while "0" stays as it is.
  if (adjusted.size() >= 2 && adjusted[0] == '0' && adjusted[1] == '0') adjusted[1] = '1';
  return adjusted;
}

std::string SemicolonToComma(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == ';') c = ',';
  }
  return out;
}

std::string TodayDotted(const platform::DateTime& now) {
  char out[48];
  std::snprintf(out, sizeof out, "%02d.%02d.%d", now.day, now.month, now.year);
  return out;
}

}  // namespace payroll
