// The reference value of an mBGM report: the employee window's tool builds
// it for the report a cancellation cancels, the mBGM file writes it for
// every insured person.
#ifndef VODRIX_STORE_RECORDS_MBGM_REFERENCE_H_
#define VODRIX_STORE_RECORDS_MBGM_REFERENCE_H_

#include <string>
#include <string_view>

namespace store {

// The family name cut or padded with "-" to 10 characters, the personnel
// number cut or padded with leading "0" to 4, "-", the end number trimmed.
std::string ReferenceValue(std::string_view fam_name, std::string_view pers_nr,
                           std::string_view end_number);

}  // namespace store

#endif  // VODRIX_STORE_RECORDS_MBGM_REFERENCE_H_
