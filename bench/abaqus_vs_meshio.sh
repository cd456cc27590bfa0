#!/usr/bin/env bash
# Reading gmsh's ABAQUS deck of the 100 x 100 x 100 hexahedral box (a
# million C3D8 and the boundary's T3D2 and CPS4 elements): the release
# kestrovan reader (kv_bench) beside meshio reading the same file, and the
# ratio.
#   bench/abaqus_vs_meshio.sh [path to kv_bench]   (default build/release/bench/kv_bench)
set -euo pipefail

uses_meshio=1
. "$(dirname "$0")/peer_common.sh"
(cd "$work" && gmsh box.msh -save -format inp -o box.inp >/dev/null)

ka=$(KV_BENCH_INP="$work/box.inp" "$bench" --benchmark_filter=BM_ReadAbaqusBox --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /BM_ReadAbaqusBox/ { print $3 / 1000 }')
read -r ms mp mc <<< "$(mread_counts "$work/box.inp" abaqus)"

row "kestrovan Read_aba_file (kv_bench, mean of 3)" "$ka"
row "meshio read .inp (best of 3)" "$ms"
echo "meshio: $mp points, $mc cells"
ratio "ratio kestrovan / meshio" "$ka" "$ms"
