#!/usr/bin/env bash
# Benchmark: the IDE host and the package. Prints the medians of RUNS runs:
# - `tarnwick-ide --list-experts` (start, load, register, unload); goal under 300 ms;
# - the host's "&Tarnwick ..." showing the window on the examples (host start, load and the
#   window's scan, to a picture of the window) against `tarnwick` alone doing the same;
#   goal at most 1.5 times;
# - 100 load/unload cycles in one host: resident memory after the last cycle against the
#   first; goal within 10%.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNWICK_BUILD_DIR:-$root/build}
ide=$build/app/tarnwick-ide
bin=$build/app/tarnwick
package=$build/app/libbcbtarnwick.so
driver=$build/bench/bench_ide
runs=${RUNS:-5}
for program in "$ide" "$bin" "$driver" "$package"; do
  [ -e "$program" ] || { echo "build first: $program not found" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TARNWICK_CONFIG_HOME=$work/config  # never the user's settings
mkdir -p "$TARNWICK_CONFIG_HOME"
export QT_QPA_PLATFORM=offscreen
"$root/scripts/prepare-examples.sh" >/dev/null 2>&1 || true

# shellcheck source=timing.sh
source "$root/bench/timing.sh"

t_list=$(time_ms env -u DISPLAY -u WAYLAND_DISPLAY "$ide" --list-experts --package "$package")
# Both start in the examples with no history, so both scan the current folder.
cd "$root/examples"
t_alone=$(time_ms "$bin" --screenshot "$work/alone.png")
t_host=$(time_ms "$ide" --package "$package" --tarnwick --screenshot "$work/host.png")
"$driver" "$package" 100 >"$work/cycles" 2>/dev/null
value() { awk -v k="$1" '$1 == k {print $2}' "$work/cycles"; }
rss_first=$(value rss_first_kib)
rss_last=$(value rss_last_kib)
mapped=$(value mapped_after_unload)

printf '%-52s %10s\n' "measure" "median ms"
printf '%-52s %10s\n' "tarnwick-ide --list-experts" "$t_list"
printf '%-52s %10s\n' "tarnwick alone: window on the examples" "$t_alone"
printf '%-52s %10s\n' "tarnwick-ide --tarnwick: window on the examples" "$t_host"
awk -v a="$t_alone" -v h="$t_host" 'BEGIN {printf "%-52s %10.2f (goal <= 1.5)\n", "ratio host / alone", h / a}'
awk -v f="$rss_first" -v l="$rss_last" \
  'BEGIN {printf "%-52s %7d KiB -> %d KiB, %+.1f%% (goal within 10%%)\n", "resident memory, cycle 1 -> 100", f, l, (l - f) * 100 / f}'
printf '%-52s %10s\n' "package code still mapped after unload (kept: 1)" "$mapped"
