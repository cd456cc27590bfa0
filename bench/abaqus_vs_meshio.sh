#!/usr/bin/env bash
# Reading gmsh's ABAQUS deck of the 100 x 100 x 100 hexahedral box
# (1,030,301 nodes, 1,000,000 C3D8; its volume as a physical group, so the
# deck holds the hexahedra alone): kestrovan running a script that reads
# the deck beside python3 reading the same file with meshio, both whole
# processes, interleaved, medians. The counts of both readings are printed
# and must agree. Target: the read within 0.5 s.
#   bench/abaqus_vs_meshio.sh [path to kestrovan]   (default build/release/kestrovan)
set -euo pipefail

uses_meshio=1
. "$(dirname "$0")/peer_common.sh"
(cd "$work" && gmsh -3 vbox.geo -format inp -o box.inp >/dev/null)
large_drive
read_vs_meshio box.inp abaqus
