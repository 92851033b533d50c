#!/usr/bin/env bash
# Benchmark: `tarnwick find` (its tree scan included) on a copy of a large real source tree
# (/usr/include, or $SOURCE_TREE) against GNU grep -rnF and single-threaded ripgrep, all three
# restricted to the files tarnwick knows (.bpr .bpg .bpk .c .cpp .h .hpp .pas, any case).
# For a frequent and a rare literal, with and without -i and -w, prints the median wall time
# of RUNS runs (default 5; hyperfine when installed, else the tools in turn), the ratios,
# tarnwick's throughput, and whether tarnwick's hit lines equal grep's on the same files.
# Goal: tarnwick at most 1.0 times grep and at most 1.25 times rg on every line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${TARNWICK_BIN:-$root/build/app/tarnwick}
source_tree=${SOURCE_TREE:-/usr/include}
runs=${RUNS:-5}
frequent=${FREQUENT:-const}
rare=${RARE:-pthread_mutex_timedlock}
[ -x "$bin" ] || { echo "build first: $bin not found" >&2; exit 2; }
command -v rg >/dev/null || { echo "ripgrep (rg) is needed" >&2; exit 2; }
export LC_ALL=C  # grep and tarnwick both compare bytes; ASCII-only case and word rules

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A real copy, links resolved, so every tool sees the same plain files.
cp -rL "$source_tree" "$work/tree" 2>/dev/null || true
tree=$work/tree

grep_include=(--include='*.[bB][pP][rRgGkK]' --include='*.[cC]' --include='*.[cC][pP][pP]'
              --include='*.[hH]' --include='*.[hH][pP][pP]' --include='*.[pP][aA][sS]')
rg_glob=(--iglob '*.{bpr,bpg,bpk,c,cpp,h,hpp,pas}')
read -r files bytes < <(find "$tree" -type f \( -iname '*.bp[rgk]' -o -iname '*.c' -o -iname '*.cpp' \
  -o -iname '*.h' -o -iname '*.hpp' -o -iname '*.pas' \) -printf '%s\n' | awk '{n++; s+=$1} END {print n, s}')

# Every tool writes its hits to a regular file: GNU grep notices an output of /dev/null and then
# stops reading each file at its first match, as -q would, which is no measure of a search.
run_ms() {  # one timed run of the command, in microseconds
  local start end
  start=$(date +%s%N)
  "$@" >"$work/timed.out" 2>/dev/null || true
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)] / 1000}'; }

# Times the three commands of a case (given as the names of three arrays): with hyperfine when
# installed, else in a loop that takes the tools in turn, run by run, so that a change in the
# machine's load falls on all three alike. Prints the three medians in milliseconds.
time_case() {
  local -n cmd_a=$1 cmd_b=$2 cmd_c=$3
  if command -v hyperfine >/dev/null; then
    local cmd out=()
    for cmd in "$(printf '%q ' "${cmd_a[@]}")" "$(printf '%q ' "${cmd_b[@]}")" "$(printf '%q ' "${cmd_c[@]}")"; do
      hyperfine -N --runs "$runs" --warmup 1 --output="$work/timed.out" --export-json "$work/h.json" \
        "$cmd" >/dev/null 2>&1 || true
      out+=("$(python3 -c 'import json,sys; print("%.1f" % (json.load(open(sys.argv[1]))["results"][0]["median"] * 1000))' "$work/h.json")")
    done
    echo "${out[*]}"
    return
  fi
  run_ms "${cmd_a[@]}" >/dev/null; run_ms "${cmd_b[@]}" >/dev/null; run_ms "${cmd_c[@]}" >/dev/null  # warm-up
  : >"$work/a"; : >"$work/b"; : >"$work/c"
  for _ in $(seq "$runs"); do
    run_ms "${cmd_a[@]}" >>"$work/a"
    run_ms "${cmd_b[@]}" >>"$work/b"
    run_ms "${cmd_c[@]}" >>"$work/c"
  done
  echo "$(median <"$work/a") $(median <"$work/b") $(median <"$work/c")"
}

# Lines per file of tarnwick's PATH:LINE:TEXT output and of grep -c, and where they differ.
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

printf 'tree: %s known files, %s bytes (copy of %s); median of %s runs\n' "$files" "$bytes" "$source_tree" "$runs"
printf '%-32s %9s %9s %9s %7s %7s %9s %9s %9s %s\n' case "tarnwick" "grep" "rg -j1" "t/grep" "t/rg" "MB/s" "hits" "grep" "goal"
all_met=1
for pattern in "$frequent" "$rare"; do
  for options in "" "-i" "-w" "-i -w"; do
    read -r -a opts <<<"$options"
    ours=("$bin" find "${opts[@]}" "$pattern" "$tree")
    grep_cmd=(grep -rnF "${grep_include[@]}" "${opts[@]}" "$pattern" "$tree")
    rg_cmd=(rg -nF -j1 --no-ignore --hidden "${rg_glob[@]}" "${opts[@]}" "$pattern" "$tree")
    read -r t_ours t_grep t_rg < <(time_case ours grep_cmd rg_cmd)
    "$bin" find "${opts[@]}" "$pattern" "$tree" >"$work/ours" || true
    # -a: count lines of files with zero bytes too, as tarnwick does
    grep -rcaF "${grep_include[@]}" "${opts[@]}" "$pattern" "$tree" >"$work/theirs" || true
    read -r hits grep_hits diffs < <(compare_hits "$work/ours" "$work/theirs" 2>"$work/diffs")
    read -r r_grep r_rg mbs met < <(awk -v t="$t_ours" -v g="$t_grep" -v r="$t_rg" -v b="$bytes" \
      'BEGIN {printf "%.2f %.2f %.0f %s\n", t/g, t/r, b/(t/1000)/1e6, (t <= g && t <= 1.25*r) ? "met" : "MISSED"}')
    [ "$met" = met ] || all_met=0
    printf '%-32s %9s %9s %9s %7s %7s %9s %9s %9s %s\n' "$pattern ${options:-(exact)}" \
      "$t_ours" "$t_grep" "$t_rg" "$r_grep" "$r_rg" "$mbs" "$hits" "$grep_hits" "$met"
    if [ "$diffs" != 0 ]; then
      echo "  hit lines differ from grep in $diffs files:"
      cat "$work/diffs"
    fi
  done
done
echo "times in ms; t/grep and t/rg are tarnwick's time over theirs; MB/s is tarnwick's throughput"
[ "$all_met" = 1 ] && echo "goal met on every line" || echo "goal missed on some lines"
