#include "shell/employer/data_release.h"

#include "elda/xml_package_counter.h"
#include "shell/employer/employer_session.h"
#include "shell/start/program.h"
#include "store/record_files/incomplete_record.h"
#include "store/sharing/lock_marker.h"

namespace shell {

bool DeleteEmployerMarkers(platform::FileSystem& fs, const std::string& base) {
  bool all_deleted = true;
  for (const char* suffix :
       {store::kMarkerPayroll, store::kMarkerAddress, store::kMarkerEmployee,
        store::kMarkerLocations, store::kMarkerCostCentres, store::kMarkerProtocol}) {
    const std::string name = store::MarkerName(base, suffix);
    if (fs.Exists(name) && !fs.Remove(name)) all_deleted = false;
  }
  // Left only by a program that died while drawing a number, it would
  // refuse every municipal-tax XML file from then on.
  if (fs.Exists(elda::kPackageCounterMarker) && !fs.Remove(elda::kPackageCounterMarker)) {
    all_deleted = false;
  }
  return all_deleted;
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
  if (DeleteEmployerMarkers(program.fs(), program.state().employer_base_name)) {
    program.dialogs().Info(kReleasedText);
  }
  OfferToCutIncompleteRecords(program);
}

}  // namespace shell
