// The small buttons and labels of the employee window that open
// something: the two payslip notes of the employee, the help lists, the
// contribution-group table or calculator, the leave report of this
// employee, the cost-centre program and the training videos.
#include "app/commands.h"
#include "app/program_context.h"
#include "app/web_addresses.h"
#include "payroll/window/pers_form.h"
#include "platform/text/number_conversion.h"
#include "reports/windows/dru_opt_form.h"
#include "store/data_folder/note_files.h"

namespace payroll {
namespace {

// Asked by SpeedButton29Click. Yes opens the web calculator; no shows kOldGroupsText, then opens
// the table document and runs the mapping command.
constexpr char kEServiceQuestion[] =
    "Soll jetzt das e-SERVICE von Elda zur Ermittlung der richtigen Beitragsgruppe geöffnet "
    "werden? - Bei [nein] wird die BEITRAGSGRUPPEN-TABELLE geöffnet!";
constexpr char kOldGroupsText[] =
    "tarvello öffnet jetzt die Tabelle der früheren Beitragsgruppen und die Mappingtabelle für "
    "mBGM!";
constexpr char kGroupCalculatorPath[] = "/portal27/portal/dgooegkkportal/beitragsgruppenrechner";
// A path relative to the program, passed unchanged to OpenDocument.
constexpr char kOldGroupsDocument[] = "HTML\\Beitragsgruppen.pdf";

// One row of kHelpLists: clicking the button shows the file under the caption.
struct HelpList {
  const char* button;
  const char* file;
  const char* caption;
};

constexpr HelpList kHelpLists[] = {
    {"SpeedButton34", "ArtLohnzettel.txt",
     "INFO: Art des Lohnzettels (elektronische Übermittlung)"},
    {"SpeedButton35", "VersicherungsTraeger.txt", "INFO: Versicherungsträger"},
    {"SpeedButton36", "SozialeStellung.txt", "INFO: Soziale Stellung"},
};

}  // namespace

void TPersForm::WireFieldLinks() {
  // Each note file name is built from the employer base name and the shown number; the given text
  // is handed to EnsureNoteFile.
  Ctl("Label56").OnClick([this] { OpenNoteFile(store::AdvanceNoteFileName, "Vorschuss: "); });
  Ctl("Label55").OnClick([this] { OpenNoteFile(store::ExpenseNoteFileName, "Spesenersatz: "); });
  Ctl("SpeedButton26").OnClick([this] { StartWithBaseName("Quorvant"); });
  Ctl("SpeedButton29").OnClick([this] { SpeedButton29Click(); });
  Ctl("SpeedButton32").OnClick([this] { SpeedButton32Click(); });
  Ctl("SpeedButton33").OnClick([this] {
    Host().RunMainCommand(app::MainCommand::kTrainingVideos);
  });
  for (const HelpList& list : kHelpLists) {
    // The row is captured by value; its pointers refer to the constexpr table, so they stay valid.
    Ctl(list.button).OnClick([this, list] { Host().ShowHelpList(list.file, list.caption); });
  }
}

// Parses PersNrEdit; on failure it shows the conversion message and returns nullopt, so the caller
// stops without showing a second message.
std::optional<std::int32_t> TPersForm::ShownPersNr() {
  const auto pers_nr = platform::IntFromText(Text("PersNrEdit"));
  if (!pers_nr) {
    ShowError(pers_nr.message());
    return std::nullopt;
  }
  return *pers_nr;
}

// Nothing opens if either the number or the note fails, and each failure is shown once.
void TPersForm::OpenNoteFile(NoteFileName name_of, const char* first_text) {
  const auto pers_nr = ShownPersNr();
  if (!pers_nr) return;
  const auto note = store::EnsureNoteFile(
      program_.fs(), name_of(program_.state().employer_base_name, *pers_nr), first_text);
  if (!note) {
    ShowError(note.message());
    return;
  }
  Host().OpenDocument(*note);
}

void TPersForm::SpeedButton29Click() {
  // A confirmed question returns at once after opening the web page; otherwise the message, the
  // document and the command follow in that order.
  if (program_.dialogs().Confirm(kEServiceQuestion)) {
    program_.OpenWebPage(app::kSocialInsuranceHost, kGroupCalculatorPath);
    return;
  }
  program_.dialogs().Info(kOldGroupsText);
  Host().OpenDocument(kOldGroupsDocument);
  Host().RunMainCommand(app::MainCommand::kMappingExcel);
}

void TPersForm::SpeedButton32Click() {
  Host().OpenReportEntry(app::ReportEntry::kLeaveAccounts);
  // The report window's single-employee field receives the raw PersNrEdit text, not a parsed
  // number.
  program_.windows().DruOptForm->nurEinePersNrEdit.SetText(Text("PersNrEdit"));
}

}  // namespace payroll
