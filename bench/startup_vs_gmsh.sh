#!/usr/bin/env bash
# Start-up of the release kestrovan beside gmsh's: a two-line script
# (c=0, end) beside gmsh meshing a three-line .geo, both whole processes,
# interleaved, medians of wall time and peak resident size (targets: 0.3x
# gmsh's time, 42 MB); then a 990,000-node grid alone. The program runs on
# the user's drive root, as a user starts it.
#   bench/startup_vs_gmsh.sh [path to kestrovan]   (default build/release/kestrovan)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/release/kestrovan}
[ -x "$bin" ] || { echo "kestrovan release binary not found ($bin); build it first" >&2; exit 2; }
command -v gmsh >/dev/null || { echo "gmsh not installed (scripts/install-deps.sh installs it)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time not installed (apt-get install time)" >&2; exit 2; }
# The runs happen in a work folder: a relative path is taken from here.
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'c=0\nend\n' > "$work/trivial.kva"
printf 'node,1,0,0,0,100,99,0,0,1\nnodecopy,99,100,1,100,1,0,1,0\nnodecopy,98,10000,1,10000,1,0,0,1\nend\n' > "$work/grid.kva"
printf 'Point(1) = {0, 0, 0, 0.1};\nPoint(2) = {1, 0, 0, 0.1};\nLine(1) = {1, 2};\n' > "$work/x.geo"

. "$root/bench/best_of_three.sh"
rounds=${rounds:-11}
# A first run creates the program's folders and settings file when missing.
(cd "$work" && timed_run "$work/first.t" "$bin" trivial.kva) || exit 1
kcmd=("$bin" trivial.kva)
pcmd=(gmsh -2 x.geo -o x.msh)
versus "kestrovan trivial.kva (c=0, end)" "gmsh -2 x.geo (3-line .geo)"
# What the rows hold: node row (7 doubles), node number, lookup entry per node.
alone "kestrovan grid.kva (990,000 nodes)" "$bin" grid.kva
awk 'BEGIN { printf "%-52s %8.1f MB\n", "  of which the rows hold", 990000 * (7 * 8 + 4 + 4) / 1048576 }'
