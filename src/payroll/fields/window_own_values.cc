/*
 * Answers questions about the window's own controls, which the header lists in two arrays: whether
 * a name is one of them, which boxes a new month starts with given a stored basis, how a control's
 * value is spelled in texts, and how a text words where compared values stand.
 */
#include "payroll/fields/window_own_values.h"

#include <algorithm>
#include <iterator>

#include "platform/text/number_conversion.h"

namespace payroll {

bool IsWindowOwn(std::string_view control) {
  const auto in = [control](const auto& controls) {
    return std::find(std::begin(controls), std::end(controls), control) != std::end(controls);
  };
  return in(kWindowOwnTexts) || in(kWindowOwnBoxes);
}

std::vector<WindowValue> NewMonthsBoxes(const std::optional<store::RunBasis>& latest) {
  // A basis of an earlier version kept the commuter box, not the AMPFG box.
  const bool monthly = latest && latest->commuter_euro_monthly;
  // Both a missing basis and a basis that never stored ampfg_auto give true, so only a stored
  // false leaves the AMPFG box unchecked.
  const bool ampfg_auto = !latest || latest->ampfg_auto.value_or(true);
  return {{"CheckBox32", true, "", monthly}, {"AMPFGautoCheckBox", true, "", ampfg_auto}};
}

std::string WindowOwnValue(const FormAccess& form, std::string_view control) {
  if (std::find(std::begin(kWindowOwnBoxes), std::end(kWindowOwnBoxes), control) !=
      std::end(kWindowOwnBoxes)) {
    return form.Checked(control) ? "ja" : "nein";
  }
  const std::string text = form.Text(control);
  // A text that converts to an integer is rewritten by to_string; one that does not convert is
  // returned exactly as typed.
  const auto number = platform::IntFromText(text);
  return number ? std::to_string(*number) : text;
}

std::string Wording(bool record, bool window, std::string_view in_record,
                    std::string_view in_window) {
  if (!window) return std::string(in_record);
  if (!record) return std::string(in_window);
  return std::string(in_record) + " und " + std::string(in_window);
}

}  // namespace payroll
