#!/usr/bin/env bash
# Installs what is missing, builds, and opens the window on FOLDER (default: examples/).
# Without a display it runs under xvfb-run, waits until the tree is filled, writes a picture of
# the window to build/screenshot.png and exits.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNWICK_BUILD_DIR:-$root/build}
folder=${1:-$root/examples}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
if [ -z "${1:-}" ]; then "$root/scripts/prepare-examples.sh"; fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/app/tarnwick" -- "$folder"
fi
xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build/app/tarnwick" --screenshot "$build/screenshot.png" -- "$folder"
echo "No display: wrote $build/screenshot.png"
