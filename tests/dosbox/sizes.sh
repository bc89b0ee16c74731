#!/bin/sh
# Prints the size of every COM file of a dos build and checks the limits
# the menu, the notice, the countdown program and the start-file check must keep
# (status 1 when one is exceeded).
# Usage: sizes.sh [BIN_DIR]   (default build/dos/bin)
dir=${1:-build/dos/bin}
status=0
for com in "$dir"/*.COM; do
  [ -f "$com" ] || { echo "no COM files in $dir" >&2; exit 2; }
  name=$(basename "$com")
  bytes=$(wc -c < "$com")
  case $name in
    MIRSANT.COM) limit=28672 ;;
    NOTICE.COM) limit=4096 ;;
    COUNTDWN.COM) limit=3072 ;;
    CFGCHECK.COM) limit=9216 ;;
    *) limit= ;;
  esac
  if [ -n "$limit" ]; then
    mark="limit $limit"
    [ "$bytes" -le "$limit" ] || { mark="$mark EXCEEDED"; status=1; }
  else
    mark=""
  fi
  printf '%-13s %6d bytes  %s\n' "$name" "$bytes" "$mark"
done
exit $status
