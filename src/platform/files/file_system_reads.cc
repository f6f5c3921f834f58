// Reading the local file system's files: whole files (large ones in
// parts at once) and ranges of them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/files/file_system_calls.h"
#include "platform/large_buffer.h"
#include "platform/ordered_chunks.h"

namespace platform {
namespace fs = std::filesystem;
using internal::IoError;
using internal::OpenRegularToRead;
using internal::ReadAt;
using internal::StampOf;

namespace {

// A file from this size on is read in parts at once: copying from the
// file cache, and clearing the fresh memory it is copied into, is bound by
// one core, so several threads take a fraction of the time. Up to eight:
// in a virtual machine that hands the memory a program freed back to its
// host, the first touch of fresh memory also waits for the host, and that
// wait spreads over the threads too (both files of 10,000 employees read
// in 0.83 of the time four parts took).
constexpr std::size_t kPartsFrom = std::size_t{4} * kHugePageBytes;
constexpr unsigned kMostParts = 8;

// [begin, end) of the file into the same bytes of `buffer`; `done` stops
// short at the end of the file, `error` holds a failed read's errno.
struct Part {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t done = 0;
  int error = 0;

  void Read(int fd, char* buffer) {
    while (begin + done < end) {
      const std::size_t at = begin + done;
      const ssize_t n = ::pread(fd, buffer + at, end - at, static_cast<off_t>(at));
      if (n < 0) {
        if (errno == EINTR) continue;
        error = errno;
        return;
      }
      if (n == 0) return;
      done += static_cast<std::size_t>(n);
    }
  }
};

// The first `size` bytes of the file in parts at once. Sets `read` to the
// bytes from the start read as one read from the start would have them: up
// to the first part cut short by the end of the file (it shrank
// meanwhile). Returns 0, or the errno of a part that failed before that.
int ReadInParts(int fd, char* buffer, std::size_t size, std::size_t& read) {
  const unsigned count = std::min(ProcessorCount(), kMostParts);
  // Parts end on huge-page boundaries, so no two threads fault in one page.
  const std::size_t step = WholeHugePages(size / count);
  std::vector<Part> parts;
  for (std::size_t begin = 0; begin < size; begin += step) {
    parts.push_back({begin, std::min(size, begin + step)});
  }
  // On the workers kept for the process: starting threads for each read
  // cost a short report a good part of its time.
  internal::RunTasks(parts.size(), [&](std::size_t i) { parts[i].Read(fd, buffer); });
  read = 0;
  for (const Part& part : parts) {
    read += part.done;
    if (part.begin + part.done < part.end) return part.error;
  }
  return 0;
}

}  // namespace

Result<StampedBytes> LocalFileSystem::ReadStamped(const std::string& name) const {
  // Without blocking: a pipe in the file's place would wait for a writer.
  int fd = -1;
  struct stat st {};
  if (Status opened = OpenRegularToRead(root_, name, fd, st); !opened) return opened;
  StampedBytes out;
  out.stamp = AsKept(StampOf(st));
  const auto size = static_cast<std::size_t>(out.stamp.size);
  // At least one byte more than the stamp's size, to see whether the file
  // grew.
  std::size_t capacity = LargeBufferCapacity(size + 1);
  out.data = MakeLargeBuffer(capacity);
  if (size >= kPartsFrom) {
    if (const int err = ReadInParts(fd, out.data.get(), size, out.size); err != 0) {
      ::close(fd);
      return IoError(FileStep::kRead, name, err);
    }
  }
  for (;;) {
    if (out.size == capacity) {
      // Grown meanwhile (rare): its stamp then differs at the next look.
      const std::size_t larger = LargeBufferCapacity(capacity * 2 + 65536);
      LargeBuffer grown = MakeLargeBuffer(larger);
      std::memcpy(grown.get(), out.data.get(), out.size);
      out.data = std::move(grown);
      capacity = larger;
    }
    const ssize_t n =
        ::pread(fd, out.data.get() + out.size, capacity - out.size, static_cast<off_t>(out.size));
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return IoError(FileStep::kRead, name, err);
    }
    if (n == 0) break;
    out.size += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return out;
}

Result<std::string> LocalFileSystem::Read(const std::string& name) const {
  auto read = ReadStamped(name);
  if (!read) return read.status();
  return std::string(read->data.get(), read->size);
}

Result<std::string> LocalFileSystem::ReadRange(const std::string& name, std::uint64_t offset,
                                               std::size_t size) const {
  int fd = -1;
  struct stat st {};
  if (Status opened = OpenRegularToRead(root_, name, fd, st); !opened) return opened;
  const auto length = static_cast<std::uint64_t>(st.st_size);
  std::string out;
  const int err =
      offset < length ? ReadAt(fd, offset, std::min<std::uint64_t>(size, length - offset), out) : 0;
  ::close(fd);
  if (err != 0) return IoError(FileStep::kRead, name, err);
  return out;
}

}  // namespace platform
