// How the calculation prepares the employee window's fields before it
// computes: empty amount fields get a zero text.
#ifndef VODRIX_PAYROLL_FIELDS_FIELD_PREPARATION_H_
#define VODRIX_PAYROLL_FIELDS_FIELD_PREPARATION_H_

#include <string>
#include <string_view>

namespace payroll {

// The window's edit texts by control name; the employee window implements
// it over its controls, tests over a map.
class FieldTexts {
 public:
  virtual ~FieldTexts() = default;
  virtual std::string Text(std::string_view field) const = 0;
  virtual void SetText(std::string_view field, std::string text) = 0;
};

// Gives each listed field whose text is empty (exactly "") its zero text;
// other texts, blanks included, stay.
void FillEmptyAmountFields(FieldTexts& fields);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_FIELD_PREPARATION_H_
