#!/usr/bin/env bash
# Benchmark: `tarnwick find` (its tree scan included) on all cores and pinned to one core
# (taskset -c 0), against ripgrep on all cores and GNU grep -rnF, all restricted to the files
# tarnwick knows (.bpr .bpg .bpk .c .cpp .h .hpp .pas, any case; rg --no-ignore --hidden), on a
# copy of a large real source tree (/usr/include, or $SOURCE_TREE) and on make-tree.sh's tree of
# 100,000 files. For a frequent word, a rare literal and a word in no file, each plain, -i and
# -w, prints the median wall time of RUNS runs (default 5; the tools taken in turn, run by run),
# the ratios, and checks that tarnwick's output on all cores is byte for byte its output on one
# core, and that its hit lines per file equal grep's. Then the window's find of the frequent
# word on the copy (bench_find_window), from the dialog's Enter to its last row shown, and the
# clearing of its results.
# Goals: tarnwick at most 1.0 times rg on every line; pinned, at most 1.0 times grep; the
# window's find within 1.5 times tarnwick find; clearing and closing under 300 ms.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNWICK_BUILD_DIR:-$root/build}
bin=${TARNWICK_BIN:-$build/app/tarnwick}
window_driver=${BENCH_FIND_WINDOW_BIN:-$build/bench/bench_find_window}
source_tree=${SOURCE_TREE:-/usr/include}
runs=${RUNS:-5}
frequent=${FREQUENT:-return}
rare=${RARE:-pthread_mutex_timedlock}
absent=${ABSENT:-zqxjwvkqz}
[ -x "$bin" ] || { echo "build first: $bin not found" >&2; exit 2; }
command -v rg >/dev/null || { echo "ripgrep (rg) is needed" >&2; exit 2; }
command -v taskset >/dev/null || { echo "taskset (util-linux) is needed" >&2; exit 2; }
export LC_ALL=C  # grep and tarnwick both compare bytes; ASCII-only case and word rules

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A real copy, links resolved, so every tool sees the same plain files.
cp -rL "$source_tree" "$work/copy" 2>/dev/null || true
"$root/bench/make-tree.sh" "$work/generated" 100000 5000

grep_include=(--include='*.[bB][pP][rRgGkK]' --include='*.[cC]' --include='*.[cC][pP][pP]'
              --include='*.[hH]' --include='*.[hH][pP][pP]' --include='*.[pP][aA][sS]')
rg_glob=(--iglob '*.{bpr,bpg,bpk,c,cpp,h,hpp,pas}')

# Every tool writes its hits to a regular file: GNU grep notices an output of /dev/null and then
# stops reading each file at its first match, as -q would, which is no measure of a search.
run_us() {  # one timed run of the command, in microseconds
  local start end
  start=$(date +%s%N)
  "$@" >"$work/timed.out" 2>/dev/null || true
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)] / 1000}'; }

# Times the commands of a case (given as the names of arrays) in a loop that takes the tools
# in turn, run by run, so that a change in the machine's load falls on all alike. Prints the
# medians in milliseconds.
time_case() {
  local name i
  for name in "$@"; do local -n cmd=$name; run_us "${cmd[@]}" >/dev/null; : >"$work/t.$name"; done  # warm-up
  for i in $(seq "$runs"); do
    for name in "$@"; do local -n cmd=$name; run_us "${cmd[@]}" >>"$work/t.$name"; done
  done
  for name in "$@"; do printf '%s ' "$(median <"$work/t.$name")"; done
  echo
}

# Lines per file of tarnwick's PATH:LINE:TEXT output and of grep -c; prints the two totals and
# the number of files where they differ.
compare_hits() {  # tarnwick-output grep-counts
  python3 - "$1" "$2" <<'PY'
import re, sys
ours = {}
for line in open(sys.argv[1], 'rb'):
    m = re.match(rb'^(.*?):(\d+):', line)
    if m: ours[m.group(1)] = ours.get(m.group(1), 0) + 1
theirs = {}
for line in open(sys.argv[2], 'rb'):
    path, _, count = line.rstrip(b'\n').rpartition(b':')
    if int(count): theirs[path] = int(count)
diffs = [(p, ours.get(p, 0), theirs.get(p, 0)) for p in sorted(set(ours) | set(theirs))
         if ours.get(p, 0) != theirs.get(p, 0)]
print(sum(ours.values()), sum(theirs.values()), len(diffs))
for p, a, b in diffs[:10]:
    sys.stderr.write("  %s: tarnwick %d, grep %d\n" % (p.decode(errors='replace'), a, b))
PY
}

cores=$(nproc)
printf 'machine: %s cores (nproc); median of %s runs; times in ms\n' "$cores" "$runs"
all_met=1
t_frequent_copy=""
for tree_name in copy generated; do
  tree=$work/$tree_name
  read -r files bytes < <(find "$tree" -type f \( -iname '*.bp[rgk]' -o -iname '*.c' -o -iname '*.cpp' \
    -o -iname '*.h' -o -iname '*.hpp' -o -iname '*.pas' \) -printf '%s\n' | awk '{n++; s+=$1} END {print n, s}')
  label=$([ "$tree_name" = copy ] && echo "copy of $source_tree" || echo "make-tree.sh 100000 5000")
  printf '\ntree: %s known files, %s bytes (%s)\n' "$files" "$bytes" "$label"
  printf '%-34s %8s %8s %6s %8s %8s %6s %8s %8s %5s %s\n' case tarnwick "rg" "t/rg" "t -c 0" grep "p/grep" hits "grep" same goal
  for pattern in "$frequent" "$rare" "$absent"; do
    for options in "" "-i" "-w"; do
      read -r -a opts <<<"$options"
      ours=("$bin" find "${opts[@]}" "$pattern" "$tree")
      pinned=(taskset -c 0 "$bin" find "${opts[@]}" "$pattern" "$tree")
      rg_cmd=(rg -nF --no-ignore --hidden "${rg_glob[@]}" "${opts[@]}" "$pattern" "$tree")
      grep_cmd=(grep -rnF "${grep_include[@]}" "${opts[@]}" "$pattern" "$tree")
      read -r t_ours t_rg t_pinned t_grep < <(time_case ours rg_cmd pinned grep_cmd)
      "${ours[@]}" >"$work/ours" || true
      "${pinned[@]}" >"$work/pinned" || true
      same=$(cmp -s "$work/ours" "$work/pinned" && echo yes || echo NO)
      # -a: count lines of files with zero bytes too, as tarnwick does
      grep -rcaF "${grep_include[@]}" "${opts[@]}" "$pattern" "$tree" >"$work/theirs" || true
      read -r hits grep_hits diffs < <(compare_hits "$work/ours" "$work/theirs" 2>"$work/diffs")
      read -r r_rg r_grep met < <(awk -v t="$t_ours" -v r="$t_rg" -v p="$t_pinned" -v g="$t_grep" -v s="$same" \
        'BEGIN {printf "%.2f %.2f %s\n", t/r, p/g, (t <= r && p <= g && s == "yes") ? "met" : "MISSED"}')
      [ "$met" = met ] || all_met=0
      printf '%-34s %8s %8s %6s %8s %8s %6s %8s %8s %5s %s\n' "$pattern ${options:-(exact)}" \
        "$t_ours" "$t_rg" "$r_rg" "$t_pinned" "$t_grep" "$r_grep" "$hits" "$grep_hits" "$same" "$met"
      if [ "$diffs" != 0 ]; then
        echo "  hit lines differ from grep in $diffs files:"
        cat "$work/diffs"
      fi
      [ "$tree_name" = copy ] && [ "$pattern" = "$frequent" ] && [ -z "$options" ] && t_frequent_copy=$t_ours
    done
  done
done
echo "t/rg: tarnwick on all cores over rg on all cores; p/grep: tarnwick on one core over grep"

if [ -x "$window_driver" ]; then
  export TARNWICK_CONFIG_HOME=$work/config  # never the user's settings
  mkdir -p "$TARNWICK_CONFIG_HOME"
  QT_QPA_PLATFORM=offscreen "$window_driver" --runs "$runs" "$frequent" "$work/copy" >"$work/window" 2>"$work/window.err" || {
    cat "$work/window.err" >&2
    exit 1
  }
  value() { awk -v k="$1" '$1 == k {print $2}' "$work/window"; }
  printf '\nwindow on the copy, find of "%s": %s rows; find %s ms (tarnwick find %s ms), clear %s ms, close %s ms\n' \
    "$frequent" "$(value rows)" "$(value find_ms)" "$t_frequent_copy" "$(value clear_ms)" "$(value close_ms)"
  read -r ratio wmet < <(awk -v w="$(value find_ms)" -v t="$t_frequent_copy" -v c="$(value clear_ms)" -v x="$(value close_ms)" \
    'BEGIN {printf "%.2f %s\n", w/t, (w <= 1.5*t && c < 300 && x < 300) ? "met" : "MISSED"}')
  echo "ratio window find / tarnwick find: $ratio (goal: at most 1.5; clear and close under 300 ms) $wmet"
  [ "$wmet" = met ] || all_met=0
else
  echo "window driver not built ($window_driver): window figures left out"
fi
[ "$all_met" = 1 ] && echo "goal met on every line" || echo "goal missed on some lines"
