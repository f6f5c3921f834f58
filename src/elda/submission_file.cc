#include "elda/submission_file.h"

namespace elda {

platform::Status WriteSubmissionFile(platform::FileSystem& fs, const std::string& folder,
                                     const std::string& file_name, const std::string& bytes) {
  if (folder.empty()) return fs.WriteAtomic(file_name, bytes);
  if (auto made = fs.MakeDirectories(folder); !made) return made;
  return fs.WriteAtomic(folder + "/" + file_name, bytes);
}

}  // namespace elda
