/*
 * Creates a per-test directory under the system temp folder, named by process id and a counter,
 * and removes it with everything in it on destruction. The file helpers resolve every name against
 * that directory.
 */
#include "testing/temp_data_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {
namespace fs = std::filesystem;

namespace {

fs::path MakeUniqueDir() {
  // Shared by every TempDataDir in the process, so two directories made in one process never get
  // the same name.
  static std::atomic<int> counter{0};
  const fs::path base = fs::temp_directory_path() / "vodrix-test";
  fs::create_directories(base);
  for (;;) {
    fs::path candidate =
        base / (std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    // create_directory returns false when the name already exists, as when an earlier process had
    // the same id; the loop then tries the next counter value.
    if (fs::create_directory(candidate)) return candidate;
  }
}

}  // namespace

// path_ is declared before fs_, so fs_ is built on the directory already created.
TempDataDir::TempDataDir() : path_(MakeUniqueDir()), fs_(path_) {}

TempDataDir::~TempDataDir() {
  // The error-code form keeps the destructor from throwing when removal fails.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempDataDir::Write(const std::string& name, const std::string& bytes) {
  const fs::path p = path_ / name;
  // Missing subfolders are created first, so a name such as "a/b.dat" works.
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::string TempDataDir::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + name);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TempDataDir::Exists(const std::string& name) const { return fs::exists(path_ / name); }

std::int64_t TempDataDir::Size(const std::string& name) const {
  std::error_code ec;
  const auto size = fs::file_size(path_ / name, ec);
  // Any error, not only a missing file, gives -1.
  return ec ? -1 : static_cast<std::int64_t>(size);
}

bool TempDataDir::Backdate(const std::string& name) const {
  struct timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  // Now minus 3600 seconds; the next line copies it so both access and modification time get it.
  times[0].tv_sec -= 3600;
  times[1] = times[0];
  return ::utimensat(AT_FDCWD, (path_ / name).c_str(), times, 0) == 0;
}

}  // namespace testing_support
