#!/usr/bin/env bash
# Reading gmsh's I-DEAS universal file of the 100 x 100 x 100 hexahedral
# box (1,030,301 nodes, 1,000,000 hexahedra): the release kestrovan reader
# (kv_bench) beside gmsh reading the same .unv and writing it as .msh, and
# the ratio. The target is a read within 1 s.
#   bench/unv_vs_gmsh.sh [path to kv_bench]   (default build/release/bench/kv_bench)
set -euo pipefail

. "$(dirname "$0")/peer_common.sh"
# vbox.geo: the volume as a physical group, so the file holds the hexahedra alone.
(cd "$work" && gmsh -3 vbox.geo -format unv -o box.unv >/dev/null)
gc=$(cd "$work" && best gmsh box.unv -save -format msh22 -o copy.msh)

ku=$(KV_BENCH_UNV="$work/box.unv" "$bench" --benchmark_filter=BM_ReadUnvBox --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /BM_ReadUnvBox/ { print $3 / 1000 }')

row "in process: kestrovan Read_Univ_file (kv_bench, mean of 3)" "$ku"
row "gmsh read .unv + write .msh (best of 3)" "$gc"
ratio "in-process ratio kestrovan / gmsh" "$ku" "$gc"
