#include "payroll/fields/window_own_values.h"

#include <algorithm>
#include <iterator>

namespace payroll {

bool IsWindowOwn(std::string_view control) {
  const auto in = [control](const auto& controls) {
    return std::find(std::begin(controls), std::end(controls), control) != std::end(controls);
  };
  return in(kWindowOwnTexts) || in(kWindowOwnBoxes);
}

std::string Wording(bool record, bool window, std::string_view in_record,
                    std::string_view in_window) {
  if (!window) return std::string(in_record);
  if (!record) return std::string(in_window);
  return std::string(in_record) + " und " + std::string(in_window);
}

}  // namespace payroll
