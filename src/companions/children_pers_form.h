// The editor of the children module: the children of one employee (the
// parent personnel number the module was started with), one at a time.
// Started without an employee (0) it opens on its list.
#ifndef VODRIX_COMPANIONS_CHILDREN_PERS_FORM_H_
#define VODRIX_COMPANIONS_CHILDREN_PERS_FORM_H_

#include <string>
#include <vector>

#include "companions/module_editor_form.h"

namespace companions::children {

inline constexpr int kClientWidth = 771;
inline constexpr int kClientHeight = 564;

class TPersForm : public ModuleEditorForm {
 public:
  explicit TPersForm(DataModuleProgram& program);

 private:
  std::vector<std::string> ManualFiles() const override;
  void FormShow();
};

}  // namespace companions::children

#endif  // VODRIX_COMPANIONS_CHILDREN_PERS_FORM_H_
