/*
 * Picks the personnel number a browse step lands on by asking the caller's existence test one
 * number at a time; it stores nothing between calls.
 */
#include "payroll/window/employee_browse.h"

namespace payroll {

std::optional<std::int32_t> BrowseTarget(BrowseStep step, std::int32_t shown, std::int32_t max,
                                         const std::function<bool(std::int32_t)>& exists) {
  if (max <= 1) return std::nullopt;
  // 64 bits, so that shown +/- 1 cannot overflow.
  std::int64_t n = 0;
  switch (step) {
    case BrowseStep::kNext:
      n = std::int64_t{shown} + 1;
      if (n >= max) return std::nullopt;
      if (n < 1) n = 1;  // no number below 1 exists
      while (n < max - 1 && !exists(static_cast<std::int32_t>(n))) ++n;
      break;
    case BrowseStep::kPrevious:
      n = std::int64_t{shown} - 1;
      if (n <= 0) return std::nullopt;
      if (n > max - 1) n = max - 1;  // no number above max - 1 exists
      while (n > 1 && !exists(static_cast<std::int32_t>(n))) --n;
      break;
    case BrowseStep::kFirst:
      n = 1;
      while (n < max && !exists(static_cast<std::int32_t>(n))) ++n;
      break;
    case BrowseStep::kLast:
      n = max - 1;
      break;
  }
  return static_cast<std::int32_t>(n);
}

}  // namespace payroll
