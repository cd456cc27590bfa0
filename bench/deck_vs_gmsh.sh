#!/usr/bin/env bash
# Writing the .inp deck of a hexahedral box, whole processes, interleaved,
# medians: kestrovan running a script that builds the 100^3 box (1,030,301
# nodes, 1,000,000 hexahedra; KV_BOX_CELLS=n for another) and writes its
# nodes and hexahedra as .inp (with the picture beside the deck), beside gmsh
# writing the same box as .inp twice over: meshing the transfinite box from
# .geo (its volume as a physical group, so hexahedra alone), and converting
# the box's .msh (`gmsh box.msh -0 -format inp`). The program runs on a drive
# root of its own whose settings file starts it with the 2,000,000-row model
# size, or a size that holds the box. The node counts of the decks are
# printed and must agree. From 200^3 on (8,000,000 hexahedra) gmsh is left
# out and the program's time per element is printed instead.
#   [KV_BOX_CELLS=n] bench/deck_vs_gmsh.sh [path to kestrovan]   (default build/release/kestrovan)
set -euo pipefail

. "$(dirname "$0")/peer_common.sh"
c=${KV_BOX_CELLS:-100}
p=$((c + 1))
l=$((p * p))
cat > "$work/box.kva" <<KVA
parameter_file,_param.txt
solver,calculix,kv_box.inp
$(box_lines "$c")
output,"*NODE"
node_sel,n,n,1,99999999
output_node_card,1,n_num+","+n_xyz
output,"*ELEMENT,TYPE=C3D8,ELSET=EALL"
elem_sel,n,e,1,99999999
output_elem_card,1,e_num+","+elemn
end
KVA
nodes() { awk '/^\*NODE/ { f = 1; next } /^\*/ { f = 0 } f' "$work/$1" | wc -l; }
kcmd=("$kv" box.kva kv_box.inp)
rows=$((p * l))
if [ "$rows" -ge 1900000 ]; then
  large_drive $((rows + rows / 20))
else
  large_drive
fi
if [ "$c" -ge 200 ]; then
  line=$(alone "kestrovan box.kva -> .inp (${c}^3 box)" "${kcmd[@]}") || exit 1
  echo "$line"
  awk -v e=$((c * c * c)) '{ for (i = 1; i < NF; i++) if ($(i + 1) == "s") { printf "%-52s %.3f us\n", "median wall time per hexahedron", $i * 1e6 / e; exit } }' <<< "$line"
  kn=$(nodes kv_box.inp)
  [ "$kn" = "$rows" ] || { echo "the deck holds $kn nodes, not $rows" >&2; exit 1; }
  printf '%-52s %d\n' "nodes in the deck" "$kn"
  exit 0
fi
sed "s/Layers{100}/Layers{$c}/g" "$work/vbox.geo" > "$work/cbox.geo"
pcmd=(gmsh -3 cbox.geo -format inp -o gmsh_box.inp)
versus "kestrovan box.kva -> .inp (${c}^3 box)" "gmsh -3 cbox.geo -> .inp (${c}^3 box)"
kn=$(nodes kv_box.inp)
gn=$(nodes gmsh_box.inp)
printf '%-52s %d and %d\n' "nodes in the decks (kestrovan and gmsh)" "$kn" "$gn"
[ "$kn" = "$gn" ] || { echo "the decks hold different node counts" >&2; exit 1; }
(cd "$work" && gmsh -3 cbox.geo -o cbox.msh >/dev/null) || { echo "gmsh failed to mesh the box" >&2; exit 1; }
pcmd=(gmsh cbox.msh -0 -format inp -o gmsh_msh.inp)
versus "kestrovan box.kva -> .inp (${c}^3 box)" "gmsh cbox.msh -0 -> .inp (${c}^3 box)"
gn=$(nodes gmsh_msh.inp)
printf '%-52s %d and %d\n' "nodes in the decks (kestrovan and gmsh from .msh)" "$kn" "$gn"
[ "$kn" = "$gn" ] || { echo "the decks hold different node counts" >&2; exit 1; }
