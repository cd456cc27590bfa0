#!/usr/bin/env bash
# Reading gmsh's small-field .bdf of a 100 x 100 x 100 hexahedral box
# (1,030,301 GRID, 1,000,000 CHEXA with "+E" continuation lines): the release
# kestrovan NASTRAN reader (kv_bench), beside meshio reading the same file
# with "BEGIN BULK" put in front (a line our reader passes over), and the ratio.
#   bench/nastran_reader_vs_meshio.sh [path to kv_bench]   (default build/release/bench/kv_bench)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$root/build/release/bench/kv_bench}
[ -x "$bench" ] || { echo "kv_bench release binary not found; build it first" >&2; exit 2; }
command -v gmsh >/dev/null || { echo "gmsh not installed (scripts/install-deps.sh installs it)" >&2; exit 2; }
py=/usr/bin/python3
"$py" -c 'import meshio' 2>/dev/null || { echo "meshio not installed (scripts/install-deps.sh installs python3-meshio)" >&2; exit 2; }

. "$root/bench/peer_common.sh"
# The volume as a physical group: the deck holds the hexahedra alone.
cat > "$work/vbox.geo" <<'GEO'
Point(1) = {0, 0, 0};
l[] = Extrude {1, 0, 0} { Point{1}; Layers{100}; };
s[] = Extrude {0, 1, 0} { Line{l[1]}; Layers{100}; Recombine; };
v[] = Extrude {0, 0, 1} { Surface{s[1]}; Layers{100}; Recombine; };
Physical Volume("box") = {v[1]};
GEO
# gmsh writes the continuation mark of element 1,000,000 in nine columns,
# which meshio refuses; that one mark is shortened, and both read this file.
(cd "$work" && gmsh -3 vbox.geo -format bdf -o box.bdf >/dev/null &&
  { echo "BEGIN BULK"; sed -E 's/\+E1000000$/+E0/; s/^\+E1000000/+E0     /' box.bdf; } > box_meshio.bdf)

kt=$(KV_BENCH_NAS="$work/box_meshio.bdf" "$bench" --benchmark_filter=BM_ReadNastranBox --benchmark_format=csv 2>/dev/null |
     awk -F, '/BM_ReadNastranBox/ { print $3 / 1000 }')
read -r mtime mnodes melems <<<"$(mread_counts "$work/box_meshio.bdf" nastran)"
row "kestrovan Read_NEi_file (kv_bench, mean of 3)" "$kt"
printf '%-46s %8.3f s   (%s nodes, %s elements)\n' "meshio read .bdf (best of 3)" "$mtime" "$mnodes" "$melems"
ratio "ratio kestrovan / meshio" "$kt" "$mtime"
