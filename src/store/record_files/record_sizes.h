// Sizes of the stored records; part of the file formats.
#ifndef VODRIX_STORE_RECORD_FILES_RECORD_SIZES_H_
#define VODRIX_STORE_RECORD_FILES_RECORD_SIZES_H_

#include <cstddef>

namespace store {

inline constexpr std::size_t kEmployeeRecordSize = 2420;
inline constexpr std::size_t kPayrollRecordSize = 2236;
inline constexpr std::size_t kAddressRecordSize = 4136;
inline constexpr std::size_t kProtocolRecordSize = 252;
inline constexpr std::size_t kProgramSettingsSize = 416;
inline constexpr std::size_t kGlobalSettingsSize = 3252;

}  // namespace store

#endif  // VODRIX_STORE_RECORD_FILES_RECORD_SIZES_H_
