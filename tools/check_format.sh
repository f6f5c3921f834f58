#!/usr/bin/env bash
# Checks that every C++ source git tracks reads as clang-format writes it
# with the repository's .clang-format:
#
#   tools/check_format.sh                 fails naming each file that differs
#   tools/check_format.sh --report-only   names them and how many, passes
#
# To see the changes clang-format wants in a file: clang-format FILE | diff FILE -
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
ensure_packages clang-format git

strict=1
case "${1:-}" in
  "") ;;
  --report-only) strict=0 ;;
  *) echo "usage: $0 [--report-only]" >&2; exit 2 ;;
esac

mapfile -t sources < <(git ls-files -- '*.cc' '*.h')
if ((${#sources[@]} == 0)); then
  echo "check_format: git lists no C++ sources here" >&2
  exit 1
fi
set +e
output="$(clang-format --dry-run -Werror "${sources[@]}" 2>&1)"
status=$?
set -e
if ((status == 0)); then
  echo "check_format: all ${#sources[@]} sources are formatted"
  exit 0
fi
findings="$(grep -E '^[^:]+:[0-9]+:[0-9]+: error: .*\[-Wclang-format-violations\]' <<<"$output" || true)"
if [[ -z "$findings" ]]; then
  # clang-format itself failed (a bad .clang-format, an unreadable file).
  echo "$output" >&2
  exit 1
fi
mapfile -t differing < <(cut -d: -f1 <<<"$findings" | sort -u)
printf '  %s\n' "${differing[@]}"
echo "check_format: ${#differing[@]} of ${#sources[@]} sources differ from clang-format" \
  "($(grep -c . <<<"$findings") places)"
((strict)) || exit 0
exit 1
