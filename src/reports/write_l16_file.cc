#include "reports/write_l16_file.h"

#include <utility>

#include "elda/l16_file.h"
#include "elda/submission_file.h"
#include "store/employer_files.h"
#include "store/field_format.h"
#include "store/module_record_file.h"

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

// The statements of the employees who get one, each employee once, in file
// order.
platform::Result<elda::L16Plan> Plan(const store::EmployerFiles& files,
                                     const std::vector<store::ChildRecord>& children,
                                     const L16FileOptions& o, const elda::L16Request& request) {
  elda::L16Planner planner(request);
  for (const std::size_t i : files.employees.LastPositions()) {
    elda::L16Employee e;
    e.employee = files.employees.EmployeeAt(i);
    if (o.pers_nr != 0 && e.employee.pers_nr != o.pers_nr) continue;
    if (e.employee.dn_abgemeldet) continue;
    e.periods = store::QualifyingPeriods(files.payrolls, e.employee.pers_nr, o.span);
    const auto period = store::FindL16Period(e.periods, o.span);
    if (!period) continue;
    e.period = *period;
    e.children = store::ChildrenOf(children, e.employee.pers_nr);
    if (auto status = planner.Add(e); !status) return status;
  }
  return std::move(planner).Take();
}

// The bytes of each file to write, by name.
using Files = std::vector<std::pair<std::string, std::string>>;

platform::Result<Files> Render(const L16FileOptions& o, const elda::L16Request& request,
                               const elda::L16Plan& plan) {
  Files files;
  // The SV file goes first: whatever fails, the ".LF" file is either the
  // new one of a run that went through or the earlier one.
  if (o.tax_year->l16_keeps_sv_wage_statements) {
    auto bg = elda::RenderSvWageStatementFile(request, plan);
    if (!bg) return bg.status();
    files.emplace_back(SvWageStatementFileName(o), std::move(bg).value());
  }
  auto lf = elda::RenderL16File(request, plan);
  if (!lf) return lf.status();
  files.emplace_back(L16FileName(o), std::move(lf).value());
  return files;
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
  auto plan = Plan(files.value, children.value, options, request);
  if (!plan) {
    report.AddFailure(plan.status());
    return out;
  }
  auto rendered = Render(options, request, *plan);
  if (!rendered) {
    report.AddFailure(rendered.status());
    return out;
  }
  for (const auto& [name, bytes] : *rendered) {
    if (auto written = elda::WriteSubmissionFile(fs, elda::kEldaFolder, name, bytes); !written) {
      report.AddFailure(written);
      return out;
    }
    out.files.push_back(std::string(elda::kEldaFolder) + "/" + name);
  }
  report.status = store::StoreStatus::kDone;
  return out;
}

}  // namespace reports
