#!/usr/bin/env bash
# No stand-in exists twice in a process: the window program, the package and the host take each
# of them from the shared runtime, and define none of their own; also not the ones that the help
# libraries they link statically use (the dialog runner, the registry's lists, the
# configuration folder). The small `tarnwick` holds its own static copy and no runtime: it is
# a process of its own, replaced by the window program where a window is needed.
#   one_runtime_test.sh RUNTIME BINARY...
set -euo pipefail
runtime=$1
shift
# Each a pattern of the symbol's whole name as nm prints it after the address and type.
symbols=(' MessageDlg\(' ' TIdleUpdates::Current\(\)' ' BorlandIDEServices$' ' TRegistry::OpenKey\(' \
         ' RegisterLibraryExpert\(' ' TActionList::Add\(' ' FindMenuItem\(' ' Application\(\)$' \
         ' SetDialogRunner\(' ' RegReadStrings\(' ' ConfigFolder(\[abi:cxx11\])?\(\)$')
defined() { nm -C --defined-only "$1" | grep -v ' [Uw] '; }
in_runtime=$(defined "$runtime")
declare -A in_binary
for binary in "$@"; do in_binary[$binary]=$(defined "$binary"); done
for symbol in "${symbols[@]}"; do
  grep -q -E "$symbol" <<<"$in_runtime" || { echo "FAIL: the runtime lacks $symbol" >&2; exit 1; }
  for binary in "$@"; do
    if grep -q -E "$symbol" <<<"${in_binary[$binary]}"; then
      echo "FAIL: $(basename "$binary") has its own $symbol" >&2
      exit 1
    fi
  done
done
echo "each stand-in once, in $(basename "$runtime")"
