// The employee window's own values: controls a run reads that no record
// keeps ("Tage HB", the monthly commuter euro, the AMPFG box). The texts
// that set one against a month's own name it as the window's, never as
// master data.
#ifndef VODRIX_PAYROLL_FIELDS_WINDOW_OWN_VALUES_H_
#define VODRIX_PAYROLL_FIELDS_WINDOW_OWN_VALUES_H_

#include <string>
#include <string_view>

namespace payroll {

inline constexpr std::string_view kWindowOwnTexts[] = {"TageMaxSV"};
inline constexpr std::string_view kWindowOwnBoxes[] = {"CheckBox32", "AMPFGautoCheckBox"};

// Whether `control` is one of them.
bool IsWindowOwn(std::string_view control);

// A text's wording after where the values it sets against a month's
// stand: `in_record` where all stand in the record (or there are none),
// `in_window` where all stand in the window's own controls, both joined
// with "und" where some stand in each.
std::string Wording(bool record, bool window, std::string_view in_record,
                    std::string_view in_window);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_WINDOW_OWN_VALUES_H_
