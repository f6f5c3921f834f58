#!/usr/bin/env bash
# The sanitizer runs beside ./test, for CI (.ci/run) and by hand:
#
#   tools/sanitizers.sh [asan|tsan]...    (default: both)
#
# asan: every test once more, built in build-asan/ with AddressSanitizer
#       (with its leak check) and UndefinedBehaviorSanitizer, assertions on
#       and warnings as errors.
# tsan: the tests of every library that runs work on threads of its own
#       (the ordered chunks of the long reports, the parallel file read,
#       the waiting window's worker, the program start, the Qt renderer's
#       warm-up) and of the store, whose journal and lock tests race
#       saves against reads, built in build-tsan/ with ThreadSanitizer.
#
# Any finding fails the test it shows in. JOBS limits the parallel compiles
# and tests as in ./test.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
source tools/setup.sh
# GCC's sanitizer runtimes; g++ brings them, named here as what these
# builds need.
ensure_packages "${PACKAGES[@]}" libasan8 libubsan1 libtsan2
export CCACHE_BASEDIR="$root"
jobs="${JOBS:-$(nproc)}"
# -Wmaybe-uninitialized stays a warning: with the sanitizers' extra code
# GCC 12 reports it falsely inside the standard library (std::regex's
# std::function members), which GCC's manual warns of for -Werror with
# sanitizers. The normal build still shows the warning.
common_flags="-O1 -g -fno-omit-frame-pointer -Werror -Wno-error=maybe-uninitialized"

# configure_tree DIR FLAGS: the tree in DIR, built with FLAGS; assertions
# stay on (no NDEBUG) so that they are checked here too. The benchmarks
# stay out: they are not run here, and timings under a sanitizer say
# nothing.
configure_tree() {
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$2" \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
}

run_asan() {
  echo "== AddressSanitizer and UndefinedBehaviorSanitizer (build-asan)"
  configure_tree build-asan \
    "$common_flags -fsanitize=address,undefined -fno-sanitize-recover=all"
  cmake --build build-asan -j"$jobs"
  ASAN_OPTIONS="detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:detect_leaks=1" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"
}

# The folders (below src/) whose tests run work on threads, and the test
# executables they hold. Programs that fork (elda's counter, the start-up
# scenarios) share no memory and stay out.
TSAN_FOLDERS=(platform store ui ui/qt reports shell)
TSAN_TARGETS=(platform_test store_test ui_test ui_qt_test reports_test shell_test)

run_tsan() {
  echo "== ThreadSanitizer (build-tsan)"
  configure_tree build-tsan "$common_flags -fsanitize=thread"
  cmake --build build-tsan -j"$jobs" --target "${TSAN_TARGETS[@]}"
  local folder
  # Qt is not built with ThreadSanitizer: its thread pool (used to convert
  # images) synchronises by futexes TSan cannot see, so its own allocations
  # look like races between its pooled threads. Accesses from modules built
  # without TSan are therefore not checked; our code still is.
  for folder in "${TSAN_FOLDERS[@]}"; do
    TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1" \
      ctest --test-dir "build-tsan/src/$folder" --output-on-failure -j"$jobs"
  done
}

(($#)) || set -- asan tsan
for step in "$@"; do
  case "$step" in
    asan) run_asan ;;
    tsan) run_tsan ;;
    *) echo "usage: $0 [asan|tsan]..." >&2; exit 2 ;;
  esac
done
