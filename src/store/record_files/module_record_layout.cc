/*
 * Builds a new module record: employee-sized zero bytes carrying fixed starting values; storing 25
 * as Real6 cannot overflow.
 */
#include "store/record_files/module_record_layout.h"

namespace store {

RecordBytes NewModuleRecordBytes() {
  RecordBytes bytes(kEmployeeRecordSize, '\0');
  PutShortText(bytes, 716, 50, "D1");
  PutFlag(bytes, 767, true);  // KU
  PutFlag(bytes, 768, true);  // WF
  PutFlag(bytes, 772, true);  // IE
  (void)PutReal6(bytes, 780, 25);
  return bytes;
}

}  // namespace store
