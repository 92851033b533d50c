#!/usr/bin/env bash
# Installs what is missing, builds, and opens the window on FOLDER (default: examples/).
# With --ide it starts the IDE host tarnwick-ide in FOLDER instead, which loads the package
# and runs "&Tarnwick ..." from its File menu.
# Without a display it runs under xvfb-run, waits until the tree is filled, writes a picture of
# the window to build/screenshot.png (build/screenshot-ide.png with --ide) and exits.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNWICK_BUILD_DIR:-$root/build}
ide=0
if [ "${1:-}" = "--ide" ]; then
  ide=1
  shift
fi
folder=${1:-$root/examples}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
if [ -z "${1:-}" ]; then "$root/scripts/prepare-examples.sh"; fi
display=${DISPLAY:-}${WAYLAND_DISPLAY:-}
if [ "$ide" = 1 ]; then
  cd "$folder"
  if [ -n "$display" ]; then exec "$build/app/tarnwick-ide" --tarnwick; fi
  xvfb-run -a -s "-screen 0 1280x800x24" \
    "$build/app/tarnwick-ide" --tarnwick --screenshot "$build/screenshot-ide.png"
  echo "No display: wrote $build/screenshot-ide.png"
  exit 0
fi
if [ -n "$display" ]; then
  exec "$build/app/tarnwick" -- "$folder"
fi
xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build/app/tarnwick" --screenshot "$build/screenshot.png" -- "$folder"
echo "No display: wrote $build/screenshot.png"
