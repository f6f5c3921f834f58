#include "companions/children_pers_form.h"

#include "companions/data_module_program.h"

namespace companions::children {

TPersForm::TPersForm(DataModuleProgram& program)
    : ModuleEditorForm(program, kClientWidth, kClientHeight) {
  OnShow([this] { FormShow(); });
}

std::vector<std::string> TPersForm::ManualFiles() const { return {"Vodrix_Handbuch.pdf"}; }

void TPersForm::FormShow() {
  // Without an employee the module only lists and prints.
  if (program().parent() == 0) SpeedButton8Click();
}

}  // namespace companions::children
