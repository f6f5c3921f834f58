// Tables that copy a stored record's fields to the employee window's
// controls and back, one row per control: texts as they stand, integers in
// decimal (some shown as the digits of their text), amounts with two
// decimals, flags as box states.
#ifndef VODRIX_PAYROLL_WINDOW_FORM_ROWS_H_
#define VODRIX_PAYROLL_WINDOW_FORM_ROWS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "payroll/fields/employee_form_map.h"
#include "platform/result.h"
#include "platform/text/number_conversion.h"
#include "store/record_files/filters.h"

namespace payroll {

// An integer field shown and read as the digits of its text.
template <typename R>
struct DigitsInt {
  std::int32_t R::*member;
};

template <typename R>
struct FormRow {
  std::string_view control;
  std::variant<std::string R::*, std::int32_t R::*, DigitsInt<R>, long double R::*, bool R::*>
      member;

  bool is_flag() const { return std::holds_alternative<bool R::*>(member); }
};

// Two decimals after rounding to 10 significant digits, as the window
// shows stored amounts.
std::string FormAmountText(long double value);

// Reads `text` as an integer into `out`; the conversion error otherwise.
platform::Status ReadFormInt(const std::string& text, std::int32_t& out);

// An integer field's value as the window compares it: its digits, an empty
// text 0; nothing when they make no int.
std::optional<int> IntegerOf(const std::string& text);

// Catches the one text or box state a row shows.
class OneField : public FormAccess {
 public:
  std::string Text(std::string_view) const override { return text_; }
  void SetText(std::string_view, std::string text) override { text_ = std::move(text); }
  bool Checked(std::string_view) const override { return checked_; }
  void SetChecked(std::string_view, bool on) override { checked_ = on; }

 private:
  std::string text_;
  bool checked_ = false;
};

template <typename R>
void ShowFormRow(const FormRow<R>& row, const R& record, FormAccess& form) {
  const auto& m = row.member;
  if (auto* text = std::get_if<std::string R::*>(&m)) {
    form.SetText(row.control, record.*(*text));
  } else if (auto* flag = std::get_if<bool R::*>(&m)) {
    form.SetChecked(row.control, record.*(*flag));
  } else if (auto* amount = std::get_if<long double R::*>(&m)) {
    form.SetText(row.control, FormAmountText(record.*(*amount)));
  } else if (auto* digits = std::get_if<DigitsInt<R>>(&m)) {
    form.SetText(row.control, std::to_string(record.*(digits->member)));
  } else {
    form.SetText(row.control, std::to_string(record.*std::get<std::int32_t R::*>(m)));
  }
}

// The conversion error of a text that is no number; `record` then keeps
// the field's old value.
template <typename R>
platform::Status ReadFormRow(const FormRow<R>& row, const FormAccess& form, R& record) {
  const auto& m = row.member;
  if (auto* text = std::get_if<std::string R::*>(&m)) {
    record.*(*text) = form.Text(row.control);
  } else if (auto* flag = std::get_if<bool R::*>(&m)) {
    record.*(*flag) = form.Checked(row.control);
  } else if (auto* amount = std::get_if<long double R::*>(&m)) {
    const auto value = platform::FloatFromText(form.Text(row.control));
    if (!value) return value.status();
    record.*(*amount) = *value;
  } else if (auto* digits = std::get_if<DigitsInt<R>>(&m)) {
    return ReadFormInt(store::KeepDigits(form.Text(row.control)), record.*(digits->member));
  } else {
    return ReadFormInt(form.Text(row.control), record.*std::get<std::int32_t R::*>(m));
  }
  return platform::Status::Ok();
}

}  // namespace payroll

#endif  // VODRIX_PAYROLL_WINDOW_FORM_ROWS_H_
