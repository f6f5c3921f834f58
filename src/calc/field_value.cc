/*
 * Maps each field rounding onto the platform decimal helpers. GeneralField formats with "." and
 * parses the text back, giving 0 when parsing fails.
 */
#include "calc/field_value.h"

#include "platform/text/decimal.h"

namespace calc {

long double FixedField(long double value) { return platform::RoundDecimal(value, 2); }

long double FixedField4(long double value) { return platform::RoundDecimal(value, 4); }

long double GeneralField(long double value) {
  return platform::ParseDecimal(platform::FormatGeneral(value, '.'), '.').value_or(0);
}

}  // namespace calc
