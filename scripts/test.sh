#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (GUI tests offscreen).
#   scripts/test.sh             every test, in build/ (or $TARNWICK_BUILD_DIR)
#   scripts/test.sh --sanitize  every test under AddressSanitizer + UndefinedBehaviorSanitizer,
#                               in build-asan/
#   scripts/test.sh --tsan      the tree and search tests under ThreadSanitizer, in build-tsan/
# A sanitizer finding stops the test that made it, which then fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
configure=()
test_dirs=(.)
case "${1:-}" in
  "")
    build=${TARNWICK_BUILD_DIR:-$root/build} ;;
  --sanitize)
    build=${TARNWICK_BUILD_DIR:-$root/build-asan}
    configure=(-DTARNWICK_SANITIZE=address,undefined)
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ;;
  --tsan)
    build=${TARNWICK_BUILD_DIR:-$root/build-tsan}
    configure=(-DTARNWICK_SANITIZE=thread)
    test_dirs=(tests/tree tests/search)
    export TARNWICK_TARGETS="tests_tree tests_search"
    export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ;;
  *)
    echo "usage: $0 [--sanitize | --tsan]" >&2
    exit 2 ;;
esac
export TARNWICK_BUILD_DIR=$build

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "${configure[@]}"
export QT_QPA_PLATFORM=offscreen
for dir in "${test_dirs[@]}"; do
  (cd "$build/$dir" && ctest --output-on-failure --timeout 120 -j "${TARNWICK_JOBS:-$(nproc)}")
done
