/*
 * Tracks, for each field and box the window writes for a pay period, the record's value, the
 * period's basis and the value last written. These let it tell what the clerk typed from what the
 * window wrote, and put the record's values back. NoteRecord and StartWindowOnly note the starting
 * values when a period begins. WriteBasis, WriteBasisValues and Write then fill kept_ and boxes_
 * on each control's first write. The Master, Typed, Stored, Untyped and Basis readers answer
 * MasterDataView. PeriodStored and the RecordStored methods move the baselines after a store, and
 * the Restore methods put values back and end in Forget, which empties every map.
 */
#include "payroll/fields/period_only_values.h"

#include <algorithm>

namespace payroll {

void PeriodOnlyValues::NoteRecord(const FormAccess& form, std::span<const std::string_view> texts,
                                  std::span<const std::string_view> boxes) {
  for (std::string_view field : texts) noted_texts_[std::string(field)] = form.Text(field);
  for (std::string_view box : boxes) noted_boxes_[std::string(box)] = form.Checked(box);
  for (auto& [field, text] : typed_texts_) noted_texts_[field] = std::move(text);
  for (const auto& [box, on] : typed_boxes_) noted_boxes_[box] = on;
  typed_texts_.clear();
  typed_boxes_.clear();
}

void PeriodOnlyValues::StartWindowOnly(FormAccess& form, std::span<const std::string_view> texts,
                                       const std::vector<WindowValue>& boxes) {
  for (std::string_view field : texts) window_texts_[std::string(field)] = form.Text(field);
  for (const WindowValue& box : boxes) {
    // A box the clerk set during another period keeps its shown state. window_boxes_ still gets
    // the period's start value, so WindowWritten compares against what the period itself would
    // show.
    if (!SetBeforeThePeriod(box.control)) form.SetChecked(box.control, box.checked);
    window_boxes_[std::string(box.control)] = box.checked;
  }
}

// No record holds these values: one set back to what the control held
// before the month's was written is the clerk's choice for the month too.
std::vector<std::string> PeriodOnlyValues::TypedWindowOnly(const FormAccess& form) const {
  std::vector<std::string> typed;
  // A text counts as typed when it differs from the last write, or from the start value if nothing
  // was written. For example, with a start value of "3" and a write of "5", typing "3" back is
  // still reported.
  for (const auto& [field, noted] : window_texts_) {
    const auto kept = kept_.find(field);
    if (form.Text(field) != (kept != kept_.end() ? kept->second.written : noted)) {
      typed.push_back(field);
    }
  }
  for (const auto& [box, noted] : window_boxes_) {
    // A box set before the period is reported whatever it shows now.
    if (SetBeforeThePeriod(box) || form.Checked(box) != WindowWritten(box)) typed.push_back(box);
  }
  for (const auto& [box, set] : window_set_) {
    if (!window_boxes_.contains(box)) typed.push_back(box);
  }
  return typed;
}

bool PeriodOnlyValues::SetBeforeThePeriod(std::string_view box) const {
  return window_set_.contains(box);
}

std::vector<PeriodOnlyValues::Carried> PeriodOnlyValues::CarriedWindowOnly(
    const FormAccess& form) const {
  std::vector<Carried> carried;
  for (const auto& [box, set] : window_set_) {
    // A year of 0 means the box was set while no period was shown, so it is left out. A box is
    // carried only while it still shows the clerk's state and that state differs from the period's
    // own.
    if (set.year != 0 && form.Checked(box) == set.checked && set.checked != WindowWritten(box)) {
      carried.push_back({box, set.year});
    }
  }
  return carried;
}

bool PeriodOnlyValues::WindowWritten(std::string_view box) const {
  // A basis write takes precedence over the start state. A box that was never noted reads false.
  if (const auto kept = boxes_.find(box); kept != boxes_.end()) return kept->second.basis;
  const auto noted = window_boxes_.find(box);
  return noted != window_boxes_.end() && noted->second;
}

PeriodOnlyValues::Kept& PeriodOnlyValues::Remember(const FieldTexts& form, std::string_view field) {
  auto it = kept_.find(field);
  // Only the first call captures the field, so master keeps its text from before any write.
  // written starts empty, so on a first Write a non-empty field reads as typed and its own text
  // goes into basis and master.
  if (it == kept_.end()) {
    std::string before = form.Text(field);
    it = kept_.emplace(std::string(field), Kept{before, before, {}}).first;
  }
  return it->second;
}

void PeriodOnlyValues::WriteBasis(FieldTexts& form, std::string_view field, std::string text) {
  Kept& kept = Remember(form, field);
  form.SetText(field, std::move(text));
  // What the field holds after its change handler.
  kept.basis = kept.written = form.Text(field);
  kept.periods_own = true;
}

PeriodOnlyValues::KeptBox& PeriodOnlyValues::RememberBox(const FormAccess& form,
                                                         std::string_view box) {
  auto it = boxes_.find(box);
  // The first call stores the current state as master. Callers set basis afterwards.
  if (it == boxes_.end()) it = boxes_.emplace(std::string(box), KeptBox{form.Checked(box)}).first;
  return it->second;
}

void PeriodOnlyValues::WriteBasisChecked(FormAccess& form, std::string_view box, bool on) {
  KeptBox& kept = RememberBox(form, box);
  form.SetChecked(box, on);
  kept.basis = form.Checked(box);
}

// Every control is remembered before any is written. Otherwise a handler on an earlier box could
// change a later box before its record state was captured.
void PeriodOnlyValues::WriteBasisValues(FormAccess& form, const std::vector<WindowValue>& values) {
  for (const WindowValue& value : values) {
    if (value.box) {
      RememberBox(form, value.control);
    } else {
      Remember(form, value.control);
    }
  }
  for (const WindowValue& value : values) {
    if (value.box) {
      WriteBasisChecked(form, value.control, value.checked);
    } else {
      WriteBasis(form, value.control, value.text);
    }
  }
  // A later box's handler may have changed an earlier one.
  for (const WindowValue& value : values) {
    // find always succeeds here because the first loop inserted every box.
    if (value.box) boxes_.find(value.control)->second.basis = form.Checked(value.control);
  }
}

void PeriodOnlyValues::KeepTypedOverBasis(const FormAccess& form, const WindowValue& basis) {
  const std::string control(basis.control);
  if (basis.box) {
    // C++17 evaluates the right-hand side first, so StoredChecked reads any existing entry before
    // operator[] inserts one. The form is left untouched. The typed state now differs from the
    // month's basis, so TypedChecked returns it.
    boxes_[control] = KeptBox{StoredChecked(form, control), basis.checked};
  } else {
    // written is set to the month's text while the field shows the typed one, so the field counts
    // as typed. periods_own makes MasterText return the record's text.
    kept_[control] = Kept{StoredText(form, control), basis.text, basis.text, true};
  }
}

void PeriodOnlyValues::Write(FieldTexts& form, std::string_view field, std::string text) {
  Kept& kept = Remember(form, field);
  // Typed over what was written before: the period had the typed text,
  // and the record takes it unless the field belongs to a chosen month.
  if (const std::string shown = form.Text(field); shown != kept.written) {
    kept.basis = shown;
    if (!kept.periods_own) kept.master = shown;
  }
  form.SetText(field, std::move(text));
  kept.written = form.Text(field);
}

std::string PeriodOnlyValues::MasterText(const FieldTexts& form, std::string_view field) const {
  std::string shown = form.Text(field);
  const auto it = kept_.find(field);
  if (it == kept_.end()) return shown;
  // A text typed over a calculator's write is master data. One typed over a month's basis is not.
  if (it->second.periods_own || shown == it->second.written) return it->second.master;
  return shown;
}

bool PeriodOnlyValues::MasterChecked(const FormAccess& form, std::string_view box) const {
  const auto it = boxes_.find(box);
  // Boxes make no typed distinction here: a remembered box always yields the record's state.
  return it != boxes_.end() ? it->second.master : form.Checked(box);
}

std::string PeriodOnlyValues::TypedText(const FieldTexts& form, std::string_view field) const {
  std::string shown = form.Text(field);
  const auto it = kept_.find(field);
  // A field still showing the window's write gives the record's text. Anything else was typed and
  // is returned as shown.
  return it != kept_.end() && shown == it->second.written ? it->second.master : shown;
}

bool PeriodOnlyValues::TypedChecked(const FormAccess& form, std::string_view box) const {
  const bool shown = form.Checked(box);
  const auto it = boxes_.find(box);
  // The comparison is with basis, the state the window last set.
  return it != boxes_.end() && shown == it->second.basis ? it->second.master : shown;
}

std::string PeriodOnlyValues::StoredText(const FieldTexts& form, std::string_view field) const {
  if (const auto it = kept_.find(field); it != kept_.end()) return it->second.master;
  if (const auto it = noted_texts_.find(field); it != noted_texts_.end()) return it->second;
  return form.Text(field);
}

bool PeriodOnlyValues::StoredChecked(const FormAccess& form, std::string_view box) const {
  if (const auto it = boxes_.find(box); it != boxes_.end()) return it->second.master;
  if (const auto it = noted_boxes_.find(box); it != noted_boxes_.end()) return it->second;
  return form.Checked(box);
}

std::string PeriodOnlyValues::UntypedText(const FieldTexts& form, std::string_view field) const {
  // written is preferred over the noted text, because a write replaces what the period started
  // with.
  if (const auto it = kept_.find(field); it != kept_.end()) return it->second.written;
  if (const auto it = noted_texts_.find(field); it != noted_texts_.end()) return it->second;
  return form.Text(field);
}

bool PeriodOnlyValues::UntypedChecked(const FormAccess& form, std::string_view box) const {
  if (const auto it = boxes_.find(box); it != boxes_.end()) return it->second.basis;
  // A box of the window's own gives its start state before any record note.
  if (const auto it = window_boxes_.find(box); it != window_boxes_.end()) return it->second;
  if (const auto it = noted_boxes_.find(box); it != noted_boxes_.end()) return it->second;
  return form.Checked(box);
}

std::string PeriodOnlyValues::BasisText(const FieldTexts& form, std::string_view field) const {
  std::string shown = form.Text(field);
  const auto it = kept_.find(field);
  // basis holds the text shown before the latest write, so this undoes only that write.
  if (it != kept_.end() && shown == it->second.written) return it->second.basis;
  return shown;
}

void PeriodOnlyValues::RecordStoredFromMaster(const FormAccess& form) {
  for (auto& [field, text] : noted_texts_) {
    // Fields in kept_ are skipped: their master is already what the record received.
    if (!kept_.contains(field)) text = form.Text(field);
  }
  for (auto& [box, on] : noted_boxes_) {
    if (!boxes_.contains(box)) on = form.Checked(box);
  }
}

std::vector<std::string> PeriodOnlyValues::TypedFields(const FormAccess& form) const {
  std::vector<std::string> typed;
  for (const auto& [field, kept] : kept_) {
    // The window's own controls are reported by TypedWindowOnly instead.
    if (window_texts_.contains(field)) continue;
    const std::string shown = form.Text(field);
    // A field typed back to the record's text is not reported.
    if (shown != kept.written && shown != kept.master) typed.push_back(field);
  }
  for (const auto& [box, kept] : boxes_) {
    if (window_boxes_.contains(box)) continue;
    const bool shown = form.Checked(box);
    if (shown != kept.basis && shown != kept.master) typed.push_back(box);
  }
  for (const auto& [field, text] : noted_texts_) {
    if (!kept_.contains(field) && form.Text(field) != text) typed.push_back(field);
  }
  for (const auto& [box, on] : noted_boxes_) {
    if (!boxes_.contains(box) && form.Checked(box) != on) typed.push_back(box);
  }
  return typed;
}

std::vector<std::string> PeriodOnlyValues::RecordStoredAsTyped(const FormAccess& form) {
  std::vector<std::string> typed = TypedFields(form);
  for (const std::string& name : typed) {
    if (auto kept = kept_.find(name); kept != kept_.end()) {
      kept->second.master = form.Text(name);
    } else if (auto box = boxes_.find(name); box != boxes_.end()) {
      box->second.master = form.Checked(name);
    } else if (auto noted = noted_texts_.find(name); noted != noted_texts_.end()) {
      noted->second = form.Text(name);
    } else {
      // The last branch is reached only by names from noted_boxes_, the one remaining map
      // TypedFields draws from.
      noted_boxes_[name] = form.Checked(name);
    }
  }
  return typed;
}

void PeriodOnlyValues::RecordHolds(std::string_view field, std::string text) {
  // A field with no kept entry is ignored.
  if (const auto it = kept_.find(field); it != kept_.end()) it->second.master = std::move(text);
}

void PeriodOnlyValues::PeriodStored(const FormAccess& form, bool record_kept) {
  for (auto& [field, kept] : kept_) {
    const std::string shown = form.Text(field);
    // A calculator's text still shown goes with the period anyway.
    if (!kept.periods_own && (!record_kept || shown == kept.written)) continue;
    kept.periods_own = true;
    // After this, shown equals written, so nothing counts as typed until the clerk changes it
    // again.
    kept.basis = kept.written = shown;
  }
  for (auto& [box, kept] : boxes_) kept.basis = form.Checked(box);
  // The window's own values the run took are the month's now.
  for (auto& [field, noted] : window_texts_) noted = form.Text(field);
  for (auto& [box, noted] : window_boxes_) noted = form.Checked(box);
  window_set_.clear();
  if (!record_kept) return;
  for (const auto& [field, noted] : noted_texts_) {
    if (kept_.contains(field)) continue;
    const std::string shown = form.Text(field);
    // A field typed only against the note becomes the month's, with the record's noted text as
    // master so Restore brings it back.
    if (shown != noted) kept_.emplace(field, Kept{noted, shown, shown, true});
  }
  for (const auto& [box, noted] : noted_boxes_) {
    if (boxes_.contains(box)) continue;
    const bool shown = form.Checked(box);
    if (shown != noted) boxes_.emplace(box, KeptBox{noted, shown});
  }
}

void PeriodOnlyValues::RestoreExcept(FormAccess& form,
                                     const std::map<std::string, std::string, std::less<>>& texts,
                                     const std::map<std::string, bool, std::less<>>& boxes) {
  for (const auto& [field, kept] : kept_) {
    if (texts.contains(field)) continue;
    // A text typed over a calculator's write stays, since it is already master data.
    if (kept.periods_own || form.Text(field) == kept.written) form.SetText(field, kept.master);
  }
  for (const auto& [box, kept] : boxes_) {
    if (!boxes.contains(box)) form.SetChecked(box, kept.master);
  }
  // Forget clears everything, so callers that keep state must collect it beforehand and assign it
  // afterwards.
  Forget();
}

void PeriodOnlyValues::Restore(FormAccess& form) { RestoreExcept(form, {}, {}); }

// Carried on unchanged, a value keeps the year it was typed in; one typed
// while no period was shown takes the year of the first it goes on from.
void PeriodOnlyValues::KeepYear(const std::map<std::string, CarriedValue, std::less<>>& before,
                                const std::string& name, CarriedValue& value) {
  // For example, a value typed in a 2023 period and carried unchanged into a 2024 one keeps 2023.
  // A changed value takes `year`, which may be 0.
  if (const auto it = before.find(name); it != before.end() && it->second.year != 0 &&
                                         it->second.text == value.text &&
                                         it->second.checked == value.checked) {
    value.year = it->second.year;
  }
}

void PeriodOnlyValues::RestoreKeepingTyped(FormAccess& form, int year) {
  std::map<std::string, std::string, std::less<>> stored_texts;
  std::map<std::string, bool, std::less<>> stored_boxes;
  std::map<std::string, CarriedValue, std::less<>> carried;
  // This must run before RestoreExcept, because Forget discards what TypedFields and StoredText
  // read.
  for (const std::string& name : TypedFields(form)) {
    const bool box = IsBox(name);
    if (box) {
      stored_boxes[name] = StoredChecked(form, name);
    } else {
      stored_texts[name] = StoredText(form, name);
    }
    CarriedValue value{box ? "" : form.Text(name), box && form.Checked(name), year};
    KeepYear(carried_, name, value);
    // Values typed while no period was shown carry no year and are not tracked as carried.
    if (value.year != 0) carried.emplace(name, std::move(value));
  }
  // kept_boxes is a copy because WindowBoxesSet adds the window's own boxes to it, and
  // typed_boxes_ must hold only record boxes for NoteRecord.
  std::map<std::string, bool, std::less<>> kept_boxes = stored_boxes;
  auto window_set = WindowBoxesSet(form, year, kept_boxes);
  RestoreExcept(form, stored_texts, kept_boxes);
  typed_texts_ = std::move(stored_texts);
  typed_boxes_ = std::move(stored_boxes);
  carried_ = std::move(carried);
  window_set_ = std::move(window_set);
}

void PeriodOnlyValues::RestoreKeepingWindowOnly(FormAccess& form, int year) {
  std::map<std::string, bool, std::less<>> kept_boxes;
  auto window_set = WindowBoxesSet(form, year, kept_boxes);
  RestoreExcept(form, {}, kept_boxes);
  // This is assigned after RestoreExcept because its Forget would clear it.
  window_set_ = std::move(window_set);
}

std::map<std::string, PeriodOnlyValues::CarriedValue, std::less<>> PeriodOnlyValues::WindowBoxesSet(
    const FormAccess& form, int year, std::map<std::string, bool, std::less<>>& kept_boxes) const {
  std::map<std::string, CarriedValue, std::less<>> window_set;
  for (const std::string& name : TypedWindowOnly(form)) {
    // Only boxes are carried. Window texts are restored like the rest.
    if (window_texts_.contains(name)) continue;
    CarriedValue value{"", form.Checked(name), year};
    KeepYear(window_set_, name, value);
    kept_boxes[name] = value.checked;
    window_set.emplace(name, std::move(value));
  }
  return window_set;
}

bool PeriodOnlyValues::IsBox(const std::string& name) const {
  // A name found in neither box map is treated as a text.
  return boxes_.contains(name) || noted_boxes_.contains(name);
}

std::vector<PeriodOnlyValues::Carried> PeriodOnlyValues::CarriedFields(
    const FormAccess& form) const {
  std::vector<Carried> carried;
  const std::vector<std::string> typed = TypedFields(form);
  for (const auto& [name, value] : carried_) {
    // A carried value is listed only while it is still typed and still shows what was carried.
    if (std::find(typed.begin(), typed.end(), name) == typed.end()) continue;
    const bool box = IsBox(name);
    if (box ? form.Checked(name) != value.checked : form.Text(name) != value.text) continue;
    carried.push_back({name, value.year});
  }
  return carried;
}

}  // namespace payroll
