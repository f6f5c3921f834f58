// The copy between an EmployeeRecord and the employee window's fields,
// control by control, with the rules the window applies around it. The
// window implements FormAccess over its controls; tests over maps.
#ifndef VODRIX_PAYROLL_FIELDS_EMPLOYEE_FORM_MAP_H_
#define VODRIX_PAYROLL_FIELDS_EMPLOYEE_FORM_MAP_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/fields/field_preparation.h"
#include "platform/result.h"
#include "store/records/employee_record.h"

namespace payroll {

// Texts of edits and combo boxes (FieldTexts) and the states of
// check boxes, by control name.
class FormAccess : public FieldTexts {
 public:
  virtual bool Checked(std::string_view box) const = 0;
  virtual void SetChecked(std::string_view box, bool on) = 0;
};

// The twelve surcharge and deduction boxes, in their stored order.
std::span<const std::string_view> DeductionCodeBoxes();

// Every control the copy touches, check boxes included.
std::vector<std::string_view> EmployeeFormControls();

// The same controls by kind: texts (edits and combo boxes) and boxes.
struct FormControlsByKind {
  std::vector<std::string_view> texts;
  std::vector<std::string_view> boxes;
};
const FormControlsByKind& EmployeeFormControlsByKind();

// Fills the window from the record: texts as they stand, integers in
// decimal, amounts in fixed notation with two decimals, flags and the
// twelve code boxes as box states. The boxes are set before the texts, so
// that a handler of a text (the age hint of the social-insurance number)
// sees the loaded boxes.
void EmployeeRecordToForm(const store::EmployeeRecord& record, FormAccess& form);

// The text EmployeeRecordToForm shows in the text control `control`;
// nothing for a box or a control the record does not fill.
std::optional<std::string> EmployeeFieldText(const store::EmployeeRecord& record,
                                             std::string_view control);

// What reading the window changed besides the record.
struct EmployeeFormReading {
  store::EmployeeRecord record;
  // The ELDA reference was empty or "0" and became the personnel number.
  bool reference_filled = false;
  // The farm-worker allowance was not 0; it is stored as 0.
  bool farm_allowance_reset = false;
};

// Builds the record from the window, starting from `base` (whose reserved
// bytes are kept): integers by decimal conversion (the two day fields
// through their digits), amounts with the decimal ",", flags and code
// boxes from the box states. An empty or "0" ELDA reference becomes the
// personnel number, the farm-worker allowance is stored as 0, an empty
// settlement basis as "1". Fails with the conversion error of the first
// field that is no number; the window is not changed.
platform::Result<EmployeeFormReading> ReadEmployeeForm(const FormAccess& form,
                                                       const store::EmployeeRecord& base);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_EMPLOYEE_FORM_MAP_H_
