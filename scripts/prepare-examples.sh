#!/usr/bin/env bash
# Gives the examples tree what git cannot store: an empty folder and a read-only file.
set -euo pipefail
examples=$(cd "$(dirname "$0")/../examples" && pwd)
mkdir -p "$examples/Empty"
chmod a-w "$examples/Viewer/Constants.h"
