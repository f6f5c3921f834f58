// The real file system, counting whole reads of record files: a test of
// the session's kept files sees whether a use read a file again.
#ifndef VODRIX_TESTING_COUNTING_FILE_SYSTEM_H_
#define VODRIX_TESTING_COUNTING_FILE_SYSTEM_H_

#include <string>

#include "platform/files/file_system.h"

namespace testing_support {

class CountingFileSystem : public platform::LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;
  platform::Result<platform::StampedBytes> ReadStamped(const std::string& name) const override {
    ++reads;
    return LocalFileSystem::ReadStamped(name);
  }
  mutable int reads = 0;
};

}  // namespace testing_support

#endif  // VODRIX_TESTING_COUNTING_FILE_SYSTEM_H_
