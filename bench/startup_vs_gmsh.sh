#!/usr/bin/env bash
# Start-up of the release kestrovan beside gmsh, and a 990,000-node grid:
# wall time and peak resident size of each run.
#   bench/startup_vs_gmsh.sh [path to kestrovan]   (default build/release/src/main/kestrovan or build/release/kestrovan)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-}
if [ -z "$bin" ]; then
  for c in "$root/build/release/kestrovan" "$root/build/release/src/main/kestrovan"; do
    [ -x "$c" ] && bin=$c && break
  done
fi
[ -n "$bin" ] && [ -x "$bin" ] || { echo "kestrovan release binary not found; build it first" >&2; exit 2; }
# The runs happen in a work folder: a relative path is taken from here.
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'c=0\nend\n' > "$work/trivial.kva"
printf 'node,1,0,0,0,100,99,0,0,1\nnodecopy,99,100,1,100,1,0,1,0\nnodecopy,98,10000,1,10000,1,0,0,1\nend\n' > "$work/grid.kva"
printf 'Point(1) = {0, 0, 0, 0.1};\nPoint(2) = {1, 0, 0, 0.1};\nLine(1) = {1, 2};\n' > "$work/x.geo"

. "$root/bench/best_of_three.sh"
# Best of five: "seconds peak-kB" of one command; a failed run fails the script.
measure() {
  local best="" line
  for _ in 1 2 3 4 5; do
    timed_run "$work/time.txt" "$@" || return 1
    line=$(tail -1 "$work/time.txt")
    if [ -z "$best" ] || awk -v a="${line%% *}" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then best=$line; fi
  done
  echo "$best"
}

line=$(cd "$work" && measure "$bin" trivial.kva)
read -r kt km <<< "$line"
printf '%-26s %8.3f s %8.1f MB\n' "kestrovan c=0/end" "$kt" "$(awk -v k="$km" 'BEGIN { print k / 1024 }')"
if command -v gmsh >/dev/null; then
  line=$(cd "$work" && measure gmsh -2 x.geo -o x.msh)
  read -r gt gm <<< "$line"
  printf '%-26s %8.3f s %8.1f MB\n' "gmsh -2 (3-line .geo)" "$gt" "$(awk -v k="$gm" 'BEGIN { print k / 1024 }')"
  awk -v a="$kt" -v b="$gt" -v c="$km" -v d="$gm" \
    'BEGIN { printf "%-26s %8.2f x   %8.2f x   (kestrovan / gmsh)\n", "ratio", (b > 0 ? a / b : 0), (d > 0 ? c / d : 0) }'
else
  echo "gmsh not installed (scripts/install-deps.sh installs it)"
fi

line=$(cd "$work" && measure "$bin" grid.kva)
read -r bt bm <<< "$line"
# What the rows hold: node row (7 doubles), node number, lookup entry per node.
held=$(awk 'BEGIN { print 990000 * (7 * 8 + 4 + 4) / 1048576 }')
printf '%-26s %8.3f s %8.1f MB   (rows hold %.1f MB; over the trivial run %.3f s)\n' "kestrovan 990,000 nodes" \
  "$bt" "$(awk -v k="$bm" 'BEGIN { print k / 1024 }')" "$held" "$(awk -v a="$bt" -v b="$kt" 'BEGIN { print a - b }')"
