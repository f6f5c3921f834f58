// The editor of the locations module: every location of the employer in
// the pick list, one at a time in the fields, stepped through by number.
// "&Neu" proposes the largest stored number + 1, never a gap; saving and
// deleting run under the module's lock marker.
#ifndef VODRIX_COMPANIONS_LOCATIONS_PERS_FORM_H_
#define VODRIX_COMPANIONS_LOCATIONS_PERS_FORM_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companions/module_editor_form.h"
#include "store/records/location_record.h"

namespace companions::locations {

inline constexpr int kClientWidth = 772;
inline constexpr int kClientHeight = 563;

inline constexpr char kNoNameText[] = "Datensatz ohne Bezeichnung kann nicht gespeichert werden!";
// The names that stand before the conversion error of these fields.
inline constexpr char kPostcodeFieldName[] = "PLZ";
inline constexpr char kStaffFieldName[] = "Anzahl Beschäftigte";

// The pick-list line of a location: the number with "0"s in front up to
// four digits, " - ", the name, 121 blanks, "| Nr. " and the number.
std::string LocationListLine(const store::LocationRecord& location);

class TPersForm : public ModuleEditorForm {
 public:
  explicit TPersForm(DataModuleProgram& program);

  ui::Label PersNrLabel{this, "PersNrLabel", "Standort Nr."};
  ui::SpeedButton SpeedButton17{this, "SpeedButton17"};  // "erste ID"
  ui::SpeedButton SpeedButton16{this, "SpeedButton16"};  // "vorherige ID"
  ui::SpeedButton SpeedButton15{this, "SpeedButton15"};  // "nächste ID"
  ui::SpeedButton SpeedButton18{this, "SpeedButton18"};  // "letzte ID"
  ui::Label FamNameLabel{this, "FamNameLabel", "Standortname"};
  ui::Edit FamNameEdit{this, "FamNameEdit"};
  ui::Label VornameLabel{this, "VornameLabel", "Geschäftsführer"};
  ui::Edit VornameEdit{this, "VornameEdit"};
  ui::Label StrasseLabel{this, "StrasseLabel", "Straße"};
  ui::Edit StrasseEdit{this, "StrasseEdit"};
  ui::Label PLZLabel{this, "PLZLabel", "PLZ / Ort"};
  ui::Edit PLZEdit{this, "PLZEdit", "0"};
  ui::Edit OrtEdit{this, "OrtEdit"};
  ui::Label BankLabel{this, "BankLabel", "Kommunalsteuernr."};
  ui::Edit BankEdit{this, "BankEdit"};
  ui::Label BankKtoNrLabel{this, "BankKtoNrLabel", "Nr."};
  ui::Edit BankKtoNrEdit{this, "BankKtoNrEdit"};
  ui::Label AustrittsDatumLabel{this, "AustrittsDatumLabel", "Gemeindenummer"};
  ui::Edit AustrittsDatumEdit{this, "AustrittsDatumEdit"};
  ui::Label Label21{this, "Label21"};  // the statistics office's code lookup
  ui::Label AnzahlKinderLabel{this, "AnzahlKinderLabel", "Anzahl Beschäftigte"};
  ui::Edit AnzahlKinderEdit{this, "AnzahlKinderEdit", "0"};

 private:
  std::vector<std::string> ManualFiles() const override;
  std::optional<std::string> ListLine(const store::RecordBytes& record) const override;
  void ClearEditorFields() override;
  void ShowEditorRecord(const store::RecordBytes& record) override;
  bool SaveAllowed() override;
  // "&Neu" on a held file says so and changes nothing.
  bool KeepsFieldsWithoutNextNumber() const override { return true; }
  std::optional<store::RecordBytes> StoreFields() override;

  void LayOut();
  // The location the fields describe over the shown record's hidden bytes;
  // a number, postcode or staff count that is no integer shows the
  // conversion error and gives nothing.
  std::optional<store::LocationRecord> FieldsRecord() const;
  // The text of a field as an integer; its conversion error is shown,
  // after "`field_name`: " when a name is given.
  std::optional<std::int32_t> FieldNumber(const ui::Edit& edit,
                                          std::string_view field_name = {}) const;
  // The stored numbers in ascending order; nothing when the file cannot be
  // read (the reason was shown).
  std::optional<std::vector<std::int32_t>> StoredNumbers();

  void NotNegative(ui::Edit& edit, std::string_view field_name);
  void SpeedButton15Click();  // "nächste ID"
  void SpeedButton16Click();  // "vorherige ID"
  void SpeedButton17Click();  // "erste ID"
  void SpeedButton18Click();  // "letzte ID"

  // The bytes of the record shown last; empty after the fields were
  // cleared, so a new location gets the new-record values of the hidden
  // fields.
  store::RecordBytes shown_;
};

}  // namespace companions::locations

#endif  // VODRIX_COMPANIONS_LOCATIONS_PERS_FORM_H_
