/*
 * Builds the chooser's item texts from names and numbers, sorts them by a folded key, and reads
 * the number back out of a chosen item.
 */
#include "payroll/window/employee_chooser.h"

#include <algorithm>

#include "platform/files/file_system.h"
#include "platform/text/cp1252.h"
#include "platform/text/decimal.h"

namespace payroll {
namespace {

constexpr std::size_t kNameAndMarkChars = 57;

// Case folded, umlauts on their base letter, "ß" as "ss".
std::string CollationKey(const std::string& text) {
  std::string key = platform::FoldCase(text);
  const std::pair<std::string_view, std::string_view> kFolds[] = {
      {"ä", "a"}, {"ö", "o"}, {"ü", "u"}, {"ß", "ss"}};
  for (const auto& [from, to] : kFolds) {
    // The search resumes after the inserted text, so a replacement is never scanned again; "ß"
    // becomes "ss" and the next search starts behind both letters.
    for (std::size_t at = key.find(from); at != std::string::npos;
         at = key.find(from, at + to.size())) {
      key.replace(at, from.size(), to);
    }
  }
  return key;
}

}  // namespace

std::string EmployeeChooserItem(std::string_view fam_name, std::int32_t pers_nr) {
  std::string head(fam_name);
  head += " | Nr. ";
  return platform::CharPrefix(head, kNameAndMarkChars) + std::to_string(pers_nr);
}

std::vector<std::string> EmployeeChooserItems(std::span<const ChooserEntry> entries) {
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(entries.size());
  for (const ChooserEntry& e : entries) {
    std::string item = EmployeeChooserItem(e.fam_name, e.pers_nr);
    keyed.emplace_back(CollationKey(item), std::move(item));
  }
  // Keys are compared byte by byte as text, so "Muster | Nr. 12" comes before "Muster | Nr. 2";
  // the stable sort keeps entries with equal keys in input order.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // The empty item is put in front outside the sort, so it comes first whatever the keys are.
  std::vector<std::string> items{""};
  for (auto& k : keyed) items.push_back(std::move(k.second));
  return items;
}

std::optional<std::int32_t> PersNrFromChooserItem(std::string_view item) {
  std::size_t at = item.find('|');
  for (const char mark : {' ', 'N', 'r', '.', ' '}) {
    // Checking before each find keeps at + 1 from wrapping around from npos.
    if (at == std::string_view::npos) return std::nullopt;
    at = item.find(mark, at + 1);
  }
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view run = item.substr(at + 1);
  if (run.empty()) return std::nullopt;
  return platform::ParseInt(run);
}

}  // namespace payroll
