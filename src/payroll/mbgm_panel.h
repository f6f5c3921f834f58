// The mBGM panel of the employee window: the employment group and the
// supplements with their pick lists, the folding of the mBGM,
// special-case and surcharge panels, the settlement basis, the days of a
// short employment, the reference values with their tool, the
// special-case amounts and the small hints around them.
#ifndef VODRIX_PAYROLL_MBGM_PANEL_H_
#define VODRIX_PAYROLL_MBGM_PANEL_H_

#include "payroll/pers_form_access.h"

namespace payroll {

class MbgmPanel : PersFormPanel {
 public:
  MbgmPanel(PersFormAccess& form, app::ProgramContext& program) : PersFormPanel(form, program) {}

  void Wire();

 private:
  // mbgm_panel.cc
  void WireMbgmGroup();
  void WireMbgmSupplements();
  void WireMbgmPanels();
  void ShowGroupList();
  void ExpandMbgmPanel();
  void MBSGReditEnter();
  void MBSGReditExit();
  void MERGBeditExit();
  // mbgm_panel_values.cc
  void WireMbgmValues();
  void WireReferenceValues();
  void WireTerminationLevy();
  void VonDatumEditChange();
  void KeepToDayAfterFromDay();
  void ShortEmploymentDaysExit(bool to_day);
  // Typed names and addresses must not start with a blank.
  void RefuseLeadingBlank(const char* name, const char* message);
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_MBGM_PANEL_H_
