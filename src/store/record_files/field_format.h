// Fixed-width texts of the electronic records and the report columns,
// cents rounding of the contribution-basis writer, the date and time
// stamps and the class of an mBGM employment group. Widths count
// characters, not UTF-8 bytes.
#ifndef VODRIX_STORE_RECORD_FILES_FIELD_FORMAT_H_
#define VODRIX_STORE_RECORD_FILES_FIELD_FORMAT_H_

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/result.h"

namespace store {

// A text of a fixed width, and whether the value fitted. When it did not,
// `text` is what the format gives anyway (blanks for the electronic
// fields, the widened value for report columns) and the caller decides.
struct FixedText {
  std::string text;
  bool fits = true;
};

// Cuts to `width` characters or pads with `fill` (behind the text when
// left_align, else in front).
std::string PadOrCut(std::string_view text, int width, bool left_align, char fill);

// Empty counts as one blank; ";" becomes ","; cut or blank-padded on the
// right to `width`.
std::string TextField(std::string_view text, int width);

// Signed zero-padded digits without decimal separator (12.5 with 2
// decimals -> "1250"); a negative value gets "-" in place of its first
// "0". Width blanks when the digits do not fit (fits = false).
FixedText NumericField(long double value, int decimals, int width);
// NumericField without the sign.
FixedText UnsignedNumericField(long double value, int decimals, int width);

// The value with sign, `decimals` places and decimal ",", blank-padded on
// the left to `width`; a wider value is kept whole (fits = false). In Excel
// mode ";" stands in front, ";;" above width 20, ";;;" above width 30.
FixedText ReportNumberColumn(long double value, int decimals, int width, bool excel_mode);

// Cents rounding of the contribution-basis writer: a third decimal of 5
// rounds away from zero, otherwise to the nearest cent. Fails for cents
// beyond the 32-bit range.
platform::Result<long double> RoundMoney(long double value);

// The day the main window was first shown, as DDMMYYYY; empty before.
class SessionDate {
 public:
  // Fixes the date on the first call; later calls change nothing.
  void Fix(const platform::DateTime& today);
  const std::string& Stamp() const { return stamp_; }

 private:
  std::string stamp_;
};

std::string DateStampYMD(const platform::Clock& clock);    // YYYYMMDD
std::string TimeStampHMS(const platform::Clock& clock);    // HHMMSS
std::string DateStampIso(const platform::Clock& clock);    // YYYY-MM-DD
std::string TimeStampColon(const platform::Clock& clock);  // HH:MM:SS

// 2, 1 or 0 for an mBGM employment group (exact text, no trimming).
int ContributionGroupClass(std::string_view group);

}  // namespace store

#endif  // VODRIX_STORE_RECORD_FILES_FIELD_FORMAT_H_
