#!/usr/bin/env bash
# Installs what is missing, builds, and shows the tree of FOLDER (default: examples/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNWICK_BUILD_DIR:-$root/build}
folder=${1:-$root/examples}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
if [ -z "${1:-}" ]; then "$root/scripts/prepare-examples.sh"; fi
exec "$build/app/tarnwick" tree -- "$folder"
