#!/bin/sh
# Writes the web demo into OUT: index.html, the emulator from the npm package
# (web/node_modules, installed from the lock file when missing or stale),
# SeaBIOS and its VGA BIOS from Debian's seabios package, and mirsant.img:
# the FreeDOS boot floppy with the COM files, the pictures of the demo
# set-up, the floppy-only set-up of web/demo/ and MENU.BAT (default the
# floppy's, util/floppy/MENU.BAT). SHA256SUMS lists every file shipped,
# VERSIONS says where each came from.
# Usage: make_web.sh OUT COM_DIR DEMO_TREE FREEDOS_IMAGE [MENU_BAT]
set -e
web=$(cd "$(dirname "$0")" && pwd)
# Relative paths are meant from where the script was started; it works in web/.
abs() { case $1 in /*|"") echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
out=$(abs "$1") coms=$(abs "$2") demo=$(abs "$3") freedos=$(abs "$4") menu=$(abs "${5:-$web/../util/floppy/MENU.BAT}")
bios=/usr/share/seabios
fail() { echo "web: $*" >&2; exit 1; }

[ -f "$demo/MIRSANT/MIRSANT.BLD" ] || fail "no demo pictures in $demo"
[ -f "$freedos" ] || fail "no FreeDOS boot floppy at $freedos"
for f in bios.bin vgabios-stdvga.bin; do
    [ -f "$bios/$f" ] || fail "$bios/$f is missing (apt-get install seabios)"
done
command -v mcopy >/dev/null || fail "mtools is missing (apt-get install mtools)"

cd "$web"
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    command -v npm >/dev/null || fail "npm is missing (apt-get install npm)"
    npm ci --no-audit --no-fund >/dev/null
fi
v86=node_modules/v86

rm -rf "$out.tmp"
mkdir -p "$out.tmp/v86" "$out.tmp/bios" "$out.tmp/licences"
v86_version=$(node -p "require('./$v86/package.json').version")
seabios_version=$(dpkg-query -W -f='${Version}' seabios)
sed -e "s/@V86_VERSION@/$v86_version/g" -e "s/@SEABIOS_VERSION@/$seabios_version/g" index.html > "$out.tmp/index.html"
cp "$v86/build/libv86.js" "$v86/build/v86.wasm" "$out.tmp/v86/"
cp "$bios/bios.bin" "$bios/vgabios-stdvga.bin" "$out.tmp/bios/"
cp "$v86/LICENSE" "$out.tmp/licences/v86.txt"
cp /usr/share/doc/seabios/copyright "$out.tmp/licences/seabios.txt"
cp /usr/share/common-licenses/GPL-2 "$out.tmp/licences/freedos-gpl-2.txt"

# The floppy: FreeDOS's own files stay, its start files become the demo's.
set_up=$out.tmp/set-up
sh demo/make_demo.sh "$set_up" "$menu"
image=$out.tmp/mirsant.img
cp "$freedos" "$image"
chmod u+w "$image"
mcopy -o -i "$image" "$set_up"/* "$demo/MIRSANT/MIRSANT.BLD" ::
# The programs the batch files call, so that a new helper MENU.BAT uses
# comes along and a missing one stops the build.
for com in $(cat "$set_up"/*.BAT "$set_up"/AUTOEXEC.* | tr -d '\r' | grep -o '[A-Z0-9_]*\.COM' | sort -u); do
    [ "$com" = COMMAND.COM ] && continue
    [ -f "$coms/$com" ] || fail "$coms/$com is missing (build the dos build first)"
    mcopy -o -i "$image" "$coms/$com" ::
done
rm -rf "$set_up"

{
    echo "v86 $v86_version (npm): libv86.js, v86.wasm"
    echo "seabios $seabios_version (Debian): bios.bin, vgabios-stdvga.bin"
    echo "FreeDOS boot floppy: $(basename "$freedos"), sha256 $(sha256sum < "$freedos" | cut -d' ' -f1)"
} > "$out.tmp/VERSIONS"
(cd "$out.tmp" && find . -type f ! -name SHA256SUMS | sort | sed 's|^\./||' | xargs sha256sum > SHA256SUMS)

rm -rf "$out"
mv "$out.tmp" "$out"
mdir -b -i "$out/mirsant.img" :: | wc -l | sed 's/^/web: floppy files: /'
