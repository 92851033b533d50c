#!/usr/bin/env bash
# Benchmark: `tarnwick tree` on a generated tree of 100,000 files in 5,000 folders against a
# plain `find FOLDER` on the same tree. Prints the median wall time of each and the ratio.
# Goal: tarnwick at most 1.5 times find.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${TARNWICK_BIN:-$root/build/app/tarnwick}
runs=${RUNS:-7}
[ -x "$bin" ] || { echo "build first: $bin not found" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/bench/make-tree.sh" "$work/tree" 100000 5000

# shellcheck source=timing.sh
source "$root/bench/timing.sh"

# Warm the cache once for both.
find "$work/tree" >/dev/null
"$bin" tree "$work/tree" >/dev/null
items=$("$bin" tree "$work/tree" | wc -l)
paths=$(find "$work/tree" | wc -l)
t_find=$(time_ms find "$work/tree")
t_tree=$(time_ms "$bin" tree "$work/tree")
ratio=$(awk -v a="$t_tree" -v b="$t_find" 'BEGIN {printf "%.2f", a / b}')
printf '%-28s %10s %10s\n' "command" "median ms" "lines"
printf '%-28s %10s %10s\n' "find FOLDER" "$t_find" "$paths"
printf '%-28s %10s %10s\n' "tarnwick tree FOLDER" "$t_tree" "$items"
printf 'ratio tarnwick/find: %s (goal: at most 1.5)\n' "$ratio"
