#!/bin/sh
# Makes sure the Debian packages named as arguments are installed: as root
# they are installed with apt-get, otherwise the missing ones are named in
# one line and the script fails.
missing=""
for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
    echo "installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >/dev/null && apt-get install -y -qq $missing >/dev/null || {
        echo "apt-get could not install:$missing" >&2; exit 1; }
else
    echo "missing Debian packages (install as root: apt-get install$missing)" >&2
    exit 1
fi
