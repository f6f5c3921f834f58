#!/usr/bin/env bash
# Renders the payroll program's windows in their main states, with example
# data entered as a user would, as PNG pictures for reviewing the looks:
#
#   tools/review_windows.sh [FOLDER]      (default: build/review)
#
# Runs tools/review/*.uid in their order with the driver on the Qt renderer
# (offscreen, no display needed) in one fresh data directory that holds the
# shipped files, as ./run lays them out, and the files of tools/review/data.
# A script whose first line is "#args: ..." passes those arguments to the
# driver (another program, its arguments). Notices the scripts do not
# answer get their default button (--lenient) and are listed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-$root/build/review}" && cd "${1:-$root/build/review}" && pwd)"
cd "$root"
source tools/setup.sh
ensure_packages
configure_and_build
uidrive="$root/build/tools/uidrive/uidrive"

data="$(mktemp -d)"
runtime="$(mktemp -d)"
trap 'rm -rf "$data" "$runtime"' EXIT
cp "$root"/shipped/* "$root"/tools/review/data/* "$data"/
mkdir "$data/png"
cd "$data"
for script in "$root"/tools/review/*.uid; do
  echo "== ${script##*/}"
  args=()
  first="$(head -n 1 "$script")"
  if [[ $first == "#args: "* ]]; then read -ra args <<<"${first#\#args: }"; fi
  XDG_RUNTIME_DIR="$runtime" "$uidrive" --qt --lenient --today 2020-06-15 "${args[@]}" "$script" |
    grep -E "^(FEHLER|Fenster|Ohne Antwort)" || true
done
cp png/*.png "$out"/
echo "Bilder: $out ($(ls png | wc -l))"
