/*
 * Releases payroll data: backs up the current employer, informs the user, removes every lock
 * marker, and confirms only when all are gone.
 */
#include "shell/data_release.h"

#include "shell/employer_session.h"
#include "shell/program.h"
#include "store/lock_marker.h"

namespace shell {

bool DeleteEmployerMarkers(platform::FileSystem& fs, const std::string& base) {
  bool all_deleted = true;
  for (const char* suffix :
       {store::kMarkerPayroll, store::kMarkerAddress, store::kMarkerEmployee,
        store::kMarkerLocations, store::kMarkerCostCentres, store::kMarkerProtocol}) {
    const std::string name = store::MarkerName(base, suffix);
    // A missing marker counts as deleted; a failed removal is noted, but the loop still tries the
    // rest.
    if (fs.Exists(name) && !fs.Remove(name)) all_deleted = false;
  }
  return all_deleted;
}

void ReleasePayrollData(Program& program) {
  BackupCurrentEmployer(program);
  program.dialogs().Info(kReleaseRequestText);
  if (DeleteEmployerMarkers(program.fs(), program.state().employer_base_name)) {
    program.dialogs().Info(kReleasedText);
  }
}

}  // namespace shell
