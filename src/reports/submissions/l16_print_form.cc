/*
 * Runs the L16 print over the employer's files: both files are read once, then each current
 * employee record is either listed as deregistered or turned into form texts that are drawn into a
 * preview window. The list is saved to the report text file whether or not the files could be
 * read. PreviewWindows ties each window's lifetime to the caller's reference and restores that
 * reference when the run ends. One L16FormScans object serves every window of the run.
 */
#include "reports/submissions/l16_print_form.h"

#include <memory>
#include <optional>
#include <string>

#include "reports/output/report_text_writer.h"
#include "reports/windows/show_report_file.h"
#include "store/data_folder/employer_files.h"

namespace reports {

const char kL16NextEmployeeQuestion[] = "L16 des nächsten Dienstnehmers anzeigen?";
const char kL16DeregisteredQuestion[] =
    "Für bereits abgemeldete Dienstnehmer wurden keine Lohnzettel gedruckt. Wollen Sie die "
    "Liste der abgemeldeten DN sehen?";

namespace {

// Called before the files are opened, so the saved report starts with this head even when reading
// fails; the 94 dashes close it.
void WriteListHead(ReportTextWriter& list) {
  list.Line("Für folgende(n) Dienstnehmer ist die Checkbox \"[x] DN abgemeldet ...\" ")
      .Line("im Fenster \"Dienstnehmer und Abrechnungsdaten\" angehakt,")
      .Line("daher wird für diese(n) DN kein Lohnzettel gedruckt")
      .Line()
      .Line("Personal-Nr. Name ")
      .Line(std::string(94, '-'));
}

// Both files read once, or nothing after the message saying why not.
std::optional<store::EmployerFiles> OpenFiles(ReportViewerHost& host,
                                              const L16FormOptions& options) {
  auto files = store::ReadEmployerFiles(host.fs(), options.base, options.extension);
  // Each message is shown: as information when the status is kInUse, otherwise as an error.
  for (const std::string& message : files.messages) {
    if (files.status == store::StoreStatus::kInUse) {
      host.dialogs().Info(message);
    } else {
      host.dialogs().Error(message);
    }
  }
  // Any result that is not done ends the run with no form, but its messages have already been
  // shown.
  if (!files.done()) return std::nullopt;
  return std::move(files.value);
}

// The preview windows of one run: each new one frees the one before and
// becomes the program-wide reference; at the end the reference names its
// earlier window again.
class PreviewWindows {
 public:
  // Binds the caller's pointer by reference and remembers what it named at the start. The
  // destructor writes that back, so after the run the reference names its earlier window while the
  // windows made here are destroyed with current_.
  explicit PreviewWindows(TDruckansichtL16_2007Form*& reference)
      : reference_(reference), before_(reference) {}
  ~PreviewWindows() { reference_ = before_; }
  PreviewWindows(const PreviewWindows&) = delete;
  PreviewWindows& operator=(const PreviewWindows&) = delete;

  // Points the reference back at the earlier window before freeing the current one, so the
  // reference never names a freed window, then creates the new window and publishes it.
  TDruckansichtL16_2007Form& Renew(ReportViewerHost& host) {
    reference_ = before_;
    current_.reset();
    current_ = std::make_unique<TDruckansichtL16_2007Form>(host);
    reference_ = current_.get();
    return *current_;
  }
  TDruckansichtL16_2007Form* reference() const { return reference_; }

 private:
  TDruckansichtL16_2007Form*& reference_;
  TDruckansichtL16_2007Form* const before_;
  // Owns only the window of the latest Renew; each employee's window is freed when the next one is
  // made.
  std::unique_ptr<TDruckansichtL16_2007Form> current_;
};

// Draws the employee's form when a pay period counts and, in window mode,
// shows it. False when the user wants no further form.
bool EmployeeForm(ReportViewerHost& host, PreviewWindows& windows, L16FormScans& scans,
                  const store::PayrollFile& payrolls, const store::EmployeeRecord& employee,
                  const L16FormOptions& options) {
  const store::L16Span span = L16SpanOf(options);
  // Keeps only this employee's periods that count for the span; when FindL16Period yields no
  // period, the employee gets no form and the run continues.
  const auto periods = store::QualifyingPeriods(payrolls, employee.pers_nr, span);
  const auto period = store::FindL16Period(periods, span);
  if (!period) return true;
  const auto texts = L16FormTexts(employee, periods, *period, options);
  if (!options.window) {
    // Outside window mode the texts are drawn onto the window the reference names at this moment;
    // with no such window nothing is drawn.
    if (windows.reference() != nullptr) windows.reference()->DrawTexts(texts);
    return true;
  }
  TDruckansichtL16_2007Form& form = windows.Renew(host);
  form.LoadFormPages(scans);
  form.DrawTexts(texts);
  form.ShowModal();
  // When one employee was chosen by number, no question is asked; otherwise a No returns false,
  // which breaks the loop in PrintL16Form.
  return options.pers_nr != 0 || host.dialogs().Confirm(kL16NextEmployeeQuestion);
}

}  // namespace

void PrintL16Form(ReportViewerHost& host, TDruckansichtL16_2007Form*& preview,
                  const L16FormOptions& options) {
  ReportTextWriter list;
  WriteListHead(list);
  bool any_deregistered = false;
  if (const auto files = OpenFiles(host, options)) {
    // Scoped inside the if, so the caller's reference is restored before the list is saved and
    // offered.
    PreviewWindows windows(preview);
    L16FormScans scans(host.fs());
    // Positions come from LastPositions; the tests show that an older record with the same
    // personnel number does not count.
    for (const std::size_t i : files->employees.LastPositions()) {
      const store::EmployeeRecord employee = files->employees.EmployeeAt(i);
      if (options.pers_nr != 0 && employee.pers_nr != options.pers_nr) continue;
      if (employee.dn_abgemeldet) {
        // The personnel number is right-aligned to 12 columns, then one blank and the family name;
        // for example, 2 gives eleven blanks, then 2, then the name.
        list.Integer(employee.pers_nr, 12).Text(" ").Text(employee.fam_name).EndLine();
        any_deregistered = true;
        continue;
      }
      if (!EmployeeForm(host, windows, scans, files->payrolls, employee, options)) break;
    }
  }
  // A failed save ends the run with its error, so the list is never offered.
  if (auto saved = SaveReport(host.fs(), list); !saved) {
    host.dialogs().Error(saved.message());
    return;
  }
  // Asks only after a successful save and only if someone was listed; the font size is set only
  // when ShowReportFile returns a viewer.
  if (any_deregistered && host.dialogs().Confirm(kL16DeregisteredQuestion)) {
    if (TDruckShowForm* viewer = ShowReportFile(host)) viewer->SetReportFontSize(10);
  }
}

}  // namespace reports
