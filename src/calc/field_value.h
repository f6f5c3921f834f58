// The rounding a value undergoes when the calculation writes it into a
// window field and a later step reads the text back. Every stage result
// that the window shows goes through one of these, so later stages go on
// with exactly the value the user sees.
#ifndef VODRIX_CALC_FIELD_VALUE_H_
#define VODRIX_CALC_FIELD_VALUE_H_

namespace calc {

// Fixed notation with two decimals, half away from zero on the decimal
// value (2812.50 x 18.12 % gives 509.63).
long double FixedField(long double value);

// Four decimals: only the MV contribution is written so.
long double FixedField4(long double value);

// General format, 15 significant digits: the annual sixth and the
// year-to-date special-payment sums (2345,66666666667).
long double GeneralField(long double value);

}  // namespace calc

#endif  // VODRIX_CALC_FIELD_VALUE_H_
