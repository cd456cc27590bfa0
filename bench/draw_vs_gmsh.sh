#!/usr/bin/env bash
# The script's draw command as a user meets it, whole processes, interleaved,
# medians: kestrovan running a script that builds the 100^3 hexahedral box
# (1,000,000 hexahedra) or the 1000 x 1000 quadrilateral plate and then
# draws it $draws times (draw,angle then draw,4, each at another angle, at
# the batch picture's size), beside the same script without the draws: the
# difference over $draws is the time of one draw (target: the box within
# 0.25 s on 8 cores). The first draw of a model pairs its faces; the runs
# of one draw against $draws draws give the time of each later draw, the one
# a view change makes (beside BM_DrawHexBox*, which times those). The peak memory of the drawing run is printed beside
# that of a save of the same model (target: within 100 MB). Beside them,
# gmsh reading the same mesh and printing its picture under Xvfb, beside
# gmsh reading it and leaving: the difference is gmsh's picture. A run that
# fails, on either side, fails the script.
#   [draws=n] bench/draw_vs_gmsh.sh [path to kestrovan]   (default build/release/kestrovan)
set -euo pipefail

. "$(dirname "$0")/peer_common.sh"
command -v xvfb-run >/dev/null || { echo "xvfb-run not installed (apt-get install xvfb)" >&2; exit 2; }
draws=${draws:-5}
c=100
cat > "$work/box_model.kva" <<KVA
$(box_lines "$c")
KVA
q=1000
cat > "$work/plate_model.kva" <<KVA
h=1/$q
node,1,0,0,0
nodecopy,$((q + 1)),1,1,1,1,h,0,0
nodecopy,$((q + 1)),$((q + 1)),1,$((q + 1)),1,0,h,0
real,1
elem,1,2,$((q + 3)),$((q + 2))
elemcopy,$q,1,-1
elemcopy,$q,$((q + 1)),-$q
KVA
cat > "$work/plate.geo" <<GEO
Point(1) = {0, 0, 0};
l[] = Extrude {1, 0, 0} { Point{1}; Layers{$q}; };
s[] = Extrude {0, 1, 0} { Line{l[1]}; Layers{$q}; Recombine; };
GEO
for m in box plate; do
  { cat "$work/${m}_model.kva"; echo end; } > "$work/${m}_none.kva"
  {
    cat "$work/${m}_model.kva"
    printf 'draw,scale,auto\ndraw,focus,auto\ndraw,angle,23,30,10\ndraw,4\nend\n'
  } > "$work/${m}_one.kva"
  {
    cat "$work/${m}_model.kva"
    echo "draw,scale,auto"
    echo "draw,focus,auto"
    for ((i = 1; i <= draws; i++)); do
      echo "draw,angle,$((20 + 3 * i)),30,10"
      echo "draw,4"
    done
    echo end
  } > "$work/${m}_draws.kva"
  # The save writes the deck and the picture of the parameter box beside it.
  type=C3D8
  [ "$m" = plate ] && type=S4
  {
    echo "parameter_file,_param.txt"
    echo "solver,calculix,${m}_saved.inp"
    cat "$work/${m}_model.kva"
    echo 'output,"*NODE"'
    echo 'node_sel,n,n,1,99999999'
    echo 'output_node_card,1,n_num+","+n_xyz'
    echo "output,\"*ELEMENT,TYPE=$type,ELSET=EALL\""
    echo 'elem_sel,n,e,1,99999999'
    echo 'output_elem_card,1,e_num+","+elemn'
    echo end
  } > "$work/${m}_save.kva"
done
large_drive

# A draw that failed says so in its message; the picture's step must have run.
for m in box plate; do
  out=$(cd "$work" && "$kv" "${m}_draws.kva") || { echo "kestrovan failed on ${m}_draws.kva" >&2; exit 1; }
  shown=$(printf '%s\n' "$out" | grep -c "画像を表示" || true)
  [ "$shown" -eq "$draws" ] || { echo "${m}_draws.kva drew $shown of $draws pictures" >&2; printf '%s\n' "$out" | tail -5 >&2; exit 1; }
  if printf '%s\n' "$out" | grep -qi "error"; then
    echo "${m}_draws.kva reported an error:" >&2
    printf '%s\n' "$out" | grep -i error | head -3 >&2
    exit 1
  fi
done

# gmsh's meshes, written once, read by every gmsh run below.
(cd "$work" && gmsh -3 box.geo -bin -o box.msh >/dev/null && gmsh -2 plate.geo -bin -o plate.msh >/dev/null) ||
  { echo "gmsh failed to mesh the box or the plate" >&2; exit 1; }
for m in box plate; do gmsh_picture_geos "$work" "$m"; done

declare -A kd kn ko kt gp gl
figure() { awk '{ for (i = 1; i < NF; i++) if ($(i + 1) == "s") { print $i; exit } }'; }
peak() { awk '{ for (i = 1; i < NF; i++) if ($(i + 1) == "MB") { print $i; exit } }'; }
for m in box plate; do
  echo "== $m: kestrovan, $draws draws against none"
  kcmd=("$kv" "${m}_draws.kva")
  pcmd=("$kv" "${m}_none.kva")
  res=$(versus "kestrovan ${m}_draws.kva ($draws draws)" "kestrovan ${m}_none.kva (no draw)")
  echo "$res"
  kd[$m]=$(sed -n 2p <<< "$res" | figure)
  kn[$m]=$(sed -n 3p <<< "$res" | figure)
  dpeak=$(sed -n 2p <<< "$res" | peak)
  echo "== $m: kestrovan, $draws draws against one"
  pcmd=("$kv" "${m}_one.kva")
  res=$(versus "kestrovan ${m}_draws.kva ($draws draws)" "kestrovan ${m}_one.kva (one draw)")
  echo "$res"
  kt[$m]=$(sed -n 2p <<< "$res" | figure)
  ko[$m]=$(sed -n 3p <<< "$res" | figure)
  save=$(alone "kestrovan ${m}_save.kva (the save)" "$kv" "${m}_save.kva" "${m}_saved.inp")
  echo "$save"
  [ -s "$work/${m}_saved.inp" ] && [ -s "$work/${m}_saved_temp.jpg" ] || { echo "the save of the $m wrote no deck or no picture" >&2; exit 1; }
  awk -v a="$dpeak" -v b="$(peak <<< "$save")" 'BEGIN { printf "%-52s %8.1f MB\n", "peak of the draws above the save'"'"'s", a - b }'
  echo "== $m: gmsh, reading and printing against reading"
  kcmd=(xvfb-run -a -s "-screen 0 1280x1024x24" gmsh "$m.msh" "${m}_print.geo")
  pcmd=(xvfb-run -a -s "-screen 0 1280x1024x24" gmsh "$m.msh" "${m}_leave.geo")
  res=$(versus "gmsh $m.msh + Print (1000 x 653)" "gmsh $m.msh + Exit")
  echo "$res"
  [ -s "$work/${m}_gmsh.png" ] || { echo "gmsh printed no picture of the $m" >&2; exit 1; }
  gp[$m]=$(sed -n 2p <<< "$res" | figure)
  gl[$m]=$(sed -n 3p <<< "$res" | figure)
done
echo
printf '%-52s %10s %10s\n' "one picture (median difference, wall)" "kestrovan" "gmsh"
for m in box plate; do
  awk -v a="${kd[$m]}" -v b="${kn[$m]}" -v n="$draws" -v c="${gp[$m]}" -v d="${gl[$m]}" -v m="$m" \
    'BEGIN { printf "%-52s %8.3f s %8.3f s\n", m, (a - b) / n, c - d }'
  awk -v a="${kt[$m]}" -v b="${ko[$m]}" -v n="$draws" -v m="$m" \
    'BEGIN { printf "%-52s %8.3f s\n", m ", each draw after the first", (a - b) / (n - 1) }'
done
echo "load average now: $(load)"
