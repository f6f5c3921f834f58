// The employer master-data window: edits record 1 of the current
// employer's address file, checks the lengths of the tax fields, saves
// under the ".SAD" marker and reloads the program-wide employer strings.
#ifndef VODRIX_SHELL_EMPLOYER_ADRESSE_FORM_H_
#define VODRIX_SHELL_EMPLOYER_ADRESSE_FORM_H_

#include <optional>
#include <string>

#include "platform/result.h"
#include "store/records/address_record.h"
#include "ui/controls/controls.h"

namespace shell {
class Program;

// The first sentence of the message shown after a save when one of the 15
// edits is blank; the message goes on to name the fields.
extern const char kAddressIncompleteText[];
inline constexpr char kCarrierCodesFile[] = "VersicherungsTraeger.txt";
// The statistics office's page for looking up municipality codes.
inline constexpr char kMunicipalityCodeLookup[] = "https://www.statistik.at/";

class TAdresseForm : public ui::Form {
 public:
  // FormCreate for the current employer: its record 1, or the empty
  // template with the employer's short name as name.
  explicit TAdresseForm(Program& program);

  // Whether the address file could be read (a damaged one cannot).
  const platform::Status& load_status() const { return load_status_; }

  ui::Label Label1{this, "Label1", "Anrede, Titel"};
  ui::ComboBox AnredeComboBox{this, "AnredeComboBox", "Firma"};
  ui::Label Label2{this, "Label2", "Name"};
  ui::Edit NameEdit{this, "NameEdit"};
  ui::Label Label3{this, "Label3", "Strasse"};
  ui::Edit StrasseEdit{this, "StrasseEdit"};
  ui::Label Label5{this, "Label5", "PLZ, Ort"};
  ui::Edit PlzEdit{this, "PlzEdit"};
  ui::Edit OrtEdit{this, "OrtEdit"};
  ui::Label Label4{this, "Label4", "Landeskennung"};
  ui::Edit LandEdit{this, "LandEdit"};
  ui::Label Label6{this, "Label6", "Tel./Fax"};
  ui::Edit Telefon1Edit{this, "Telefon1Edit"};
  ui::Label Label8{this, "Label8", "e-Mail"};
  ui::Edit Telefon2Edit{this, "Telefon2Edit"};
  ui::Label Label9{this, "Label9", "SV-Beitrags-Kontonummer"};
  ui::Edit Telefon3Edit{this, "Telefon3Edit"};
  ui::Label Label11{this, "Label11", "Versicherungsträger"};
  ui::Edit Fax2Edit{this, "Fax2Edit"};
  ui::Label Label12{this, "Label12", "Versicherungsträger Code (ELDA)"};
  ui::Edit VersTraegerCodeEdit{this, "VersTraegerCodeEdit"};
  ui::Button Button3{this, "Button3", "..."};
  ui::Label Label13{this, "Label13", "DVR-Nr."};
  ui::Edit BankEdit{this, "BankEdit"};
  ui::Label Label15{this, "Label15", "Finanzamt Nr."};
  ui::Edit NotizEdit{this, "NotizEdit"};
  ui::Label Label10{this, "Label10", "Steuernummer (7-stellig)"};
  ui::Edit Fax1Edit{this, "Fax1Edit"};
  ui::Label Label7{this, "Label7", "Gemeindekennziffer"};
  ui::Edit BlzEdit{this, "BlzEdit"};
  ui::Label Label14{this, "Label14",
                    "Finanzamt- und Steuernummer des Übermittlers der KommStErkl. XML"};
  ui::Edit BankKontoEdit{this, "BankKontoEdit"};
  ui::Label Label17{this, "Label17", "2+7 = 9 Stellen"};
  ui::Label Label18{this, "Label18", "Adresse der Arbeitsstätte:"};
  ui::SpeedButton SpeedButton3{this, "SpeedButton3", "Standorte   "};
  ui::Button Button1{this, "Button1", "&Speichern"};
  ui::Button Button2{this, "Button2", "&Abbrechen"};
  ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
  ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
  ui::StatusBar StatusBar1{this, "StatusBar1"};

 private:
  void Layout();
  void ConnectHandlers();
  void FillControls(const store::AddressRecord& record, bool with_salutation);
  // The record of the controls; nothing (after the conversion error) when
  // the postcode is no number.
  std::optional<store::AddressRecord> RecordFromControls();
  // Empty while every checked field holds text; else the message that
  // names the empty fields (and those of the wrong length).
  std::string IncompleteText() const;
  void ShowHint(const ui::Control& control);
  void ShowBlank();
  void WarnLength(const ui::Edit& edit, std::size_t length, const char* warning);

  void Button1Click();  // "&Speichern"
  void Button3Click();  // "..." carrier codes

  Program& program_;
  std::string employer_;  // AddressFormEmployer
  platform::Status load_status_ = platform::Status::Ok();
};

// Opens a new employer master-data window for the current employer and
// shows it modally; a damaged address file is shown and no window appears.
// The menu's protocol entry is the caller's.
void OpenAdresseForm(Program& program);

// Loads the current employer's strings into the program state; a damaged
// address file is shown and leaves the strings of the empty template.
void LoadEmployerStrings(Program& program);

}  // namespace shell

#endif  // VODRIX_SHELL_EMPLOYER_ADRESSE_FORM_H_
