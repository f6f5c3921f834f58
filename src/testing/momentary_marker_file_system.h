// The real file system beside another program that holds a lock marker
// only for a moment: a test of a writer that waits for the marker sees it
// go at a chosen look, without timing threads.
#ifndef VODRIX_TESTING_MOMENTARY_MARKER_FILE_SYSTEM_H_
#define VODRIX_TESTING_MOMENTARY_MARKER_FILE_SYSTEM_H_

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/files/file_system.h"

namespace testing_support {

// The other program's `marker` is there (holding "fremd") for the first
// `lookups` looks at it and gone from then on. With `gone_at_creation`,
// it is there only when this program tries to create it and gone at the
// look after that.
class MomentaryMarkerFileSystem : public platform::LocalFileSystem {
 public:
  MomentaryMarkerFileSystem(std::filesystem::path root, std::string marker, int lookups,
                            bool gone_at_creation = false)
      : LocalFileSystem(std::move(root)),
        marker_(std::move(marker)),
        lookups_(lookups),
        gone_at_creation_(gone_at_creation) {
    if (!gone_at_creation_) (void)LocalFileSystem::CreateNew(marker_, "fremd");
  }

  bool Exists(const std::string& name) const override {
    if (name == marker_ && held_ && --lookups_ < 0) {
      std::filesystem::remove(Root() / marker_);
      held_ = false;
    }
    return LocalFileSystem::Exists(name);
  }
  platform::Status CreateNew(const std::string& name, const std::string& bytes) override {
    if (name == marker_ && gone_at_creation_) {
      gone_at_creation_ = false;
      held_ = false;
      return platform::Status::Error(
          platform::FileErrorText(platform::FileStep::kCreate, name, EEXIST));
    }
    return LocalFileSystem::CreateNew(name, bytes);
  }

 private:
  std::string marker_;
  mutable int lookups_;
  mutable bool held_ = true;
  bool gone_at_creation_;
};

}  // namespace testing_support

#endif  // VODRIX_TESTING_MOMENTARY_MARKER_FILE_SYSTEM_H_
