#!/usr/bin/env bash
# Configures and builds into build/ (or $TARNWICK_BUILD_DIR) with every core (or $TARNWICK_JOBS),
# as RelWithDebInfo (or $TARNWICK_BUILD_TYPE).
# Warnings are errors: the compiler's and the linker's through TARNWICK_WERROR, CMake's own
# developer warnings through -Werror=dev, and any other line saying "warning:" fails the build.
# Arguments go to the configure step; $TARNWICK_TARGETS (space separated) builds only those.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNWICK_BUILD_DIR:-$root/build}
jobs=${TARNWICK_JOBS:-$(nproc)}
targets=()
for t in ${TARNWICK_TARGETS:-}; do targets+=(--target "$t"); done

log=$(mktemp)
trap 'rm -f "$log"' EXIT
{
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${TARNWICK_BUILD_TYPE:-RelWithDebInfo}" \
    -DTARNWICK_WERROR=ON -Werror=dev -Werror=deprecated "$@" >/dev/null
  cmake --build "$build" -j "$jobs" "${targets[@]}"
} 2>&1 | tee "$log"
if grep -qiE 'warning:|^CMake Warning' "$log"; then
  echo "build.sh: the build printed warnings (above); they count as errors" >&2
  exit 1
fi
