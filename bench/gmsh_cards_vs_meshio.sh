#!/usr/bin/env bash
# Reading gmsh's files of the 100 x 100 x 100 hexahedral box (its volume as
# a physical group: 1,030,301 nodes, 1,000,000 hexahedra): kestrovan running
# a script that reads the msh2 file, and one that reads the NASTRAN deck in
# free fields, each beside python3 reading the same file with meshio; whole
# processes, interleaved, medians; the counts of both readings must agree.
# (The small-field deck is nastran_reader_vs_meshio.sh.)
#   bench/gmsh_cards_vs_meshio.sh [path to kestrovan]   (default build/release/kestrovan)
set -euo pipefail

uses_meshio=1
. "$(dirname "$0")/peer_common.sh"
(cd "$work" && gmsh -3 vbox.geo -format msh22 -o vbox.msh >/dev/null &&
  gmsh vbox.msh -save -format bdf -string "Mesh.BdfFieldFormat=0;" -o free_gmsh.bdf >/dev/null &&
  # meshio wants the bulk section announced; our reader passes the line over.
  { echo "BEGIN BULK"; cat free_gmsh.bdf; } > free.bdf)
large_drive

printf 'input_file,vbox,.msh\nend\n' > "$work/read_msh.kva"
check_counts read_msh.kva vbox.msh gmsh
kcmd=("$kv" read_msh.kva)
pcmd=("$py" -c 'import sys, meshio; meshio.read(sys.argv[1], file_format="gmsh")' vbox.msh)
versus "kestrovan read_msh.kva (100^3 box msh2)" "python3 meshio.read (the same msh2)"

printf 'input_file,free,.bdf\nend\n' > "$work/read_free.kva"
check_counts read_free.kva free.bdf nastran
kcmd=("$kv" read_free.kva)
pcmd=("$py" -c 'import sys, meshio; meshio.read(sys.argv[1], file_format="nastran")' free.bdf)
versus "kestrovan read_free.kva (free-field .bdf)" "python3 meshio.read (the same .bdf)"
