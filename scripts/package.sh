#!/usr/bin/env bash
# Builds a release build into build-package/ (or $TARNWICK_PACKAGE_DIR), makes the Debian
# package there with CPack and prints its path (alone on standard output: the build's messages
# go to standard error). Install it with: sudo apt install ./PATH
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${TARNWICK_PACKAGE_DIR:-$root/build-package}
"$root/scripts/install-deps.sh" >&2
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWICK_BUILD_TESTS=OFF \
  -DTARNWICK_SKIP_DIRS=bench "$@" >/dev/null
cmake --build "$out" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >&2
rm -f "$out"/tarnwick_*.deb
(cd "$out" && cpack -G DEB >&2)
package=$(ls "$out"/tarnwick_*.deb)
echo "$package"
