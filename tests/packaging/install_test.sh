#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the program from there with nothing of
# the build folder in reach: no RPATH into it, no library found in it, no path to it installed.
#   install_test.sh CMAKE BUILD_DIR BUILT_TARNWICK EXAMPLES VERSION
set -euo pipefail
cmake=$1
build=$(cd "$2" && pwd -P)
built=$3
examples=$4
version=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

# What a desktop program brings is there, and nothing of the tests, benchmarks or fuzzer.
icons=share/icons/hicolor
for file in bin/tarnwick bin/tarnwick-ide lib/tarnwick/tarnwick-window lib/tarnwick/libtarnwickrt.so \
    lib/tarnwick/libbcbtarnwick.so \
    share/applications/tarnwick.desktop share/man/man1/tarnwick.1 \
    share/bash-completion/completions/tarnwick $icons/scalable/apps/tarnwick.svg \
    $icons/16x16/apps/tarnwick.png $icons/32x32/apps/tarnwick.png $icons/48x48/apps/tarnwick.png \
    share/tarnwick/help/BCBTarnwick.qch share/tarnwick/help/TarnwickIDE.qch; do
  [ -s "$prefix/$file" ] || fail "not installed: $file"
done
stray=$(cd "$prefix" && find . -type f | grep -E -i 'test|bench|fuzz|\.a$|^\./include/' || true)
[ -z "$stray" ] || fail "installed but no part of the program: $stray"

# Each PNG is of its folder's size (width and height in the IHDR chunk, big-endian).
for size in 16 32 48; do
  read -r -a ihdr < <(od -An -tu1 -j16 -N8 "$prefix/$icons/${size}x$size/apps/tarnwick.png")
  width=$(( (ihdr[0] << 24) | (ihdr[1] << 16) | (ihdr[2] << 8) | ihdr[3] ))
  height=$(( (ihdr[4] << 24) | (ihdr[5] << 16) | (ihdr[6] << 8) | ihdr[7] ))
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "the ${size}px icon is ${width}x$height"
done

# Libraries are found relative to the executable or in the system, never in the build folder.
for exe in "$prefix/bin/tarnwick" "$prefix/bin/tarnwick-ide" "$prefix/lib/tarnwick/tarnwick-window"; do
search_path=$(readelf -d "$exe" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
IFS=: read -r -a entries <<<"$search_path"
for entry in "${entries[@]}"; do
  case $entry in
    '$ORIGIN' | '$ORIGIN/'*) ;;
    *) fail "RPATH entry not relative to the executable: $entry" ;;
  esac
done
libraries=$(env -u LD_LIBRARY_PATH ldd "$exe")
if grep -q 'not found' <<<"$libraries"; then fail "libraries not found: $libraries"; fi
if grep -q -F "$build" <<<"$libraries"; then fail "a library from the build folder: $libraries"; fi
done
exe=$prefix/bin/tarnwick
if grep -r -q -F "$build" "$prefix/share"; then fail "an installed file names the build folder"; fi

# The installed program runs from elsewhere with a bare environment; `help` is the installed
# window program's, started by it.
run() {
  (cd "$work" && env -i PATH=/usr/bin:/bin HOME="$work/home" TARNWICK_CONFIG_HOME="$work/config" "$@")
}
[ "$(run "$exe" --version)" = "tarnwick $version" ] || fail "--version gives: $(run "$exe" --version)"
# The installed guide opens and finds a command by its caption.
run "$exe" help lookup --file "$prefix/share/tarnwick/help/BCBTarnwick.qch" "Expert's Help" | grep -q 'help\.html#' \
  || fail "the installed guide has no topic for Expert's Help"
installed_tree=$(run "$exe" tree "$examples")
grep -q 'Samples\.bpg$' <<<"$installed_tree" || fail "tree of the examples without Samples.bpg: $installed_tree"
[ "$installed_tree" = "$(run "$built" tree "$examples")" ] || fail "the installed tree differs from the built one's"
# The installed host finds the installed package by itself, headless.
experts=$(run "$prefix/bin/tarnwick-ide" --list-experts 2>/dev/null) || fail "tarnwick-ide --list-experts failed"
grep -q 'KLD.BCB_TARNWICK_EXPERT' <<<"$experts" || fail "the installed host lists no main expert: $experts"
echo "installed into $prefix and ran from there"
