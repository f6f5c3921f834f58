/*
 * Stores the holiday-compensation divisor days of an employer in one small file under a name built
 * from the employer base. A read converts the bytes from CP1252 and keeps only the part before the
 * first ";". A write replaces the whole file atomically.
 */
#include "payroll/fields/holiday_days_file.h"

#include "platform/text/cp1252.h"

namespace payroll {
namespace {

constexpr std::size_t kNameCapacity = 30;

}  // namespace

std::string HolidayDaysFileName(const std::string& employer_base_name) {
  // The suffix has 17 characters, so a base of up to 13 characters keeps the full name. "ACME"
  // gives a 21-character name; longer bases lose the tail of the suffix.
  return platform::CharPrefix(employer_base_name + "UrlErsatzTage.dat", kNameCapacity);
}

platform::Result<std::optional<std::string>> ReadHolidayDays(const platform::FileSystem& fs,
                                                             const std::string& base) {
  const std::string name = HolidayDaysFileName(base);
  // A look that fails is no missing file: the compensation would be worked
  // out on the default divisor.
  const auto bytes = platform::ReadIfThere(fs, name);
  if (!bytes) return bytes.status();
  // A missing file and an empty file both give no value, which the caller treats as no setting.
  if (!*bytes || (*bytes)->empty()) return std::optional<std::string>();
  const std::string text = platform::FromCp1252(**bytes);
  // find returns npos when there is no ";", and substr then keeps the whole text. "25;x" gives
  // "25".
  return std::optional<std::string>(text.substr(0, text.find(';')));
}

platform::Status WriteHolidayDays(platform::FileSystem& fs, const std::string& base,
                                  const std::string& days) {
  return fs.WriteAtomic(HolidayDaysFileName(base), platform::ToCp1252(days));
}

}  // namespace payroll
