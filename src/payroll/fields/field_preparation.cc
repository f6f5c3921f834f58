/*
 * Walks the window field table and writes each field's when_empty text into any field whose text
 * is exactly empty.
 */
#include "payroll/fields/field_preparation.h"

#include "payroll/fields/window_fields.h"

namespace payroll {

void FillEmptyAmountFields(FieldTexts& fields) {
  for (const WindowField& field : WindowFields()) {
    if (!field.when_empty.empty() && fields.Text(field.name).empty()) {
      fields.SetText(field.name, std::string(field.when_empty));
    }
  }
}

}  // namespace payroll
