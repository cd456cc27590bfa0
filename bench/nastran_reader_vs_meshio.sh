#!/usr/bin/env bash
# Reading gmsh's small-field .bdf of a 100 x 100 x 100 hexahedral box
# (1,030,301 GRID, 1,000,000 CHEXA with "+E" continuation lines) with
# "BEGIN BULK" put in front (a line our reader passes over). First kestrovan
# running a script that reads the same kind of deck of a 90^3 box beside
# python3 reading it with meshio, both whole processes, interleaved, and the
# ratio of the medians; then on the 100^3 deck the reader alone in kv_bench
# beside meshio's read alone.
#   bench/nastran_reader_vs_meshio.sh [path to kv_bench]   (default build/release/bench/kv_bench)
set -euo pipefail

uses_meshio=1
. "$(dirname "$0")/peer_common.sh"
# vbox.geo: the volume as a physical group, so the deck holds the hexahedra alone.
# gmsh writes the continuation mark of element 1,000,000 in nine columns,
# which meshio refuses; that one mark is shortened, and both read this file.
(cd "$work" && gmsh -3 vbox.geo -format bdf -o box.bdf >/dev/null &&
  { echo "BEGIN BULK"; sed -E 's/\+E1000000$/+E0/; s/^\+E1000000/+E0     /' box.bdf; } > box_meshio.bdf)

# Whole processes on the 90^3 box, which the program's default capacity holds.
(cd "$work" && gmsh -3 wbox.geo -format bdf -o wbox_gmsh.bdf >/dev/null && { echo "BEGIN BULK"; cat wbox_gmsh.bdf; } > wbox.bdf)
printf 'input_file,wbox,.bdf\nend\n' > "$work/read_bdf.kva"
kcmd=("$kv" read_bdf.kva)
pcmd=(/usr/bin/python3 -c 'import sys, meshio; meshio.read(sys.argv[1], file_format="nastran")' wbox.bdf)
versus "kestrovan read_bdf.kva (90^3 box)" "python3 meshio.read .bdf (90^3 box)"

kt=$(KV_BENCH_NAS="$work/box_meshio.bdf" "$bench" --benchmark_filter=BM_ReadNastranBox --benchmark_format=csv 2>/dev/null |
     awk -F, '/BM_ReadNastranBox/ { print $3 / 1000 }')
read -r mtime mnodes melems <<<"$(mread_counts "$work/box_meshio.bdf" nastran)"
row "in process: Read_NEi_file (kv_bench, mean of 3)" "$kt"
printf '%-46s %8.3f s   (%s nodes, %s elements)\n' "in process: meshio.read .bdf (best of 3)" "$mtime" "$mnodes" "$melems"
ratio "in-process ratio kestrovan / meshio" "$kt" "$mtime"
