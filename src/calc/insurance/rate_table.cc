/*
 * Builds a map from each employment group code to its row of rates on first use, expanding runs
 * such as "B550-B558" into single codes. A lookup trims the group and finds its row, or falls back
 * to kUnknownGroupRate. For a known group it applies the Carinthia special rate and the year's
 * raised employer points. Last it adds the E01/E02 supplements to whatever rates it holds.
 */
#include "calc/insurance/rate_table.h"

#include <array>
#include <map>
#include <string>

#include "platform/text/trim.h"

namespace calc {
namespace {

// Groups sharing four rates; "B550-B558" stands for a run of codes.
// kSame: the employee special rate does not depend on the flag.
struct Row {
  // Blank-separated codes and runs, split by ForEachCode.
  std::string_view codes;
  long double employee_current;
  long double employer_current;
  long double employee_special;
  long double employer_special;
  // Takes the place of employee_special when the Carinthia flag is set, unless it is kSame.
  long double carinthia_employee_special;
};

// A marker that no row uses as a real rate; it is compared exactly in LookupEmploymentGroupRates.
constexpr long double kSame = -1;

// Table() assigns codes row by row, so a code listed in two rows would end up with the later row.
constexpr std::array<Row, 33> kRows = {{
    {"B001 B002 B024 B501 B502", 18.12L, 21.23L, 17.12L, 20.73L, kSame},
    {"B004 B005 B007 B008 B014 B204", 17.62L, 21.23L, 17.12L, 20.73L, kSame},
    {"B010 B030 B060 B061 B110 B135 B160 B161", 0, 1.20L, 0, 1.20L, kSame},
    {"B012 B022 B025 B052 B054 B103 B108", 17.12L, 20.73L, 17.12L, 20.73L, kSame},
    {"B013 B202 B206 B301 B303 B305", 17.62L, 21.03L, 17.12L, 20.53L, kSame},
    {"B015 B028 B511", 14.12L, 17.53L, 14.12L, 17.53L, kSame},
    {"B016 B021 B023 B026 B027 B207 B212 B253 B271 B273 B311 B312 B550-B558 "
     "B561 B562 B564-B571 B573 B575 B577 B578 B580 B901-B905 B911-B913 "
     "B917-B929 B990 B991 B992",
     17.12L, 20.53L, 17.12L, 20.53L, kSame},
    {"B029", 7.87L, 8.68L, 6.87L, 8.18L, kSame},
    {"B031", 7.37L, 8.68L, 6.87L, 8.18L, kSame},
    {"B032", 6.87L, 7.98L, 6.87L, 7.98L, kSame},
    {"B040 B042 B144", 14.20L, 16.25L, 14.20L, 16.25L, kSame},
    {"B041 B043 B145", 17.20L, 19.25L, 17.20L, 19.25L, kSame},
    {"B044 B045 B138 B148 B153", 13.12L, 15.43L, 13.12L, 15.43L, kSame},
    {"B051 B053 B102 B107 B510", 17.62L, 20.73L, 17.12L, 20.73L, kSame},
    {"B100 B203 B252 B275 B276 B304", 17.62L, 20.53L, 17.12L, 20.53L, kSame},
    {"B101 B106 B151 B152", 17.87L, 20.73L, 17.12L, 20.73L, 17.87L},
    {"B104 B105 B109", 18.37L, 21.23L, 17.12L, 20.73L, 17.87L},
    {"B111", 7.62L, 8.18L, 6.87L, 8.18L, 7.62L},
    {"B112 B114", 7.37L, 8.18L, 6.87L, 8.18L, kSame},
    {"B113", 6.87L, 8.18L, 6.87L, 8.18L, kSame},
    {"B139 B149 B155", 13.87L, 15.43L, 13.12L, 15.43L, 13.87L},
    {"B140", 14.12L, 16.33L, 14.12L, 16.33L, kSame},
    {"B141", 17.12L, 19.33L, 17.12L, 19.33L, kSame},
    {"B142", 14.87L, 16.33L, 14.12L, 16.33L, 14.87L},
    {"B143", 17.87L, 19.33L, 17.12L, 19.33L, 17.87L},
    {"B146", 14.95L, 16.25L, 14.20L, 16.25L, 14.95L},
    {"B147", 17.95L, 19.25L, 17.20L, 19.25L, 17.95L},
    {"B154", 17.07L, 19.28L, 17.07L, 19.28L, kSame},
    {"B156", 17.82L, 19.28L, 17.07L, 19.28L, 17.82L},
    {"B201 B205 B255 B351 B355 B357 B914 B915 B916", 18.12L, 21.03L, 17.12L, 20.53L, kSame},
    {"B251 B261 B272 B274", 17.87L, 20.53L, 17.12L, 20.53L, 17.87L},
    {"B254 B262", 18.37L, 21.03L, 17.12L, 20.53L, 17.87L},
    {"B999", 0, 0, 0, 0, kSame},
}};

// The groups whose employer rates carry TaxYear::raised_employer_points.
constexpr std::array<std::string_view, 36> kRaisedEmployerRateGroups = {
    "B001", "B002", "B004", "B005", "B007", "B008", "B012", "B014", "B022", "B024", "B025", "B029",
    "B031", "B051", "B052", "B053", "B054", "B101", "B102", "B103", "B104", "B105", "B106", "B107",
    "B108", "B109", "B111", "B112", "B113", "B114", "B151", "B152", "B204", "B501", "B502", "B510"};

// Pads the number to three digits behind "B", for example 5 -> "B005" and 564 -> "B564".
std::string Code(int number) {
  std::string digits = std::to_string(number);
  return "B" + std::string(3 - digits.size(), '0') + digits;
}

// Calls add(code) for every code of a row's list, runs expanded.
template <typename Add>
void ForEachCode(std::string_view codes, Add add) {
  // Each pass takes the text up to the next blank. Doubled or trailing blanks produce empty items,
  // which are skipped.
  while (!codes.empty()) {
    const auto end = codes.find(' ');
    const std::string_view item = codes.substr(0, end);
    codes = end == std::string_view::npos ? "" : codes.substr(end + 1);
    if (item.empty()) continue;
    const auto dash = item.find('-');
    if (dash == std::string_view::npos) {
      add(std::string(item));
      continue;
    }
    // A run reads "Bxxx-Byyy". The first number starts after the leading "B" and the last after
    // "-B", so "B564-B571" gives 564 to 571 inclusive.
    const int first = std::stoi(std::string(item.substr(1, dash - 1)));
    const int last = std::stoi(std::string(item.substr(dash + 2)));
    for (int n = first; n <= last; ++n) add(Code(n));
  }
}

// The function-local static builds the map once, and C++ makes that initialization thread-safe.
// The map points into kRows, which has static storage.
const std::map<std::string, const Row*, std::less<>>& Table() {
  static const auto table = [] {
    std::map<std::string, const Row*, std::less<>> t;
    for (const Row& row : kRows) {
      ForEachCode(row.codes, [&](std::string code) { t[code] = &row; });
    }
    return t;
  }();
  return table;
}

// Callers pass the already trimmed code.
bool IsRaised(std::string_view group) {
  for (std::string_view g : kRaisedEmployerRateGroups) {
    if (g == group) return true;
  }
  return false;
}

void AddSupplements(std::string_view supplements, EmploymentGroupRates& r) {
  // Only these exact texts count; " E01" or "E01 " add nothing, because the supplements are not
  // trimmed.
  const bool both = supplements == "E01E02" || supplements == "E02E01";
  if (both || supplements == "E01") {
    // E01 raises only the two employer rates, by 3.4 points; E02 raises all four, by 0.7.
    r.employer_current += 3.4L;
    r.employer_special += 3.4L;
  }
  if (both || supplements == "E02") {
    r.employee_current += 0.7L;
    r.employer_current += 0.7L;
    r.employee_special += 0.7L;
    r.employer_special += 0.7L;
  }
}

}  // namespace

EmploymentGroupLookup LookupEmploymentGroupRates(std::string_view group,
                                                 std::string_view supplements, bool carinthia,
                                                 const TaxYear& year) {
  EmploymentGroupLookup out;
  // Trimmed before the lookup, so " B001 " finds B001; case stays as typed.
  const std::string code = platform::Trim(group);
  const auto& table = Table();
  const auto it = table.find(code);
  if (it == table.end()) {
    // An unknown group skips the Carinthia and year steps but still gets supplements below: with
    // E02, -999 + 0.7 = -998.3.
    out.rates = {kUnknownGroupRate, kUnknownGroupRate, kUnknownGroupRate, kUnknownGroupRate};
  } else {
    const Row& row = *it->second;
    out.known = true;
    out.rates = {row.employee_current, row.employer_current, row.employee_special,
                 row.employer_special};
    // The Carinthia flag only ever changes the employee special rate.
    if (carinthia && row.carinthia_employee_special != kSame) {
      out.rates.employee_special = row.carinthia_employee_special;
    }
    // The year's points go onto both employer rates, current and special.
    if (IsRaised(code)) {
      out.rates.employer_current += year.raised_employer_points;
      out.rates.employer_special += year.raised_employer_points;
    }
  }
  // Runs last, so supplements add on top of the Carinthia rate and the raised points.
  AddSupplements(supplements, out.rates);
  return out;
}

std::string NoRatesForGroupMessage(std::string_view group) {
  // Trims the group as the lookup does, so the message names the code that was compared.
  return "Für die Beschäftigtengruppe " + platform::Trim(group) +
         " sind keine Beitragssätze vorhanden!";
}

}  // namespace calc
