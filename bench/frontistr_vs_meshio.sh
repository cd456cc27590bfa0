#!/usr/bin/env bash
# Reading the mesh of a 100 x 100 x 100 hexahedral box (1,030,301 nodes,
# 1,000,000 hexahedra): the release kestrovan FrontISTR reader on the mesh
# our own writers saved (kv_bench), beside meshio reading the .inp that gmsh
# writes for the same box (meshio reads no FrontISTR), and the ratio.
#   bench/frontistr_vs_meshio.sh [path to kv_bench]   (default build/release/bench/kv_bench)
set -euo pipefail

uses_meshio=1
. "$(dirname "$0")/peer_common.sh"
# vbox.geo: the volume as a physical group, so the deck holds the hexahedra alone.
(cd "$work" && gmsh -3 vbox.geo -format inp -o box.inp >/dev/null)

# meshio: best of three reads, the import of the module not counted.
mt=$(mread_counts "$work/box.inp")
read -r mtime mnodes melems <<<"$mt"
kt=$("$bench" --benchmark_filter=BM_ReadFrontistrBox --benchmark_format=csv 2>/dev/null |
     awk -F, '/BM_ReadFrontistrBox/ { print $3 / 1000 }')
printf '%-44s %8.3f s\n' "in process: kestrovan FrontISTR read (kv_bench, mean of 3)" "$kt"
printf '%-44s %8.3f s   (%s nodes, %s elements)\n' "meshio read of gmsh .inp (best of 3)" "$mtime" "$mnodes" "$melems"
awk -v k="$kt" -v m="$mtime" 'BEGIN { printf "%-44s %8.2f x   (kestrovan / meshio)\n", "in-process ratio", (m > 0 ? k / m : 0) }'
