// The mBGM panel of the employee window: the employment group and the
// supplements with their pick lists, the folding of the mBGM,
// special-case and surcharge panels, the settlement basis, the days of a
// short employment, the reference values with their tool, the
// special-case amounts and the small hints around them.
#ifndef VODRIX_PAYROLL_PANELS_MBGM_PANEL_H_
#define VODRIX_PAYROLL_PANELS_MBGM_PANEL_H_

#include "payroll/window/pers_form_access.h"

namespace payroll {

class MbgmPanel : PersFormPanel {
 public:
  // The window's controls must exist: the panel holds its own.
  MbgmPanel(PersFormAccess& form, app::ProgramContext& program);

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

  ui::Edit& group_;                     // the employment group
  ui::Edit& supplements_;               // its supplements
  ui::Control& group_list_;             // the pick list of groups
  ui::Control& supplement_list_;        // the pick list of supplements
  ui::Control& mbgm_panel_;             // the mBGM panel
  ui::Control& mbgm_caption_;           // its caption, which unfolds it
  ui::Control& special_cases_;          // the special-case panel
  ui::Control& special_cases_caption_;  // its caption
  ui::Control& surcharges_;             // the surcharge panel
  ui::Control& mapping_excel_;          // opens the mapping table
  ui::Edit& from_day_;                  // the days of a short employment
  ui::Edit& to_day_;
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_PANELS_MBGM_PANEL_H_
