#!/usr/bin/env bash
# The menu entry passes desktop-file-validate (without warnings) and opens folders.
#   desktop_entry_test.sh DESKTOP_FILE
set -euo pipefail
entry=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v desktop-file-validate >/dev/null ||
  fail "desktop-file-validate is missing (desktop-file-utils; scripts/install-deps.sh installs it)"
report=$(desktop-file-validate "$entry" 2>&1) || fail "$report"
[ -z "$report" ] || fail "$report"
for line in 'Name=BCB Tarnwick' 'Exec=tarnwick %f' 'Icon=tarnwick' 'Categories=.*Development;' \
    'MimeType=.*inode/directory;'; do
  grep -q -x "$line.*" "$entry" || fail "no line $line"
done
