#!/usr/bin/env bash
# The legacy VTK file of the 100 x 100 x 100 hexahedral box that meshio
# writes from gmsh's mesh: the release kestrovan VTK reader on it (kv_bench,
# mean of 3) beside meshio reading it back (best of 3), and the ratio. The
# ASCII polyMesh of the 80 x 80 x 80 box is timed by kv_bench alone.
#   bench/foam_vtk_vs_meshio.sh [path to kv_bench]   (default build/release/bench/kv_bench)
set -euo pipefail

uses_meshio=1
. "$(dirname "$0")/peer_common.sh"
"$py" -c 'import sys, meshio; meshio.write(sys.argv[2], meshio.read(sys.argv[1]), binary=False)' \
  "$work/box.msh" "$work/box.vtk" 2>/dev/null

# meshio: best of three reads, the import of the module not counted.
mt=$(mread_counts "$work/box.vtk")
read -r mtime mnodes melems <<<"$mt"
secs() {
  KV_BENCH_VTK="$work/box.vtk" "$bench" --benchmark_filter="$1" --benchmark_format=csv 2>/dev/null |
    awk -F, -v n="$1" '$1 ~ n { print $3 / 1000 }'
}
kt=$(secs BM_ReadVtkBox)
kp=$(secs BM_ReadPolyMeshBox)
printf '%-44s %8.3f s\n' "in process: kestrovan VTK read (kv_bench, mean of 3)" "$kt"
printf '%-44s %8.3f s   (%s points, %s cells)\n' "meshio read of the same .vtk (best of 3)" "$mtime" "$mnodes" "$melems"
awk -v k="$kt" -v m="$mtime" 'BEGIN { printf "%-44s %8.2f x   (kestrovan / meshio)\n", "in-process ratio", (m > 0 ? k / m : 0) }'
printf '%-44s %8.3f s   (1,555,200 faces)\n' "kestrovan polyMesh read, 80^3 box" "$kp"
