// The one way every ELDA and XML writer puts its file on disk: the file is
// built whole in memory first and then written in one atomic step, or
// written piece by piece as it is built into a temporary file that
// replaces the earlier one only at the end; either way a failed or refused
// run leaves an earlier file of that name unchanged.
#ifndef VODRIX_ELDA_SUBMISSION_FILE_H_
#define VODRIX_ELDA_SUBMISSION_FILE_H_

#include <memory>
#include <string>

#include "platform/files/file_system.h"
#include "platform/result.h"

namespace elda {

inline constexpr char kEldaFolder[] = "ELDA";
inline constexpr char kXmlFolder[] = "XML";

// Creates `folder` in the data directory when missing and replaces
// folder + "/" + file_name with `bytes` atomically; an empty folder is the
// data directory itself. Fails with the file system's message; the old
// file then stays as it was.
platform::Status WriteSubmissionFile(platform::FileSystem& fs, const std::string& folder,
                                     const std::string& file_name, const std::string& bytes);

// As WriteSubmissionFile, piece by piece: the writer's Finish replaces the
// file (FileSystem::OpenWriter, WriteMode::kAtomic). A folder that cannot
// be created is the writer's first failure.
std::unique_ptr<platform::FileWriter> OpenSubmissionFile(platform::FileSystem& fs,
                                                         const std::string& folder,
                                                         const std::string& file_name);

}  // namespace elda

#endif  // VODRIX_ELDA_SUBMISSION_FILE_H_
