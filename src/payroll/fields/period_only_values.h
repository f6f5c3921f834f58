// Texts and box states that hold for the pay period shown only, written
// into master-data fields of the employee window: a chosen month's own
// basis (what it was calculated with), and what a side calculator writes
// (the prorated salary, the allowance with the current-pay part of a
// holiday compensation). The pay period is calculated and stored with
// them, while the employee record keeps what the field held before the
// first such write.
#ifndef VODRIX_PAYROLL_FIELDS_PERIOD_ONLY_VALUES_H_
#define VODRIX_PAYROLL_FIELDS_PERIOD_ONLY_VALUES_H_

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "payroll/fields/employee_form_map.h"

namespace payroll {

class PeriodOnlyValues {
 public:
  // A chosen month's own basis: writes `text` into `field` (running its
  // change handler). The field then belongs to the period while it is
  // shown: what the user types over it is the period's too, and the end
  // of the period brings back the text the field held before.
  void WriteBasis(FieldTexts& form, std::string_view field, std::string text);
  void WriteBasisChecked(FormAccess& form, std::string_view box, bool on);

  // A side calculator's text: writes `text` into `field` (running its
  // change handler); the first write to a field remembers the text it
  // held before. What the user types over it is a master text.
  void Write(FieldTexts& form, std::string_view field, std::string text);

  // What the employee record takes for `field`: the text it held before
  // the period's first write while the field belongs to a chosen month or
  // still shows what a calculator wrote; otherwise (nothing written, or
  // typed over a calculator's text) the field's own text.
  std::string MasterText(const FieldTexts& form, std::string_view field) const;
  bool MasterChecked(const FormAccess& form, std::string_view box) const;

  // The period's text of `field` before a calculator wrote into it: the
  // chosen month's basis or the master text, while the field still shows
  // what was written last; otherwise the field's own text.
  std::string BasisText(const FieldTexts& form, std::string_view field) const;

  // Puts the text before the period back into every field that belongs to
  // a chosen month or still shows a calculator's text, the box states
  // before into every box, then forgets everything. For the end of a pay
  // period.
  void Restore(FormAccess& form);

  // Forgets everything without touching the fields. For a newly loaded
  // employee, whose texts are master texts.
  void Forget() {
    kept_.clear();
    boxes_.clear();
  }

 private:
  struct Kept {
    std::string master;
    std::string basis;
    std::string written;
    bool periods_own = false;
  };
  Kept& Remember(const FieldTexts& form, std::string_view field);

  std::map<std::string, Kept, std::less<>> kept_;
  std::map<std::string, bool, std::less<>> boxes_;  // the master state of each box
};

// The employee window as the employee record sees it: every field reads
// as its master text, every box as its master state; everything else
// goes to the window.
class MasterDataView : public FormAccess {
 public:
  MasterDataView(FormAccess& form, const PeriodOnlyValues& values) : form_(form), values_(values) {}

  std::string Text(std::string_view field) const override {
    return values_.MasterText(form_, field);
  }
  void SetText(std::string_view field, std::string text) override {
    form_.SetText(field, std::move(text));
  }
  bool Checked(std::string_view box) const override { return values_.MasterChecked(form_, box); }
  void SetChecked(std::string_view box, bool on) override { form_.SetChecked(box, on); }

 private:
  FormAccess& form_;
  const PeriodOnlyValues& values_;
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_PERIOD_ONLY_VALUES_H_
