/*
 * The editor window of the children module. LayOut places the controls. The constructor wires
 * handlers that normalise the month, social-insurance-number and birth-date fields as they are
 * typed or left. The overridden hooks build pick-list lines, restricted to the module's parent
 * employee. They also show a record and clear the fields for a new one, refuse or warn before a
 * save, and encode the fields for storing. shown_ links showing and storing: each save writes the
 * fields over the record shown last, so bytes the window does not show survive.
 */
#include "companions/children_pers_form.h"

#include <cstdio>

#include "companions/data_module_program.h"
#include "platform/text/number_conversion.h"
#include "platform/text/trim.h"
#include "store/record_files/filters.h"

namespace companions::children {
namespace {

// Layout grid: labels at x 372, edits at x 540, rows 26 pixels apart from y 145. For example,
// Row(2) is 145 + 2 x 26 = 197.
constexpr int kLabelLeft = 372;
constexpr int kEditLeft = 540;
constexpr int kRowHeight = 26;
constexpr int kFirstRow = 145;

int Row(int n) { return kFirstRow + n * kRowHeight; }

// A month field read as a number, empty = 0.
int MonthValue(const ui::Edit& edit) {
  // More than two digits read as 99, so stoi never sees a long run of digits. In the tests, an
  // empty end field reads as less than a begin of 3.
  const std::string digits = store::KeepDigits(edit.Text());
  return digits.size() > 2 ? 99 : std::stoi(digits);
}

}  // namespace

std::string ChildListLine(const store::ChildRecord& child) {
  char number[16];
  // %04d pads to four digits but never cuts: 7 gives "0007" and 12345 stays "12345".
  std::snprintf(number, sizeof number, "%04d", child.id);
  // Only the family name is trimmed: "  Muster " becomes "Muster". The first name goes in as
  // stored.
  return std::string(number) + " - " + platform::Trim(child.fam_name) + " " + child.vorname +
         std::string(121, ' ') + "| Nr. " + std::to_string(child.id);
}

std::string MonthFieldText(std::string_view text) {
  // An entry with no digits at all returns "" here, so an empty field stays empty instead of
  // becoming a month.
  const std::string digits = store::KeepDigitsMayBeEmpty(text);
  if (digits.empty()) return digits;
  const std::string value = store::KeepDigits(digits);
  // The digits themselves are returned, not the number, so "07" stays "07" and "1a" becomes "1".
  // "13" becomes "12". "99999999999999" becomes "12" on its length alone, because || then skips
  // stoi.
  return value.size() > 2 || std::stoi(value) > 12 ? "12" : digits;
}

TPersForm::TPersForm(DataModuleProgram& program)
    : ModuleEditorForm(program, kClientWidth, kClientHeight) {
  LayOut();
  // These four edits hold the family-bonus months. SVtraegerEdit and BankKtoNrEdit hold the full
  // bonus begin and end; StrasseEdit and BerufEdit hold the half bonus begin and end. Each is
  // normalised only when it is left, so typing can pass through values above 12.
  for (ui::Edit* month : {&SVtraegerEdit, &BankKtoNrEdit, &StrasseEdit, &BerufEdit}) {
    month->OnExit([month] { month->SetText(MonthFieldText(month->Text())); });
  }
  // SVNrEdit (social-insurance number) and OrtEdit (birth date) drop non-digits on every change,
  // so neither ever shows anything else.
  SVNrEdit.OnChange([this] { SVNrEdit.SetText(store::KeepDigitsMayBeEmpty(SVNrEdit.Text())); });
  OrtEdit.OnChange([this] { OrtEdit.SetText(store::KeepDigitsMayBeEmpty(OrtEdit.Text())); });
  OnShow([this] { FormShow(); });

  // The box starts checked before FormCreate runs.
  AngestellterCheckBox.SetChecked(true);
  FormCreate();
}

void TPersForm::LayOut() {
  PickListLabel.SetCaption("Datensatz auswählen:");
  PickListLabel.SetFont({"Arial", 8, true});
  Panel1.SetCaption("  ID.  -  Name");
  Button1.SetCaption("&Neu anlegen");
  Button1.SetBounds(kEditLeft, kFirstRow - 36, 110, 25);

  PersNrLabel.SetBounds(kLabelLeft, Row(0) + 3, 160, 16);
  PersNrEdit.SetBounds(kEditLeft, Row(0), 60, 21);
  PersNrEdit.SetReadOnly(true);
  KindVonLabel.SetBounds(kLabelLeft, Row(1) + 3, 160, 16);
  PersonalNummerEdit.SetBounds(kEditLeft, Row(1), 60, 21);
  PersonalNummerEdit.SetReadOnly(true);
  PersonalNummerEdit.SetColor(0xF0F0F0);
  PersonalNummerEdit.SetHint("Personalnummer kann hier nicht geändert werden");
  PersonalNummerLabel.SetBounds(kEditLeft + 68, Row(1) + 3, 120, 16);

  const struct {
    ui::Label* label;
    ui::Edit* edit;
    int row;
    int width;
    int max_length;
  } rows[] = {
      {&FamNameLabel, &FamNameEdit, 2, 200, 50}, {&VornameLabel, &VornameEdit, 3, 200, 50},
      {&StaatLabel, &StaatEdit, 4, 40, 3},       {&SVNrLabel, &SVNrEdit, 6, 100, 10},
      {&OrtLabel, &OrtEdit, 7, 100, 8},
  };
  for (const auto& r : rows) {
    r.label->SetBounds(kLabelLeft, Row(r.row) + 3, 160, 16);
    r.edit->SetBounds(kEditLeft, Row(r.row), r.width, 21);
    r.edit->SetMaxLength(r.max_length);
  }
  StaatHintLabel.SetBounds(kEditLeft + 48, Row(4) + 3, 150, 16);
  AngestellterCheckBox.SetBounds(kEditLeft, Row(5) + 2, 200, 17);
  OrtHintLabel.SetBounds(kEditLeft + 108, Row(7) + 3, 100, 16);
  ArbeiterCheckBox.SetBounds(kLabelLeft, Row(8) + 2, 370, 17);
  grPendlPausch.SetBounds(kLabelLeft, Row(8) + 24, 370, 17);
  Alleinverdiener.SetBounds(kLabelLeft, Row(8) + 46, 370, 17);

  const struct {
    ui::Label* begin_label;
    ui::Edit* begin;
    ui::Label* end_label;
    ui::Edit* end;
    int top;
  } months[] = {
      {&SVtraegerLabel, &SVtraegerEdit, &BankKtoNrLabel, &BankKtoNrEdit, Row(11) + 2},
      {&StrasseLabel, &StrasseEdit, &BerufLabel, &BerufEdit, Row(12) + 2},
  };
  for (const auto& m : months) {
    m.begin_label->SetBounds(kLabelLeft, m.top + 3, 160, 16);
    m.begin->SetBounds(kEditLeft, m.top, 30, 21);
    m.end_label->SetBounds(kEditLeft + 44, m.top + 3, 30, 16);
    m.end->SetBounds(kEditLeft + 76, m.top, 30, 21);
    m.begin->SetMaxLength(2);
    m.end->SetMaxLength(2);
  }
}

std::vector<std::string> TPersForm::ManualFiles() const { return {"Vodrix_Handbuch.pdf"}; }

std::optional<std::string> TPersForm::ListLine(const store::RecordBytes& record) const {
  const store::ChildRecord child = store::DecodeChildRecord(record);
  // Children of other employees give no line, so they never appear on the pick list.
  if (child.parent_pers_nr != program().parent()) return std::nullopt;
  return ChildListLine(child);
}

void TPersForm::ClearEditorFields() {
  // The new-record values replace shown_, so saving a new child writes its unshown bytes from a
  // default ChildRecord. StaatEdit and AngestellterCheckBox take that record's defaults, which the
  // tests see as "A" and checked. PersNrEdit and PersonalNummerEdit are not touched here.
  shown_ = store::ChildRecord{};
  PersonalNrComboBox.SetItemIndex(-1);
  for (ui::Edit* edit : {&FamNameEdit, &VornameEdit, &SVNrEdit, &OrtEdit, &SVtraegerEdit,
                         &BankKtoNrEdit, &StrasseEdit, &BerufEdit}) {
    edit->SetText("");
  }
  StaatEdit.SetText(shown_.staat);
  AngestellterCheckBox.SetChecked(shown_.staat_wechsel);
  ArbeiterCheckBox.SetChecked(false);
  grPendlPausch.SetChecked(false);
  Alleinverdiener.SetChecked(false);
}

void TPersForm::ShowEditorRecord(const store::RecordBytes& record) {
  // shown_ keeps the decoded record, so StoreFields later writes the fields over these bytes and
  // leaves the parts the window does not show as they were read.
  shown_ = store::DecodeChildRecord(record);
  PersonalNummerEdit.SetText(std::to_string(shown_.parent_pers_nr));
  FamNameEdit.SetText(shown_.fam_name);
  VornameEdit.SetText(shown_.vorname);
  StaatEdit.SetText(shown_.staat);
  AngestellterCheckBox.SetChecked(shown_.staat_wechsel);
  SVNrEdit.SetText(shown_.sv_nr);
  OrtEdit.SetText(shown_.geburtsdatum);
  ArbeiterCheckBox.SetChecked(shown_.claim_recipient);
  grPendlPausch.SetChecked(shown_.claim_partner);
  Alleinverdiener.SetChecked(shown_.claim_maintenance);
  SVtraegerEdit.SetText(shown_.full_bonus_begin);
  BankKtoNrEdit.SetText(shown_.full_bonus_end);
  StrasseEdit.SetText(shown_.half_bonus_begin);
  BerufEdit.SetText(shown_.half_bonus_end);
}

bool TPersForm::SaveAllowed() {
  // Without a parent employee no save goes ahead, whatever the fields hold.
  if (program().parent() == 0) {
    program().dialogs().Info(kNoParentText);
    return false;
  }
  // Only notices: the record is saved as entered.
  if (MonthValue(BankKtoNrEdit) < MonthValue(SVtraegerEdit)) {
    program().dialogs().Info(kFullBonusOrderText);
  }
  if (MonthValue(BerufEdit) < MonthValue(StrasseEdit)) {
    program().dialogs().Info(kHalfBonusOrderText);
  }
  return true;
}

std::optional<store::RecordBytes> TPersForm::StoreFields() {
  // Both names are checked before any number is parsed, so a missing name is reported even when an
  // id is bad.
  if (FamNameEdit.Text().empty() || VornameEdit.Text().empty()) {
    program().dialogs().Info(kNameMissingText);
    return std::nullopt;
  }
  // Starting from shown_ carries over every byte the window does not show.
  store::ChildRecord child = shown_;
  for (const auto& [edit, value] :
       {std::pair{&PersNrEdit, &child.id}, std::pair{&PersonalNummerEdit, &child.parent_pers_nr}}) {
    // An empty number counts 0 (a child without id is refused by the save).
    const auto number = platform::IntFromText(edit->Text().empty() ? "0" : edit->Text());
    if (!number) {
      program().dialogs().Error(number.message());
      return std::nullopt;
    }
    *value = *number;
  }
  child.fam_name = FamNameEdit.Text();
  child.vorname = VornameEdit.Text();
  child.staat = StaatEdit.Text();
  child.staat_wechsel = AngestellterCheckBox.checked();
  child.sv_nr = SVNrEdit.Text();
  child.geburtsdatum = OrtEdit.Text();
  child.claim_recipient = ArbeiterCheckBox.checked();
  child.claim_partner = grPendlPausch.checked();
  child.claim_maintenance = Alleinverdiener.checked();
  child.full_bonus_begin = SVtraegerEdit.Text();
  child.full_bonus_end = BankKtoNrEdit.Text();
  child.half_bonus_begin = StrasseEdit.Text();
  child.half_bonus_end = BerufEdit.Text();
  return store::EncodeChildRecord(child);
}

void TPersForm::FormShow() {
  // Button1 is "&Neu anlegen", so the editor opens on a new child, with the parent's number filled
  // in first.
  PersonalNummerEdit.SetText(std::to_string(program().parent()));
  Button1Click();
  // Without an employee the module only lists and prints.
  if (program().parent() == 0) SpeedButton8Click();
}

}  // namespace companions::children
