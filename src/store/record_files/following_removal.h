// What goes with a key once its records are gone from both files of a
// removal (paired_removal.h, FollowingRemoval): its records in a further
// record file of the employee layout, removed as that file's own deletion
// removes records (RecordFileDeleteWhere: read and rewritten whole under
// its journal's hold; the file's marker, where it has one, is the
// caller's), files in every spelling (names compared without regard to
// case) directly in the data directory, and folders there while they hold
// nothing. Each goes on its own; what stays is
// named and never undoes the removal.
#ifndef VODRIX_STORE_RECORD_FILES_FOLLOWING_REMOVAL_H_
#define VODRIX_STORE_RECORD_FILES_FOLLOWING_REMOVAL_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "store/sharing/removal_intent.h"

namespace store {

// Removes `following` of `key`, in order. A file or folder that is not
// there is no failure. One line per what stays: what it holds, ": ", and
// why (the failed look, read, write or removal naming the file as spelled
// on the disk and the cause, or the folder that holds files, which go
// with nothing unasked).
std::vector<std::string> RemoveFollowing(platform::FileSystem& fs, std::int32_t key,
                                         const std::vector<FollowingRemoval>& following);

}  // namespace store

#endif  // VODRIX_STORE_RECORD_FILES_FOLLOWING_REMOVAL_H_
