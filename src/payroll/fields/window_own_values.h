// The employee window's own values: controls a run reads that no record
// keeps ("Tage HB", the monthly commuter euro, the AMPFG box). They belong
// to the month of the employee shown, never to the window: a stored month
// shows what it was calculated with, a new month starts as the employee's
// latest month was calculated, and the texts that set one against a
// month's own name it as the window's, never as master data. A box the
// clerk sets for the employee shown stays his for each month of him he
// chooses until a run takes it (period_only_values.h).
#ifndef VODRIX_PAYROLL_FIELDS_WINDOW_OWN_VALUES_H_
#define VODRIX_PAYROLL_FIELDS_WINDOW_OWN_VALUES_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/fields/employee_form_map.h"
#include "payroll/fields/unstored_fields.h"
#include "store/records/run_basis.h"

namespace payroll {

inline constexpr std::string_view kWindowOwnTexts[] = {"TageMaxSV"};
inline constexpr std::string_view kWindowOwnBoxes[] = {"CheckBox32", "AMPFGautoCheckBox"};

// Whether `control` is one of them.
bool IsWindowOwn(std::string_view control);

// The boxes a new month starts with: as the employee's latest month
// (`latest`, its basis) was calculated with them, each where the basis
// kept it; else as the window opens, the commuter euro not deducted
// monthly and the AMPFG refund computed. The days are not among them:
// the selectors start every month with 30.
std::vector<WindowValue> NewMonthsBoxes(const std::optional<store::RunBasis>& latest);

// The value a window's own control shows, as the texts name it: a box
// "ja" or "nein", the days as a number.
std::string WindowOwnValue(const FormAccess& form, std::string_view control);

// A text's wording after where the values it sets against a month's
// stand: `in_record` where all stand in the record (or there are none),
// `in_window` where all stand in the window's own controls, both joined
// with "und" where some stand in each.
std::string Wording(bool record, bool window, std::string_view in_record,
                    std::string_view in_window);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_WINDOW_OWN_VALUES_H_
