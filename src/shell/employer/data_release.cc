#include "shell/employer/data_release.h"

#include <cstddef>
#include <utility>

#include "elda/xml_package_counter.h"
#include "platform/files/temporary_files.h"
#include "shell/employer/employer_session.h"
#include "shell/start/program.h"
#include "store/data_folder/account_options_set.h"
#include "store/data_folder/note_files.h"
#include "store/data_folder/protocol_export.h"
#include "store/record_files/incomplete_record.h"
#include "store/record_files/module_record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/record_files/record_store.h"
#include "store/records/employee_store.h"
#include "store/records/payroll_store.h"
#include "store/sharing/lock_marker.h"
#include "store/sharing/paired_removal.h"
#include "store/sharing/record_journal.h"

namespace shell {

namespace {

// The employer's record files that are saved through a journal; the
// children file since an employee's deletion takes his children with him.
constexpr std::pair<const char*, std::size_t> kJournaledFiles[] = {
    {store::kEmployeeExtension, store::kEmployeeRecordSize},
    {store::kPayrollExtension, store::kPayrollRecordSize},
    {store::kLocationsExtension, store::kEmployeeRecordSize},
    {store::kChildrenExtension, store::kEmployeeRecordSize}};

// What the settling of an employee's deletion left of his children and
// files, one text per employee, as the deletion names it.
void TellLeft(const std::vector<store::RemovalLeft>& settled, std::vector<std::string>* left) {
  if (!left) return;
  for (const store::RemovalLeft& removal : settled) {
    left->push_back(store::EmployeeFilesLeftText(removal.key, removal.lines));
  }
}

}  // namespace

store::MarkersReleased DeleteEmployerMarkers(platform::FileSystem& fs, const std::string& base,
                                             std::vector<std::string>* left) {
  std::vector<std::string> names;
  for (const char* suffix :
       {store::kMarkerPayroll, store::kMarkerAddress, store::kMarkerEmployee,
        store::kMarkerLocations, store::kMarkerCostCentres, store::kMarkerProtocol}) {
    names.push_back(store::MarkerName(base, suffix));
  }
  // Taken by an employee's deletion too, under the children module's name.
  names.push_back(store::ModuleRecordFile(fs, store::ModuleBaseName(base), store::kChildrenFileKind)
                      .MarkerName());
  // Left only by a program that died while drawing a number, it would
  // refuse every municipal-tax XML file from then on.
  names.push_back(elda::kPackageCounterMarker);
  // Likewise a save of the booking accounts in "Grendak", every later one.
  names.push_back(store::kAccountOptionsMarker);
  store::MarkersReleased released = store::ReleaseMarkerFiles(fs, names);
  std::vector<store::RemovalLeft> settled;
  for (const auto& [ext, record_size] : kJournaledFiles) {
    const std::string file = store::RecordFileName(base, ext);
    if (auto journal = store::ReleaseJournal(fs, file, record_size, true, &settled)) {
      released.messages.push_back(std::move(*journal));
    }
  }
  TellLeft(settled, left);
  return released;
}

std::vector<std::string> RemoveTemporariesOfEndedPrograms(platform::FileSystem& fs) {
  std::vector<std::string> failures;
  (void)platform::RemoveLeftoverTemporaries(fs, {"", "ELDA", "XML", store::kProtocolExportFolder},
                                            &failures);
  return failures;
}

std::optional<std::string> SettleChangesOfEndedPrograms(platform::FileSystem& fs,
                                                        const std::string& base,
                                                        std::vector<std::string>* left) {
  std::vector<store::RemovalLeft> settled;
  for (const auto& [ext, record_size] : kJournaledFiles) {
    // Going on would settle the rest on a disk just seen failing.
    if (auto told = store::ReleaseJournal(fs, store::RecordFileName(base, ext), record_size,
                                          /*tell_live=*/false, &settled)) {
      TellLeft(settled, left);
      return told;
    }
  }
  TellLeft(settled, left);
  return std::nullopt;
}

void OfferToCutIncompleteRecords(Program& program) {
  platform::FileSystem& fs = program.fs();
  for (const auto& file :
       store::FindIncompleteRecordFiles(fs, program.state().employer_base_name)) {
    const std::string copy = store::WholeFileCopyName(file.name, program.clock().Now());
    if (!program.dialogs().Confirm(store::CutIncompleteRecordQuestion(file, copy))) continue;
    if (auto cut = store::CutIncompleteRecord(fs, file, copy); !cut) {
      program.dialogs().Error(cut.message());
    } else {
      program.dialogs().Info(store::IncompleteRecordCutText(file, copy));
    }
  }
}

void ReleasePayrollData(Program& program) {
  BackupCurrentEmployer(program);
  program.dialogs().Info(kReleaseRequestText);
  std::vector<std::string> left;
  store::MarkersReleased released =
      DeleteEmployerMarkers(program.fs(), program.state().employer_base_name, &left);
  // The start removes them too, but the other programs may run for days.
  for (std::string& failure : RemoveTemporariesOfEndedPrograms(program.fs())) {
    released.messages.push_back(std::move(failure));
  }
  for (const std::string& message : released.messages) program.dialogs().Info(message);
  if (released.all_gone()) program.dialogs().Info(kReleasedText);
  for (const std::string& text : left) program.dialogs().Info(text);
  OfferToCutIncompleteRecords(program);
}

}  // namespace shell
