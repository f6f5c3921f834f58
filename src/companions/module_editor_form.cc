/*
 * Implements the data modules' shared editor window and its record handling through
 * program().records(). A derived form supplies the fields through ListLine, ClearEditorFields,
 * ShowEditorRecord, SaveAllowed and StoreFields, and must call FormCreate once constructed.
 * list_ids_ maps each pick-list line to a record number. shown_record_ and shown_number_ hold the
 * record the fields show, and proposed_id_ holds the number "&Neu" offered. A failed choice sets
 * unread_, which refuses save and delete until a choice succeeds. Saving and deleting take the
 * module's marker first and always release it.
 */
#include "companions/module_editor_form.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "companions/data_module_program.h"
#include "companions/grendak_pictures.h"
#include "companions/module_dru_opt_form.h"
#include "platform/text/number_conversion.h"
#include "store/record_files/module_record_file.h"
#include "store/record_files/record_file.h"
#include "ui/controls/image_canvas.h"

namespace companions {
namespace {

// The toolbar starts 3 pixels under the banner, and the pick list starts 44 pixels under the
// toolbar.
constexpr int kToolBarTop = kEditorBannerHeight + 3;
constexpr int kPickListTop = kToolBarTop + 44;
constexpr int kPickListWidth = 330;

}  // namespace

ModuleEditorForm::ModuleEditorForm(DataModuleProgram& program, int width, int height)
    : ui::Form(program.app(), "PersForm", program.kind().caption), program_(program) {
  SetBorderStyle(ui::BorderStyle::kDialog);
  SetPosition(ui::FormPosition::kScreenCenter);
  SetBounds(0, 0, width, height);
  SetFont({"Arial", 8});

  Image1.SetBounds(0, 0, width, kEditorBannerHeight);
  Bevel2.SetBounds(0, kEditorBannerHeight, width, 2);
  ToolBar1.SetBounds(4, kToolBarTop, 128, 28);
  SpeedButton8.SetHint(program.kind().list_hint);
  SpeedButton20.SetHint("Daten freigeben");
  SpeedButton1.SetHint("Handbuch");
  SpeedButton5.SetHint("Beenden und Fenster schließen");
  for (ui::SpeedButton* button : {&SpeedButton8, &SpeedButton20, &SpeedButton1, &SpeedButton5}) {
    button->SetBounds(0, 2, 30, 24);
  }
  DGLabelCaption.SetBounds(150, kToolBarTop + 6, 24, 16);
  DG_Label.SetBounds(176, kToolBarTop + 6, 120, 16);
  DG_Label.SetFont({"Arial", 8, true});
  DateiendungLabel.SetBounds(300, kToolBarTop + 6, 40, 16);
  Bevel1.SetBounds(0, kToolBarTop + 30, width, 2);

  PickListLabel.SetBounds(12, kPickListTop, 200, 16);
  Panel1.SetBounds(12, kPickListTop + 20, kPickListWidth, 21);
  Panel1.SetAlignment(ui::Alignment::kLeft);
  Panel1.SetBevelOuter(ui::Bevel3d::kLowered);
  // The list reaches down to 110 pixels above the bottom edge of the form.
  PersonalNrComboBox.SetBounds(12, kPickListTop + 41, kPickListWidth, height - kPickListTop - 110);
  PersonalNrComboBox.SetHint("Wählen Sie einen Datensatz aus der Liste");
  Button1.SetFont({"Arial", 8, true});
  Button1.SetHint("neuen Datensatz mit der nächsten ID anlegen");
  // The field takes at most four characters, so a typed number is at most 9999.
  PersNrEdit.SetMaxLength(4);
  PersNrEdit.SetHint("ID wird mit Klick auf \"Neu\" automatisch vergeben");
  // Save, delete and close are right-aligned: at width 772 they start at x 458, 558 and 668.
  Button2.SetBounds(width - 314, height - 56, 90, 25);
  Button2.SetFont({"Arial", 8, true});
  Button2.SetDefault(true);
  Button2.SetHint("Speichert den aktuellen Datensatz");
  Button5.SetBounds(width - 214, height - 56, 90, 25);
  Button5.SetHint("Löscht den aktuellen Datensatz");
  Button3.SetBounds(width - 104, height - 56, 90, 25);
  StatusBar1.SetBounds(0, height - 19, width, 19);
  // The banner is drawn after SetBounds because its picture takes its width from width().
  DrawBanner();
  SetActiveControl(&PersonalNrComboBox);

  DG_Label.SetCaption(program.base());
  DateiendungLabel.SetCaption(program.records().kind().extension);
  SpeedButton8.OnClick([this] { SpeedButton8Click(); });
  SpeedButton20.OnClick([this] { SpeedButton20Click(); });
  SpeedButton1.OnClick([this] { SpeedButton1Click(); });
  SpeedButton5.OnClick([this] { Close(); });
  Button3.OnClick([this] { Close(); });
  Image1.OnDblClick([this] { Image1DblClick(); });
  PersonalNrComboBox.OnClick([this] { PersonalNrComboBoxChange(); });
  PersNrEdit.OnChange([this] { PersNrEditChange(); });
  Button1.OnClick([this] { Button1Click(); });
  Button2.OnClick([this] { Button2Click(); });
  Button5.OnClick([this] { Button5Click(); });
}

ModuleEditorForm::~ModuleEditorForm() = default;

void ModuleEditorForm::DrawBanner() {
  ui::ImageCanvas& canvas = Image1.NewCanvas(BannerPicture(width(), kEditorBannerHeight));
  canvas.SetFont({"Arial", 18, true, false, ui::kClWhite});
  canvas.TextOut(18, 6, program_.kind().banner_title);
  canvas.SetFont({"Arial", 10, false, false, ui::kClWhite});
  canvas.TextOut(20, 38, program_.kind().banner_subtitle);
}

void ModuleEditorForm::ShowMessages(store::StoreStatus status,
                                    const std::vector<std::string>& messages) const {
  for (const std::string& message : messages) {
    // Messages of a failed store call are shown as errors, and those of any other status as
    // notices.
    if (status == store::StoreStatus::kFailed) {
      program_.dialogs().Error(message);
    } else {
      program_.dialogs().Info(message);
    }
  }
}

void ModuleEditorForm::ShowMarkerRefusal(const std::string& message) const {
  // Another user's marker is a notice; a marker that cannot be made, an
  // error.
  if (message == store::kModuleMarkerRefusalText) {
    program_.dialogs().Info(message);
  } else {
    program_.dialogs().Error(message);
  }
}

void ModuleEditorForm::FormCreate() {
  FillRecordList();
  ClearEditorFields();
  // TakeShownRecord comes last, so shown_number_ holds the number field's text as the cleared form
  // shows it.
  TakeShownRecord(std::nullopt);
}

void ModuleEditorForm::FillRecordList() {
  auto read = program_.records().ReadAll();
  std::vector<std::pair<std::string, std::int32_t>> lines;
  if (read.done()) {
    for (const store::RecordBytes& record : read.value) {
      // A record whose ListLine gives nothing is left out. Each kept line carries the record's
      // first 32-bit value as its id.
      if (auto line = ListLine(record))
        lines.emplace_back(std::move(*line), store::GetInt32(record, 0));
    }
  } else if (read.messages.empty()) {
    program_.dialogs().Error(store::kFileInUseText);
  } else {
    ShowReply(read);
  }
  // Lines sort by text, and stable_sort keeps file order among equal lines.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> items;
  // list_ids_ is rebuilt in step with the items, so item i maps to list_ids_[i].
  list_ids_.clear();
  for (auto& [text, id] : lines) {
    items.push_back(std::move(text));
    list_ids_.push_back(id);
  }
  PersonalNrComboBox.SetItems(std::move(items));
}

void ModuleEditorForm::PersonalNrComboBoxChange() {
  const int index = PersonalNrComboBox.item_index();
  // An index of -1 (nothing picked) or one beyond list_ids_ is ignored.
  if (index < 0 || index >= static_cast<int>(list_ids_.size())) return;
  SelectEditorRecord(list_ids_[static_cast<std::size_t>(index)]);
}

void ModuleEditorForm::PersNrEditChange() {
  // selecting_ is set whenever this form writes the number itself, so only typing reaches the
  // lookup. Each keystroke looks up the number typed so far: typing "12" selects 1, then 12.
  if (selecting_ || PersNrEdit.Text().empty()) return;
  const auto number = platform::IntFromText(PersNrEdit.Text());
  if (!number) {
    program_.dialogs().Error(number.message());
    return;
  }
  if (*number < 0) {
    PersNrEdit.SetText("0");  // runs this handler again with 0
    return;
  }
  SelectEditorRecord(*number);
}

// A failed lookup puts the previous number back through ChoiceFailed. A number that is not stored
// clears the fields and treats them as a new record with that number; a stored number is read and
// shown.
void ModuleEditorForm::SelectEditorRecord(std::int32_t id) {
  const auto has = program_.records().HasIdChecked(id);
  ShowReply(has);
  if (!has.done()) return ChoiceFailed(has.messages);
  if (!has.value) {
    ClearEditorFields();
    // A line picked whose record is gone: the number of the record shown
    // before would have the clerk's entries saved over that record.
    if (const auto shown = platform::IntFromText(PersNrEdit.Text()); !shown || *shown != id) {
      // The guard keeps PersNrEditChange from looking the number up again.
      selecting_ = true;
      PersNrEdit.SetText(std::to_string(id));
      selecting_ = false;
    }
    return TakeShownRecord(std::nullopt);
  }
  selecting_ = true;
  PersNrEdit.SetText(std::to_string(id));
  selecting_ = false;
  const auto read = program_.records().Read(id);
  ShowReply(read);
  // A read that gives no record leaves the fields as they were and restores the previous number.
  if (!read.value) return ChoiceFailed(read.messages);
  ShowEditorRecord(*read.value);
  TakeShownRecord(id);
  // A proposed number that turns out to be stored is dropped, so a save now replaces that record
  // instead of taking a free number.
  if (id == proposed_id_) proposed_id_ = 0;
}

void ModuleEditorForm::TakeShownRecord(std::optional<std::int32_t> stored) {
  // A successful choice lifts any refusal left by a failed one.
  unread_.reset();
  shown_number_ = PersNrEdit.Text();
  shown_record_ = stored;
  NameShownRecord();
}

void ModuleEditorForm::ChoiceFailed(const std::vector<std::string>& failure) {
  // unread_ holds the first failure message, or an empty text when there is none, so
  // TellUnreadChoice refuses either way.
  unread_ = failure.empty() ? std::string() : failure.front();
  selecting_ = true;
  PersNrEdit.SetText(shown_number_);
  selecting_ = false;
  NameShownRecord();
}

// A number typed, a navigation button or a failed choice leaves the line
// picked before; it named another record than the fields hold.
void ModuleEditorForm::NameShownRecord() {
  // When nothing is picked, the list stays as it is. Otherwise a line naming another record moves
  // to the shown record's line, or to nothing when the fields are unsaved or the record is not
  // listed.
  const int index = PersonalNrComboBox.item_index();
  if (index < 0 ||
      (shown_record_ && list_ids_[static_cast<std::size_t>(index)] == *shown_record_)) {
    return;
  }
  // value_or(0) only feeds find; the result is used only when a record is shown.
  const auto line = std::find(list_ids_.begin(), list_ids_.end(), shown_record_.value_or(0));
  PersonalNrComboBox.SetItemIndex(
      shown_record_ && line != list_ids_.end() ? static_cast<int>(line - list_ids_.begin()) : -1);
}

bool ModuleEditorForm::TellUnreadChoice(const char* refusal) const {
  if (!unread_) return false;
  // The refusal stands alone, or is followed by the reason on its own line.
  program_.dialogs().Error(unread_->empty() ? std::string(refusal)
                                            : std::string(refusal) + "\n" + *unread_);
  return true;
}

void ModuleEditorForm::Button1Click() {
  const auto next = program_.records().NextId();
  // A next number counts only when the read succeeded and gave a value above 0.
  const bool numbered = next.done() && next.value > 0;
  // A form that keeps its fields, as the locations editor does, only shows the reply. Any other
  // form clears its fields and proposes 0.
  if (!numbered && KeepsFieldsWithoutNextNumber()) {
    ShowReply(next);
    return;
  }
  ClearEditorFields();
  ShowReply(next);
  // SaveRecord saves a record with exactly this number through SaveNew.
  proposed_id_ = numbered ? next.value : 0;
  // The number was just read as free: no lookup, whose failure would take
  // the cleared fields back to the number shown before.
  selecting_ = true;
  PersNrEdit.SetText(std::to_string(proposed_id_));
  selecting_ = false;
  PersonalNrComboBox.SetItemIndex(-1);
  // No stored record is shown, so the next save goes through Save or SaveNew, not Replace.
  TakeShownRecord(std::nullopt);
}

void ModuleEditorForm::Button2Click() {
  if (TellUnreadChoice(kRecordUnreadText)) return;
  // SaveAllowed runs before the marker is taken, so a field that fails to convert never takes the
  // marker.
  if (!SaveAllowed()) return;
  auto marker = program_.records().TakeMarker(store::kMarkerTextSave);
  if (!marker) {
    ShowMarkerRefusal(marker.message());
    return;
  }
  const std::optional<store::RecordBytes> record = StoreFields();
  if (!record) {
    ReleaseMarker(*marker);
    return;
  }
  // With the item index at -1, NameShownRecord leaves the refilled list with nothing picked.
  PersonalNrComboBox.SetItemIndex(-1);
  // The id is the record's first 32-bit value, the number the fields gave.
  const std::int32_t id = store::GetInt32(*record, 0);
  const std::int32_t stored_as = SaveRecord(*marker, *record);
  ReleaseMarker(*marker);
  FillRecordList();
  // A number taken meanwhile was replaced by the next free one: show it.
  if (stored_as != id) PersNrEdit.SetText(std::to_string(stored_as));
  // When the number changed, the unguarded SetText above has already run PersNrEditChange and its
  // lookup. In both cases the saved number becomes the shown record.
  TakeShownRecord(stored_as);
}

std::int32_t ModuleEditorForm::SaveRecord(const store::MarkerGuard& marker,
                                          const store::RecordBytes& record) {
  const std::int32_t id = store::GetInt32(record, 0);
  // When the fields show the stored record with this id, the save replaces it, and the clerk is
  // told if the record vanished meanwhile.
  if (id != 0 && shown_record_ == id) {
    const auto replaced = program_.records().Replace(marker, record);
    ShowReply(replaced);
    if (replaced.done() && !replaced.value) program_.dialogs().Error(kRecordDeletedMeanwhileText);
    return id;
  }
  // With no proposal, or a number other than the proposed one, the record is saved under its own
  // id.
  if (proposed_id_ == 0 || id != proposed_id_) {
    ShowReply(program_.records().Save(marker, record));
    return id;
  }
  // SaveNew returns the number it stored under, e.g. 13 when 12 was proposed but taken meanwhile.
  // On failure or 0, the id and the proposal are kept.
  const auto saved = program_.records().SaveNew(marker, record);
  ShowReply(saved);
  if (!saved.done() || saved.value == 0) return id;
  proposed_id_ = 0;
  return saved.value;
}

// A marker left in place refuses the next save or deletion; told now, the
// clerk knows why, and how to remove it.
void ModuleEditorForm::ReleaseMarker(store::MarkerGuard& marker) const {
  // Each failure to remove the marker gets its own error.
  for (const std::string& failure : marker.Release()) {
    program_.dialogs().Error(store::MarkerLeftText(failure, store::kModuleMarkerTexts));
  }
}

void ModuleEditorForm::Button5Click() {
  if (TellUnreadChoice(kRecordUnreadDeleteText)) return;
  auto marker = program_.records().TakeMarker(store::kMarkerTextDelete);
  if (!marker) {
    ShowMarkerRefusal(marker.message());
    return;
  }
  // The marker is released whatever the deletion did.
  const bool deleted = DeleteShown(*marker);
  ReleaseMarker(*marker);
  if (!deleted) return;
  FillRecordList();
  ClearEditorFields();
  TakeShownRecord(std::nullopt);
}

bool ModuleEditorForm::DeleteShown(const store::MarkerGuard& marker) {
  // The record is deleted by the number in the field, not by shown_record_, and the question uses
  // the same text.
  const std::string shown = PersNrEdit.Text();
  const auto id = platform::IntFromText(shown);
  if (!id) {
    program_.dialogs().Error(id.message());
    return false;
  }
  // A first DeleteId with false gives a count. Only a count above 0 leads to the question and to
  // the second call with true.
  const auto counted = program_.records().DeleteId(marker, *id, false);
  ShowReply(counted);
  if (counted.value <= 0) return false;
  // Declining leaves the record in place and returns false, so the list is not refilled.
  if (!program_.dialogs().Confirm("ID " + shown + kDeleteQuestionTail)) return false;
  ShowReply(program_.records().DeleteId(marker, *id, true));
  // The method returns true once the deletion is confirmed, whatever the second call replied; its
  // messages have been shown.
  return true;
}

// The list button opens the program's options window with the data list.
void ModuleEditorForm::SpeedButton8Click() { program_.options().OpenDataList(); }

void ModuleEditorForm::SpeedButton20Click() {
  // The notice comes before the release. Each message of the release is then shown as a notice,
  // whatever its status.
  program_.dialogs().Info(store::kModuleReleaseNoticeText);
  const auto released = program_.records().Release();
  for (const std::string& message : released.messages) program_.dialogs().Info(message);
}

void ModuleEditorForm::SpeedButton1Click() {
  // Each manual file the derived form names is opened in turn.
  for (const std::string& file : ManualFiles()) program_.OpenDataFile(file);
}

// Double-clicking the banner opens the program's data directory.
void ModuleEditorForm::Image1DblClick() { program_.OpenDataDirectory(); }

}  // namespace companions
