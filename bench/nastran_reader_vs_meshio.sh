#!/usr/bin/env bash
# Reading gmsh's small-field .bdf of the 100 x 100 x 100 hexahedral box
# (1,030,301 GRID, 1,000,000 CHEXA with "+E" continuation lines) with
# "BEGIN BULK" put in front (a line our reader passes over): kestrovan
# running a script that reads the deck beside python3 reading the same file
# with meshio, both whole processes, interleaved, medians; the counts of
# both readings are printed and must agree.
#   bench/nastran_reader_vs_meshio.sh [path to kestrovan]   (default build/release/kestrovan)
set -euo pipefail

uses_meshio=1
. "$(dirname "$0")/peer_common.sh"
# gmsh writes the continuation mark of element 1,000,000 in nine columns,
# which meshio refuses; that one mark is shortened, and both read this file.
(cd "$work" && gmsh -3 vbox.geo -format bdf -o box_gmsh.bdf >/dev/null &&
  { echo "BEGIN BULK"; sed -E 's/\+E1000000$/+E0/; s/^\+E1000000/+E0     /' box_gmsh.bdf; } > box.bdf)
large_drive
read_vs_meshio box.bdf nastran
