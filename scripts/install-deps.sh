#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the screenshot run need,
# when any of them is missing. Non-interactive; runs as root (or through sudo).
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ clang pkg-config
  libgtest-dev libgmock-dev
  qt6-base-dev libqscintilla2-qt6-dev qt6-tools-dev qt6-tools-dev-tools
  libuchardet-dev
  xvfb xauth
  qt6-svg-dev                     # the scalable icon file
  desktop-file-utils groff-base   # the install tests: desktop entry and man page checks
  dpkg-dev                        # dpkg-shlibdeps for the Debian package's Depends
  fonts-liberation                # metric-compatible fonts for the form drafts
  cmark qt6-documentation-tools   # our guide: Markdown to HTML, qhelpgenerator
  libqt6sql6-sqlite               # Qt Help's SQLite driver (a recommends, left out otherwise)
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
