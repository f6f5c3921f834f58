// The adapters of the electronic submissions.
#include "app/web_addresses.h"
#include "calc/tax_year.h"
#include "elda/submission_file.h"
#include "reports/dispatch/report_entries_routines.h"
#include "reports/submissions/mbgm_report.h"
#include "reports/submissions/municipal_tax_return.h"
#include "reports/submissions/write_l16_file.h"

namespace reports {
namespace {

using Text = const std::string&;

// The three HTTPS addresses are built anew on each call, from host constants and fixed paths.
MunicipalTaxWebAddresses MunicipalTaxAddresses() {
  using app::HttpsAddress;
  return {HttpsAddress(app::kFinanceMinistryHost, "/services/formulare.html"),
          HttpsAddress(app::kStatisticsOfficeHost, "/"), HttpsAddress(app::kFinanzOnlineHost, "/")};
}

// The question after a submission file was written; on Yes the notice, if
// any, and then the folder the file went to.
void OfferFolder(app::ProgramContext& program, const std::string& question,
                 const std::string& folder, const std::string& notice = "") {
  // Answering No ends the whole offer, so the notice is never shown. The launcher's result is
  // discarded, so a folder that fails to open raises no message.
  if (!program.dialogs().Confirm(question)) return;
  if (!notice.empty()) program.dialogs().Info(notice);
  (void)program.launcher().Open((program.fs().Root() / folder).string());
}

}  // namespace

void ConnectSubmissions(app::ProgramContext& program, ReportRoutines& r) {
  // The mBGM report runs whole in the second of its two calls; the first
  // does nothing, so no state passes between them.
  r.WriteMbgmReport = [&program](const ReportOptions& o, Text base, Text ext, int from, int to,
                                 int year, int pers_nr, int pass) {
    // Only pass 0 does any work; every other value returns at once. Nothing is prepared here
    // before this check.
    if (pass != 0) return;
    MbgmReportOptions options;
    options.request = Request(base, ext, from, to, year, pers_nr);
    options.year_text = o.year_text;
    options.month_text = o.from_month_text;
    options.pers_nr_text = o.pers_nr_text;
    options.cost_centre = o.cost_centre;
    options.cost_centre_text = o.cost_centre_text;
    // The report counts as a cancellation only when the chosen kind equals kMbgmCancellationKind
    // exactly. Any other kind is sent as a normal report.
    options.cancellation = o.mbgm_kind == kMbgmCancellationKind;
    options.test_data = o.elda_test_data;
    options.excel_export = o.excel_export;
    // The routine gets a pointer to the program's own tax year, not a copy. The current time comes
    // from the program's clock, so a test clock fixes the time the file is stamped with.
    options.tax_year = &program.tax_year();
    options.employer = program.state().employer_strings;
    options.version_text = program.state().program_version_text;
    options.session_date = program.state().session_date.Stamp();
    options.now = program.clock().Now();
    options.program_dir = program.ProgramFolder();
    const MbgmReportResult result =
        RunRoutine(program.app(), o.title, [&] { return WriteMbgmReport(program.fs(), options); });
    ShowOutcome(program, result.outcome);
    // The messages are always shown first. The folder is offered only when a file name came back
    // and the user asked for a file to be written.
    if (result.file.empty() || !o.write_file) return;
    OfferFolder(program, kMbgmOpenFolderQuestion, elda::kEldaFolder);
  };
  // The two month arguments are ignored, so the return always covers the whole year, whatever the
  // month fields hold.
  r.WriteMunicipalTaxReturn = [&program](const ReportOptions& o, Text base, Text ext, int, int,
                                         int year, long double rate, bool vienna_levy,
                                         const LevyValues& levy, int location) {
    MunicipalTaxReturnOptions options;
    options.base = base;
    options.extension = ext;
    options.year = year;
    options.rate = rate;
    options.vienna_levy = vienna_levy;
    options.levy = levy;
    options.location = location;
    options.employer = program.state().employer_strings;
    options.tax_year = &program.tax_year();
    // The addresses are rebuilt on every run and passed to the routine along with the other
    // inputs.
    options.addresses = MunicipalTaxAddresses();
    options.now = program.clock().Now();
    const MunicipalTaxReturnOutcome result = RunRoutine(
        program.app(), o.title, [&] { return WriteMunicipalTaxReturn(program.fs(), options); });
    ShowOutcome(program, result.report);
    // This test uses xml_written rather than checking a file name. Nothing is offered unless the
    // XML file was actually written.
    if (!result.xml_written || !o.write_file) return;
    OfferFolder(program, kOpenXmlFolderText, elda::kXmlFolder);
  };
  // Unlike the other slots, each day comes right before its month: from_day, from, to_day, to. The
  // unnamed int in the tenth place is ignored.
  r.WriteL16File = [&program](const ReportOptions& o, Text base, Text ext, int from_day, int from,
                              int to_day, int to, int year, int pers_nr, int,
                              bool foreign_activity) {
    L16FileOptions options;
    options.base = base;
    options.extension = ext;
    // The span's fields are ordered year, from month, to month, from day, to day, then the
    // foreign-activity flag. This order differs from the order of the slot's arguments.
    options.span = {year, from, to, from_day, to_day, foreign_activity};
    options.pers_nr = pers_nr;
    options.year_text = o.year_text;
    options.from_month_text = o.from_month_text;
    options.to_month_text = o.to_month_text;
    options.pers_nr_text = o.pers_nr_text;
    options.kind_text = o.wage_statement_kind;
    options.test_data = o.elda_test_data;
    options.sv_from_month_text = o.sv_from_month_text;
    options.sv_to_month_text = o.sv_to_month_text;
    options.tax_year = &program.tax_year();
    options.employer = program.state().employer_strings;
    options.version_text = program.state().program_version_text;
    options.session_date = program.state().session_date.Stamp();
    options.now = program.clock().Now();
    const L16FileOutcome outcome =
        RunRoutine(program.app(), o.title, [&] { return WriteL16File(program.fs(), options); });
    ShowOutcome(program, outcome.report);
    // Both conditions must hold: the report must count as done and at least one file must have
    // been written. The write_file option plays no part here.
    if (!outcome.report.done() || outcome.files.empty()) return;
    // The question and the notice text are built from the program's tax year, so they name that
    // year.
    OfferFolder(program, L16OpenFolderQuestion(program.tax_year()), elda::kEldaFolder,
                L16OpenFolderNotice(program.tax_year()));
  };
}

}  // namespace reports
