// The report routines built so far, connected to the dispatcher's slots:
// each adapter turns the request's options into the routine's own input,
// runs it and shows its messages. This file holds the pay-period reports
// and connects every area; a slot left empty is a routine not built yet.
#include "reports/dispatch/report_entries_routines.h"
#include "calc/tax_year.h"
#include "reports/dispatch/check_missing_payroll.h"
#include "reports/dispatch/report_entries.h"
#include "reports/pay/print_payslips.h"
#include "reports/pay/print_wage_type_details.h"
#include "reports/pay/transfer_list.h"
#include "reports/submissions/l16_print_form.h"
#include "reports/windows/dru_opt_form.h"
#include "reports/windows/show_report_file.h"
#include "ui/waiting.h"

namespace reports {

// Fills the request's fields positionally, in parameter order, so callers must keep that order:
// months come before the year and the personnel number comes last. For example, Request("DEMO",
// "ABR", 3, 3, 2020, 0) asks for March 2020 with no single employee.
ReportRequest Request(const std::string& base, const std::string& ext, int from_month, int to_month,
                      int year, int pers_nr) {
  return {base, ext, from_month, to_month, year, pers_nr};
}

// Each message is shown as its own dialog, in order. The kind of dialog depends only on the
// outcome's status: a kFailed outcome shows every message as an error, and any other status shows
// every message as information. An outcome with no messages shows nothing.
void ShowOutcome(app::ProgramContext& program, const ReportOutcome& outcome) {
  for (const std::string& message : outcome.messages) {
    if (outcome.status == store::StoreStatus::kFailed) {
      program.dialogs().Error(message);
    } else {
      program.dialogs().Info(message);
    }
  }
}

namespace {

using Text = const std::string&;

// The lambdas stored in the slots hold references to program and viewers, not copies. Both must
// therefore live as long as the slots can still be called.
void ConnectPayPeriodReports(app::ProgramContext& program, ReportViewerHost& viewers,
                             ReportRoutines& r) {
  // The options are not used here. The check runs under the wait window with its own fixed wait
  // text, not the report's title. Its result, together with a callback that opens the report-file
  // viewer, goes to PresentMissingPayroll, whose return value becomes the slot's return value.
  r.CheckMissingPayroll = [&program, &viewers](const ReportOptions&, Text base, Text ext, int from,
                                               int to, int year, int pers_nr, int mode) {
    const auto check_mode = static_cast<MissingPayrollMode>(mode);
    const MissingPayrollCheck check = ui::Waiting(program.app(), kMissingPayrollWaitText, [&] {
      return CheckMissingPayroll(program.fs(), Request(base, ext, from, to, year, pers_nr),
                                 check_mode);
    });
    return PresentMissingPayroll(program.dialogs(), check, check_mode,
                                 [&viewers] { return ShowReportFile(viewers); });
  };
  // The unnamed int in the seventh place is accepted to fit the slot's signature but ignored. The
  // address-line text is turned into a count of blank lines, and the employer strings come from
  // the program state at the time of the call.
  r.PrintPayslips = [&program](const ReportOptions& o, Text base, Text ext, int from, int to,
                               int year, int, int pers_nr) {
    const PayslipOptions options{Request(base, ext, from, to, year, pers_nr), o.excel_export,
                                 BlankLinesFromText(o.address_lines_text),
                                 program.state().employer_strings};
    ShowOutcome(program, RunRoutine(program.app(), o.title,
                                    [&] { return PrintPayslips(program.fs(), options); }));
  };
  // The wage-type details routine takes only the request and the employer strings, so none of the
  // report options except the title reach it.
  r.PrintWageTypeDetails = [&program](const ReportOptions& o, Text base, Text ext, int from, int to,
                                      int year, int, int pers_nr) {
    const WageTypeDetailsOptions options{Request(base, ext, from, to, year, pers_nr),
                                         program.state().employer_strings};
    ShowOutcome(program, RunRoutine(program.app(), o.title,
                                    [&] { return PrintWageTypeDetails(program.fs(), options); }));
  };
  // Cost centre and mode come in as slot arguments. The two detail flags come from the options,
  // and the program folder is passed on as well.
  r.PrintTransferList = [&program](const ReportOptions& o, Text base, Text ext, int from, int to,
                                   int year, int, int pers_nr, int cost_centre, int mode) {
    const TransferListOptions options{Request(base, ext, from, to, year, pers_nr),
                                      cost_centre,
                                      static_cast<TransferListMode>(mode),
                                      o.wage_type_details,
                                      o.booking_accounts,
                                      program.state().employer_strings,
                                      program.ProgramFolder()};
    ShowOutcome(program, RunRoutine(program.app(), o.title,
                                    [&] { return PrintTransferList(program.fs(), options); }));
  };
  // This routine is given the viewers and a window. The header says RunRoutine is for routines
  // that touch no window, so this one is called directly on the window's thread, with no wait
  // window and no ShowOutcome.
  r.PrintL16Form = [&program, &viewers](const ReportOptions&, Text base, Text ext, int from, int to,
                                        int year, int window_flag, int pers_nr, int from_day,
                                        int to_day, bool foreign_activity) {
    const store::EmployerStrings& employer = program.state().employer_strings;
    // The window flag becomes true only when it is exactly 1; a value of 2 or 0 both give false.
    // The tax office number, the tax number and the tax year's number come from the program, not
    // from the request.
    const L16FormOptions options{base,
                                 ext,
                                 from,
                                 to,
                                 year,
                                 window_flag == 1,
                                 pers_nr,
                                 from_day,
                                 to_day,
                                 foreign_activity,
                                 employer.tax_office_no2,
                                 employer.tax_no,
                                 program.tax_year().year};
    PrintL16Form(viewers, program.windows().DruckansichtL16_2007Form, options);
  };
}

}  // namespace

// The slots live in the report-options window. A slot that no Connect function fills stays empty,
// and such a slot is what the dispatcher reports as a routine not built yet.
void ConnectReportRoutines(app::ProgramContext& program, ReportViewerHost& viewers,
                           ViennaLevyWindow& levy) {
  ReportRoutines& routines = program.windows().DruOptForm->routines();
  // The levy window is captured by reference, so it must outlive the options window's slots. The
  // show flag is passed through unchanged.
  routines.ViennaLevyData = [&levy](bool show) { return levy.ViennaLevyData(show); };
  ConnectPayPeriodReports(program, viewers, routines);
  ConnectAccountReports(program, routines);
  ConnectSubmissions(program, routines);
}

}  // namespace reports
