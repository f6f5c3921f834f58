#include "reports/write_l16_file.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "elda/l16_file.h"
#include "elda/l16_totals.h"
#include "elda/submission_file.h"
#include "platform/ordered_chunks.h"
#include "store/employer_files.h"
#include "store/field_format.h"
#include "store/module_record_file.h"
#include "store/payroll_record.h"
#include "store/record_sizes.h"

namespace reports {
namespace {

constexpr char kQuestionTail[] =
    "Wollen Sie den Ordner jetzt öffnen um die Daten mit \"ELDA Software\" zu übermitteln?  "
    "Prüfen Sie dann bitte die Meldebestätigung von ELDA!";

std::string NameStem(const L16FileOptions& o) {
  std::string stem = o.base;
  if (!o.pers_nr_text.empty() && o.pers_nr_text != "0") stem += "_DN" + o.pers_nr_text;
  stem += o.year_text + store::PadOrCut(o.from_month_text, 2, false, '0') +
          store::PadOrCut(o.to_month_text, 2, false, '0');
  if (o.span.foreign_activity) stem += "Ausland";
  return stem + elda::L16KindSuffix(elda::L16KindOf(o.kind_text));
}

elda::L16Request RequestOf(const L16FileOptions& o) {
  elda::L16Request r;
  r.tax_year = o.tax_year;
  r.employer = o.employer;
  r.version_text = o.version_text;
  r.session_date = o.session_date;
  r.now = o.now;
  r.year = o.span.year;
  r.kind = elda::L16KindOf(o.kind_text);
  r.test_data = o.test_data;
  r.sv_from_month_text = o.sv_from_month_text;
  r.sv_to_month_text = o.sv_to_month_text;
  return r;
}

// Employees are summed and rendered on several threads in runs of at
// least this many; a small employer stays on one.
constexpr std::size_t kEmployeesPerChunk = 64;

// The statements of one run of employees, and Ok or the refused amount
// that ended the run.
struct L16Part {
  elda::L16FileBuilder builder;
  platform::Status status = platform::Status::Ok();
};

// The children of the employee, in file order, from children sorted
// stably by their parent.
std::span<const store::ChildRecord> OwnChildren(std::span<const store::ChildRecord> by_parent,
                                                std::int32_t pers_nr) {
  const auto parent_below = [](const store::ChildRecord& child, std::int32_t key) {
    return child.parent_pers_nr < key;
  };
  const auto first = std::lower_bound(by_parent.begin(), by_parent.end(), pers_nr, parent_below);
  auto last = first;
  while (last != by_parent.end() && last->parent_pers_nr == pers_nr) ++last;
  return {first, last};
}

// The statements of the employees at [first, last) of `employees` who get
// one, in file order. Only the members the sums need are read from each
// period's bytes, into one record for the run. Reads what the files hold
// in memory and nothing else, so runs may go on at once.
L16Part BuildPart(const store::EmployerFiles& files, std::span<const store::ChildRecord> children,
                  const L16FileOptions& o, const elda::L16Request& request,
                  const std::vector<std::size_t>& employees, std::size_t first, std::size_t last) {
  L16Part part{elda::L16FileBuilder(request, o.tax_year->l16_keeps_sv_wage_statements)};
  const store::PayrollFieldReader& reader = elda::L16PeriodReader();
  store::PayrollRecord period;
  // The periods of the employee at `k`, none for one not asked for.
  const auto periods_of = [&](std::size_t k) {
    const std::int32_t pers_nr = files.employees.KeyAt(employees[k]);
    if (o.pers_nr != 0 && pers_nr != o.pers_nr) return std::vector<std::size_t>();
    return files.payrolls.PeriodPositions(pers_nr, o.span.year, o.span.from_month, o.span.to_month);
  };
  std::vector<std::size_t> positions;
  std::vector<std::size_t> next = first == last ? positions : periods_of(first);
  for (std::size_t k = first; k < last; ++k) {
    positions.swap(next);
    // The next employee's periods lie far apart in a large file: they are
    // fetched while this one's are summed.
    if (k + 1 < last) {
      next = periods_of(k + 1);
      for (const std::size_t p : next) store::PrefetchPayrollRecord(files.payrolls.RecordAt(p));
    }
    if (positions.empty()) continue;
    const store::EmployeeRecord employee = files.employees.EmployeeAt(employees[k]);
    if (o.pers_nr != 0 && employee.pers_nr != o.pers_nr) continue;
    if (employee.dn_abgemeldet) continue;
    elda::L16Totals totals;
    int first_month = 0;
    int last_month = 0;
    bool any = false;
    std::string who;
    for (const std::size_t position : positions) {
      const std::string_view bytes = files.payrolls.RecordAt(position);
      if (bytes.size() < store::kPayrollRecordSize) {
        store::DecodePayrollFields(bytes, period);
      } else {
        reader.Read(bytes, period);
      }
      if ((period.auslands_taet != 0) != o.span.foreign_activity) continue;
      if (!any) {
        who = elda::L16Who(employee);
        first_month = last_month = period.monat;
        any = true;
      }
      first_month = std::min(first_month, period.monat);
      last_month = std::max(last_month, period.monat);
      if (auto status = elda::AddL16Period(totals, period, who); !status) {
        part.status = status;
        return part;
      }
    }
    if (!any) continue;
    const store::L16Period span = store::L16PeriodOfMonths(first_month, last_month, o.span);
    const auto own = OwnChildren(children, employee.pers_nr);
    if (auto status = part.builder.Add(employee, span, own, totals); !status) {
      part.status = status;
      return part;
    }
  }
  return part;
}

// The files with the statements of the employees who get one, each
// employee once, in file order: the runs are joined in order, and the
// first refused amount in file order ends the build as in one pass.
platform::Result<elda::L16Files> Build(const store::EmployerFiles& files,
                                       std::vector<store::ChildRecord> children,
                                       const L16FileOptions& o, const elda::L16Request& request) {
  const std::vector<std::size_t> employees = files.employees.LastPositions();
  std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
    return a.parent_pers_nr < b.parent_pers_nr;
  });
  const auto part_of = [&](std::size_t first, std::size_t last) {
    return BuildPart(files, children, o, request, employees, first, last);
  };
  std::vector<L16Part> parts;
  if (employees.size() <= elda::kL16MostJoinedStatements) {
    parts = platform::RunInOrderedChunks<L16Part>(employees.size(), kEmployeesPerChunk, part_of);
  } else {
    parts.push_back(part_of(0, employees.size()));
  }
  elda::L16FileBuilder& whole = parts.front().builder;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i].status) return parts[i].status;
    if (i > 0) whole.Append(std::move(parts[i].builder));
  }
  return std::move(whole).Finish();
}

}  // namespace

std::string L16OpenFolderQuestion(const calc::TaxYear& year) {
  const std::string kinds = year.l16_keeps_sv_wage_statements
                                ? "*.BG = Lohnzettel SV, *.LF = Lohnzettel Finanz"
                                : "*.LF = Lohnzettel Finanz";
  return "tarvello hat ELDA-Daten erstellt (" + kinds + "). " + kQuestionTail;
}

std::string L16OpenFolderNotice(const calc::TaxYear& year) {
  if (!year.l16_keeps_sv_wage_statements) return "";
  return "HINWEIS: Die Datei *.BG (Lohnzettel SV) ist mit der Verwendung von mBGM nicht mehr zu "
         "übermitteln.";
}

std::string L16FileName(const L16FileOptions& options) { return NameStem(options) + ".LF"; }

std::string SvWageStatementFileName(const L16FileOptions& options) {
  return NameStem(options) + "_nicht_senden.BG";
}

L16FileOutcome WriteL16File(platform::FileSystem& fs, const L16FileOptions& options) {
  L16FileOutcome out;
  ReportOutcome& report = out.report;
  if (auto emptied = fs.Write(options.base + ".ELZ", ""); !emptied) {
    report.AddFailure(emptied);
    return out;
  }
  auto files = store::ReadEmployerFiles(fs, options.base, options.extension);
  if (!files.done()) {
    report.AddNotDone(files);
    return out;
  }
  auto children = store::ReadChildrenFile(fs, options.base);
  if (children.status == store::StoreStatus::kFailed) {
    report.AddNotDone(children);
    return out;
  }
  const elda::L16Request request = RequestOf(options);
  auto built = Build(files.value, std::move(children.value), options, request);
  if (!built) {
    report.AddFailure(built.status());
    return out;
  }
  // The SV file goes first: whatever fails, the ".LF" file is either the
  // new one of a run that went through or the earlier one.
  std::vector<std::pair<std::string, const std::string*>> rendered;
  if (options.tax_year->l16_keeps_sv_wage_statements) {
    rendered.emplace_back(SvWageStatementFileName(options), &built->sv);
  }
  rendered.emplace_back(L16FileName(options), &built->lf);
  for (const auto& [name, bytes] : rendered) {
    if (auto written = elda::WriteSubmissionFile(fs, elda::kEldaFolder, name, *bytes); !written) {
      report.AddFailure(written);
      return out;
    }
    out.files.push_back(std::string(elda::kEldaFolder) + "/" + name);
  }
  report.status = store::StoreStatus::kDone;
  return out;
}

}  // namespace reports
