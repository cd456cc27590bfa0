#!/usr/bin/env bash
# Reading the mesh of the 100 x 100 x 100 hexahedral box (1,030,301 nodes,
# 1,000,000 hexahedra): kestrovan running a script that reads it as a
# FrontISTR mesh beside python3 reading with meshio the ABAQUS deck gmsh
# wrote for the box, from which the FrontISTR mesh is made line for line
# (meshio reads no FrontISTR mesh); whole processes, interleaved, medians;
# the counts of both readings must agree.
#   bench/frontistr_vs_meshio.sh [path to kestrovan]   (default build/release/kestrovan)
set -euo pipefail

uses_meshio=1
. "$(dirname "$0")/peer_common.sh"
# vbox.geo: the volume as a physical group, so the deck holds the hexahedra alone.
(cd "$work" && gmsh -3 vbox.geo -format inp -o box.inp >/dev/null)
# The same node and element lines under FrontISTR headers (C3D8 is type 361).
awk 'BEGIN { print "!HEADER"; print " box" }
  /^\*/ { f = ""; if (toupper($0) ~ /^\*NODE/) { f = "n"; print "!NODE" }
          else if (toupper($0) ~ /^\*ELEMENT/ && toupper($0) ~ /C3D8/) { f = "e"; print "!ELEMENT, TYPE=361, EGRP=ALL" }
          next }
  f != "" { print }
  END { print "!END" }' "$work/box.inp" > "$work/box.msh"
large_drive
printf 'input_file,box,.msh,frontistr\nend\n' > "$work/read_front.kva"
k=$(kv_counts read_front.kva)
m=$(mcounts "$work/box.inp" abaqus)
printf '%-52s %s\n' "counts (nodes elements): kestrovan, FrontISTR mesh" "$k" "counts (nodes elements): meshio, .inp" "$m"
[ "$k" = "$m" ] || { echo "the counts differ" >&2; exit 1; }
kcmd=("$kv" read_front.kva)
pcmd=("$py" -c 'import sys, meshio; meshio.read(sys.argv[1], file_format="abaqus")' box.inp)
versus "kestrovan read_front.kva (100^3 box FrontISTR .msh)" "python3 meshio.read (gmsh's .inp of the box)"
