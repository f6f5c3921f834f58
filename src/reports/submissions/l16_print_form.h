// The L16 form print: for each selected employee the form texts over the
// report's months, drawn onto the form pages in a preview window of its
// own that the user views and prints; deregistered employees get no form
// and are listed in the report text file, which the user may view.
#ifndef VODRIX_REPORTS_SUBMISSIONS_L16_PRINT_FORM_H_
#define VODRIX_REPORTS_SUBMISSIONS_L16_PRINT_FORM_H_

#include "reports/submissions/l16_form_texts.h"
#include "reports/windows/druckansicht_l16_2007_form.h"
#include "reports/windows/report_viewer_host.h"

namespace reports {

// "L16 des nächsten Dienstnehmers anzeigen?" and the offer of the list.
extern const char kL16NextEmployeeQuestion[];
extern const char kL16DeregisteredQuestion[];

// Runs the print over the employee file in file order. `preview` is the
// program-wide reference to the current preview window: in window mode it
// names each new window while that employee's form is drawn and shown
// (modally); afterwards it names what it named before and the windows made
// here are gone. Without window mode the texts go onto the pages of the
// window it names, which is not shown.
//
// An employee file or payroll file that fails the availability test is
// said ("Personaldatei ..." / "Abrechnungsdatei wird gerade verwendet")
// and no form is made; a damaged one ends the run with its message. The
// report text file always ends up with the head of the list and the lines
// of the deregistered employees; when there are any, and the run was not
// ended by an error, the user is offered the list in a new viewer.
void PrintL16Form(ReportViewerHost& host, TDruckansichtL16_2007Form*& preview,
                  const L16FormOptions& options);

}  // namespace reports

#endif  // VODRIX_REPORTS_SUBMISSIONS_L16_PRINT_FORM_H_
