#!/usr/bin/env bash
# `tarnwick` runs the headless subcommands without Qt and starts the window program for the
# rest: none of Qt's libraries (nor our runtime, which brings them) is among its libraries, and
# alone in a folder, with no window program to start, it still runs a headless subcommand and
# refuses the others with a message and exit status 2.
#   launcher_test.sh TARNWICK
set -euo pipefail
built=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

libraries=$(ldd "$built")
if grep -E -q 'libQt|libqscintilla|libtarnwickrt' <<<"$libraries"; then
  fail "tarnwick loads a window library: $libraries"
fi

cp "$built" "$work/tarnwick"
run() { env TARNWICK_CONFIG_HOME="$work/config" "$work/tarnwick" "$@"; }
run --version | grep -q '^tarnwick ' || fail "--version alone gives: $(run --version 2>&1)"
# The window with no folder, a folder, a form and a help lookup all need the window program.
for args in '' "$work" 'form x.dfm' 'help show'; do
  status=0
  # shellcheck disable=SC2086 # each case is its own list of words
  run $args >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = 2 ] || fail "tarnwick $args alone: exit status $status, not 2"
  grep -q -F "cannot start the window program $work/tarnwick-window" "$work/err" \
    || fail "tarnwick $args alone says: $(cat "$work/err")"
done
echo "tarnwick loads no Qt and refuses to start without its window program"
