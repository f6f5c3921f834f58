// The window both data modules are built on (the editor, "PersForm"): the
// banner, the tool bar with the list, the release of the lock marker, the
// manual and the end of the program, the employer's name, and the record
// work both editors share: the pick list, the number field, "new", save
// and delete under the module's lock marker. Each module's editor derives
// from it, adds its own fields and fills in the hooks; closing it ends the
// program.
//
// Contract for a derived editor:
// - Its constructor sets the captions the base leaves open (PickListLabel,
//   Panel1, Button1), lays out its own fields and then calls FormCreate(),
//   which fills the pick list and clears the fields (the hooks cannot run
//   from the base's constructor).
// - ListLine gives the pick-list text of a stored record, or nothing to
//   leave it out; the base keeps each line's number beside it, so a line
//   selects the record it was made from whatever its text holds.
// - ClearEditorFields sets the new-record values of every field but the
//   number; ShowEditorRecord shows a stored record in every field but the
//   number.
// - SaveAllowed runs before the marker is taken; StoreFields runs under
//   the marker and gives the record's bytes (the number at +0 taken from
//   the number field). Both show their own refusals (a missing parent or
//   name, a conversion error) and then say no / give nothing.
// - The marker is created exclusively and removed on every path.
#ifndef VODRIX_COMPANIONS_MODULE_EDITOR_FORM_H_
#define VODRIX_COMPANIONS_MODULE_EDITOR_FORM_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/record_files/record_bytes.h"
#include "store/record_files/store_reply.h"
#include "ui/controls/controls.h"

namespace store {
class MarkerGuard;
}  // namespace store

namespace companions {

class DataModuleProgram;

inline constexpr int kEditorBannerHeight = 63;

// The question of "Löschen": "ID " + the number field's text + this.
inline constexpr char kDeleteQuestionTail[] = " wirklich löschen?";
// "Speichern" and "Löschen" after the chosen record could not be read: the
// fields show the record shown before, or none. The failure follows on a
// line of its own.
inline constexpr char kRecordUnreadText[] =
    "Der Datensatz wurde beim Auswählen nicht gelesen; wählen Sie ihn bitte erneut aus. Ihre "
    "Änderungen wurden nicht gespeichert.";
inline constexpr char kRecordUnreadDeleteText[] =
    "Der Datensatz wurde beim Auswählen nicht gelesen; wählen Sie ihn bitte erneut aus. Es wurde "
    "nichts gelöscht.";
// "Speichern" of a chosen record that another program deleted since (a
// child with its parent in the payroll program).
inline constexpr char kRecordDeletedMeanwhileText[] =
    "Der Datensatz wurde inzwischen von einem anderen Programm oder Anwender gelöscht. Ihre "
    "Änderungen wurden nicht gespeichert.";

class ModuleEditorForm : public ui::Form {
 public:
  // The client area is width x height.
  ModuleEditorForm(DataModuleProgram& program, int width, int height);
  ~ModuleEditorForm() override;

  ui::Image Image1{this, "Image1"};  // the banner
  ui::Bevel Bevel2{this, "Bevel2"};
  ui::ToolBar ToolBar1{this, "ToolBar1"};
  ui::SpeedButton SpeedButton8{&ToolBar1, "SpeedButton8"};    // the list
  ui::SpeedButton SpeedButton20{&ToolBar1, "SpeedButton20"};  // "Daten freigeben"
  ui::SpeedButton SpeedButton1{&ToolBar1, "SpeedButton1"};    // "Handbuch"
  ui::SpeedButton SpeedButton5{&ToolBar1, "SpeedButton5"};    // end
  ui::Label DGLabelCaption{this, "DGLabelCaption", "DG:"};
  ui::Label DG_Label{this, "DG_Label"};
  ui::Label DateiendungLabel{this, "DateiendungLabel"};
  ui::Bevel Bevel1{this, "Bevel1"};
  // The pick list, always open, with its column heading above it.
  ui::Label PickListLabel{this, "PickListLabel"};
  ui::Panel Panel1{this, "Panel1"};
  ui::ListBox PersonalNrComboBox{this, "PersonalNrComboBox"};
  ui::Button Button1{this, "Button1"};  // new: the next free number
  ui::Edit PersNrEdit{this, "PersNrEdit", "0"};
  ui::Button Button2{this, "Button2", "&Speichern"};
  ui::Button Button5{this, "Button5", "Löschen"};
  ui::Button Button3{this, "Button3", "&Beenden"};
  ui::StatusBar StatusBar1{this, "StatusBar1"};

  // The number of each pick-list line, index for index.
  const std::vector<std::int32_t>& list_ids() const { return list_ids_; }

 protected:
  DataModuleProgram& program() const { return program_; }

  // The files "Handbuch" opens, in order, by full path.
  virtual std::vector<std::string> ManualFiles() const = 0;
  virtual std::optional<std::string> ListLine(const store::RecordBytes& record) const = 0;
  virtual void ClearEditorFields() = 0;
  virtual void ShowEditorRecord(const store::RecordBytes& record) = 0;
  virtual bool SaveAllowed() { return true; }
  // Whether "new" leaves the window as it is when no next number can be
  // read (the file is held); otherwise the fields are cleared and the
  // number field shows 0, which a save refuses.
  virtual bool KeepsFieldsWithoutNextNumber() const { return false; }
  virtual std::optional<store::RecordBytes> StoreFields() = 0;

  // The window's creation: the list filled, the fields cleared.
  void FormCreate();
  // The pick list from the data file, sorted by text; nothing selected.
  // A file that cannot be read leaves the list empty and says why.
  void FillRecordList();
  // The number field's record: shown when stored (the field gets the
  // number), otherwise the fields cleared and the number kept. One that
  // cannot be read leaves the fields as they were, the number field and
  // the pick list naming their record again (ChoiceFailed); nothing is
  // saved or deleted until a record is chosen again, "new" or a deletion
  // clears the fields.
  void SelectEditorRecord(std::int32_t id);
  // After a choice that could not read the file (`failure`, the first of
  // the messages shown): the number field and the pick list name the
  // record whose fields are shown, or the list nothing, and the refusals
  // keep the failure.
  void ChoiceFailed(const std::vector<std::string>& failure);
  // Shows the texts of a reply: failures as errors, the rest as notices.
  template <typename T>
  void ShowReply(const store::StoreReply<T>& reply) const {
    ShowMessages(reply.status, reply.messages);
  }

  void PersonalNrComboBoxChange();
  void PersNrEditChange();
  void Button1Click();        // new
  void Button2Click();        // save
  void Button5Click();        // delete
  void SpeedButton8Click();   // the list: the report options window
  void SpeedButton20Click();  // "Daten freigeben"
  void SpeedButton1Click();   // "Handbuch"
  void Image1DblClick();      // the data directory

 private:
  void DrawBanner();
  void ShowMessages(store::StoreStatus status, const std::vector<std::string>& messages) const;
  void ShowMarkerRefusal(const std::string& message) const;
  // The save under the marker: the number stored (the shown one, or the
  // next free one where the proposed number was taken meanwhile).
  std::int32_t SaveRecord(const store::MarkerGuard& marker, const store::RecordBytes& record);
  // The deletion of the shown number under the marker, after its
  // question; false when nothing was deleted.
  bool DeleteShown(const store::MarkerGuard& marker);
  // Removes the marker, naming one that stays (store::MarkerLeftText).
  void ReleaseMarker(store::MarkerGuard& marker) const;
  // The fields show the record of the number field now (`stored`: its
  // stored record, else new values), read as chosen.
  void TakeShownRecord(std::optional<std::int32_t> stored);
  // A line picked in the list is that of the record whose fields are
  // shown, or none.
  void NameShownRecord();
  // Refuses a save or a deletion after a failed choice; true when it did.
  bool TellUnreadChoice(const char* refusal) const;

  DataModuleProgram& program_;
  std::vector<std::int32_t> list_ids_;
  // The number "new" proposed while its record is not stored yet: its save
  // checks the number again under the marker and takes the next free one
  // when it was taken meanwhile. 0 otherwise.
  std::int32_t proposed_id_ = 0;
  bool selecting_ = false;  // the number field set by the selection itself
  // The chosen record could not be read, with the failure (or nothing).
  std::optional<std::string> unread_;
  // The number field's text and the stored record whose fields are shown.
  std::string shown_number_ = "0";
  std::optional<std::int32_t> shown_record_;
};

}  // namespace companions

#endif  // VODRIX_COMPANIONS_MODULE_EDITOR_FORM_H_
