// Browsing the employees by personnel number (next, previous, first,
// last). The numbers need not be contiguous; the caller supplies the
// existence test and "max", the largest stored number plus 1.
#ifndef VODRIX_PAYROLL_WINDOW_EMPLOYEE_BROWSE_H_
#define VODRIX_PAYROLL_WINDOW_EMPLOYEE_BROWSE_H_

#include <cstdint>
#include <functional>
#include <optional>

namespace payroll {

enum class BrowseStep { kNext, kPrevious, kFirst, kLast };

// The number to select, or nothing when the step does nothing (max <= 1,
// no next number, nothing before 1). Next: the first existing number
// above `shown`, at most max - 1. Previous: the first existing number
// below `shown`, going down to 1 (1 is returned even when it does not
// exist). First: the first existing number from 1 up to max. Last:
// max - 1.
std::optional<std::int32_t> BrowseTarget(BrowseStep step, std::int32_t shown, std::int32_t max,
                                         const std::function<bool(std::int32_t)>& exists);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_WINDOW_EMPLOYEE_BROWSE_H_
