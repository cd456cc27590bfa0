#!/usr/bin/env bash
# Reading the mesh of a 100 x 100 x 100 hexahedral box (1,030,301 nodes,
# 1,000,000 hexahedra): the release kestrovan FrontISTR reader on the mesh
# our own writers saved (kv_bench), beside meshio reading the .inp that gmsh
# writes for the same box (meshio reads no FrontISTR), and the ratio.
#   bench/frontistr_vs_meshio.sh [path to kv_bench]   (default build/release/bench/kv_bench)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$root/build/release/bench/kv_bench}
[ -x "$bench" ] || { echo "kv_bench release binary not found; build it first" >&2; exit 2; }
command -v gmsh >/dev/null || { echo "gmsh not installed (scripts/install-deps.sh installs it)" >&2; exit 2; }
py=/usr/bin/python3
"$py" -c 'import meshio' 2>/dev/null || { echo "meshio not installed (scripts/install-deps.sh installs python3-meshio)" >&2; exit 2; }

. "$root/bench/peer_common.sh"
# The same box with its volume as a physical group, so gmsh's .inp holds the
# hexahedra alone.
cat > "$work/vbox.geo" <<'GEO'
Point(1) = {0, 0, 0};
l[] = Extrude {1, 0, 0} { Point{1}; Layers{100}; };
s[] = Extrude {0, 1, 0} { Line{l[1]}; Layers{100}; Recombine; };
v[] = Extrude {0, 0, 1} { Surface{s[1]}; Layers{100}; Recombine; };
Physical Volume("box") = {v[1]};
GEO
(cd "$work" && gmsh -3 vbox.geo -format inp -o box.inp >/dev/null)

# meshio: best of three reads, the import of the module not counted.
mt=$(mread_counts "$work/box.inp")
read -r mtime mnodes melems <<<"$mt"
kt=$("$bench" --benchmark_filter=BM_ReadFrontistrBox --benchmark_format=csv 2>/dev/null |
     awk -F, '/BM_ReadFrontistrBox/ { print $3 / 1000 }')
printf '%-44s %8.3f s\n' "kestrovan FrontISTR read (kv_bench, mean of 3)" "$kt"
printf '%-44s %8.3f s   (%s nodes, %s elements)\n' "meshio read of gmsh .inp (best of 3)" "$mtime" "$mnodes" "$melems"
awk -v k="$kt" -v m="$mtime" 'BEGIN { printf "%-44s %8.2f x   (kestrovan / meshio)\n", "ratio", (m > 0 ? k / m : 0) }'
