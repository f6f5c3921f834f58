// Texts that a side calculator writes into master-data fields of the
// employee window for the pay period shown only: the prorated salary, the
// allowance with the current-pay part of a holiday compensation. The pay
// period is calculated and stored with them, while the employee record
// keeps the text the field had before the first such write.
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
  // Writes `text` into `field` (running its change handler); the first
  // write to a field remembers the text it held before as its master text.
  void Write(FieldTexts& form, std::string_view field, std::string text);

  // The master text of `field` while the field still shows what was
  // written last; otherwise (nothing written, or the user has typed
  // another text since) the field's own text.
  std::string MasterText(const FieldTexts& form, std::string_view field) const;

  // Puts the master text back into every field that still shows what was
  // written, then forgets everything. For the end of a pay period.
  void Restore(FieldTexts& form);

  // Forgets everything without touching the fields. For a newly loaded
  // employee, whose texts are master texts.
  void Forget() { kept_.clear(); }

 private:
  struct Kept {
    std::string master;
    std::string written;
  };
  std::map<std::string, Kept, std::less<>> kept_;
};

// The employee window as the employee record sees it: every field reads
// as its master text; everything else goes to the window.
class MasterDataView : public FormAccess {
 public:
  MasterDataView(FormAccess& form, const PeriodOnlyValues& values) : form_(form), values_(values) {}

  std::string Text(std::string_view field) const override {
    return values_.MasterText(form_, field);
  }
  void SetText(std::string_view field, std::string text) override {
    form_.SetText(field, std::move(text));
  }
  bool Checked(std::string_view box) const override { return form_.Checked(box); }
  void SetChecked(std::string_view box, bool on) override { form_.SetChecked(box, on); }

 private:
  FormAccess& form_;
  const PeriodOnlyValues& values_;
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_PERIOD_ONLY_VALUES_H_
