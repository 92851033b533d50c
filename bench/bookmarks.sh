#!/usr/bin/env bash
# Benchmark: the bookmark store and the viewer's marks. In KLDExperts.ini, the save and load
# of a start folder's 10,000 bookmarks and of 1,000 source/header pairs (each save one locked,
# atomic rewrite of the file), and the viewer's switch between two files of 2,000 lines with
# 100 bookmarks each (load, highlight, marks drawn), offscreen. Prints the medians of RUNS runs
# (default 5) and, as a yardstick, GNU grep reading the same INI file, with the ratios.
# Goals: each load or save under 200 ms; a switch under 20 ms.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNWICK_BUILD_DIR:-$root/build}
driver=${BENCH_BOOKMARKS_BIN:-$build/bench/bench_bookmarks}
runs=${RUNS:-5}
[ -x "$driver" ] || { echo "build first: $driver not found" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TARNWICK_CONFIG_HOME=$work  # never the user's settings
export QT_QPA_PLATFORM=offscreen
export LC_ALL=C

# shellcheck source=timing.sh
source "$root/bench/timing.sh"

"$driver" --runs "$runs" >"$work/figures" 2>"$work/driver.err" || {
  cat "$work/driver.err" >&2
  exit 1
}
value() { awk -v k="$1" '$1 == k {print $2}' "$work/figures"; }
ini=$(awk '$1 == "ini" {print $2}' "$work/figures")
ini_bytes=$(awk '$1 == "ini" {print $3}' "$work/figures")
t_grep=$(time_ms grep -c BookMarks "$ini")

printf '%-44s %10s\n' "measure" "median ms"
printf '%-44s %10s\n' "save $(value bookmarks) bookmarks" "$(value bookmark_save_ms)"
printf '%-44s %10s\n' "load $(value bookmarks) bookmarks" "$(value bookmark_load_ms)"
printf '%-44s %10s\n' "save $(value pairs) pairs" "$(value pairs_save_ms)"
printf '%-44s %10s\n' "load $(value pairs) pairs" "$(value pairs_load_ms)"
printf '%-44s %10s\n' "switch between two files, 100 bookmarks each" "$(value switch_ms)"
printf '%-44s %10s\n' "redraw the marks of the shown file" "$(value marks_redraw_ms)"
printf '%-44s %10s\n' "grep -c over the INI file ($ini_bytes bytes)" "$t_grep"
awk -v g="$t_grep" -v bs="$(value bookmark_save_ms)" -v bl="$(value bookmark_load_ms)" \
    -v ps="$(value pairs_save_ms)" -v pl="$(value pairs_load_ms)" -v sw="$(value switch_ms)" 'BEGIN {
  goal = 200
  printf "ratio to grep: bookmark save %.1f, load %.1f; pair save %.1f, load %.1f\n", bs / g, bl / g, ps / g, pl / g
  worst = bs; if (bl > worst) worst = bl; if (ps > worst) worst = ps; if (pl > worst) worst = pl
  printf "slowest load or save %.1f ms (goal: under %d) %s\n", worst, goal, (worst < goal) ? "met" : "MISSED"
  printf "switch %.2f ms (goal: under 20) %s\n", sw, (sw < 20) ? "met" : "MISSED"
}'
