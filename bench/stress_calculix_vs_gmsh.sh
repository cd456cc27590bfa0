#!/usr/bin/env bash
# The CalculiX thermal-stress deck of the 100 x 100 x 100 hexahedral box
# (1,030,301 nodes, 1,000,000 hexahedra in 200 groups, from kv_bench) beside
# gmsh writing the same box as .inp from a mesh it has read, and the ratio.
#   bench/stress_calculix_vs_gmsh.sh [path to kv_bench]   (default build/release/bench/kv_bench)
set -euo pipefail

. "$(dirname "$0")/peer_common.sh"
gw=$(cd "$work" && best gmsh box.msh -save -format inp -o box.inp)
kt=$("$bench" --benchmark_filter=BM_StressCalculixDeck --benchmark_format=csv 2>/dev/null |
     awk -F, '/BM_StressCalculixDeck/ { print $3 / 1000 }')
row "kestrovan CalculiX stress deck (mean of 3)" "$kt"
row "gmsh read .msh + write .inp" "$gw"
ratio "ratio (kestrovan / gmsh)" "$kt" "$gw"
