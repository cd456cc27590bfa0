#!/usr/bin/env bash
# Reading gmsh's files of the 100 x 100 x 100 hexahedral box: the release
# kestrovan Gmsh reader on the msh2 file and the NASTRAN card parsers on the
# .bdf in small and free fields (kv_bench), beside meshio reading the same
# files, and the ratios.
#   bench/gmsh_cards_vs_meshio.sh [path to kv_bench]   (default build/release/bench/kv_bench)
set -euo pipefail

uses_meshio=1
. "$(dirname "$0")/peer_common.sh"
(cd "$work" && gmsh box.msh -save -format bdf -o box.bdf >/dev/null &&
  gmsh box.msh -save -format bdf -string "Mesh.BdfFieldFormat=0;" -o free.bdf >/dev/null &&
  # meshio wants the bulk section announced; our parsers take the lines as written.
  for f in box free; do { echo "BEGIN BULK"; cat "$f.bdf"; } > "${f}_meshio.bdf"; done)

secs() {
  KV_BENCH_GMSH="$work/box.msh" KV_BENCH_BDF="$work/box.bdf" KV_BENCH_BDF_FREE="$work/free.bdf" \
    "$bench" --benchmark_filter="$1" --benchmark_format=csv 2>/dev/null |
    awk -F, -v n="$1" '$1 ~ n { print $3 / 1000 }'
}
kg=$(secs BM_ReadGmshBox)
ks=$(secs BM_NastranCardsBoxSmall)
kf=$(secs BM_NastranCardsBoxFree)
mg=$(mread "$work/box.msh" gmsh)
mb=$(mread "$work/box_meshio.bdf" nastran)
mf=$(mread "$work/free_meshio.bdf" nastran)

row "in process: kestrovan Read_Gmsh msh2 (kv_bench, mean of 3)" "$kg"
row "meshio read msh2 (best of 3)" "$mg"
ratio "in-process ratio kestrovan / meshio msh2" "$kg" "$mg"
row "kestrovan cards, small fields" "$ks"
row "meshio read .bdf, small fields" "$mb"
ratio "in-process ratio kestrovan / meshio small fields" "$ks" "$mb"
row "kestrovan cards, free fields" "$kf"
row "meshio read .bdf, free fields" "$mf"
ratio "in-process ratio kestrovan / meshio free fields" "$kf" "$mf"
