#!/usr/bin/env bash
# The exchange formats beside their peers: the release kestrovan writing the
# 100 x 100 x 100 hexahedral box as .unv beside gmsh writing the same box as
# .unv from a mesh it has read; kestrovan reading the 300,000-facet STL it
# wrote, and the 80 x 80 x 80 box's Fluent faces it wrote, beside meshio
# reading the same files.
#   bench/exchange_vs_peers.sh [path to kv_bench]   (default build/release/bench/kv_bench)
set -euo pipefail

. "$(dirname "$0")/peer_common.sh"
gw=$(cd "$work" && best gmsh box.msh -save -format unv -o box_gmsh.unv)
gr=$(cd "$work" && best gmsh box.msh -save -format msh22 -o copy.msh)

# One run a benchmark: the csv reporter wants the same counters in every row.
secs() {
  KV_BENCH_OUT="$work" "$bench" --benchmark_filter="$1" --benchmark_format=csv 2>/dev/null |
    awk -F, -v n="$1" '$1 ~ n { print $3 / 1000 }'
}
ku=$(secs BM_SaveBoxUnv)
kf=$(secs BM_SaveBoxFluentFaces)
kw=$(secs BM_StlWrite300k)
kr=$(secs BM_StlRead300k)

mr=$(mread "$work/grid_read.stl" stl)
mf=$(mread "$work/box_faces.msh" ansys)

row "kestrovan save .unv (1,000,000 hexahedra)" "$ku"
row "gmsh read .msh + write .unv" "$gw"
row "gmsh read .msh + write .msh (baseline)" "$gr"
ratio "ratio kestrovan / gmsh .unv" "$ku" "$gw"
row "kestrovan save Fluent faces (80^3 box)" "$kf"
row "kestrovan write STL (299,538 facets)" "$kw"
row "kestrovan read STL" "$kr"
row "meshio read the same STL" "$mr"
ratio "ratio kestrovan / meshio STL read" "$kr" "$mr"
row "meshio read the Fluent file" "$mf"
ratio "ratio kestrovan Fluent write / meshio read" "$kf" "$mf"
