// The notification panel's create button: the employee save, then the
// ".VR" file of the employee shown, and the developer batch that runs it
// employee after employee.
#include "app/program_context.h"
#include "calc/tax_year.h"
#include "elda/elda_frame.h"
#include "elda/notification_file.h"
#include "elda/submission_file.h"
#include "payroll/panels/elda_panel.h"
#include "payroll/panels/elda_panel_store.h"
#include "platform/text/trim.h"
#include "store/record_files/field_format.h"

namespace payroll {

// A notification of an employee that is not stored (the save refused by
// a marker or a missing field), or whose store could not be read, would
// report what the records do not hold.
void EldaPanel::BitBtn2Click() {
  if (form_.SaveEmployeeAndPanel() != EmployeeSave::kSaved) return;
  // Any unread mark blocks the file, whichever store it names.
  if (unread_) {
    program_.dialogs().Info(kEldaStoreUnreadNoFileText);
    return;
  }
  // Only the digits of the social security number count: fewer than ten stops the click before
  // anything is built.
  if (elda::SvNumberDigits(Text("SVNrEdit")).size() < 10) {
    program_.dialogs().Info(elda::kNotificationSvNumberText);
    return;
  }
  // Its result is not used here: WriteEldaVrFile shows its own messages.
  WriteEldaVrFile();
}

// The blanks stay in the panel and reach the store at the next save.
void EldaPanel::BlankGreyedEldaFields() {
  // A greyed field gets a single blank, not an empty text, and that blank is what the notification
  // input then carries.
  for (const char* date : {"EBSV", "RDAT", "KEAB", "KEBI", "UEAB", "UEBI", "BVAB", "BVEN"}) {
    if (EldaGreyed(date)) Ed(date).SetText(" ");
  }
  // Grey is read from the list's colour, while the blank goes into the code field that the list
  // fills.
  if (EldaGreyed("ComboBox4")) Ed("ZUGE").SetText(" ");
  if (EldaGreyed("ComboBox5")) {
    Ed("AGRD").SetText(" ");
    Ed("SAGR").SetText(" ");
  }
}

bool EldaPanel::WriteEldaVrFile() {
  // The time is read once, so the notification input and its checks share one instant.
  const platform::DateTime now = program_.clock().Now();
  // Blanking comes before the fields are read, so greyed fields reach the notification as a blank.
  BlankGreyedEldaFields();
  if (Text("DN_Satzart").empty() || Text("FamNameEdit").empty()) {
    program_.dialogs().Info(elda::kNotificationChooseText);
    return false;
  }
  elda::NotificationInput in;
  in.kind = Text("DN_Satzart");
  in.pers_nr = Text("PersNrEdit");
  in.fam_name = Text("FamNameEdit");
  in.first_name = Text("VornameEdit");
  in.sv_nr = Text("SVNrEdit");
  in.refu = Text("mREFUedit");
  in.refv = Text("mREFVedit");
  in.marginal = Checked("GeringfCheckBox");
  in.free_contract = Checked("freierDNcheckBox");
  in.bmvg = Checked("BMVGcheckBox");
  // Each listed field's text goes into the member of NotificationInput paired with it; fields not
  // listed are not part of the input.
  for (const auto& [field, member] : {std::pair{"ADAT", &elda::NotificationInput::adat},
                                      {"NSGE", &elda::NotificationInput::nsge},
                                      {"RDAT", &elda::NotificationInput::rdat},
                                      {"ZUGE", &elda::NotificationInput::zuge},
                                      {"EBSV", &elda::NotificationInput::ebsv},
                                      {"AGRD", &elda::NotificationInput::agrd},
                                      {"SAGR", &elda::NotificationInput::sagr},
                                      {"KEAB", &elda::NotificationInput::keab},
                                      {"KEBI", &elda::NotificationInput::kebi},
                                      {"UEAB", &elda::NotificationInput::ueab},
                                      {"UEBI", &elda::NotificationInput::uebi},
                                      {"BVAB", &elda::NotificationInput::bvab},
                                      {"BVEN", &elda::NotificationInput::bven},
                                      {"NSGA", &elda::NotificationInput::nsga}}) {
    in.*member = Text(field);
  }
  in.now = now;
  const app::ProgramState& state = program_.state();
  // The sender carries the employer strings, the program version, the session date stamp, the
  // current time and the test data flag.
  elda::EldaSender sender{state.employer_strings, state.program_version_text,
                          state.session_date.Stamp(), store::TimeStampHMS(program_.clock()),
                          Checked("Testdaten_CB")};
  const elda::EldaFrame frame(elda::NotificationFileFormat(program_.tax_year()), std::move(sender));
  const auto bytes = elda::BuildNotificationFile(frame, in);
  if (!bytes) {
    program_.dialogs().Info(bytes.message());
    return false;
  }
  platform::FileSystem& fs = program_.fs();
  const std::string name = elda::NotificationFileName(state.employer_base_name, in);
  // A failed write shows one fixed text, without the file system's reason.
  if (!elda::WriteSubmissionFile(fs, elda::kEldaFolder, name, *bytes)) {
    program_.dialogs().Info(elda::kNotificationFailedText);
    return false;
  }
  // The folder is opened only on confirmation; whether opening works does not change the result,
  // which is true once the file is written.
  if (program_.dialogs().Confirm(elda::kNotificationOpenFolderQuestion)) {
    (void)program_.launcher().Open((fs.Root() / elda::kEldaFolder).string());
  }
  return true;
}

void EldaPanel::Button33Click() {
  // The developer batch puts the same fixed date into ADAT, RDAT and BVAB of every employee it
  // passes.
  for (const char* date : {"ADAT", "RDAT", "BVAB"}) Ed(date).SetText("01.01.2019");
  // Trim matters here: a ZUGE blanked by an earlier file holds a single blank.
  if (platform::Trim(Text("ZUGE")).empty()) Ed("ZUGE").SetText("01");
  BitBtn2Click();
  // The next employee is shown whatever the create click did, so the batch moves on after a
  // refusal too.
  form_.ShowNextEmployee();
}

}  // namespace payroll
