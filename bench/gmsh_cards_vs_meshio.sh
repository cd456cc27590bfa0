#!/usr/bin/env bash
# Reading gmsh's NASTRAN deck of the 100 x 100 x 100 hexahedral box in free
# fields (its volume as a physical group: 1,030,301 GRID, 1,000,000 CHEXA)
# with "BEGIN BULK" put in front: kestrovan running a script that reads it
# beside python3 reading the same file with meshio, whole processes,
# interleaved, medians; the counts of both readings must agree. (The
# small-field deck is nastran_reader_vs_meshio.sh; the batch run's file
# input reads no msh2 file, so gmsh's own format has no whole-process case.)
#   bench/gmsh_cards_vs_meshio.sh [path to kestrovan]   (default build/release/kestrovan)
set -euo pipefail

uses_meshio=1
. "$(dirname "$0")/peer_common.sh"
(cd "$work" && gmsh -3 vbox.geo -format bdf -string "Mesh.BdfFieldFormat=0;" -o free_gmsh.bdf >/dev/null &&
  # meshio wants the bulk section announced; our reader passes the line over.
  { echo "BEGIN BULK"; cat free_gmsh.bdf; } > free.bdf)
large_drive
read_vs_meshio free.bdf nastran
