#!/usr/bin/env bash
# Reading gmsh's ABAQUS deck of the 100 x 100 x 100 hexahedral box (a
# million C3D8 and the boundary's T3D2 and CPS4 elements): the release
# kestrovan reader (kv_bench) beside meshio reading the same file, and the
# ratio.
#   bench/abaqus_vs_meshio.sh [path to kv_bench]   (default build/release/bench/kv_bench)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$root/build/release/bench/kv_bench}
[ -x "$bench" ] || { echo "kv_bench release binary not found; build it first" >&2; exit 2; }
command -v gmsh >/dev/null || { echo "gmsh not installed (scripts/install-deps.sh installs it)" >&2; exit 2; }
py=/usr/bin/python3
"$py" -c 'import meshio' 2>/dev/null || { echo "meshio not installed (scripts/install-deps.sh installs python3-meshio)" >&2; exit 2; }

. "$root/bench/peer_common.sh"
(cd "$work" && gmsh box.msh -save -format inp -o box.inp >/dev/null)

ka=$(KV_BENCH_INP="$work/box.inp" "$bench" --benchmark_filter=BM_ReadAbaqusBox --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /BM_ReadAbaqusBox/ { print $3 / 1000 }')
read -r ms mp mc <<< "$(mread_counts "$work/box.inp" abaqus)"

row "kestrovan Read_aba_file (kv_bench, mean of 3)" "$ka"
row "meshio read .inp (best of 3)" "$ms"
echo "meshio: $mp points, $mc cells"
ratio "ratio kestrovan / meshio" "$ka" "$ms"
