/*
 * Puts a submission file on disk through an atomic writer, creating its folder first. When the
 * folder cannot be made, the caller still gets a writer, one that refuses every write and returns
 * the folder's failure from Finish. So both the folder and the write report their errors the same
 * way, at Finish.
 */
#include "elda/submission_file.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace elda {
namespace {

// Writes nothing and gives its failure.
class RefusedWriter : public platform::FileWriter {
 public:
  // Holds the status returned by MakeDirectories, which Finish returns unchanged.
  explicit RefusedWriter(platform::Status failure) : failure_(std::move(failure)) {}
  bool Write(std::string_view) override { return false; }
  bool Patch(std::uint64_t, std::string_view) override { return false; }
  platform::Status Finish() override { return failure_; }

 private:
  platform::Status failure_;
};

}  // namespace

std::unique_ptr<platform::FileWriter> OpenSubmissionFile(platform::FileSystem& fs,
                                                         const std::string& folder,
                                                         const std::string& file_name) {
  // With an empty folder no directory is made and the path has no "/" in front.
  if (folder.empty()) return fs.OpenWriter(file_name, platform::WriteMode::kAtomic);
  if (auto made = fs.MakeDirectories(folder); !made) {
    return std::make_unique<RefusedWriter>(std::move(made));
  }
  return fs.OpenWriter(folder + "/" + file_name, platform::WriteMode::kAtomic);
}

platform::Status WriteSubmissionFile(platform::FileSystem& fs, const std::string& folder,
                                     const std::string& file_name, const std::string& bytes) {
  const std::unique_ptr<platform::FileWriter> writer = OpenSubmissionFile(fs, folder, file_name);
  (void)writer->Write(bytes);
  return writer->Finish();
}

}  // namespace elda
