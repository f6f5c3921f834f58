/*
 * Shows the files in the employer's documents folder and opens them. The constructor lays out the
 * window, connects the handlers, and lastly calls FormCreate, which points the path field and the
 * file list at that folder. AnzeigenButtonClick finds a document from the typed number and the
 * chosen type through FindEmployeeDocument. OeffnenButtonClick opens the marked list entry. Both
 * open the document through OpenDataDocument with a path relative to the data folder.
 */
#include "shell/employer/buchg_beleg_form.h"

#include "platform/files/path_names.h"
#include "shell/employer/buchg_beleg_lookup.h"
#include "shell/main_window/hauptmenue_links.h"
#include "shell/start/program.h"

namespace shell {

TBuchgBelegForm::TBuchgBelegForm(Program& program)
    : ui::Form(program.app(), "BuchgBelegForm", "Dokumente"), program_(program) {
  Layout();
  AnzeigenButton.OnClick([this] { AnzeigenButtonClick(); });
  OeffnenButton.OnClick([this] { OeffnenButtonClick(); });
  // A double-click does the same as the open button and needs a selected entry.
  FileListBox1.OnDblClick([this] { OeffnenButtonClick(); });
  // The button and the picture both open the folder shown in PfadEdit.
  SpeedButton1.OnClick([this] { OpenFolder(program_, PfadEdit.Text()); });
  Image1.OnClick([this] { OpenFolder(program_, PfadEdit.Text()); });
  // Rereads the folder, so files added since the window opened appear.
  SpeedButton3.OnClick([this] { FileListBox1.Update(); });
  SpeedButton4.OnClick([this] { Close(); });
  SpeedButton2.OnClick([this] { OpenManual(program_); });
  // Runs after the handlers are connected and the layout is set.
  FormCreate();
}

void TBuchgBelegForm::Layout() {
  SetBounds(0, 0, 560, 440);
  SetPosition(ui::FormPosition::kScreenCenter);
  SpeedButton4.SetBounds(8, 8, 72, 26);
  SpeedButton4.SetHint("Schließen");
  SpeedButton2.SetBounds(84, 8, 72, 26);
  SpeedButton2.SetHint("Handbuch");
  Label4.SetBounds(8, 52, 220, 13);
  BuchungNrEdit.SetBounds(232, 48, 80, 21);
  BuchungNrEdit.SetHint("Buchungsnummer");
  DateiTypCombobox.SetBounds(320, 48, 70, 21);
  DateiTypCombobox.SetHint("bevorzugter Dateityp");
  AnzeigenButton.SetBounds(400, 46, 140, 25);
  AnzeigenButton.SetDefault(true);
  Label5.SetBounds(8, 76, 400, 13);
  BelegVerzeichnisLabel.SetBounds(8, 104, 200, 13);
  FileListBox1.SetBounds(8, 122, 380, 220);
  FileListBox1.SetHint("Beleg öffnen mit Doppelklick");
  OeffnenButton.SetBounds(396, 122, 150, 25);
  // The folder row: its picture, its address and what can be done with it;
  // the buttons say so in words for want of pictures.
  Image1.SetBounds(8, 354, 24, 24);
  PfadEdit.SetBounds(36, 356, 330, 21);
  PfadEdit.SetHint("Adresse des Ordners");
  PfadEdit.SetReadOnly(true);
  SpeedButton1.SetBounds(372, 353, 88, 26);
  SpeedButton1.SetHint("Ordner öffnen ...");
  SpeedButton1.SetCaption("Ordner öffnen");
  SpeedButton3.SetBounds(464, 353, 84, 26);
  SpeedButton3.SetHint("Ordnerinhalt aktualisieren");
  SpeedButton3.SetCaption("Aktualisieren");
  // Hidden; it only supplies the data directory used to build PfadEdit's text.
  DirectoryListBox1.SetVisible(false);
  StatusBar1.SetBounds(0, 421, 560, 19);
}

void TBuchgBelegForm::FormCreate() {
  const std::string folder = DocumentsFolder(program_.state().employer_base_name);
  DirectoryListBox1.SetDirectory(program_.DataDirectoryPath());
  // For employer ACME the text is the data directory path followed by "/Vodrix-DOKUMENTE_ACME".
  PfadEdit.SetText(DirectoryListBox1.Directory() + "/" + folder);
  DateiTypCombobox.SetItems(OfferedDocumentTypes());
  FileListBox1.SetFileSystem(&program_.fs());
  // The list reads the relative folder through the program's file system, not through the absolute
  // path in PfadEdit.
  FileListBox1.SetDirectory(folder);
  FileListBox1.SetMask("*.*");
}

void TBuchgBelegForm::AnzeigenButtonClick() {
  const auto found = FindEmployeeDocument(program_.fs(), program_.state().employer_base_name,
                                          BuchungNrEdit.Text(), DateiTypCombobox.Text());
  // Covers both a number and type with no matching file and a number that names something outside
  // the folder.
  if (!found) {
    program_.dialogs().Info(kNoDocumentText);
    return;
  }
  OpenDataDocument(program_, *found);
}

void TBuchgBelegForm::OeffnenButtonClick() {
  // An index below zero means nothing is marked.
  if (FileListBox1.item_index() < 0) {
    program_.dialogs().Info(kSelectDocumentFirstText);
    return;
  }
  // Only the file name part of the selection is joined to the relative documents folder, so names
  // with spaces or dots are kept as they are.
  OpenDataDocument(program_, DocumentsFolder(program_.state().employer_base_name) + "/" +
                                 platform::FileNameFromPath(FileListBox1.FileName()));
}

// Each call creates a new window; its pointer is stored before it is shown modally.
void OpenDocumentsWindow(Program& program) {
  TBuchgBelegForm& form = program.Create<TBuchgBelegForm>();
  program.windows().BuchgBelegForm = &form;
  form.ShowModal();
}

}  // namespace shell
