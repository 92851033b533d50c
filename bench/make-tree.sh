#!/usr/bin/env bash
# Generates a C++Builder-like tree of FILES files in FOLDERS folders under DEST (default
# 100000 files in 5000 folders): sources with and without forms, headers, units, projects,
# packages and files of no known kind, spread over a few levels.
set -euo pipefail
dest=${1:?usage: make-tree.sh DEST [FILES] [FOLDERS]}
files=${2:-100000}
folders=${3:-5000}
python3 - "$dest" "$files" "$folders" <<'PY'
import os, sys
dest, files, folders = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
os.makedirs(dest, exist_ok=True)
paths = []
for i in range(folders):
    # Three levels: 50 top folders, 10 below each, the rest below those.
    if i < 50:
        p = os.path.join(dest, "mod%02d" % i)
    elif i < 550:
        p = os.path.join(dest, "mod%02d" % (i % 50), "sub%03d" % i)
    else:
        j = 50 + (i % 500)
        p = os.path.join(dest, "mod%02d" % (j % 50), "sub%03d" % j, "part%04d" % i)
    paths.append(p)
for p in sorted(paths, key=len):
    os.makedirs(p, exist_ok=True)
# Per folder: a mix by weight; every fourth source has a form beside it.
kinds = [".cpp", ".h", ".cpp", ".h", ".dfm", ".pas", ".txt", ".obj", ".hpp", ".c",
         ".res", ".bpr", ".mak", ".cpp", ".h", ".bpk", ".pas", ".dfm", ".bak", ".bpg"]
n = 0
for i in range(files):
    folder = paths[i % folders]
    ext = kinds[(i // folders) % len(kinds)]
    name = "Unit%d%s" % (i // folders if ext != ".dfm" else (i // folders) - 4, ext)
    with open(os.path.join(folder, name), "w") as f:
        f.write("// %d\n" % i)
PY
