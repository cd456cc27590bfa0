#!/usr/bin/env bash
# The NEi Nastran heat boundary section of a generated boiler (200 fins x
# 2998 quads, 20 pipes; from kv_bench, target 1.5 s) beside gmsh writing a
# transfinite square of about as many quads (775 x 775) as .bdf from a mesh
# it has read.
#   bench/heat_boundary_vs_gmsh.sh [path to kv_bench]   (default build/release/bench/kv_bench)
set -euo pipefail

. "$(dirname "$0")/peer_common.sh"
cat > "$work/sq.geo" <<'GEO'
Point(1) = {0, 0, 0};
l[] = Extrude {1, 0, 0} { Point{1}; Layers{775}; };
s[] = Extrude {0, 1, 0} { Line{l[1]}; Layers{775}; Recombine; };
GEO
(cd "$work" && gmsh -2 sq.geo -format msh22 -o sq.msh >/dev/null)
gb=$(cd "$work" && best gmsh sq.msh -save -format bdf -o sq.bdf)
kt=$("$bench" --benchmark_filter=BM_HeatBoundaryNei200 --benchmark_format=csv 2>/dev/null |
     awk -F, '/BM_HeatBoundaryNei200/ { print $3 / 1000 }')
printf '%-44s %8.3f s   (target 1.5 s)\n' "in process: kestrovan heat boundary section (kv_bench)" "$kt"
printf '%-44s %8.3f s\n' "gmsh read .msh + write .bdf (600,625 quads)" "$gb"
