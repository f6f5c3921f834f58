// Texts and box states that hold for the pay period shown only, written
// into master-data fields of the employee window: a chosen month's own
// basis (what it was calculated with), what a side calculator writes (the
// prorated salary, the allowance with the current-pay part of a holiday
// compensation), and what the clerk typed to correct an older month. The
// pay period is calculated and stored with them, while the employee record
// keeps what the field held before the first such write.
//
// What the clerk types is told from what the window wrote by comparing
// each field with the text it was last given: a chosen month's or a
// calculator's text, or the record's text noted when the period began.
#ifndef VODRIX_PAYROLL_FIELDS_PERIOD_ONLY_VALUES_H_
#define VODRIX_PAYROLL_FIELDS_PERIOD_ONLY_VALUES_H_

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/fields/employee_form_map.h"
#include "payroll/fields/todays_values.h"

namespace payroll {

class PeriodOnlyValues {
 public:
  // A value typed while another period was shown, carried into this one by
  // RestoreKeepingTyped and shown as it was carried: the clerk typed it
  // for another month, in `year`.
  struct Carried {
    std::string control;
    int year = 0;
  };

  // The record's texts and box states as the window shows them when a
  // period begins (after Restore): what differs from them later was
  // typed for the period shown. A value typed before and kept by Restore
  // stays typed: the record's own is noted for it.
  void NoteRecord(const FormAccess& form, std::span<const std::string_view> texts,
                  std::span<const std::string_view> boxes);

  // The window's own controls that a run reads although no record keeps
  // them ("Tage HB", the monthly commuter euro, the AMPFG box) as the
  // period begins: the texts as they stand, the boxes as `boxes` starts
  // them, which are shown. What differs from that later was set by the
  // clerk for the period shown. They are no master data: nothing set in
  // them is stored with the employee. A box the clerk set while another
  // period of the employee was shown (RestoreKeepingTyped) keeps showing
  // what he set.
  void StartWindowOnly(FormAccess& form, std::span<const std::string_view> texts,
                       const std::vector<WindowValue>& boxes);
  // Those of them that do not show what the window wrote for the period,
  // or what a run of it last took: the clerk changed them, even back to
  // what they held before; and the boxes he set while another period of
  // the employee was shown.
  std::vector<std::string> TypedWindowOnly(const FormAccess& form) const;
  // Whether the clerk set `box`, one of the window's own, while another
  // period of the employee was shown, and no run has taken it since: a
  // month chosen keeps it as set (KeepTypedOverBasis).
  bool SetBeforeThePeriod(std::string_view box) const;
  // Those boxes, set while a period of another month was shown (Carried),
  // that show what he set there and not what the period shown would
  // show of its own.
  std::vector<Carried> CarriedWindowOnly(const FormAccess& form) const;

  // A chosen month's own basis: writes `text` into `field` (running its
  // change handler). The field then belongs to the period while it is
  // shown: what the user types over it is the period's too for a run, and
  // the end of the period brings back the text the field held before.
  void WriteBasis(FieldTexts& form, std::string_view field, std::string text);
  void WriteBasisChecked(FormAccess& form, std::string_view box, bool on);
  // The same for several controls at once, each remembered before any is
  // written: a box whose handler sets another (the pay kind's two) leaves
  // the record's state of both.
  void WriteBasisValues(FormAccess& form, const std::vector<WindowValue>& values);
  // A chosen month's own basis (`basis`) for a field or box that shows
  // what the clerk typed before the month was chosen (TypedFields): it
  // keeps showing that, as typed over the month's basis, and the record
  // keeps its own.
  void KeepTypedOverBasis(const FormAccess& form, const WindowValue& basis);

  // A side calculator's text: writes `text` into `field` (running its
  // change handler); the first write to a field remembers the text it
  // held before. What the user types over it is a master text.
  void Write(FieldTexts& form, std::string_view field, std::string text);

  // What the employee record takes for `field` in a run: the text it held
  // before the period's first write while the field belongs to a chosen
  // month or still shows what a calculator wrote; otherwise (nothing
  // written, or typed over a calculator's text) the field's own text.
  std::string MasterText(const FieldTexts& form, std::string_view field) const;
  bool MasterChecked(const FormAccess& form, std::string_view box) const;

  // What the employee record takes for `field` when the clerk saves the
  // employee: what the clerk typed into it, whatever month is shown; the
  // record's text where the field still shows what the window wrote.
  std::string TypedText(const FieldTexts& form, std::string_view field) const;
  bool TypedChecked(const FormAccess& form, std::string_view box) const;

  // What the employee record holds for `field` as stored: the text before
  // the period's first write into it, else the text noted when the period
  // began (a text typed since is not stored yet).
  std::string StoredText(const FieldTexts& form, std::string_view field) const;
  bool StoredChecked(const FormAccess& form, std::string_view box) const;

  // What `field` would show had the clerk typed nothing since the record
  // or a run last took it: the text the window last wrote, else the
  // record's noted text; a box of the window's own as the period started.
  std::string UntypedText(const FieldTexts& form, std::string_view field) const;
  bool UntypedChecked(const FormAccess& form, std::string_view box) const;

  // The period's text of `field` before a calculator wrote into it: the
  // chosen month's basis or the master text, while the field still shows
  // what was written last; otherwise the field's own text.
  std::string BasisText(const FieldTexts& form, std::string_view field) const;

  // The fields and boxes that show what the clerk typed since the record
  // last took them (a save, a run of the newest month) and that no run of
  // the period took either; the window's own controls (StartWindowOnly)
  // are not among them.
  std::vector<std::string> TypedFields(const FormAccess& form) const;

  // The record was stored from the run's view (MasterText): every field
  // that does not belong to the period now shows the record's text.
  void RecordStoredFromMaster(const FormAccess& form);
  // The record was stored as the clerk typed it (TypedText): what was
  // typed is the record's from now on, also in fields that keep showing
  // the month's value. Returns the fields and boxes typed since the record
  // last took them.
  std::vector<std::string> RecordStoredAsTyped(const FormAccess& form);
  // The record holds `text` for `field` as the window shows a stored
  // record: the text the end of the period brings back, where the field
  // belongs to the period.
  void RecordHolds(std::string_view field, std::string text);
  // The period was stored with what the window shows: that is the month's
  // value of every field belonging to it now, and of the window's own
  // controls, also of a box set before the period. With `record_kept` (an older
  // period, whose run leaves the record as it is) whatever was typed for
  // the period since it was shown belongs to the period too, so the end of
  // the period brings back the record's text.
  void PeriodStored(const FormAccess& form, bool record_kept);

  // Puts the text before the period back into every field that belongs to
  // a chosen month or still shows a calculator's text, the box states
  // before into every box, then forgets everything. For the end of a pay
  // period.
  void Restore(FormAccess& form);
  // As Restore, for another period of the same employee: what the clerk
  // typed and neither saved nor had taken by a run (TypedFields) stays in
  // its field, against the record's own value, which the next NoteRecord
  // notes. The value goes with the window to the next month, shown, and
  // reaches the record only as any typed value does. So does a box of the
  // window's own that the clerk set (TypedWindowOnly), to every period of
  // the employee until a run takes it; "Tage HB" starts anew. `year` is
  // the year of the period shown so far, where a value typed now was
  // typed; 0 where no period was shown, and then it was typed for none.
  void RestoreKeepingTyped(FormAccess& form, int year);
  // As Restore, for the employee shown read anew: only the boxes of the
  // window's own that the clerk set (TypedWindowOnly) stay, as
  // RestoreKeepingTyped keeps them; the record's fields show the record.
  void RestoreKeepingWindowOnly(FormAccess& form, int year);

  // The master-data values of them (the window's own are CarriedWindowOnly).
  std::vector<Carried> CarriedFields(const FormAccess& form) const;

  // Forgets everything without touching the fields. For a newly loaded
  // employee, whose texts are master texts.
  void Forget() {
    kept_.clear();
    boxes_.clear();
    noted_texts_.clear();
    noted_boxes_.clear();
    typed_texts_.clear();
    typed_boxes_.clear();
    carried_.clear();
    window_texts_.clear();
    window_boxes_.clear();
    window_set_.clear();
  }

 private:
  struct Kept {
    std::string master;
    std::string basis;
    std::string written;
    bool periods_own = false;
  };
  struct KeptBox {
    bool master = false;
    bool basis = false;  // what the window last set
  };
  Kept& Remember(const FieldTexts& form, std::string_view field);
  KeptBox& RememberBox(const FormAccess& form, std::string_view box);
  // Whether a name TypedFields gives is a box's.
  bool IsBox(const std::string& name) const;
  // What the window last showed of its own in `box`: the month's value it
  // wrote, else what the period started with.
  bool WindowWritten(std::string_view box) const;
  struct CarriedValue;
  // The boxes of the window's own the clerk set, as RestoreKeepingTyped
  // carries them on, each also noted in `kept_boxes` with its state.
  std::map<std::string, CarriedValue, std::less<>> WindowBoxesSet(
      const FormAccess& form, int year, std::map<std::string, bool, std::less<>>& kept_boxes) const;
  static void KeepYear(const std::map<std::string, CarriedValue, std::less<>>& before,
                       const std::string& name, CarriedValue& value);
  void RestoreExcept(FormAccess& form, const std::map<std::string, std::string, std::less<>>& texts,
                     const std::map<std::string, bool, std::less<>>& boxes);

  std::map<std::string, Kept, std::less<>> kept_;
  std::map<std::string, KeptBox, std::less<>> boxes_;
  std::map<std::string, std::string, std::less<>> noted_texts_;
  std::map<std::string, bool, std::less<>> noted_boxes_;
  // The record's values of the fields typed before the period began.
  std::map<std::string, std::string, std::less<>> typed_texts_;
  std::map<std::string, bool, std::less<>> typed_boxes_;
  struct CarriedValue {
    std::string text;
    bool checked = false;
    int year = 0;
  };
  std::map<std::string, CarriedValue, std::less<>> carried_;
  std::map<std::string, std::string, std::less<>> window_texts_;
  std::map<std::string, bool, std::less<>> window_boxes_;
  // The window's own boxes the clerk set while another period of the
  // employee was shown, as he set them.
  std::map<std::string, CarriedValue, std::less<>> window_set_;
};

// The employee window as the employee record sees it: every field reads
// as its master text (a run), as what the clerk typed (saving the
// employee) or as the record holds it now, every box likewise; or, for a
// comparison of the month with the record, as it would with nothing typed
// (kUntyped). Everything else goes to the window.
class MasterDataView : public FormAccess {
 public:
  enum class Takes { kMaster, kTyped, kStored, kUntyped };

  MasterDataView(FormAccess& form, const PeriodOnlyValues& values, Takes takes = Takes::kMaster)
      : form_(form), values_(values), takes_(takes) {}

  std::string Text(std::string_view field) const override {
    switch (takes_) {
      case Takes::kMaster:
        return values_.MasterText(form_, field);
      case Takes::kTyped:
        return values_.TypedText(form_, field);
      case Takes::kUntyped:
        return values_.UntypedText(form_, field);
      case Takes::kStored:
        break;
    }
    return values_.StoredText(form_, field);
  }
  void SetText(std::string_view field, std::string text) override {
    form_.SetText(field, std::move(text));
  }
  bool Checked(std::string_view box) const override {
    switch (takes_) {
      case Takes::kMaster:
        return values_.MasterChecked(form_, box);
      case Takes::kTyped:
        return values_.TypedChecked(form_, box);
      case Takes::kUntyped:
        return values_.UntypedChecked(form_, box);
      case Takes::kStored:
        break;
    }
    return values_.StoredChecked(form_, box);
  }
  void SetChecked(std::string_view box, bool on) override { form_.SetChecked(box, on); }

 private:
  FormAccess& form_;
  const PeriodOnlyValues& values_;
  Takes takes_;
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_PERIOD_ONLY_VALUES_H_
