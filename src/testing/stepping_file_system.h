// The real file system with a hook before each call that changes a file:
// a write, a flush, a rename, a removal, a cut and a copy. Two-process
// tests stop or kill a program there, one step after the other.
#ifndef VODRIX_TESTING_STEPPING_FILE_SYSTEM_H_
#define VODRIX_TESTING_STEPPING_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/files/file_system.h"

namespace testing_support {

class SteppingFileSystem : public platform::LocalFileSystem {
 public:
  explicit SteppingFileSystem(std::filesystem::path root) : LocalFileSystem(std::move(root)) {}

 protected:
  // Runs before each such call.
  virtual void Step() = 0;

  std::ptrdiff_t WriteStep(int fd, const char* data, std::size_t size) override {
    Step();
    return LocalFileSystem::WriteStep(fd, data, size);
  }
  int FlushStep(int fd) override {
    Step();
    return LocalFileSystem::FlushStep(fd);
  }
  int RenameStep(int from_folder, const std::string& from, int to_folder,
                 const std::string& to) override {
    Step();
    return LocalFileSystem::RenameStep(from_folder, from, to_folder, to);
  }
  int RemoveStep(int folder, const std::string& name) override {
    Step();
    return LocalFileSystem::RemoveStep(folder, name);
  }
  int TruncateStep(int fd, std::uint64_t size) override {
    Step();
    return LocalFileSystem::TruncateStep(fd, size);
  }
  std::ptrdiff_t CopyStep(int from_fd, std::uint64_t from_offset, int to_fd,
                          std::size_t size) override {
    Step();
    return LocalFileSystem::CopyStep(from_fd, from_offset, to_fd, size);
  }
};

}  // namespace testing_support

#endif  // VODRIX_TESTING_STEPPING_FILE_SYSTEM_H_
