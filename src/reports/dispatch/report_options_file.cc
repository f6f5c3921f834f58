#include "reports/dispatch/report_options_file.h"

#include "platform/text/cp1252.h"

namespace reports {
namespace {

// The employer-contribution rate is not kept; the reader ignores it.
constexpr char kUnusedSecondField[] = "4,5";

std::string Join(std::initializer_list<const std::string*> fields) {
  std::string out;
  bool first = true;
  for (const std::string* field : fields) {
    if (!first) out += ';';
    out += *field;
    first = false;
  }
  return out;
}

}  // namespace

std::vector<std::string> ReadFieldsUntilEnd(std::string_view text, std::size_t max) {
  std::vector<std::string> fields;
  while (!text.empty() && fields.size() < max) {
    const std::size_t end = text.find(';');
    fields.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return fields;
}

std::string ReportOptionsFileName(const std::string& base) { return base + "DruOpt.dat"; }

std::string FormatReportOptions(const StoredReportOptions& o) {
  const std::string second = kUnusedSecondField;
  const std::string exempt = o.levy_exempt.value_or("");
  return Join({&o.municipal_rate, &second, &o.dz_rate, &o.employees_vienna, &o.weeks,
               &o.weeks_deducted, &o.levy_per_week, &o.malus_workers, &o.malus_workers_amount,
               &o.malus_salaried, &o.malus_salaried_amount, &o.unpaid_leave_base, &o.address_lines,
               &exempt});
}

std::optional<StoredReportOptions> ParseReportOptions(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::vector<std::string> f = ReadFieldsUntilEnd(text, 14);
  const bool with_exempt = f.size() == 14;
  f.resize(14);
  StoredReportOptions o{f[0], f[2], f[3],  f[4],  f[5],  f[6],        f[7],
                        f[8], f[9], f[10], f[11], f[12], std::nullopt};
  if (with_exempt) o.levy_exempt = f[13];
  return o;
}

platform::Result<std::optional<StoredReportOptions>> LoadReportOptionsFile(
    const platform::FileSystem& fs, const std::string& base) {
  const std::string name = ReportOptionsFileName(base);
  // A look that fails is no missing file: the defaults would be saved over
  // the stored options at the next "OK".
  auto there = fs.LookForFile(name);
  if (!there) return there.status();
  if (!*there) return std::optional<StoredReportOptions>();
  auto bytes = fs.Read(name);
  if (!bytes) return bytes.status();
  return ParseReportOptions(platform::FromCp1252(*bytes));
}

platform::Status SaveReportOptionsFile(platform::FileSystem& fs, const std::string& base,
                                       const StoredReportOptions& options) {
  const std::string name = ReportOptionsFileName(base);
  const std::string bytes = platform::ToCp1252(FormatReportOptions(options));
  // Every "OK" saves the options, mostly unchanged: a durable rewrite of the
  // same bytes would cost two flushes for nothing.
  // A file that is missing or cannot be read is written (and a failure
  // reported) by the rewrite.
  if (auto stored = fs.Read(name); stored && *stored == bytes) return platform::Status::Ok();
  return fs.WriteAtomic(name, bytes);
}

std::string DgaReportOptionsFileName(const std::string& base, const std::string& year_text,
                                     std::string_view month_text) {
  while (month_text.size() > 1 && month_text.front() == '0') month_text.remove_prefix(1);
  return base + year_text + std::string(month_text) + "DGADruOpt.dat";
}

std::string FormatMonthLevyOptions(const MonthLevyOptions& o) {
  return Join({&o.employees, &o.weeks, &o.weeks_deducted, &o.levy_per_week, &o.exempt});
}

}  // namespace reports
