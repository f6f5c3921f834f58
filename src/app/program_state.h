// The values the windows of a program run share. Plain values; each window
// reads and writes them through ProgramContext::state().
#ifndef VODRIX_APP_PROGRAM_STATE_H_
#define VODRIX_APP_PROGRAM_STATE_H_

#include <string>

#include "store/data_folder/employer_strings.h"
#include "store/data_folder/settings.h"
#include "store/record_files/field_format.h"
#include "store/record_files/record_bytes.h"

namespace app {

struct ProgramState {
  std::string employer_base_name;           // EmployerBaseName
  store::ProgramSettings settings;          // "Dezuvir.LOA" as in memory
  store::RecordBytes global_settings;       // "GLOB.DAT" as read
  store::SessionDate session_date;          // ProgramStartDate / SessionDateStamp
  int last_payroll_month = 0;               // LastPayrollMonth
  bool excel_export_flag = false;           // ExcelExportFlag
  std::string help_text_file_name;          // HelpTextFileName
  std::string program_version_text;         // ProgramVersionText
  int elda_format_variant = 0;              // EldaFormatVariant
  std::string pdf_name;                     // last name of the PDF file-name window
  store::EmployerStrings employer_strings;  // EmployerStrings of the employer
  // The login window's hand-over of the typed password; emptied as soon
  // as the login has checked it.
  std::string entered_password;
  int wizard_step = 1;  // WizardStep: the start wizard's topic shown last
  // Whether the user was told this session that a protocol entry was
  // skipped because of the protocol marker.
  bool protocol_skip_told = false;
};

}  // namespace app

#endif  // VODRIX_APP_PROGRAM_STATE_H_
