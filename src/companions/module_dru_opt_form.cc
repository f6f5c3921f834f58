/*
 * Builds the report options window and runs its list report. OpenDataList shows the number field
 * and sets the title to kDataListTitle. "&OK" first empties the report text file, then converts
 * the number field and, under that title, has the module kind's list_report write the file behind
 * a wait notice before a viewer shows it. A failed emptying or a conversion error leaves the
 * window open; otherwise the window closes.
 */
#include "companions/module_dru_opt_form.h"

#include "companions/data_module_program.h"
#include "platform/text/number_conversion.h"
#include "reports/dispatch/report_dispatch.h"
#include "reports/output/report_text_writer.h"
#include "reports/windows/druck_show_form.h"
#include "reports/windows/show_report_file.h"
#include "ui/waiting.h"

namespace companions {

TDruOptForm::TDruOptForm(DataModuleProgram& program)
    : ui::Form(program.app(), "DruOptForm", "Optionen für Bericht"), program_(program) {
  // The window is a fixed 420 × 170 dialog, centred on the screen and kept on top.
  SetBounds(0, 0, 420, 170);
  SetBorderStyle(ui::BorderStyle::kDialog);
  SetPosition(ui::FormPosition::kScreenCenter);
  SetStayOnTop(true);
  ToolBar1.SetBounds(0, 0, 420, 28);
  SpeedButton2.SetBounds(0, 2, 72, 22);
  SpeedButton2.SetHint("Abbrechen");
  Label1.SetBounds(12, 40, 52, 16);
  DruckErgebnis.SetBounds(66, 40, 300, 16);
  DruckErgebnis.SetFont({"Arial", 9, true});
  nurEinePersNrLabel.SetBounds(12, 76, 160, 16);
  // The label text and hint come from the module kind, so one window class serves each module.
  nurEinePersNrLabel.SetCaption(program.kind().list_label);
  nurEinePersNrLabel.SetHint(program.kind().list_label_hint);
  nurEinePersNrEdit.SetBounds(176, 72, 60, 21);
  nurEinePersNrEdit.SetHint("ID eingeben - oder leeres Feld für ALLE IDs drucken");
  druckOK.SetBounds(216, 110, 90, 25);
  druckOK.SetDefault(true);
  Abbrechen.SetBounds(312, 110, 90, 25);
  StatusBar1.SetBounds(0, 151, 420, 19);

  druckOK.OnClick([this] { druckOKClick(); });
  Abbrechen.OnClick([this] { AbbrechenClick(); });
  SpeedButton2.OnClick([this] { Close(); });
  nurEinePersNrEdit.OnChange([this] { nurEinePersNrEditChange(); });
}

void TDruOptForm::OpenDataList() {
  nurEinePersNrEdit.SetVisible(true);
  nurEinePersNrLabel.SetVisible(true);
  DruckErgebnis.SetCaption(kDataListTitle);
  Show();
}

void TDruOptForm::AbbrechenClick() {
  nurEinePersNrLabel.SetVisible(false);
  Close();
}

void TDruOptForm::nurEinePersNrEditChange() {
  // A lone blank becomes an empty field, which means all numbers, instead of a conversion error on
  // "&OK".
  if (nurEinePersNrEdit.Text() == " ") nurEinePersNrEdit.SetText("");
}

void TDruOptForm::druckOKClick() {
  // When the write fails, only the error is shown and the window stays open.
  if (auto emptied = program_.fs().Write(reports::kReportFileName, ""); !emptied) {
    program_.dialogs().Error(emptied.message());
    return;
  }
  druckOptionOK();
}

void TDruOptForm::druckOptionOK() {
  nurEinePersNrLabel.SetVisible(false);
  // An empty field passes 0 to the report.
  std::int32_t number = 0;
  if (const std::string& text = nurEinePersNrEdit.Text(); !text.empty()) {
    const auto converted = platform::IntFromText(text);
    if (!converted) {
      program_.dialogs().Error(converted.message());
      return;
    }
    number = *converted;
  }
  StatusBar1.SetSimpleText(kPreparingReportText);
  // Only this title runs a report; with any other title the status is cleared and the window
  // closes.
  if (DruckErgebnis.caption() == kDataListTitle) {
    const ui::WaitScope waiting(program_.app());
    const reports::ReportOutcome outcome = ui::Waiting(
        program_.app(), reports::ReportWaitText(kDataListTitle),
        [&] { return program_.kind().list_report(program_.fs(), program_.base(), number); });
    // The report's messages are shown as notices only after the wait has ended.
    for (const std::string& message : outcome.messages) program_.dialogs().Info(message);
    // The viewer gets font size 10 only when ShowReportFile returns one.
    if (reports::TDruckShowForm* viewer = reports::ShowReportFile(program_)) {
      viewer->SetReportFontSize(10);
    }
  }
  StatusBar1.SetSimpleText("");
  Close();
}

}  // namespace companions
