// The editor of the children module: the children of one employee (the
// parent personnel number the module was started with), one at a time,
// with the family-bonus months and claims the annual wage statements
// carry. Started without an employee (0) it opens on its list and saves
// nothing. The employee-layout fields it does not show keep the bytes of
// the record shown (the new-record values for a new child).
#ifndef VODRIX_COMPANIONS_CHILDREN_PERS_FORM_H_
#define VODRIX_COMPANIONS_CHILDREN_PERS_FORM_H_

#include <optional>
#include <string>
#include <vector>

#include "companions/module_editor_form.h"
#include "store/records/child_record.h"

namespace companions::children {

inline constexpr int kClientWidth = 771;
inline constexpr int kClientHeight = 564;

inline constexpr char kNoParentText[] =
    "Bearbeiten Sie die Daten bitte nach Auswahl eines DN unter Dienstnehmer und "
    "Abrechnungsdaten!";
inline constexpr char kFullBonusOrderText[] = "HINWEIS: Beginn ganzer FABO muß kleiner Ende sein!";
inline constexpr char kHalfBonusOrderText[] = "HINWEIS: Beginn halber FABO muß kleiner Ende sein!";
inline constexpr char kNameMissingText[] =
    "Datensatz ohne Familienname und Vorname kann nicht gespeichert werden!";

// The pick-list line of a child: the id with zeros to 4 digits, " - ", the
// family name trimmed, " ", the first name, 121 blanks, "| Nr. ", the id.
std::string ChildListLine(const store::ChildRecord& child);

// A month field as it is left: digits only, capped at "12"; empty stays
// empty.
std::string MonthFieldText(std::string_view text);

class TPersForm : public ModuleEditorForm {
 public:
  explicit TPersForm(DataModuleProgram& program);

  ui::Label PersNrLabel{this, "PersNrLabel", "ID"};
  ui::Label KindVonLabel{this, "KindVonLabel", "Kind von"};
  ui::Edit PersonalNummerEdit{this, "PersonalNummerEdit"};
  ui::Label PersonalNummerLabel{this, "PersonalNummerLabel", "Personalnummer"};
  ui::Label FamNameLabel{this, "FamNameLabel", "Familienname"};
  ui::Edit FamNameEdit{this, "FamNameEdit"};
  ui::Label VornameLabel{this, "VornameLabel", "Vorname"};
  ui::Edit VornameEdit{this, "VornameEdit"};
  ui::Label StaatLabel{this, "StaatLabel", "Wohnsitzstaat "};
  ui::Edit StaatEdit{this, "StaatEdit"};
  ui::Label StaatHintLabel{this, "StaatHintLabel", "(int. KFZ-Kennzeichen)"};
  ui::CheckBox AngestellterCheckBox{this, "AngestellterCheckBox", "Wohnsitzstaatwechsel"};
  ui::Label SVNrLabel{this, "SVNrLabel", "SV-Nummer"};
  ui::Edit SVNrEdit{this, "SVNrEdit"};
  ui::Label OrtLabel{this, "OrtLabel", "Geburtsdatum"};
  ui::Edit OrtEdit{this, "OrtEdit"};
  ui::Label OrtHintLabel{this, "OrtHintLabel", "(TTMMJJJJ)"};
  ui::CheckBox ArbeiterCheckBox{this, "ArbeiterCheckBox",
                                "Antragsteller Familienbeihilfenbezieher"};
  ui::CheckBox grPendlPausch{this, "grPendlPausch",
                             "Antragsteller Partner Familienbeihilfenbezieher"};
  ui::CheckBox Alleinverdiener{this, "Alleinverdiener", "Antragsteller Unterhaltszahler"};
  ui::Label SVtraegerLabel{this, "SVtraegerLabel", "Beginn ganzer FABO Plus"};
  ui::Edit SVtraegerEdit{this, "SVtraegerEdit"};
  ui::Label BankKtoNrLabel{this, "BankKtoNrLabel", "Ende"};
  ui::Edit BankKtoNrEdit{this, "BankKtoNrEdit"};
  ui::Label StrasseLabel{this, "StrasseLabel", "Beginn halber FABO Plus"};
  ui::Edit StrasseEdit{this, "StrasseEdit"};
  ui::Label BerufLabel{this, "BerufLabel", "Ende"};
  ui::Edit BerufEdit{this, "BerufEdit"};

 private:
  std::vector<std::string> ManualFiles() const override;
  std::optional<std::string> ListLine(const store::RecordBytes& record) const override;
  void ClearEditorFields() override;
  void ShowEditorRecord(const store::RecordBytes& record) override;
  bool SaveAllowed() override;
  std::optional<store::RecordBytes> StoreFields() override;

  void FormShow();
  void LayOut();

  // The record shown last: its bytes go under the fields on a save.
  store::ChildRecord shown_;
};

}  // namespace companions::children

#endif  // VODRIX_COMPANIONS_CHILDREN_PERS_FORM_H_
