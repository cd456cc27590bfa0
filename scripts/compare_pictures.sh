#!/usr/bin/env bash
# The pictures two builds of kestrovan make of the examples and the help
# scripts, compared byte for byte: each script runs as shipped, then draws
# its model at three angles as elements (draw,4), elements with their
# selection (draw,3) and elements by material (draw,4,material), each picture
# saved. A picture that differs, or one that only one build made, fails the
# script; a script that fails on both builds is noted and passed over.
#   scripts/compare_pictures.sh OLD_KESTROVAN NEW_KESTROVAN
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 OLD_KESTROVAN NEW_KESTROVAN" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
abs() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
old=$(abs "$1")
new=$(abs "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mapfile -d '' scripts < <(find "$root/examples" "$root/help" -name '*.kva' -print0 | sort -z)
draws() {
  local n=0 a
  printf 'draw,scale,auto\ndraw,focus,auto\n'
  for a in 0,0,0 30,20,10 -60,45,0; do
    n=$((n + 1))
    printf 'draw,angle,%s\ndraw,4,,"p%d_4.jpg"\ndraw,3,,"p%d_3.jpg"\ndraw,4,material,"p%d_m.jpg"\n' "$a" "$n" "$n" "$n"
  done
  printf 'end\n'
}

compared=0 failed=0
for i in "${!scripts[@]}"; do
  src=${scripts[$i]}
  for side in old new; do
    d="$work/$side/$i"
    mkdir -p "$d/drive"
    # The script's closing end goes; the draws close it instead.
    { sed '$ { /^[[:space:]]*end[[:space:]]*\r\?$/d }' "$src"; echo; draws; } > "$d/run.kva"
    prog=$old
    [ "$side" = new ] && prog=$new
    (cd "$d" && KESTROVAN_DRIVE="$d/drive" timeout 120 "$prog" run.kva > out.txt 2>&1) && echo ok > "$d/rc" || echo failed > "$d/rc"
  done
  if [ "$(cat "$work/old/$i/rc")" != "$(cat "$work/new/$i/rc")" ]; then
    echo "DIFFERS (one run failed): ${src#$root/}"
    failed=1
    continue
  fi
  (cd "$work/old/$i/drive" && find . -name '*.jpg' | sort) > "$work/old.list"
  (cd "$work/new/$i/drive" && find . -name '*.jpg' | sort) > "$work/new.list"
  if ! cmp -s "$work/old.list" "$work/new.list"; then
    echo "DIFFERS (other pictures made): ${src#$root/}"
    failed=1
    continue
  fi
  [ -s "$work/old.list" ] || { echo "no picture: ${src#$root/}"; continue; }
  while read -r f; do
    compared=$((compared + 1))
    cmp -s "$work/old/$i/drive/$f" "$work/new/$i/drive/$f" || { echo "DIFFERS: ${src#$root/} $f"; failed=1; }
  done < "$work/old.list"
done
echo "$compared pictures of ${#scripts[@]} scripts compared"
[ "$failed" = 0 ] && echo "all identical"
exit "$failed"
