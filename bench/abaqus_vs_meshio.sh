#!/usr/bin/env bash
# Reading gmsh's ABAQUS deck of the 100 x 100 x 100 hexahedral box (a
# million C3D8 and the boundary's T3D2 and CPS4 elements). First kestrovan
# running a script that reads the deck of a 90^3 box (hexahedra alone)
# beside python3 reading it with meshio, both whole processes, interleaved,
# and the ratio of the medians; then on the 100^3 deck the reader alone in
# kv_bench beside meshio's read alone (the module's import not counted).
#   bench/abaqus_vs_meshio.sh [path to kv_bench]   (default build/release/bench/kv_bench)
set -euo pipefail

uses_meshio=1
. "$(dirname "$0")/peer_common.sh"
(cd "$work" && gmsh box.msh -save -format inp -o box.inp >/dev/null)

# Whole processes on the 90^3 box, which the program's default capacity holds.
(cd "$work" && gmsh -3 wbox.geo -format inp -o wbox.inp >/dev/null)
printf 'input_file,wbox,.inp\nend\n' > "$work/read_inp.kva"
kcmd=("$kv" read_inp.kva)
pcmd=(/usr/bin/python3 -c 'import sys, meshio; meshio.read(sys.argv[1], file_format="abaqus")' wbox.inp)
versus "kestrovan read_inp.kva (90^3 box)" "python3 meshio.read .inp (90^3 box)"

ka=$(KV_BENCH_INP="$work/box.inp" "$bench" --benchmark_filter=BM_ReadAbaqusBox --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /BM_ReadAbaqusBox/ { print $3 / 1000 }')
read -r ms mp mc <<< "$(mread_counts "$work/box.inp" abaqus)"
row "in process: Read_aba_file (kv_bench, mean of 3)" "$ka"
row "in process: meshio.read .inp (best of 3)" "$ms"
echo "meshio: $mp points, $mc cells"
ratio "in-process ratio kestrovan / meshio" "$ka" "$ms"
