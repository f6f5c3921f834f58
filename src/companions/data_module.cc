/*
 * Starts a data module: ReadDataModuleArguments turns the command line into a base name and a
 * personnel number, and DataModuleMain checks the arguments, takes the module's single-instance
 * lock, builds the DataModuleProgram, has its data file made when a look finds it missing, then
 * runs the editor until it closes. The lock lives in DataModuleMain's scope, so it is held for the
 * whole run and released on every return.
 */
#include "companions/data_module.h"

#include "companions/data_module_program.h"
#include "platform/files/single_instance.h"
#include "platform/text/number_conversion.h"
#include "ui/application.h"

namespace companions {
namespace {

// The base name names files of the data directory only.
bool NamesAFile(const std::string& base) {
  // The explicit length of 3 puts the NUL into the search set next to both slashes, so "../DEMO"
  // and "A\B" are refused, as is a name with an embedded NUL.
  return base.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// CreateDataModuleFile when the data file is missing; false when it could
// not be made, or a look for it failed (its message was shown): a look
// that fails must not have the file made over the stored one.
bool CreateMissingDataFile(store::ModuleRecordFile& records, ui::Dialogs& dialogs) {
  const auto there = records.LookFor();
  if (!there) {
    dialogs.Error(there.message());
    return false;
  }
  if (*there) return true;
  const auto created = records.Create();
  const bool failed =
      created.status == store::StoreStatus::kFailed || created.status == store::StoreStatus::kInUse;
  for (const std::string& message : created.messages) {
    if (failed) {
      dialogs.Error(message);
    } else {
      dialogs.Info(message);
    }
  }
  return !failed;
}

}  // namespace

platform::Result<DataModuleStart> ReadDataModuleArguments(const DataModuleKind& kind,
                                                          const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) return platform::Status::Error(kStartFromProgramText);
  DataModuleStart start;
  start.base = store::ModuleBaseName(args[0]);
  if (!NamesAFile(start.base)) return platform::Status::Error(kStartFromProgramText);
  if (kind.takes_parent && args.size() > 1 && !args[1].empty()) {
    const auto parent = platform::IntFromText(args[1]);
    if (!parent) return parent.status();
    start.parent = *parent;
  }
  return start;
}

int DataModuleMain(const DataModuleKind& kind, const app::Services& services,
                   const std::filesystem::path& lock_directory,
                   const std::vector<std::string>& args, const EditorFactory& make_editor) {
  if (args.empty() || args[0].empty()) {
    services.dialogs.Info(kStartFromProgramText);
    return 255;
  }
  platform::SingleInstanceLock lock(kind.lock_name, lock_directory);
  const auto held = lock.Acquire();
  if (!held) {
    services.dialogs.Error(held.message());
    return 1;
  }
  if (!*held) {
    services.dialogs.Info(kModuleRunningText);
    return 255;
  }
  auto start = ReadDataModuleArguments(kind, args);
  if (!start) {
    // Both refusals arrive as a failed Result and are told apart only by the message text: a
    // path-like base ends with 255 like a missing argument, a personnel number that is no integer
    // with 1.
    const bool not_from_program = start.message() == kStartFromProgramText;
    if (not_from_program) {
      services.dialogs.Info(start.message());
    } else {
      services.dialogs.Error(start.message());
    }
    return not_from_program ? 255 : 1;
  }
  DataModuleProgram program(kind, services, std::move(*start));
  // The program, and with it the record file, exists before the look, and the editor is made only
  // once the file is there.
  if (!CreateMissingDataFile(program.records(), services.dialogs)) return 1;
  program.app().SetTitle(kind.title);
  const std::unique_ptr<ui::Form> editor = make_editor(program);
  program.app().Run(*editor);
  return 0;
}

}  // namespace companions
