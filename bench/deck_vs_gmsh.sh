#!/usr/bin/env bash
# Writing the .inp deck of a hexahedral box. First both whole processes,
# interleaved, from a text description to the deck of the 100^3 box
# (1,030,301 nodes, 1,000,000 hexahedra; KV_BOX_CELLS=90 for a smaller one):
# kestrovan running a script that builds the box and writes its nodes and
# hexahedra as .inp, gmsh meshing the transfinite box (its volume as a
# physical group, so hexahedra alone) into .inp; the medians and their ratio.
# The program runs on a drive root of its own whose settings file starts it
# with the 2,000,000-row model size (the default size holds 1,000,000 rows).
# Then in process: the release kestrovan save (1,030,301 nodes and 1,000,000 hexahedra by card groups,
# from kv_bench) beside gmsh writing the same transfinite box as .inp from a
# mesh it has read (so its meshing is not counted), and the ratio; then the
# node and element output statements' lines (.inp) and GRID/CHEXA cards
# (.bdf) beside gmsh writing .inp and .bdf.
#   [KV_BOX_CELLS=n] bench/deck_vs_gmsh.sh [path to kv_bench]   (default build/release/bench/kv_bench)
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
# The program's own drive root: a first run writes the default settings
# file, whose start size then becomes the second preset.
export KESTROVAN_DRIVE="$work/drive"
mkdir -p "$KESTROVAN_DRIVE"
cat > "$work/first.kva" <<'KVA'
parameter_file,_param.txt
solver,calculix,first.inp
node,1,0,0,0
output,"*NODE"
node_sel,n,n,1,9
output_node_card,1,n_num+","+n_xyz
end
KVA
(cd "$work" && "$kv" first.kva first.inp >/dev/null) || { echo "kestrovan failed on a one-node script" >&2; exit 1; }
ini=$(find "$KESTROVAN_DRIVE" -name '*.ini' | head -1)
[ -n "$ini" ] || { echo "kestrovan wrote no settings file under $KESTROVAN_DRIVE" >&2; exit 1; }
sed -i 's/^Shoki=1/Shoki=2/' "$ini"
kcmd=("$kv" box.kva kv_box.inp)
pcmd=(gmsh -3 cbox.geo -format inp -o gmsh_box.inp)
versus "kestrovan box.kva -> .inp (${c}^3 box)" "gmsh -3 cbox.geo -> .inp (${c}^3 box)"
for f in kv_box.inp gmsh_box.inp; do
  printf '%-46s %d nodes\n' "$f" "$(awk '/^\*NODE/{f=1;next} /^\*/{f=0} f' "$work/$f" | wc -l)"
done

gw=$(cd "$work" && best gmsh box.msh -save -format inp -o box.inp)
gr=$(cd "$work" && best gmsh box.msh -save -format msh22 -o copy.msh)
nodes=$(awk '/^\*NODE/{f=1;next} /^\*/{f=0} f' "$work/box.inp" | wc -l)

kt=$("$bench" --benchmark_filter=BM_SaveBoxDeck --benchmark_format=csv 2>/dev/null |
     awk -F, '/BM_SaveBoxDeck/ { print $3 / 1000 }')
printf '%-40s %8.3f s\n' "in process: kestrovan save (kv_bench, mean of 3)" "$kt"
printf '%-40s %8.3f s   (%d nodes)\n' "gmsh read .msh + write .inp" "$gw" "$nodes"
printf '%-40s %8.3f s\n' "gmsh read .msh + write .msh (baseline)" "$gr"
awk -v k="$kt" -v g="$gw" 'BEGIN { printf "%-40s %8.2f x   (kestrovan / gmsh read+write .inp)\n", "ratio", (g > 0 ? k / g : 0) }'

gb=$(cd "$work" && best gmsh box.msh -save -format bdf -o box.bdf)
lines() {
  "$bench" --benchmark_filter="$1" --benchmark_format=csv 2>/dev/null | awk -F, -v n="$1" '$1 ~ n { print $3 / 1000 }'
}
li=$(lines BM_SaveBoxCalculixLines)
lb=$(lines BM_SaveBoxNastranCards)
printf '%-40s %8.3f s\n' "kestrovan node/element lines .inp" "$li"
printf '%-40s %8.3f s\n' "kestrovan GRID/CHEXA cards .bdf" "$lb"
printf '%-40s %8.3f s\n' "gmsh read .msh + write .bdf" "$gb"
awk -v k="$li" -v g="$gw" 'BEGIN { printf "%-40s %8.2f x\n", "ratio lines / gmsh .inp", (g > 0 ? k / g : 0) }'
awk -v k="$lb" -v g="$gb" 'BEGIN { printf "%-40s %8.2f x\n", "ratio cards / gmsh .bdf", (g > 0 ? k / g : 0) }'
