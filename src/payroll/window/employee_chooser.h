// The items of the employee chooser ("Muster | Nr. 12") and the personnel
// number a chosen item stands for.
#ifndef VODRIX_PAYROLL_WINDOW_EMPLOYEE_CHOOSER_H_
#define VODRIX_PAYROLL_WINDOW_EMPLOYEE_CHOOSER_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace payroll {

struct ChooserEntry {
  std::string fam_name;
  std::int32_t pers_nr = 0;
};

// Family name + " | Nr. ", together cut to 57 characters, + the number.
std::string EmployeeChooserItem(std::string_view fam_name, std::int32_t pers_nr);

// An empty item, then one item per entry, sorted as the chooser shows
// them: alphabetically without regard to case (umlauts beside their base
// letters), the empty item first; equal texts keep the file order.
std::vector<std::string> EmployeeChooserItems(std::span<const ChooserEntry> entries);

// The number of a chosen item: the run of characters after the first "|"
// and, each found after the previous one, a blank, "N", "r", "." and a
// blank. Nothing when that run is missing, empty or no integer (the empty
// item selects nothing).
std::optional<std::int32_t> PersNrFromChooserItem(std::string_view item);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_WINDOW_EMPLOYEE_CHOOSER_H_
