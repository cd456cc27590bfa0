#!/usr/bin/env bash
# Writing the .inp deck of a hexahedral box, both whole processes from a
# text description, interleaved, medians: kestrovan running a script that
# builds the 100^3 box (1,030,301 nodes, 1,000,000 hexahedra;
# KV_BOX_CELLS=90 for a smaller one) and writes its nodes and hexahedra as
# .inp, beside gmsh meshing the transfinite box (its volume as a physical
# group, so hexahedra alone) into .inp. The program runs on a drive root of
# its own whose settings file starts it with the 2,000,000-row model size.
# The node counts of both decks are printed and must agree.
#   [KV_BOX_CELLS=n] bench/deck_vs_gmsh.sh [path to kestrovan]   (default build/release/kestrovan)
set -euo pipefail

. "$(dirname "$0")/peer_common.sh"
c=${KV_BOX_CELLS:-100}
p=$((c + 1))
l=$((p * p))
cat > "$work/box.kva" <<KVA
parameter_file,_param.txt
solver,calculix,kv_box.inp
h=1/$c
node,1,0,0,0
nodecopy,$p,1,1,1,1,h,0,0
nodecopy,$p,$p,1,$p,1,0,h,0
nodecopy,$p,$l,1,$l,1,0,0,h
elem,1,2,$((p + 2)),$((p + 1)),$((l + 1)),$((l + 2)),$((l + p + 2)),$((l + p + 1))
elemcopy,$c,1,-1
elemcopy,$c,$p,-$c
elemcopy,$c,$l,-$((c * c))
output,"*NODE"
node_sel,n,n,1,99999999
output_node_card,1,n_num+","+n_xyz
output,"*ELEMENT,TYPE=C3D8,ELSET=EALL"
elem_sel,n,e,1,99999999
output_elem_card,1,e_num+","+elemn
end
KVA
sed "s/Layers{100}/Layers{$c}/g" "$work/vbox.geo" > "$work/cbox.geo"
large_drive
kcmd=("$kv" box.kva kv_box.inp)
pcmd=(gmsh -3 cbox.geo -format inp -o gmsh_box.inp)
versus "kestrovan box.kva -> .inp (${c}^3 box)" "gmsh -3 cbox.geo -> .inp (${c}^3 box)"
nodes() { awk '/^\*NODE/ { f = 1; next } /^\*/ { f = 0 } f' "$work/$1" | wc -l; }
kn=$(nodes kv_box.inp)
gn=$(nodes gmsh_box.inp)
printf '%-52s %d and %d\n' "nodes in the decks (kestrovan and gmsh)" "$kn" "$gn"
[ "$kn" = "$gn" ] || { echo "the decks hold different node counts" >&2; exit 1; }
