// The program frame both data modules share: the command line, the
// single-instance lock of the module, the creation of a missing data file
// and the run of the editor window until it closes. What differs between
// the children module and the locations module is a DataModuleKind.
#ifndef VODRIX_COMPANIONS_DATA_MODULE_H_
#define VODRIX_COMPANIONS_DATA_MODULE_H_

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services.h"
#include "platform/files/file_system.h"
#include "platform/result.h"
#include "reports/dispatch/report_request.h"
#include "store/record_files/module_record_file.h"
#include "ui/form.h"

namespace companions {

inline constexpr char kStartFromProgramText[] =
    "Starten Sie das Daten-Modul bitte in der tarvello Anwendung!";
inline constexpr char kModuleRunningText[] =
    "Das Datenmodul läuft bereits und kann nicht gleichzeitig zwei mal gestartet werden!";

// The list report of a module: writes the report text file for the base
// name and a number (0 = all).
using ModuleListReport = reports::ReportOutcome (*)(platform::FileSystem& fs,
                                                    const std::string& base, std::int32_t number);

struct DataModuleKind {
  const char* lock_name;  // the single-instance lock ("Kinder-Daten")
  const char* title;      // the application title ("Kinder")
  const char* caption;    // of the editor window
  const store::ModuleFileKind* file;
  bool takes_parent;  // a personnel number follows the base name
  ModuleListReport list_report;
  const char* list_hint;        // of the editor's list button
  const char* list_label;       // the options window's label of the number field
  const char* list_label_hint;  // and its hint
  const char* banner_title;     // the two lines written on the banner
  const char* banner_subtitle;
};

// What the module was started with (DataModuleStartup).
struct DataModuleStart {
  std::string base;         // EmployerBaseName: the first argument cut to 13 characters
  std::int32_t parent = 0;  // ParentPersonnelNumber; 0 without a second argument
};

// Reads the command line. Fails with kStartFromProgramText when the first
// argument is missing, empty or names anything but a file of the data
// directory (a path), and with the conversion error when the module takes
// a personnel number and the second argument is no integer.
platform::Result<DataModuleStart> ReadDataModuleArguments(const DataModuleKind& kind,
                                                          const std::vector<std::string>& args);

class DataModuleProgram;

// Makes the editor window of a module: its main window.
using EditorFactory = std::function<std::unique_ptr<ui::Form>(DataModuleProgram& program)>;

// Runs a module with services.fs as data directory and the lock in
// `lock_directory`: the arguments (exit code 255 after kStartFromProgramText,
// before any lock or file exists), the lock (255 after kModuleRunningText
// while another instance of the same module runs; the other module has a
// lock of its own), the personnel number (its conversion error and 1),
// the data file created when missing (its message once), then the editor
// until it closes (0). A lock file or a data file that cannot be made,
// or a look for the data file that fails: its message and 1.
int DataModuleMain(const DataModuleKind& kind, const app::Services& services,
                   const std::filesystem::path& lock_directory,
                   const std::vector<std::string>& args, const EditorFactory& make_editor);

}  // namespace companions

#endif  // VODRIX_COMPANIONS_DATA_MODULE_H_
