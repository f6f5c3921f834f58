// The real file system beside another program that holds a lock marker
// only for a moment: a test of a writer that waits for the marker sees it
// go at a chosen look, without timing threads.
#ifndef VODRIX_TESTING_MOMENTARY_MARKER_FILE_SYSTEM_H_
#define VODRIX_TESTING_MOMENTARY_MARKER_FILE_SYSTEM_H_

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files/file_system.h"

namespace testing_support {

// The other program's `marker` is there, holding "fremd" and held as a
// running program holds it, for the first `lookups` looks at it and gone
// from then on. With `gone_at_creation`, it is there only when this
// program tries to create it and gone at the look after that.
class MomentaryMarkerFileSystem : public platform::LocalFileSystem {
 public:
  MomentaryMarkerFileSystem(std::filesystem::path root, std::string marker, int lookups,
                            bool gone_at_creation = false)
      : LocalFileSystem(std::move(root)),
        marker_(std::move(marker)),
        lookups_(lookups),
        gone_at_creation_(gone_at_creation) {
    if (gone_at_creation_) return;
    auto held = LocalFileSystem::CreateLocked(marker_);
    if (held && (*held)->Write("fremd")) held_ = std::move(*held);
  }

  platform::LockFileLook LookAtLockFile(const std::string& name) const override {
    if (name == marker_ && held_ && --lookups_ < 0) {
      (void)held_->Discard();
      held_.reset();
    }
    return LocalFileSystem::LookAtLockFile(name);
  }
  platform::Result<std::unique_ptr<platform::LockedFile>> CreateLockedWith(
      const std::string& name, std::string_view bytes) override {
    if (name == marker_ && gone_at_creation_) {
      gone_at_creation_ = false;
      return platform::Status::Error(
          platform::FileErrorText(platform::FileStep::kCreate, name, EEXIST));
    }
    return LocalFileSystem::CreateLockedWith(name, bytes);
  }

 private:
  std::string marker_;
  mutable int lookups_;
  mutable std::unique_ptr<platform::LockedFile> held_;
  bool gone_at_creation_;
};

}  // namespace testing_support

#endif  // VODRIX_TESTING_MOMENTARY_MARKER_FILE_SYSTEM_H_
