/*
 * Lets the user edit record 1 of the current employer's address file and save it. The constructor
 * lays out the controls, connects the handlers, and then fills them from the stored record or from
 * the reset template. A read failure is kept in load_status_, and OpenAdresseForm then shows the
 * error instead of the window. Button1Click builds a record from the controls, saves it, and
 * closes the window only when IncompleteText finds no blank field. After every successful save it
 * reloads the program-wide employer strings through LoadEmployerStrings. Hints appear in the
 * status bar when a field is entered, and the three tax fields warn about their length when left.
 */
#include "shell/employer/adresse_form.h"

#include <initializer_list>

#include "platform/text/cp1252.h"
#include "platform/text/number_conversion.h"
#include "shell/main_window/hauptmenue_commands.h"
#include "shell/main_window/hauptmenue_links.h"
#include "shell/start/program.h"
#include "store/data_folder/employer_strings.h"
#include "store/record_files/filters.h"

namespace shell {

const char kAddressIncompleteText[] =
    "Füllen Sie bitte alle Felder korrekt aus, sonst kommt es zu Problemen bei der "
    "elektronischen Übermittlung!";

namespace {

// Layout grid in pixels: labels start at x 16, edits at x 272, and rows are 28 apart.
constexpr int kLabelLeft = 16;
constexpr int kEditLeft = 272;
constexpr int kEditWidth = 330;
constexpr int kShortWidth = 72;
constexpr int kRow = 28;

// Row 0 is at y 16; row 3 (PLZ, Ort) is at 16 + 3 * 28 = 100.
int RowTop(int row) { return 16 + row * kRow; }

// True for an empty text or one made only of spaces; other whitespace such as tabs counts as text.
bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

TAdresseForm::TAdresseForm(Program& program)
    : ui::Form(program.app(), "AdresseForm", "Dienstgeber-Daten bearbeiten"),
      program_(program),
      employer_(program.state().employer_base_name) {
  // Handlers are connected before the controls are filled, and Layout places every control first.
  Layout();
  ConnectHandlers();
  store::AddressRecord record = store::ResetAddressTemplate();
  // A new employer's name defaults to the first 80 characters of the base name, as CharPrefix
  // counts them.
  record.name = platform::CharPrefix(employer_, 80);
  // The combo's initial text "Firma" stays unless a stored record supplies a salutation.
  AnredeComboBox.SetItems({"Frau", "Herr", "Dr.", "Mag.", "DI.", "Ing.", "Firma"});
  auto stored = store::ReadEmployerAddress(program_.fs(), employer_);
  // Only a failed read is an error; a readable file without record 1 leaves the status Ok.
  if (!stored) load_status_ = stored.status();
  const bool found = stored.ok() && stored->has_value();
  if (found) record = **stored;
  // with_salutation is false for the template, so a new employer shows "Firma".
  FillControls(record, found);
}

void TAdresseForm::Layout() {
  SetBounds(200, 80, 640, 590);
  SetBorderStyle(ui::BorderStyle::kDialog);
  // Each pair takes the next row in array order, whatever the label numbers are. Index 3 (PLZ) is
  // at y 100, index 9 (carrier code) at y 268, and index 14 (transmitter) at y 408, and later
  // controls are placed beside these.
  const std::pair<ui::Label*, ui::Control*> rows[] = {
      {&Label1, &AnredeComboBox}, {&Label2, &NameEdit},
      {&Label3, &StrasseEdit},    {&Label5, &PlzEdit},
      {&Label4, &LandEdit},       {&Label6, &Telefon1Edit},
      {&Label8, &Telefon2Edit},   {&Label9, &Telefon3Edit},
      {&Label11, &Fax2Edit},      {&Label12, &VersTraegerCodeEdit},
      {&Label13, &BankEdit},      {&Label15, &NotizEdit},
      {&Label10, &Fax1Edit},      {&Label7, &BlzEdit},
      {&Label14, &BankKontoEdit}, {&Label18, &SpeedButton3},
  };
  int row = 0;
  for (auto [label, control] : rows) {
    // The label sits 3 pixels lower so its text lines up with the 22-pixel edit; its width is 272
    // - 16 - 8 = 248.
    label->SetBounds(kLabelLeft, RowTop(row) + 3, kEditLeft - kLabelLeft - 8, 16);
    control->SetBounds(kEditLeft, RowTop(row), kEditWidth, 22);
    ++row;
  }
  // This label's text is long, so it wraps across one full row height.
  Label14.SetWordWrap(true);
  Label14.SetHeight(kRow);
  for (ui::Edit* narrow : {&PlzEdit, &LandEdit, &VersTraegerCodeEdit, &NotizEdit}) {
    narrow->SetWidth(kShortWidth);
  }
  // OrtEdit fills the rest of the PLZ row: left 272 + 72 + 8 = 352, width 330 - 80 = 250, ending
  // at 602 like the full-width edits.
  OrtEdit.SetBounds(kEditLeft + kShortWidth + 8, RowTop(3), kEditWidth - kShortWidth - 8, 22);
  // Sits right of the narrowed carrier-code edit in row 9.
  Button3.SetBounds(kEditLeft + kShortWidth + 8, RowTop(9), 28, 22);
  // Narrowed to 200 so that Label17 ("2+7 = 9 Stellen") fits at x 480 in the same row.
  BankKontoEdit.SetWidth(200);
  Label17.SetBounds(kEditLeft + 208, RowTop(14) + 3, 120, 16);
  // The loop gave it the full 330 width; here it is narrowed to 120.
  SpeedButton3.SetWidth(120);
  // The action buttons use row 17, leaving row 16 empty below the last control row (15).
  Button1.SetBounds(kEditLeft, RowTop(17), 110, 28);
  Button2.SetBounds(kEditLeft + 120, RowTop(17), 110, 28);
  SpeedButton1.SetBounds(kLabelLeft, RowTop(17), 72, 28);
  SpeedButton2.SetBounds(kLabelLeft + 76, RowTop(17), 76, 28);
  StatusBar1.SetBounds(0, RowTop(18) + 8, 640, 20);
}

void TAdresseForm::ConnectHandlers() {
  LandEdit.SetHint("Landeskennung für Lohnzettel FA - (KFZ-Kennzeichen)");
  BlzEdit.SetHint("Gemeindekennziffer für die Kommunalsteuererklärung");
  Fax2Edit.SetHint("SV-Träger-Bezeichnung für Beitragsnachweisung");
  VersTraegerCodeEdit.SetHint("Versicherungsträger-Code (s. Tabelle [...])");
  Telefon3Edit.SetHint("ohne Leerzeichen und ohne Sonderzeichen");
  NotizEdit.SetHint("2 Stellen, Finanzamt-Nr für Jahreslohnzettel und el. Übermittlung");
  Fax1Edit.SetHint("7 Stellen Steuernummer (ohne FA-Nr.)");
  BankEdit.SetHint("DVR-Nummer des Dienstgebers oder ELDA-Seriennummer");
  BankKontoEdit.SetHint("FA + StNr. des Übermittlers, Steuerberater, Buchführungsbüro");
  Button3.SetHint("Codes anzeigen");
  SpeedButton3.SetHint("Standort-Daten bearbeiten");
  Label7.SetHint("Abfrage der Gemeindekennziffer");
  Label18.SetHint("Erstellen Sie Standorte und ordnen diese den Dienstnehmern zu");
  SpeedButton1.SetHint("Handbuch");
  SpeedButton2.SetHint("Abbrechen");
  Button1.SetDefault(true);

  // These nine edits show their own hint in the status bar when entered.
  for (ui::Edit* edit : {&LandEdit, &BlzEdit, &Fax2Edit, &VersTraegerCodeEdit, &Telefon3Edit,
                         &NotizEdit, &Fax1Edit, &BankEdit, &BankKontoEdit}) {
    edit->OnEnter([this, edit] { ShowHint(*edit); });
  }
  // Entering any of these seven controls clears the status bar, so a hint never stays beside an
  // unrelated field.
  for (ui::Control* control :
       std::initializer_list<ui::Control*>{&NameEdit, &AnredeComboBox, &StrasseEdit, &PlzEdit,
                                           &OrtEdit, &Telefon1Edit, &Telefon2Edit}) {
    control->OnEnter([this] { ShowBlank(); });
  }
  // Only BankEdit clears its hint when left; the other hints stay until another control is
  // entered.
  BankEdit.OnExit([this] { ShowBlank(); });
  // The lengths 2, 7 and 9 must match the lengths table in IncompleteText. A wrong length only
  // informs; it keeps neither focus nor text.
  NotizEdit.OnExit(
      [this] { WarnLength(NotizEdit, 2, "Achtung: Die Finanzamt Nr. muss 2-stellig sein!"); });
  Fax1Edit.OnExit([this] {
    WarnLength(Fax1Edit, 7,
               "Achtung: Die Steuernummer muss 7-stellig sein. Ohne die zweistellige "
               "Finanzamt Nr.!");
  });
  BankKontoEdit.OnExit([this] {
    WarnLength(BankKontoEdit, 9,
               "Achtung: Die FA-Nr 2 Stellen + Steuernummer 7 Stellen des Übermittlers "
               "muss insgesamt 9-stellig sein!");
  });
  // Every change is filtered to digits. In the tests, "01a010" becomes "01010" and an emptied edit
  // shows "0".
  PlzEdit.OnChange([this] { PlzEdit.SetText(store::KeepDigits(PlzEdit.Text())); });

  Button1.OnClick([this] { Button1Click(); });
  Button2.OnClick([this] { Close(); });
  SpeedButton2.OnClick([this] { Close(); });
  Button3.OnClick([this] { Button3Click(); });
  SpeedButton3.OnClick([this] { RunMainCommand(program_, MainCommand::kLocationsQuiet); });
  // The launcher's result is ignored.
  Label7.OnClick([this] { (void)program_.launcher().Open(kMunicipalityCodeLookup); });
  SpeedButton1.OnClick([this] { OpenManual(program_); });
}

// The field-to-edit mapping here must match RecordFromControls one for one, or a save would move
// values between fields.
void TAdresseForm::FillControls(const store::AddressRecord& r, bool with_salutation) {
  if (with_salutation) AnredeComboBox.SetText(r.salutation);
  NameEdit.SetText(r.name);
  StrasseEdit.SetText(r.street);
  LandEdit.SetText(r.country_code);
  PlzEdit.SetText(std::to_string(r.postcode));
  OrtEdit.SetText(r.town);
  Telefon1Edit.SetText(r.phone);
  Telefon2Edit.SetText(r.email);
  Telefon3Edit.SetText(r.sv_account_no);
  Fax1Edit.SetText(r.tax_no);
  Fax2Edit.SetText(r.sv_carrier_name);
  VersTraegerCodeEdit.SetText(r.sv_carrier_code);
  BankEdit.SetText(r.dvr_no);
  BlzEdit.SetText(r.municipality_code);
  BankKontoEdit.SetText(r.transmitter_tax_id);
  NotizEdit.SetText(r.tax_office_no);
}

// Only the postcode is converted; all other fields are copied as text.
std::optional<store::AddressRecord> TAdresseForm::RecordFromControls() {
  const auto postcode = platform::IntFromText(PlzEdit.Text());
  // On a conversion failure the error is shown and nothing is saved; the window stays open.
  if (!postcode) {
    program_.dialogs().Error(postcode.message());
    return std::nullopt;
  }
  // Starting from the template keeps any field not set below at its template value.
  store::AddressRecord r = store::ResetAddressTemplate();
  // The form always writes record 1.
  r.number = 1;
  r.salutation = AnredeComboBox.Text();
  r.name = NameEdit.Text();
  r.street = StrasseEdit.Text();
  r.country_code = LandEdit.Text();
  r.postcode = *postcode;
  r.town = OrtEdit.Text();
  r.phone = Telefon1Edit.Text();
  r.email = Telefon2Edit.Text();
  r.sv_account_no = Telefon3Edit.Text();
  r.tax_no = Fax1Edit.Text();
  r.sv_carrier_name = Fax2Edit.Text();
  r.sv_carrier_code = VersTraegerCodeEdit.Text();
  r.dvr_no = BankEdit.Text();
  r.municipality_code = BlzEdit.Text();
  r.transmitter_tax_id = BankKontoEdit.Text();
  r.tax_office_no = NotizEdit.Text();
  return r;
}

// AnredeComboBox is not checked; all 15 edits are.
std::string TAdresseForm::IncompleteText() const {
  const std::pair<const ui::Edit*, const char*> fields[] = {
      {&NameEdit, "Name"},
      {&StrasseEdit, "Strasse"},
      {&LandEdit, "Landeskennung"},
      {&PlzEdit, "PLZ"},
      {&OrtEdit, "Ort"},
      {&Telefon1Edit, "Tel./Fax"},
      {&Telefon2Edit, "e-Mail"},
      {&Telefon3Edit, "SV-Beitrags-Kontonummer"},
      {&Fax1Edit, "Steuernummer"},
      {&Fax2Edit, "Versicherungsträger"},
      {&NotizEdit, "Finanzamt Nr."},
      {&BankEdit, "DVR-Nr."},
      {&BlzEdit, "Gemeindekennziffer"},
      {&BankKontoEdit, "Finanzamt- und Steuernummer des Übermittlers"},
      {&VersTraegerCodeEdit, "Versicherungsträger Code (ELDA)"},
  };
  // The lengths the fields' own warnings ask for.
  const std::pair<const ui::Edit*, std::size_t> lengths[] = {
      {&NotizEdit, 2}, {&Fax1Edit, 7}, {&BankKontoEdit, 9}};
  // missing collects blank fields, and wrong collects filled fields whose length differs from the
  // table.
  std::string missing, wrong;
  for (const auto& [edit, name] : fields) {
    // A ", " separator goes before every name except the first.
    const auto append = [name = name](std::string& list) {
      list += (list.empty() ? "" : ", ") + std::string(name);
    };
    // A blank field is listed as missing only, never as wrong length; a lone space in
    // BankKontoEdit counts as missing.
    if (Blank(edit->Text())) {
      append(missing);
      continue;
    }
    // For example, Fax1Edit holding "12345" adds "Steuernummer (7 Stellen)" to wrong.
    for (const auto& [checked, length] : lengths) {
      if (checked == edit && platform::CharCount(edit->Text()) != length) {
        append(wrong);
        wrong += " (" + std::to_string(length) + " Stellen)";
      }
    }
  }
  // Wrong lengths alone return an empty text, so the window closes without naming them.
  if (missing.empty()) return "";
  // The lines are separated with CR LF.
  std::string text = std::string(kAddressIncompleteText) + "\r\n\r\nEs fehlt: " + missing;
  if (!wrong.empty()) text += "\r\nFalsche Länge: " + wrong;
  return text;
}

void TAdresseForm::ShowHint(const ui::Control& control) {
  StatusBar1.SetSimpleText("Hinweis: " + control.hint());
}

void TAdresseForm::ShowBlank() { StatusBar1.SetSimpleText(" "); }

// The count is taken with CharCount, not the byte length of the text.
void TAdresseForm::WarnLength(const ui::Edit& edit, std::size_t length, const char* warning) {
  if (platform::CharCount(edit.Text()) != length) program_.dialogs().Info(warning);
}

// The steps run in this order: build the record, save, report the save error, report the marker
// text, stop on failure, check completeness, then reload the strings.
void TAdresseForm::Button1Click() {
  const auto record = RecordFromControls();
  if (!record) return;
  std::string marker_left;
  const auto saved = store::SaveEmployerAddress(program_.fs(), employer_, *record, &marker_left);
  // The save error is shown before any marker text, and both can appear.
  if (!saved) program_.dialogs().Info(saved.message());
  // Told now: the marker refuses the next save as another user's work.
  if (!marker_left.empty()) program_.dialogs().Info(marker_left);
  // Nothing was written: the window stays open with what the user typed.
  if (!saved) return;
  // The record is already saved here; an incomplete form only keeps the window open and shows the
  // list.
  if (const std::string incomplete = IncompleteText(); incomplete.empty()) {
    Close();
  } else {
    program_.dialogs().Info(incomplete);
  }
  // Runs after every successful save, whether the window closed or not, so the program-wide
  // strings follow the file.
  LoadEmployerStrings(program_);
}

// Shows the carrier-codes text file in the help list window, placed at the top-left.
void TAdresseForm::Button3Click() {
  program_.ShowHelpListAtTopLeft(kCarrierCodesFile, "INFO: Versicherungsträger");
}

void OpenAdresseForm(Program& program) {
  TAdresseForm& form = program.Create<TAdresseForm>();
  // The pointer is stored before the status check, so it is set even when the window is not shown.
  program.windows().AdresseForm = &form;
  if (!form.load_status()) {
    program.dialogs().Error(form.load_status().message());
    return;
  }
  form.ShowModal();
}

// Reads the strings of the current employer base name, not of any open form.
void LoadEmployerStrings(Program& program) {
  auto strings = store::LoadEmployerStrings(program.fs(), program.state().employer_base_name);
  if (!strings) {
    program.dialogs().Error(strings.message());
    // On failure the template's strings replace the old ones, so the previous values do not
    // remain.
    program.state().employer_strings = store::EmployerStringsFrom(store::ResetAddressTemplate());
    return;
  }
  program.state().employer_strings = std::move(*strings);
}

}  // namespace shell
