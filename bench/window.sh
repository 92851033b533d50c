#!/usr/bin/env bash
# Benchmark: the main window, offscreen, on a generated tree of 100,000 files in 5,000 folders
# (make-tree.sh): the full scan from LoadTree to the sorted, painted tree, and a kind-filter
# change to the rebuilt, painted tree, against the bare scan of `tarnwick tree` on the same
# tree (process start and printing included). Prints the medians of RUNS runs and the ratios.
# Goals: the window's scan at most 2 times the bare scan; a filter change within 500 ms.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNWICK_BUILD_DIR:-$root/build}
bin=${TARNWICK_BIN:-$build/app/tarnwick}
driver=${BENCH_WINDOW_BIN:-$build/bench/bench_window}
runs=${RUNS:-5}
for program in "$bin" "$driver"; do
  [ -x "$program" ] || { echo "build first: $program not found" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/bench/make-tree.sh" "$work/tree" 100000 5000
export TARNWICK_CONFIG_HOME=$work/config  # never the user's settings
mkdir -p "$TARNWICK_CONFIG_HOME"
export QT_QPA_PLATFORM=offscreen

# shellcheck source=timing.sh
source "$root/bench/timing.sh"

"$bin" tree "$work/tree" >/dev/null  # warm the cache
lines=$("$bin" tree "$work/tree" | wc -l)
t_tree=$(time_ms "$bin" tree "$work/tree")
"$driver" --runs "$runs" "$work/tree" >"$work/window" 2>"$work/window.err" || {
  cat "$work/window.err" >&2
  exit 1
}
value() { awk -v k="$1" '$1 == k {print $2}' "$work/window"; }
items=$(value items)
t_first=$(value first_scan_ms)
t_scan=$(value scan_ms)
t_filter=$(value filter_ms)

printf '%-40s %10s %10s\n' "measure" "median ms" "items"
printf '%-40s %10s %10s\n' "tarnwick tree FOLDER (bare scan)" "$t_tree" "$lines"
printf '%-40s %10s %10s\n' "window: first scan (start-up)" "$t_first" "$items"
printf '%-40s %10s %10s\n' "window: full scan to sorted tree" "$t_scan" "$items"
printf '%-40s %10s %10s\n' "window: filter change to rebuilt tree" "$t_filter" ""
[ "$items" = "$lines" ] || echo "the window shows $items items, tarnwick tree prints $lines lines"
awk -v s="$t_scan" -v f="$t_filter" -v t="$t_tree" 'BEGIN {
  printf "ratio window scan / bare scan: %.2f (goal: at most 2) %s\n", s / t, (s <= 2 * t) ? "met" : "MISSED"
  printf "ratio filter change / bare scan: %.2f; filter change %.1f ms (goal: at most 500) %s\n", f / t, f, (f <= 500) ? "met" : "MISSED"
}'
