/*
 * Picks a short label from a hint. Words splits and trims the hint, and ToolLabel drops words that
 * begin two or more hints of the bar. Of the remaining words it prefers one with a capital or a
 * digit, and Shortened then cuts that word.
 */
#include "ui/qt/tool_label.h"

#include <algorithm>
#include <string_view>

#include "ui/controls/keys.h"

namespace ui::qt {
namespace {

constexpr std::size_t kMaxLetters = 10;
constexpr std::size_t kCutLetters = 8;

std::vector<std::u32string> Words(const std::string& text) {
  // Splits only at plain spaces and trims these marks off both ends, so "(HTML)" gives HTML. A
  // word made only of marks, or a lone dash, is dropped.
  static constexpr std::u32string_view kTrimmed = U"()[],.:;!?\"'/";
  std::vector<std::u32string> words;
  std::u32string word;
  const auto flush = [&] {
    const auto first = word.find_first_not_of(kTrimmed);
    const auto last = word.find_last_not_of(kTrimmed);
    if (first != std::u32string::npos) {
      std::u32string trimmed = word.substr(first, last - first + 1);
      if (trimmed != U"-") words.push_back(std::move(trimmed));
    }
    word.clear();
  };
  for (char32_t c : CodePointsOf(text)) {
    if (c == U' ') {
      flush();
    } else {
      word += c;
    }
  }
  flush();
  return words;
}

bool Distinctive(const std::u32string& word) {
  return std::any_of(word.begin(), word.end(), [](char32_t c) {
    // Latin-1 capitals such as Ü, leaving out the multiplication sign ×.
    const bool latin_capital = c >= 0xC0 && c <= 0xDE && c != 0xD7;
    return (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || latin_capital;
  });
}

std::u32string Shortened(std::u32string word) {
  if (word.size() <= kMaxLetters) return word;
  const auto hyphen = word.find(U'-');
  // Web-Browser has 11 letters and its hyphen at index 3, so it gives Web; Buchungsbelege has no
  // hyphen, so it gives Buchungs.
  if (hyphen != std::u32string::npos && hyphen >= 2 && hyphen <= kMaxLetters) {
    return word.substr(0, hyphen);
  }
  return word.substr(0, kCutLetters) + U".";
}

std::string Utf8(const std::u32string& word) {
  std::string out;
  for (char32_t c : word) out += Utf8Of(c);
  return out;
}

}  // namespace

std::string ToolLabel(const std::string& hint, const std::vector<std::string>& bar) {
  const std::vector<std::u32string> words = Words(hint);
  if (words.empty()) return "";
  std::vector<std::u32string> kept;
  for (const std::u32string& word : words) {
    const auto begun = std::count_if(bar.begin(), bar.end(), [&](const std::string& other) {
      const std::vector<std::u32string> other_words = Words(other);
      return !other_words.empty() && other_words.front() == word;
    });
    // The bar includes this hint, so a word that begins only its own hint counts once and is kept.
    if (begun < 2) kept.push_back(word);
  }
  if (kept.empty()) kept = words;
  const auto chosen = std::find_if(kept.begin(), kept.end(), Distinctive);
  return Utf8(Shortened(chosen != kept.end() ? *chosen : kept.front()));
}

}  // namespace ui::qt
