// Taking and giving back a lock marker, as every save does, on a local disk
// and on the kinds of share the platform meets, in a folder of 10 and of
// 1,000 files; and the check after a marker is locked on a share without
// hard links (the name still leads to the locked file: an fstat and a
// stat), to be read against the take it belongs to.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/file_system_calls.h"
#include "platform/files/folder_walk.h"
#include "store/sharing/lock_marker.h"
#include "testing/kill_point_file_system.h"
#include "testing/temp_data_dir.h"

namespace {

using testing_support::FileSystemKind;

// A data directory with `files` other files beside the marker's place.
void FillFolder(testing_support::TempDataDir& dir, int files) {
  for (int i = 0; i < files; ++i) dir.Write("F" + std::to_string(i) + ".DAT", "x");
}

void KindsAndFolders(benchmark::internal::Benchmark* b) {
  for (const int kind : {0, 1, 2}) {
    for (const int files : {10, 1000}) b->Args({kind, files});
  }
  b->Unit(benchmark::kMicrosecond);
}

// Args: the kind of file system (0 local disk, 1 no unnamed files, 2 no
// hard links) and the files in the folder.
void BM_TakeAndGiveBackMarker(benchmark::State& state) {
  testing_support::TempDataDir dir;
  FillFolder(dir, static_cast<int>(state.range(1)));
  testing_support::ShareLikeFileSystem fs(dir.path(), static_cast<FileSystemKind>(state.range(0)));
  for (auto _ : state) {
    auto guard = store::TakeMarkers(fs, "ACME", {store::kMarkerEmployee}, store::kMarkerTextData);
    if (!guard) state.SkipWithError("not taken");
  }
}
BENCHMARK(BM_TakeAndGiveBackMarker)->Apply(KindsAndFolders);

// The check alone, on a held marker of a folder of `files` files.
void BM_CheckNameAfterLock(benchmark::State& state) {
  testing_support::TempDataDir dir;
  FillFolder(dir, static_cast<int>(state.range(0)));
  dir.Write("ACME.SPE", store::kMarkerTextData);
  const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const platform::FolderEntry entry(folder, dir.path(), "ACME.SPE");
  const int fd = ::open((dir.path() / "ACME.SPE").c_str(), O_RDWR | O_CLOEXEC);
  for (auto _ : state) {
    if (!platform::internal::StillNamed(fd, entry)) state.SkipWithError("not named");
  }
  ::close(fd);
}
BENCHMARK(BM_CheckNameAfterLock)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
