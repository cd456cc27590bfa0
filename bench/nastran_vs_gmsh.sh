#!/usr/bin/env bash
# Reading the NASTRAN deck gmsh writes for the 100 x 100 x 100 hexahedral
# box (its volume as a physical group, so 1,030,301 GRID and 1,000,000
# CHEXA cards; KV_BOX_CELLS=n for another box): kestrovan running a script
# that reads it beside gmsh parsing the same file (`gmsh box.bdf
# -parse_and_exit`); whole processes, interleaved, medians. The counts of
# kestrovan's reading must be the box's.
#   [KV_BOX_CELLS=n] bench/nastran_vs_gmsh.sh [path to kestrovan]   (default build/release/kestrovan)
set -euo pipefail

. "$(dirname "$0")/peer_common.sh"
c=${KV_BOX_CELLS:-100}
sed "s/Layers{100}/Layers{$c}/g" "$work/vbox.geo" > "$work/cbox.geo"
(cd "$work" && gmsh -3 cbox.geo -format bdf -o box.bdf >/dev/null) || { echo "gmsh failed to write the box" >&2; exit 1; }
large_drive
printf 'input_file,box,.bdf\nend\n' > "$work/read_bdf.kva"
kv_check read_bdf.kva $(((c + 1) * (c + 1) * (c + 1))) $((c * c * c))
kcmd=("$kv" read_bdf.kva)
pcmd=(gmsh box.bdf -parse_and_exit)
versus "kestrovan read_bdf.kva (${c}^3 box .bdf)" "gmsh box.bdf -parse_and_exit"
