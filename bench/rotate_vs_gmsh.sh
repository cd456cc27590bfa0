#!/usr/bin/env bash
# The main window's redraw after a mouse drag of the 100^3 hexahedral box
# (1,000,000 elements), as a user meets it: kv_bench's BM_RotateHexBoxWindow
# starts the program's windows on an X server of its own (Xvfb, with openbox
# when installed), builds the box by a script run from the script window and
# drags the view with xdotool; each figure runs from the release to the end
# of the repaint (target: within 0.25 s on 8 cores, within twice
# BM_DrawHexBoxFlat on 2). The medians of $rounds runs on all cores and on 2
# pinned cores, with the load average and the processor time, beside the
# bench's draw of the same box and gmsh reading the same mesh and printing
# its picture under Xvfb against reading it and leaving. A run that fails,
# on either side, fails the script.
#   [rounds=n] bench/rotate_vs_gmsh.sh [kestrovan] [kv_bench]
#   (defaults build/release/kestrovan and build/release/bench/kv_bench)
set -euo pipefail

. "$(dirname "$0")/peer_common.sh"
bench=${2:-$root/build/release/bench/kv_bench}
[ -x "$bench" ] || { echo "kv_bench release binary not found ($bench); build it first" >&2; exit 2; }
for tool in Xvfb xdotool xvfb-run; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
done
rounds=${rounds:-5}
large_drive

xvfb_pid="" wm_pid=""
stop_x() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap stop_x EXIT
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; exit 1; }
display=":$(head -n1 "$work/display")"
wm=none
if command -v openbox >/dev/null; then
  DISPLAY=$display HOME="$work" openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  wm=openbox
  sleep 1
fi

# one CASE PLATFORM [taskset cores]: "wall-ms cpu-s" of one kv_bench run of
# CASE (its median of five iterations, and the whole process's processor
# time, the box's build included); a failed or skipped case fails the script.
one() {
  local name=$1 platform=$2 pin=${3:-} out pre=()
  [ -n "$pin" ] && pre=(taskset -c "$pin")
  out=$(cd "$work" && DISPLAY=$display QT_QPA_PLATFORM=$platform KV_PROGRAM="$kv" \
        "${pre[@]}" /usr/bin/time -f 'cpu %U %S' "$bench" --benchmark_filter="^${name%%/*}\$|^$name\$" \
        --benchmark_format=csv 2>&1) || { echo "kv_bench failed on $name:" >&2; printf '%s\n' "$out" | tail -5 >&2; exit 1; }
  if printf '%s\n' "$out" | grep -q ',true,"'; then
    echo "$name failed: $(printf '%s\n' "$out" | grep ',true,"' | sed 's/.*,true,//')" >&2
    exit 1
  fi
  printf '%s\n' "$out" | awk -F, -v n="$name" '
    $1 ~ n { gsub(/"/, "", $0); wall = $3 }
    /^cpu / { split($0, f, " "); cpu = f[2] + f[3] }
    END { if (wall == "") exit 1; print wall, cpu }' || { echo "no figure of $name" >&2; exit 1; }
}
series() {
  local name=$1 platform=$2 pin=${3:-} i w=() c=() a b
  for ((i = 1; i <= rounds; i++)); do
    read -r a b < <(one "$name" "$platform" "$pin")
    w+=("$a"); c+=("$b")
  done
  printf '%8.1f ms  (process cpu %5.2f s, medians of %d)' "$(printf '%s\n' "${w[@]}" | median)" \
    "$(printf '%s\n' "${c[@]}" | median)" "$rounds"
}

echo "window manager: $wm   cores: $(nproc)"
for pin in "" 0,1; do
  label=${pin:+"pinned to cores $pin"}
  label=${label:-"all cores"}
  echo "== $label (load $(load))"
  printf '%-52s %s\n' "window redraw after a drag (release to repaint)" "$(series BM_RotateHexBoxWindow/iterations:5/manual_time xcb "$pin")"
  printf '%-52s %s\n' "bench draw of the same box (BM_DrawHexBoxFlat)" "$(series BM_DrawHexBoxFlat/iterations:5 offscreen "$pin")"
done

(cd "$work" && gmsh -3 box.geo -bin -o box.msh >/dev/null) || { echo "gmsh failed to mesh the box" >&2; exit 1; }
gmsh_picture_geos "$work" box
echo "== gmsh, reading the box and printing its picture against reading it"
kcmd=(xvfb-run -a -s "-screen 0 1280x1024x24" gmsh box.msh box_print.geo)
pcmd=(xvfb-run -a -s "-screen 0 1280x1024x24" gmsh box.msh box_leave.geo)
res=$(versus "gmsh box.msh + Print (1000 x 653)" "gmsh box.msh + Exit")
grep -v "^ratio" <<< "$res"
[ -s "$work/box_gmsh.png" ] || { echo "gmsh printed no picture of the box" >&2; exit 1; }
figure() { awk '{ for (i = 1; i < NF; i++) if ($(i + 1) == "s") { print $i; exit } }'; }
awk -v a="$(sed -n 2p <<< "$res" | figure)" -v b="$(sed -n 3p <<< "$res" | figure)" \
  'BEGIN { printf "%-52s %8.1f ms\n", "gmsh: one picture of the box (median difference)", 1e3 * (a - b) }'
