#!/usr/bin/env bash
# Benchmark: `tarnwick stat` on a generated tree of 100,000 files in 5,000 folders (make-tree.sh)
# against `find FOLDER -type f | wc -l` on the same tree. Prints the median wall time of each
# and the ratio, checks the folder and per-kind counts against find's, and times a "Find next"
# of "Find folder or file" that finds nothing, over every item of the window's tree.
# Goals: tarnwick stat at most 1.5 times find; the missing "Find next" under 100 ms.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNWICK_BUILD_DIR:-$root/build}
bin=${TARNWICK_BIN:-$build/app/tarnwick}
driver=${BENCH_FIND_NEXT_BIN:-$build/bench/bench_find_next}
runs=${RUNS:-7}
for program in "$bin" "$driver"; do
  [ -x "$program" ] || { echo "build first: $program not found" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
"$root/bench/make-tree.sh" "$tree" 100000 5000
export TARNWICK_CONFIG_HOME=$work/config  # never the user's settings
mkdir -p "$TARNWICK_CONFIG_HOME"
export QT_QPA_PLATFORM=offscreen

# shellcheck source=timing.sh
source "$root/bench/timing.sh"

find_files() { find "$tree" -type f | wc -l; }
find_files >/dev/null  # warm the cache for both
"$bin" stat "$tree" >"$work/stat"
t_find=$(time_ms find_files)
t_stat=$(time_ms "$bin" stat "$tree")

# The counts as find sees them: kinds by extension in any letter case, forms as a .dfm beside
# a source (a C++ source's extension exactly ".cpp").
count() { find "$tree" -type f \( "$@" \) | wc -l; }
stems() { find "$tree" -type f \( "$@" \) | sed 's/\.[^./]*$//' | sort; }
folders=$(find "$tree" -mindepth 1 -type d | wc -l)
groups=$(count -iname '*.bpg')
projects=$(count -iname '*.bpr')
packages=$(count -iname '*.bpk')
sources=$(count -iname '*.c' -o -iname '*.cpp')
headers=$(count -iname '*.h' -o -iname '*.hpp')
units=$(count -iname '*.pas')
cpp_forms=$(comm -12 <(stems -name '*.cpp') <(stems -name '*.dfm') | wc -l)
pas_forms=$(comm -12 <(stems -iname '*.pas') <(stems -name '*.dfm') | wc -l)
total=$((groups + projects + packages + sources + cpp_forms + headers + units + pas_forms))
expected=$(printf '%s\n' "Folder \"$tree\" statistic:" "Total Folders: $folders" \
  "Total supported files: $total" "Projects groups: $groups" "Projects: $projects" \
  "Packages projects: $packages" "C/C++ source files: $sources" "C++ forms: $cpp_forms" \
  "Header files: $headers" "Delphi source files: $units" "Delphi forms: $pas_forms")
if [ "$expected" = "$(cat "$work/stat")" ]; then counts="match"; else counts="DIFFER"; fi

"$driver" --runs "$runs" "$tree" >"$work/find" 2>"$work/find.err" || {
  cat "$work/find.err" >&2
  exit 1
}
value() { awk -v k="$1" '$1 == k {print $2}' "$work/find"; }

printf '%-36s %10s %10s\n' "command" "median ms" "files"
printf '%-36s %10s %10s\n' "find FOLDER -type f | wc -l" "$t_find" "$(find_files)"
printf '%-36s %10s %10s\n' "tarnwick stat FOLDER" "$t_stat" "$total"
printf '%-36s %10s %10s\n' "window: Find next, not found" "$(value find_next_ms)" "$(value items) items"
echo "counts against find's: $counts"
[ "$counts" = match ] || diff <(echo "$expected") "$work/stat" || true
awk -v s="$t_stat" -v f="$t_find" -v n="$(value find_next_ms)" 'BEGIN {
  printf "ratio tarnwick stat / find: %.2f (goal: at most 1.5) %s\n", s / f, (s <= 1.5 * f) ? "met" : "MISSED"
  printf "missing Find next: %.1f ms (goal: under 100) %s\n", n, (n < 100) ? "met" : "MISSED"
}'
