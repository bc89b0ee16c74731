#!/bin/sh
# Writes the web demo into OUT: index.html, the emulator from the npm package
# (web/node_modules, installed from the lock file without the test tools when
# missing or stale), SeaBIOS and its VGA BIOS from Debian's seabios package,
# and mirsant.img.gz: the FreeDOS boot floppy with the COM files, CuteMouse, the
# pictures of the demo set-up, the floppy-only set-up of web/demo/, the
# emulated PC's resident helpers of web/pc/ (assembled here) and MENU.BAT
# (the kit's, made by the build from util/floppy/MENU.BAT.in). Beside them the
# licences (Mirsant's own, v86's third-party notices from LICENCES, the GNU texts from
# Debian's base-files) and the source archives of the floppy's GPL programs
# (src/ beside the boot floppy). The emulator, the BIOS images and the floppy
# are shipped gzip-compressed only. SHA256SUMS lists every file shipped,
# VERSIONS says where each came from.
# Usage: make_web.sh OUT COM_DIR DEMO_TREE FREEDOS_IMAGE LICENCES MENU_BAT
set -e
web=$(cd "$(dirname "$0")" && pwd)
# Relative paths are meant from where the script was started; it works in web/.
abs() { case $1 in /*|"") echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
out=$(abs "$1") coms=$(abs "$2") demo=$(abs "$3") freedos=$(abs "$4") notices=$(abs "$5")
menu=$(abs "$6")
freedos_dir=$(dirname "$freedos")
bios=/usr/share/seabios common=/usr/share/common-licenses
sources="kernel-2040-src.tar.gz freecom-0.82pl3-src.tar.gz ctmouse-2.1b4-src.tar.gz"
fail() { echo "web: $*" >&2; exit 1; }

[ -f "$demo/MIRSANT/MIRSANT.BLD" ] || fail "no demo pictures in $demo"
[ -f "$freedos" ] || fail "no FreeDOS boot floppy at $freedos"
[ -f "$freedos_dir/CTMOUSE.EXE" ] || fail "no CuteMouse at $freedos_dir/CTMOUSE.EXE"
for f in $sources; do [ -f "$freedos_dir/src/$f" ] || fail "no source archive $freedos_dir/src/$f"; done
for f in v86-softfloat-BSD-3.txt v86-zstd-BSD-3.txt v86-floppy-from-qemu-MIT.txt; do
    [ -f "$notices/$f" ] || fail "no licence notice $notices/$f"
done
for f in bios.bin vgabios-stdvga.bin; do
    [ -f "$bios/$f" ] || fail "$bios/$f is missing (apt-get install seabios)"
done
for f in GPL-2 GPL-3 LGPL-3; do [ -f "$common/$f" ] || fail "$common/$f is missing (base-files)"; done
command -v mcopy >/dev/null || fail "mtools is missing (apt-get install mtools)"
command -v gcc >/dev/null && command -v ld >/dev/null || fail "gcc or ld is missing (apt-get install gcc binutils)"

cd "$web"
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    command -v npm >/dev/null || fail "npm is missing (apt-get install npm)"
    npm ci --omit=dev --no-audit --no-fund >/dev/null
fi
v86=node_modules/v86

# Whatever stops the build takes its half-made directory with it.
trap 'rm -rf "$out.tmp"' EXIT
rm -rf "$out.tmp"
mkdir -p "$out.tmp/v86" "$out.tmp/bios" "$out.tmp/licences" "$out.tmp/sources"
v86_version=$(node -p "require('./$v86/package.json').version")
seabios_version=$(dpkg-query -W -f='${Version}' seabios)
cp "$v86/build/libv86.js" "$v86/build/v86.wasm" "$out.tmp/v86/"
cp "$bios/bios.bin" "$bios/vgabios-stdvga.bin" "$out.tmp/bios/"
cp "$web/../LICENSE" "$out.tmp/licences/mirsant.txt"
cp "$v86/LICENSE" "$out.tmp/licences/v86.txt"
cp "$notices"/v86-*.txt "$out.tmp/licences/"
cp /usr/share/doc/seabios/copyright "$out.tmp/licences/seabios.txt"
for f in GPL-2 GPL-3 LGPL-3; do cp "$common/$f" "$out.tmp/licences/$f.txt"; done
for f in $sources; do cp "$freedos_dir/src/$f" "$out.tmp/sources/"; done

# The floppy: FreeDOS's own files stay, its start files become the demo's.
set_up=$out.tmp/set-up
sh demo/make_demo.sh "$set_up" "$menu"
image=$out.tmp/mirsant.img
cp "$freedos" "$image"
chmod u+w "$image"
# The emulated PC's own resident helpers (web/pc/), which the start files
# load: LEERLAUF.COM halts the idle processor, TIPPEN.COM takes the page's taps.
for helper in leerlauf tippen; do
    gcc -m32 -c -I "$web/pc" -o "$out.tmp/$helper.o" "$web/pc/$helper.S"
    ld -m elf_i386 -Ttext=0x100 -e _start --oformat=binary -o "$set_up/$(echo $helper | tr a-z A-Z).COM" "$out.tmp/$helper.o"
    rm "$out.tmp/$helper.o"
done
mcopy -o -i "$image" "$set_up"/* "$demo/MIRSANT/MIRSANT.BLD" "$freedos_dir/CTMOUSE.EXE" ::
# The programs the batch files call, so that a new helper MENU.BAT uses
# comes along and a missing one stops the build.
for com in $(cat "$set_up"/*.BAT "$set_up"/AUTOEXEC.* | tr -d '\r' | grep -o '[A-Z0-9_]*\.COM' | sort -u); do
    # FreeDOS's shell and the helpers made above are on the floppy already.
    [ "$com" = COMMAND.COM ] || [ -f "$set_up/$com" ] && continue
    [ -f "$coms/$com" ] || fail "$coms/$com is missing (build the dos build first)"
    mcopy -o -i "$image" "$coms/$com" ::
done
rm -rf "$set_up"
mdir -b -i "$image" :: | wc -l | sed 's/^/web: floppy files: /'

# What the page fetches before the PC starts, gzip-compressed whatever the
# server does (the page unpacks them): name, file, size shipped, and the
# size and sum of what it unpacks to.
part() {
    gzip -9n "$out.tmp/$2"
    printf '{ "name": "%s", "url": "%s.gz", "size": %d, "unpacked": %d, "sha256": "%s" }' "$1" "$2" \
        "$(stat -c %s "$out.tmp/$2.gz")" "$(gzip -dc "$out.tmp/$2.gz" | wc -c)" "$(gzip -dc "$out.tmp/$2.gz" | sha256sum | cut -d' ' -f1)"
}
parts="[
    $(part libv86 v86/libv86.js),
    $(part v86wasm v86/v86.wasm),
    $(part bios bios/bios.bin),
    $(part vgabios bios/vgabios-stdvga.bin),
    $(part floppy mirsant.img)
]"
V86_VERSION=$v86_version SEABIOS_VERSION=$seabios_version PARTS=$parts node -e '
    const page = require("fs").readFileSync(0, "utf8");
    process.stdout.write(page.replace(/@([A-Z0-9_]+)@/g, (all, name) => process.env[name] ?? all));
' < index.html > "$out.tmp/index.html"

{
    echo "v86 $v86_version (npm): libv86.js, v86.wasm (gzip-compressed, .gz)"
    echo "seabios $seabios_version (Debian): bios.bin, vgabios-stdvga.bin (gzip-compressed, .gz)"
    echo "mirsant.img.gz unpacks to the floppy, sha256 $(gzip -dc "$image.gz" | sha256sum | cut -d' ' -f1)"
    echo "FreeDOS boot floppy: $(basename "$freedos"), sha256 $(sha256sum < "$freedos" | cut -d' ' -f1)"
    echo "CuteMouse: CTMOUSE.EXE, sha256 $(sha256sum < "$freedos_dir/CTMOUSE.EXE" | cut -d' ' -f1)"
    echo "licences: GNU texts from Debian's base-files $(dpkg-query -W -f='${Version}' base-files)"
} > "$out.tmp/VERSIONS"
(cd "$out.tmp" && find . -type f ! -name SHA256SUMS | sort | sed 's|^\./||' | xargs sha256sum > SHA256SUMS)

rm -rf "$out"
mv "$out.tmp" "$out"
echo "web: $(du -cb "$out"/v86/*.gz "$out"/bios/*.gz "$out"/mirsant.img.gz "$out"/index.html | tail -1 | cut -f1) bytes for the page to fetch"
