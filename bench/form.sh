#!/usr/bin/env bash
# Benchmark: `tarnwick form --render` over every form file of examples/ and over a generated
# form of 2,000 controls (buttons, edits, labels and panels holding them, with anchors and
# event bindings). Prints each file's median wall time of RUNS runs (default 5), the time of
# `tarnwick form` (load and list only) beside it, then the slowest and the median of the
# examples. Goal: each example under 0.5 s, the generated form under 2 s.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${TARNWICK_BIN:-$root/build/app/tarnwick}
runs=${RUNS:-5}
[ -x "$bin" ] || { echo "build first: $bin not found" >&2; exit 2; }
source "$root/bench/timing.sh"
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 2,000 controls: 100 panels, each with 19 children.
generated=$work/Generated.dfm
{
  printf 'object GeneratedForm: TGeneratedForm\n  ClientWidth = 1000\n  ClientHeight = 800\n'
  printf '  Font.Height = -11\n  Font.Name = %s\n  PixelsPerInch = 96\n  TextHeight = 13\n' "'MS Sans Serif'"
  for p in $(seq 0 99); do
    printf '  object Panel%d: TPanel\n    Left = %d\n    Top = %d\n    Width = 100\n    Height = 80\n' \
      "$p" $(( (p % 10) * 100 )) $(( (p / 10) * 80 ))
    printf '    Anchors = [akLeft, akTop, akRight]\n'
    for c in $(seq 0 18); do
      n=$(( p * 19 + c ))
      case $(( c % 3 )) in
        0) printf '    object Button%d: TButton\n      Caption = %s\n      OnClick = Button%dClick\n' "$n" "'Go $n'" "$n" ;;
        1) printf '    object Edit%d: TEdit\n      Text = %s\n      Anchors = [akLeft, akTop, akRight]\n' "$n" "'text $n'" ;;
        2) printf '    object Label%d: TLabel\n      Caption = %s\n' "$n" "'Label $n'" ;;
      esac
      printf '      Left = %d\n      Top = %d\n      Width = 30\n      Height = 13\n    end\n' $(( (c % 3) * 32 )) $(( (c / 3) * 13 ))
    done
    printf '  end\n'
  done
  printf 'end\n'
} >"$generated"

printf '%-40s %10s %10s\n' "form" "render ms" "load ms"
times=()
while IFS= read -r form; do
  render=$(time_ms "$bin" form --render "$form" "$work/out.png")
  load=$(time_ms "$bin" form "$form")
  printf '%-40s %10s %10s\n' "${form#"$root"/}" "$render" "$load"
  times+=("$render")
done < <(find "$root/examples" -iname '*.dfm' -type f | sort)
render=$(time_ms "$bin" form --render "$generated" "$work/out.png")
load=$(time_ms "$bin" form "$generated")
printf '%-40s %10s %10s\n' "generated (2,000 controls)" "$render" "$load"

printf '%s\n' "${times[@]}" | sort -n | awk -v g="$render" '
  {a[NR]=$1} END {
    printf "examples: slowest %.1f ms, median %.1f ms (goal < 500 ms each)\n", a[NR], a[int((NR+1)/2)]
    printf "generated: %.1f ms (goal < 2000 ms)\n", g
  }'
