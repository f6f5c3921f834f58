#include "reports/submissions/write_l16_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "elda/l16_file.h"
#include "elda/l16_totals.h"
#include "elda/submission_file.h"
#include "platform/ordered_chunks.h"
#include "store/data_folder/employer_files.h"
#include "store/record_files/field_format.h"
#include "store/record_files/module_record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/records/payroll_record.h"

namespace reports {

const char kL16NothingToReportText[] =
    "Im gewählten Zeitraum ist kein Dienstnehmer zu melden: es wurde keine Lohnzettel-Datei für "
    "ELDA erstellt.";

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
// Runs written as they are done: long enough that handing one over costs
// little next to building it, short enough that few wait to be written.
constexpr std::size_t kEmployeesPerStreamedChunk = 128;

// The statements of one run of employees, and Ok or the refused amount
// that ended the run.
struct L16Part {
  elda::L16FileBuilder builder;
  platform::Status status = platform::Status::Ok();
  std::size_t first = 0;  // the run's first employee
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

// Sets the members `reader` names from the period's bytes (a short record
// of an older file is decoded whole).
void ReadPeriod(const store::PayrollFieldReader& reader, std::string_view bytes,
                store::PayrollRecord& period) {
  if (bytes.size() < store::kPayrollRecordSize) {
    store::DecodePayrollFields(bytes, period);
  } else {
    reader.Read(bytes, period);
  }
}

// Whether the period is summed: those of the foreign activity or those
// without, as asked.
bool Counts(const store::PayrollRecord& period, const L16FileOptions& o) {
  return (period.auslands_taet != 0) == o.span.foreign_activity;
}

// The statements of the employees at [first, last) of `positions` (the
// employee file's) who get one: asked for, not deregistered, with a period
// of the activity asked for; numbered behind `first_number` statements
// (0: renumbered when taken). Each employee is decoded once, and only when
// it has periods in the span; of each period only the members the sums
// need are read, into one record for the run. Reads what the files hold
// in memory and nothing else, so runs may go on at once.
L16Part BuildPart(const store::EmployerFiles& files, std::span<const store::ChildRecord> children,
                  const L16FileOptions& o, const elda::L16Request& request,
                  const store::PayrollFile::EmployeePeriods& span_periods,
                  const std::vector<std::size_t>& positions, std::size_t first, std::size_t last,
                  std::int64_t first_number) {
  L16Part part{
      elda::L16FileBuilder(request, o.tax_year->l16_keeps_sv_wage_statements, first_number),
      platform::Status::Ok(), first};
  const store::PayrollFieldReader& reader = elda::L16PeriodReader();
  store::PayrollRecord period;
  const auto periods_of = [&](std::size_t k) {
    const std::int32_t pers_nr = files.employees.KeyAt(positions[k]);
    return o.pers_nr == 0 || pers_nr == o.pers_nr ? span_periods.Of(pers_nr)
                                                  : std::span<const std::uint32_t>();
  };
  for (std::size_t k = first; k < last; ++k) {
    const auto own_periods = periods_of(k);
    if (own_periods.empty()) continue;
    // The next employee's periods lie far apart in a large file: they are
    // fetched while this one's are summed.
    if (k + 1 < last) {
      for (const std::size_t p : periods_of(k + 1)) {
        store::PrefetchPayrollRecord(files.payrolls.RecordAt(p));
      }
    }
    const store::EmployeeRecord employee = files.employees.EmployeeAt(positions[k]);
    if (employee.dn_abgemeldet) continue;
    elda::L16Totals totals;
    int first_month = 0;
    int last_month = 0;
    bool any = false;
    std::string who;
    for (const std::size_t position : own_periods) {
      const std::string_view bytes = files.payrolls.RecordAt(position);
      ReadPeriod(reader, bytes, period);
      if (!Counts(period, o)) continue;
      if (!any) {
        who = elda::L16Who(employee);
        first_month = last_month = period.monat;
        any = true;
      }
      first_month = std::min(first_month, period.monat);
      last_month = std::max(last_month, period.monat);
      if (auto status = elda::AddL16Period(totals, period, who, bytes); !status) {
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

// Builds the files with the statements of the employees who get one, in
// file order, and writes them as they are built into
// temporaries beside the files they replace, the SV file (`sv_name`,
// empty when the tax year has none) and then the ".LF" file, each added
// to `written` once replaced; without a statement neither replaces its
// file. Runs of employees are built on several
// threads and written in order as each is done, so neither file is held
// whole; the first refused amount in file order ends the build as in one
// pass, and a refused or failed run replaces neither file.
platform::Status BuildAndWrite(platform::FileSystem& fs, const store::EmployerFiles& files,
                               std::vector<store::ChildRecord> children, const L16FileOptions& o,
                               const elda::L16Request& request, const std::string& sv_name,
                               const std::string& lf_name, std::vector<std::string>& written) {
  std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
    return a.parent_pers_nr < b.parent_pers_nr;
  });
  const std::vector<std::size_t> positions = files.employees.LastPositions();
  // The periods in the span: every employee's found in one pass.
  const store::PayrollFile::EmployeePeriods span_periods =
      files.payrolls.PeriodsOfEmployees(o.pers_nr, o.span.year, o.span.from_month, o.span.to_month);
  elda::L16FileWriter::Writers writers;
  if (!sv_name.empty()) writers.sv = elda::OpenSubmissionFile(fs, elda::kEldaFolder, sv_name);
  writers.lf = elda::OpenSubmissionFile(fs, elda::kEldaFolder, lf_name);
  elda::L16FileWriter writer(request, std::move(writers));
  platform::Status refused = platform::Status::Ok();
  std::optional<std::size_t> rest;  // the employees from here on are built as one run
  const auto part_of = [&](std::size_t first, std::size_t last) {
    return BuildPart(files, children, o, request, span_periods, positions, first, last, 0);
  };
  const auto take = [&](L16Part&& part) {
    if (!part.status) {
      refused = part.status;
      return false;
    }
    if (static_cast<std::size_t>(writer.statements() + part.builder.statements()) >
        elda::kL16MostJoinedStatements) {
      rest = part.first;
      return false;
    }
    writer.Take(std::move(part.builder));
    return true;
  };
  platform::StreamInOrderedChunks<L16Part>(positions.size(), kEmployeesPerChunk,
                                           kEmployeesPerStreamedChunk, part_of, take);
  if (rest) {
    // More statements than runs can be renumbered for: the rest is
    // numbered on as it is built, so the first number that does not fit
    // refuses its record as in one pass.
    L16Part part = BuildPart(files, children, o, request, span_periods, positions, *rest,
                             positions.size(), writer.statements());
    if (part.status) {
      writer.Take(std::move(part.builder));
    } else {
      refused = part.status;
    }
  }
  if (!refused) return refused;
  // A file of lead, header and trailer alone would be an empty submission:
  // as for the mBGM, none is written and the earlier files stay.
  if (writer.statements() == 0) return platform::Status::Ok();
  auto ended = std::move(writer).End();
  if (!ended) return ended.status();
  // The SV file goes first: whatever fails, the ".LF" file is either the
  // new one of a run that went through or the earlier one.
  if (ended->sv) {
    if (auto finished = ended->sv->Finish(); !finished) return finished;
    written.push_back(std::string(elda::kEldaFolder) + "/" + sv_name);
  }
  if (auto finished = ended->lf->Finish(); !finished) return finished;
  written.push_back(std::string(elda::kEldaFolder) + "/" + lf_name);
  return platform::Status::Ok();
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
  // No children file means no children; one that is there but cannot be
  // read would drop the family-bonus data from the statements unseen.
  if (children.status == store::StoreStatus::kFailed || !children.messages.empty()) {
    report.AddNotDone(children);
    return out;
  }
  const elda::L16Request request = RequestOf(options);
  const std::string sv_name =
      options.tax_year->l16_keeps_sv_wage_statements ? SvWageStatementFileName(options) : "";
  if (auto written = BuildAndWrite(fs, files.value, std::move(children.value), options, request,
                                   sv_name, L16FileName(options), out.files);
      !written) {
    report.AddFailure(written);
    return out;
  }
  report.status = store::StoreStatus::kDone;
  if (out.files.empty()) report.messages.push_back(kL16NothingToReportText);
  return out;
}

}  // namespace reports
