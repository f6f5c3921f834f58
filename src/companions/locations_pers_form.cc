/*
 * Implements the locations editor on top of ModuleEditorForm. The constructor places the location
 * fields and wires their handlers, then FormCreate fills the pick list. The base form drives
 * reading and saving, and calls the overrides here to turn record bytes into a list line or into
 * the fields, and the fields back into bytes through FieldsRecord and StoreFields. shown_ carries
 * the last shown record's bytes from ShowEditorRecord into FieldsRecord. The four step buttons
 * read all stored numbers and hand the chosen one to SelectEditorRecord.
 */
#include "companions/locations_pers_form.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/web_addresses.h"
#include "companions/data_module_program.h"
#include "platform/text/number_conversion.h"
#include "store/record_files/module_record_file.h"
#include "store/record_files/record_bytes.h"
#include "store/record_files/record_file.h"

namespace companions::locations {
namespace {

// Labels start at x 372 and fields at x 500, with one editor row every 34 pixels from y 142.
constexpr int kLabelLeft = 372;
constexpr int kFieldLeft = 500;
constexpr int kRowTop = 142;
constexpr int kRowStep = 34;
constexpr ui::Color kClNavy = 0x800000;

// Only non-negative numbers are padded, and only up to `digits`: ZeroPadded(7, 4) is "0007", 12345
// stays "12345" and -3 stays "-3", since zeros inserted at the front would land before the sign.
std::string ZeroPadded(std::int32_t number, std::size_t digits) {
  std::string text = std::to_string(number);
  if (number >= 0 && text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

// Row(0) is 142 and Row(7), the staff row, is 142 + 7 · 34 = 380.
int Row(int i) { return kRowTop + i * kRowStep; }

}  // namespace

// With number 7 and name "Wien" the line starts "0007 - Wien" and ends "| Nr. 7". FillRecordList
// sorts lines by their text, so the padding puts numbers 0 to 9999 in numeric order.
std::string LocationListLine(const store::LocationRecord& location) {
  return ZeroPadded(location.number, 4) + " - " + location.name + std::string(121, ' ') + "| Nr. " +
         std::to_string(location.number);
}

// FormCreate runs here and not in the base constructor because it calls the overridden ListLine
// and ClearEditorFields, which a call made during base construction would not reach.
TPersForm::TPersForm(DataModuleProgram& program)
    : ModuleEditorForm(program, kClientWidth, kClientHeight) {
  LayOut();
  PLZEdit.OnChange([this] { NotNegative(PLZEdit, kPostcodeFieldName); });
  AnzahlKinderEdit.OnChange([this] { NotNegative(AnzahlKinderEdit, kStaffFieldName); });
  SpeedButton15.OnClick([this] { SpeedButton15Click(); });
  SpeedButton16.OnClick([this] { SpeedButton16Click(); });
  SpeedButton17.OnClick([this] { SpeedButton17Click(); });
  SpeedButton18.OnClick([this] { SpeedButton18Click(); });
  // A click opens the label's own caption, the address LayOut sets, and the launcher's result is
  // discarded.
  Label21.OnClick([this] { (void)this->program().launcher().Open(Label21.caption()); });
  // The list, and the fields of a new location with number 0.
  FormCreate();
}

// SpeedButton1Click in the base form opens both names, in this order.
std::vector<std::string> TPersForm::ManualFiles() const {
  return {"HTML/Handbuch.pdf", "Handbuch.pdf"};
}

void TPersForm::LayOut() {
  PickListLabel.SetCaption("Standort auswählen:");
  Panel1.SetCaption("  Nr.  -  Bezeichnung");
  Button1.SetCaption("&Neu");
  // The "&Neu" button sits 36 pixels above the number row, at y 106.
  Button1.SetBounds(kFieldLeft, Row(0) - 36, 100, 25);
  // Unlike the children module, this one holds its extension out of sight.
  DateiendungLabel.SetVisible(false);

  PersNrLabel.SetBounds(kLabelLeft, Row(0) + 3, 120, 16);
  PersNrEdit.SetBounds(kFieldLeft, Row(0), 60, 21);
  const std::pair<ui::SpeedButton*, const char*> steps[] = {{&SpeedButton17, "erste ID"},
                                                            {&SpeedButton16, "vorherige ID"},
                                                            {&SpeedButton15, "nächste ID"},
                                                            {&SpeedButton18, "letzte ID"}};
  // The step buttons follow the number field at x 568, 594, 620 and 646, each 24 wide with a
  // 2-pixel gap, in the order first, previous, next, last.
  int left = kFieldLeft + 68;
  for (const auto& [button, hint] : steps) {
    button->SetBounds(left, Row(0) - 1, 24, 23);
    button->SetHint(hint);
    left += 26;
  }

  FamNameLabel.SetBounds(kLabelLeft, Row(1) + 3, 120, 16);
  FamNameEdit.SetBounds(kFieldLeft, Row(1), 260, 21);
  FamNameEdit.SetHint("z.B. Filiale Wien");
  VornameLabel.SetBounds(kLabelLeft, Row(2) + 3, 120, 16);
  VornameEdit.SetBounds(kFieldLeft, Row(2), 260, 21);
  StrasseLabel.SetBounds(kLabelLeft, Row(3) + 3, 120, 16);
  StrasseEdit.SetBounds(kFieldLeft, Row(3), 180, 21);
  // BankKtoNrEdit, which holds haus_nr, shares the street row at x 708 and is 52 wide, so it ends
  // at x 760 like the 260-wide fields.
  BankKtoNrLabel.SetBounds(kFieldLeft + 186, Row(3) + 3, 20, 16);
  BankKtoNrEdit.SetBounds(kFieldLeft + 208, Row(3), 52, 21);
  PLZLabel.SetBounds(kLabelLeft, Row(4) + 3, 120, 16);
  PLZEdit.SetBounds(kFieldLeft, Row(4), 52, 21);
  OrtEdit.SetBounds(kFieldLeft + 58, Row(4), 202, 21);
  AustrittsDatumLabel.SetBounds(kLabelLeft, Row(5) + 3, 120, 16);
  AustrittsDatumEdit.SetBounds(kFieldLeft, Row(5), 80, 21);
  Label21.SetBounds(kFieldLeft + 88, Row(5) + 3, 172, 16);
  Label21.SetFont({"Arial", 8, false, false, true, kClNavy});
  Label21.SetHint("Abfrage der Gemeindenummer ...");
  // Label21 sits beside AustrittsDatumEdit, which holds gemeinde_nr, and opens this address when
  // clicked.
  Label21.SetCaption(app::HttpsAddress(app::kStatisticsOfficeHost, "/"));
  BankLabel.SetBounds(kLabelLeft, Row(6) + 3, 120, 16);
  BankEdit.SetBounds(kFieldLeft, Row(6), 260, 21);
  BankEdit.SetHint("Kontonummer / Kommunalsteuernr.");
  AnzahlKinderLabel.SetBounds(kLabelLeft, Row(7) + 3, 120, 16);
  AnzahlKinderEdit.SetBounds(kFieldLeft, Row(7), 60, 21);
  AnzahlKinderEdit.SetHint("Anzahl am Standort Beschäftigte");
}

// This never returns nullopt, so FillRecordList lists every stored record.
std::optional<std::string> TPersForm::ListLine(const store::RecordBytes& record) const {
  return LocationListLine(store::DecodeLocationRecord(record));
}

void TPersForm::ClearEditorFields() {
  for (ui::Edit* edit : {&FamNameEdit, &VornameEdit, &StrasseEdit, &BankKtoNrEdit, &OrtEdit,
                         &AustrittsDatumEdit, &BankEdit}) {
    edit->SetText("");
  }
  // The two number fields get "0" rather than an empty text, so FieldsRecord can convert them on a
  // save without an error.
  PLZEdit.SetText("0");
  AnzahlKinderEdit.SetText("0");
  PersonalNrComboBox.SetItemIndex(-1);
  shown_.clear();
}

void TPersForm::ShowEditorRecord(const store::RecordBytes& record) {
  // Each record field lands in the edit that FieldsRecord reads it back from: geschaeftsfuehrer in
  // VornameEdit, haus_nr in BankKtoNrEdit, gemeinde_nr in AustrittsDatumEdit, komm_st_nr in
  // BankEdit and beschaeftigte in AnzahlKinderEdit.
  const store::LocationRecord l = store::DecodeLocationRecord(record);
  FamNameEdit.SetText(l.name);
  VornameEdit.SetText(l.geschaeftsfuehrer);
  StrasseEdit.SetText(l.strasse);
  BankKtoNrEdit.SetText(l.haus_nr);
  PLZEdit.SetText(std::to_string(l.plz));
  OrtEdit.SetText(l.ort);
  AustrittsDatumEdit.SetText(l.gemeinde_nr);
  BankEdit.SetText(l.komm_st_nr);
  AnzahlKinderEdit.SetText(std::to_string(l.beschaeftigte));
  // FieldsRecord starts the next save from these bytes.
  shown_ = l.raw;
}

std::optional<std::int32_t> TPersForm::FieldNumber(const ui::Edit& edit,
                                                   std::string_view field_name) const {
  const auto number = platform::IntFromText(edit.Text());
  if (!number) {
    // With the field "PLZ" and a text such as "12a", the error starts with "PLZ: " before the
    // conversion message. The number field passes no name, so its message stands alone.
    const std::string prefix = field_name.empty() ? "" : std::string(field_name) + ": ";
    program().dialogs().Error(prefix + number.message());
    return std::nullopt;
  }
  return *number;
}

std::optional<store::LocationRecord> TPersForm::FieldsRecord() const {
  // The three conversions run in this order and stop at the first failure, so one call shows at
  // most one error.
  const auto number = FieldNumber(PersNrEdit);
  if (!number) return std::nullopt;
  const auto plz = FieldNumber(PLZEdit, kPostcodeFieldName);
  if (!plz) return std::nullopt;
  const auto staff = FieldNumber(AnzahlKinderEdit, kStaffFieldName);
  if (!staff) return std::nullopt;
  store::LocationRecord l;
  // The record starts from the shown record's bytes, and the assignments below overwrite the
  // values the fields hold.
  l.raw = shown_;
  l.number = *number;
  l.plz = *plz;
  l.beschaeftigte = *staff;
  l.name = FamNameEdit.Text();
  l.geschaeftsfuehrer = VornameEdit.Text();
  l.strasse = StrasseEdit.Text();
  l.haus_nr = BankKtoNrEdit.Text();
  l.ort = OrtEdit.Text();
  l.gemeinde_nr = AustrittsDatumEdit.Text();
  l.komm_st_nr = BankEdit.Text();
  return l;
}

// The three numbers are converted before the marker is taken, so a text
// that is no number stops the save before anything happens.
bool TPersForm::SaveAllowed() { return FieldsRecord().has_value(); }

std::optional<store::RecordBytes> TPersForm::StoreFields() {
  const std::optional<store::LocationRecord> location = FieldsRecord();
  if (!location) return std::nullopt;
  // Only an empty name is refused here, after the marker was taken, and Button2Click then releases
  // the marker. A name made only of blanks is not empty and passes.
  if (location->name.empty()) {
    program().dialogs().Info(kNoNameText);
    return std::nullopt;
  }
  return store::EncodeLocationRecord(*location);
}

// A field being emptied or holding a lone sign is left to the save, which
// names it; a negative number becomes "0".
void TPersForm::NotNegative(ui::Edit& edit, std::string_view field_name) {
  const std::string& text = edit.Text();
  if (text.empty() || text == "-" || text == "+") return;
  // Any other text that is no integer shows its named error at once, on each change.
  const auto number = FieldNumber(edit, field_name);
  // SetText fires this handler again with "0", which converts and is not negative, so the handler
  // stops there.
  if (number && *number < 0) edit.SetText("0");
}

// Without a next number (the file is held) the in-use message is all. Not
// read, the step chose nothing: the window refuses to act until a record
// is chosen again.
std::optional<std::vector<std::int32_t>> TPersForm::StoredNumbers() {
  const auto all = program().records().ReadAll();
  // A held file comes back as kInUse with no messages. The in-use text is then shown, and
  // ChoiceFailed keeps it as the reason a save or deletion is refused.
  if (all.status == store::StoreStatus::kInUse && all.messages.empty()) {
    program().dialogs().Info(store::kFileInUseText);
    ChoiceFailed({store::kFileInUseText});
    return std::nullopt;
  }
  // Any other failure shows the reply and keeps its first message as that reason. ChoiceFailed
  // also puts the last shown number back into PersNrEdit.
  if (!all.done()) {
    ShowReply(all);
    ChoiceFailed(all.messages);
    return std::nullopt;
  }
  std::vector<std::int32_t> numbers;
  for (const store::RecordBytes& record : all.value) {
    // A record's number is its first 32-bit value. Numbers of 0 or below are left out, so a new
    // record's 0 is never a step target.
    if (const std::int32_t number = store::GetInt32(record, 0); number > 0) {
      numbers.push_back(number);
    }
  }
  // Sorting lets the step buttons search with upper_bound and lower_bound.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

void TPersForm::SpeedButton15Click() {
  const auto numbers = StoredNumbers();
  if (!numbers || numbers->empty()) return;
  const auto current = FieldNumber(PersNrEdit);
  if (!current) return;
  // This finds the smallest stored number above the shown one: with {3, 5, 9}, 5 gives 9, 4 (not
  // stored) gives 5, and 9 gives nothing.
  const auto next = std::upper_bound(numbers->begin(), numbers->end(), *current);
  if (next != numbers->end()) SelectEditorRecord(*next);
}

// On the smallest number (or below it) nothing happens.
void TPersForm::SpeedButton16Click() {
  const auto numbers = StoredNumbers();
  if (!numbers || numbers->empty()) return;
  const auto current = FieldNumber(PersNrEdit);
  if (!current) return;
  // lower_bound finds the first number not below the current one, so the number before it is the
  // largest below: with {3, 5, 9}, both 9 and 6 give 5.
  const auto below = std::lower_bound(numbers->begin(), numbers->end(), *current);
  if (below != numbers->begin()) SelectEditorRecord(*std::prev(below));
}

void TPersForm::SpeedButton17Click() {
  const auto numbers = StoredNumbers();
  // An empty file leaves the fields and the number as they are.
  if (numbers && !numbers->empty()) SelectEditorRecord(numbers->front());
}

void TPersForm::SpeedButton18Click() {
  const auto numbers = StoredNumbers();
  // This works like the first-number button, with the largest stored number.
  if (numbers && !numbers->empty()) SelectEditorRecord(numbers->back());
}

}  // namespace companions::locations
