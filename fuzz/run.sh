#!/usr/bin/env bash
# Builds the form-stream fuzzer (clang, libFuzzer, address and undefined-behaviour
# sanitizers) in its own build folder and runs it for DURATION_SECONDS from a corpus seeded
# with the form files of examples/ and the form fixtures of the tests. Crashing inputs land in the build folder's artifacts/.
#   fuzz/run.sh DURATION_SECONDS
set -euo pipefail
duration=${1:?usage: fuzz/run.sh DURATION_SECONDS}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNWICK_FUZZ_BUILD_DIR:-$root/build-fuzz}

probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
if ! command -v clang++ >/dev/null 2>&1 ||
   ! echo "$probe" | clang++ -fsanitize=fuzzer -x c++ - -o /dev/null 2>/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y clang libclang-rt-14-dev
fi

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S "$root/fuzz" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target form_fuzzer

# The fuzzer adds what it finds to the first corpus folder: keep the fixtures as seeds only.
corpus=$build/corpus
mkdir -p "$corpus" "$build/artifacts"
cp "$root"/tests/formdraft/fixtures/* "$corpus"/
find "$root/examples" -iname '*.dfm' -type f -exec cp {} "$corpus"/ \;

"$build/form_fuzzer" -max_total_time="$duration" -timeout=10 -dict="$root/fuzz/form.dict" \
  -artifact_prefix="$build/artifacts/" -print_final_stats=1 "$corpus"
