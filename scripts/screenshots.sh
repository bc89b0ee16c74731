#!/bin/sh
# Makes the pictures of the menu that README.md and docs/ show: a headless
# run of the host build's menu on a fresh copy of the demo set-up, at a fixed
# clock, so that the pictures change only when the menu's screen does.
#   scripts/screenshots.sh [OUT_DIR]      (default docs)
# Writes OUT_DIR/menu.png (the main screen, configuration 4 selected) and
# OUT_DIR/menu-question.png (the question before the copy).
set -e
cd "$(dirname "$0")/.."
out=${1:-docs}
[ -f build/host/CMakeCache.txt ] || cmake --preset host >/dev/null
cmake --build --preset host --target mirsant demo >/dev/null
work=$(mktemp -d /tmp/mirsant-shots-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r build/host/demo/C "$work/drive"
# Each key its own wait: the menu discards what is typed ahead after a key.
cat > "$work/shots.script" <<S
wait 3000
key 4
mouse 360 240
wait 500
screenshot $work/menu.png
key Enter
wait 800
screenshot $work/menu-question.png
key N
wait 500
key Esc
wait 500
key J
S
code=0
build/host/bin/mirsant --headless --drive C="$work/drive" --program 'C:\MIRSANT\MIRSANT.EXE' \
    --script "$work/shots.script" --clock "2026-12-23 09:41:00" C: || code=$?
# The quit at the end: anything else means the pictures are not of the screens meant.
if [ "$code" -ne 0 ]; then echo "screenshots: the menu ended with $code, not 0 (quit)" >&2; exit 1; fi
mkdir -p "$out"
cp "$work/menu.png" "$work/menu-question.png" "$out/"
echo "$out/menu.png, $out/menu-question.png"
