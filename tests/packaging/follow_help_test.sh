#!/usr/bin/env bash
# The man page and the bash completion name every subcommand and option `tarnwick --help` names.
#   follow_help_test.sh TARNWICK MAN_PAGE COMPLETION
set -euo pipefail
exe=$1
man_page=$2
completion=$(realpath "$3")
fail() { echo "FAIL: $*" >&2; exit 1; }

# "  tarnwick [SUBCOMMAND] ..." lines: one way to call the program each.
usage=$("$exe" --help | grep '^  tarnwick\( \|$\)')
subcommands=$(sed -n 's/^  tarnwick \([a-z][a-z0-9-]*\).*/\1/p' <<<"$usage")
[ -n "$subcommands" ] || fail "--help names no subcommand"

warnings=$(groff -man -ww -z "$man_page" 2>&1) || fail "$warnings"
[ -z "$warnings" ] || fail "groff: $warnings"
page=$(groff -man -Tascii -P-c -P-b -P-u "$man_page" 2>/dev/null)
for sub in $subcommands; do
  grep -q -E "^ +tarnwick $sub( |$)" <<<"$page" || fail "the man page does not name 'tarnwick $sub'"
done

# The completion's offers for a command line, the last word being completed; run in an empty
# folder, so that no folder names mix in.
empty=$(mktemp -d)
trap 'rmdir "$empty"' EXIT
offers() {
  (cd "$empty" && bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _tarnwick; printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" tarnwick "$@")
}
first_words=$(offers '')
for sub in $subcommands; do
  grep -q -x "$sub" <<<"$first_words" || fail "the completion does not offer '$sub'"
done
while IFS= read -r line; do
  sub=$(sed -n 's/^  tarnwick \([a-z][a-z0-9-]*\).*/\1/p' <<<"$line")
  options=$(grep -o -E -- '(^| |\[|\|)-[-a-z]+' <<<"${line#  tarnwick}" | tr -d ' [|' || true)
  offered=$(if [ -n "$sub" ]; then offers "$sub" -; else offers -; fi)
  for option in $options; do
    grep -q -x -- "$option" <<<"$offered" || fail "the completion does not offer '$option' ${sub:+after $sub}"
    grep -q -F -- "$option" <<<"$page" || fail "the man page does not name '$option'"
  done
done <<<"$usage"
