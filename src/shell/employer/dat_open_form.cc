/*
 * Builds and drives the employer dialog. The constructor lays out the controls, wires their events
 * to the handlers and ends in FormCreate. Typing a name puts the buttons into create mode, and a
 * click in the list puts them into select-and-delete mode. Each action reads and changes the
 * current employer through the Program's dialogs, file system and state.
 */
#include "shell/employer/dat_open_form.h"

#include <filesystem>

#include "platform/text/cp1252.h"
#include "shell/employer/adresse_form.h"
#include "shell/employer/employer_delete.h"
#include "shell/employer/employer_name.h"
#include "shell/employer/employer_session.h"
#include "shell/main_window/hauptmenue_links.h"
#include "shell/start/program.h"
#include "store/data_folder/employer_base_name.h"
#include "store/data_folder/employer_deletion.h"
#include "store/data_folder/protocol_actions.h"
#include "store/data_folder/settings.h"

namespace shell {
namespace {

// The background of the name field when OpenEmployerWindow is asked to invite a new name.
constexpr ui::Color kInviteColor = 0xB7FFFF;
constexpr char kEditNewEmployerQuestion[] =
    "Wollen Sie jetzt gleich die Daten des neuen Dienstgebers bearbeiten?";

// Strips spaces only. For "  ACME ", first is 2 and the last non-space is 5, so substr(2, 4) gives
// "ACME"; an empty or all-space text gives an empty string.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

TDatOpenForm::TDatOpenForm(Program& program)
    : ui::Form(program.app(), "DatOpenForm", "  Dienstgeber auswählen"), program_(program) {
  SetBounds(0, 0, 520, 400);
  SetBorderStyle(ui::BorderStyle::kDialog);
  SetPosition(ui::FormPosition::kScreenCenter);
  SpeedButton1.SetBounds(8, 8, 76, 26);
  SpeedButton1.SetHint("Abbrechen");
  SpeedButton2.SetBounds(88, 8, 72, 26);
  SpeedButton2.SetHint("Handbuch");
  GroupBox1.SetBounds(8, 44, 496, 70);
  Label1.SetBounds(12, 28, 100, 13);
  Edit1.SetBounds(116, 24, 120, 21);
  Edit1.SetHint("Kurzbezeichnung - max 8 Zeichen ohne Sonderzeichen");
  Button1.SetBounds(256, 22, 100, 25);
  Button1.SetHint("einen neuen Dienstgeber anlegen");
  GroupBox2.SetBounds(8, 122, 496, 200);
  FileListBox1.SetBounds(12, 20, 240, 170);
  FileListBox1.SetHint("selektieren Sie einen Dienstgeber");
  // The list reads through the program's file system and shows only "*.ABR" files.
  FileListBox1.SetFileSystem(&program.fs());
  FileListBox1.SetMask("*.ABR");
  Button3.SetBounds(264, 20, 100, 25);
  Button3.SetHint("auswählen und bearbeiten des selektierten Dienstgebers");
  Button3.SetDefault(true);
  Button4.SetBounds(264, 52, 100, 25);
  Button4.SetHint("löschen des selektierten Dienstgebers mit allen Daten");
  Label3.SetBounds(8, 336, 180, 13);
  Label4.SetBounds(192, 336, 120, 13);
  Button2.SetBounds(404, 330, 100, 25);

  FileListBox1.OnClick([this] { FileListBox1Change(); });
  // A double click selects only while the select button is enabled, so it does nothing after
  // typing has switched to create mode.
  FileListBox1.OnDblClick([this] {
    if (Button3.enabled()) Button3Click();
  });
  Edit1.OnChange([this] { Edit1Change(); });
  Edit1.OnClick([this] { Edit1Change(); });
  Edit1.OnExit([this] { Edit1.SetText(Trimmed(Edit1.Text())); });
  Button1.OnClick([this] { Button1Click(); });
  Button3.OnClick([this] { Button3Click(); });
  Button4.OnClick([this] { Button4Click(); });
  Button2.OnClick([this] { Close(); });
  SpeedButton1.OnClick([this] { Close(); });
  SpeedButton2.OnClick([this] { OpenManual(program_); });
  // Runs after the wiring, so the form opens with all three action buttons disabled and the
  // current employer in Label4.
  FormCreate();
}

void TDatOpenForm::FormCreate() {
  Label4.SetCaption(program_.state().employer_base_name);
  Button3.SetEnabled(false);
  Button4.SetEnabled(false);
  Button1.SetEnabled(false);
}

void TDatOpenForm::FileListBox1Change() {
  Button1.SetEnabled(false);
  Button3.SetEnabled(true);
  Button4.SetEnabled(true);
}

void TDatOpenForm::Edit1Change() {
  // The dot is only reported, on every change or click while it is there; the text stays as typed.
  if (Edit1.Text().find('.') != std::string::npos) {
    program_.dialogs().Info(kEmployerNameDotTypedText);
  }
  Button3.SetEnabled(false);
  Button4.SetEnabled(false);
  Button1.SetEnabled(true);
  // Create becomes the default button, so Enter creates rather than selects.
  Button1.SetDefault(true);
}

std::string TDatOpenForm::SelectedEmployer() {
  if (FileListBox1.item_index() < 0) {
    program_.dialogs().Info(kSelectEmployerFirstText);
    return std::string();
  }
  // Only the file name part of the listed entry is turned into a base name.
  const std::string file = std::filesystem::path(FileListBox1.FileName()).filename().string();
  const auto base = store::BaseNameOfListedFile(file);
  if (!base) program_.dialogs().Info(store::UnusableListedEmployerText(file));
  return base.value_or(std::string());
}

// A refused name leaves the window open for a correction, as a duplicate
// does; the last three steps run for every name given and then concern
// the employer current after the attempt.
void TDatOpenForm::Button1Click() {
  // An empty field returns at once, so the reload, folder and protocol steps at the end run only
  // when a name was given.
  if (Edit1.Text().empty()) {
    program_.dialogs().Info(kEmployerNameMissingText);
    return;
  }
  // The name is cut to the base-name capacity before the checks, so the refusal check and the
  // creation both judge the same shortened name.
  const std::string name = platform::CharPrefix(Edit1.Text(), store::kBaseNameCapacity);
  if (auto refusal = NewEmployerNameRefusal(name)) {
    program_.dialogs().Info(*refusal);
  } else if (auto created = store::CreateEmployer(program_.fs(), name); !created) {
    program_.dialogs().Error(created.message());
  } else {
    program_.dialogs().Info(created->message);
    // For an existing name, only its message is shown and the window stays open. A new name
    // becomes current and the window closes.
    if (!created->existed) {
      SetCurrentEmployer(program_, created->employer);
      Label4.SetCaption(created->employer);
      if (program_.dialogs().Confirm(kEditNewEmployerQuestion)) {
        OpenAdresseForm(program_);
      }
      Close();
    }
  }
  LoadEmployerStrings(program_);
  EnsureDocumentsFolder(program_);
  ProtocolAction(program_, store::kActionCreateEmployer);
}

void TDatOpenForm::Button3Click() {
  // The backup runs before the selection is read, so it is made even when nothing is selected.
  BackupCurrentEmployer(program_);
  const std::string selected = SelectedEmployer();
  // With no selection, the current employer and the open window stay, but the folder, protocol and
  // purge steps below still run for that employer.
  if (!selected.empty()) {
    SetCurrentEmployer(program_, selected);
    Label4.SetCaption(selected);
    Close();
    LoadEmployerStrings(program_);
  }
  EnsureDocumentsFolder(program_);
  ProtocolAction(program_, store::kActionOpenEmployer);
  PurgeCurrentProtocol(program_);
}

void TDatOpenForm::Button4Click() {
  const std::string name = SelectedEmployer();
  if (name.empty()) return;
  if (auto refusal = EmployerDeletionRefusal(name, program_.state().employer_base_name)) {
    program_.dialogs().Info(*refusal);
    return;
  }
  if (!program_.dialogs().Confirm(DeleteEmployerQuestion(name))) return;
  const auto deleted = store::DeleteEmployer(program_.fs(), name, program_.clock().Now());
  if (!deleted) {
    program_.dialogs().Error(deleted.message());
    return;
  }
  // When the deletion reports a folder, that folder is named to the user.
  if (!deleted->folder.empty()) {
    program_.dialogs().Info(DeletedEmployerMovedText(name, deleted->folder));
  }
  Close();
  OpenEmployerWindow(program_, false);
}

void OpenEmployerWindow(Program& program, bool invite_new_name) {
  TDatOpenForm& form = program.Create<TDatOpenForm>();
  // The form is registered in the program's window table so that other code can reach the open
  // form.
  program.windows().DatOpenForm = &form;
  form.Label4.SetCaption(program.state().employer_base_name);
  if (invite_new_name) form.Edit1.SetColor(kInviteColor);
  form.ShowModal();
}

}  // namespace shell
