/*
 * Builds the mBGM reference from the name padded or cut to 10, the number zero-padded or cut to 4,
 * and the trimmed end number.
 */
#include "store/records/mbgm_reference.h"

#include "platform/text/trim.h"
#include "store/record_files/field_format.h"

namespace store {

std::string ReferenceValue(std::string_view fam_name, std::string_view pers_nr,
                           std::string_view end_number) {
  return PadOrCut(fam_name, 10, true, '-') + PadOrCut(pers_nr, 4, false, '0') + "-" +
         platform::Trim(end_number);
}

}  // namespace store
